// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineParams.h"

#include <gtest/gtest.h>

namespace {

// Without a hook, AskParent returns the value it was given; with one, the hook's answer replaces
// it. The long integer does not fit in 32 bits, so narrowing on the way would show.
TEST(TimelineParams, AnUnconnectedHookAnswersWithTheValueAndAConnectedOneAsksTheOwner) {
    TORBTLGetParentParametr integer;
    TORBTLGetFloatParentParametr floating;
    TORBTLGetParentColor colour;
    EXPECT_EQ(AskParent(integer, ipPosToPixel, int64_t{1234567890123}), 1234567890123);
    EXPECT_EQ(AskParent(floating, ipPixelToPos, 2.5), 2.5);
    EXPECT_EQ(AskParent(colour, icpBase, int64_t{7}), 7);

    // The hooks answer -1 or 0 to other codes, so an expected result also proves that the code
    // arrived unchanged. The integer one divides whole numbers: 9 / 2 is 4.
    integer = [](TORBTLIntParam code, int64_t value) { return code == ipDivFramerate ? value / 2 : -1; };
    floating = [](TORBTLIntParam code, double value) { return code == ipMulFramerate ? value * 2 : -1; };
    colour = [](TORBTLIntColorParam code, int64_t) { return code == icpBase ? Platform::RGB(1, 2, 3) : 0; };
    EXPECT_EQ(AskParent(integer, ipDivFramerate, int64_t{9}), 4);
    EXPECT_EQ(AskParent(integer, static_cast<TORBTLIntParam>(99), int64_t{9}), -1)
        << "any number may be asked";
    EXPECT_EQ(AskParent(floating, ipMulFramerate, 1.25), 2.5);
    EXPECT_EQ(AskParent(colour, icpBase, int64_t{0}), Platform::RGB(1, 2, 3));
}

}  // namespace
