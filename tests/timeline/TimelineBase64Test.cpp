// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineBase64.h"

#include <gtest/gtest.h>

namespace {

// Each case runs both ways, so every text is checked as output and as input. One byte left over
// ends in two '=', two in one, and three fill a group with no padding: 'a', 'b', 0xFF split into
// the six-bit values 24, 22, 11 and 63, which are Y, W, L and '/'.
TEST(TimelineBase64, EncodesAndDecodesZeroToThreeBytes) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string text;
    };
    const Case cases[] = {
        {{}, ""},
        {{'a'}, "YQ=="},
        {{'a', 'b'}, "YWI="},
        {{'a', 'b', 0xFF}, "YWL/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64EncodeBuffer(c.bytes.data(), static_cast<int32_t>(c.bytes.size())), c.text);
        // Stale bytes go in first, so a decode that appends, or leaves the vector alone for empty
        // text, fails.
        std::vector<uint8_t> out = {9, 9};
        EXPECT_TRUE(Base64DecodeBuffer(c.text, out)) << c.text;
        EXPECT_EQ(out, c.bytes) << c.text;
    }
}

TEST(TimelineBase64, ALengthOfZeroOrLessEncodesNothing) {
    const char text[] = "ab";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    EXPECT_EQ(Base64EncodeBuffer(bytes, 0), "");
    EXPECT_EQ(Base64EncodeBuffer(bytes, -1), "");
    EXPECT_EQ(Base64EncodeBuffer(nullptr, 2), "");
}

TEST(TimelineBase64, RefusesMalformedTextAndLeavesTheBytesAlone) {
    // In order: a length that is no multiple of four, a character outside the alphabet, padding
    // before data within a group, padding in a group that is not the last, and data after a single
    // '='.
    for (const std::string bad : {"YWI=Y", "YW*=", "Y=I=", "YWI=YWI=", "YW=I"}) {
        std::vector<uint8_t> out = {7};
        EXPECT_FALSE(Base64DecodeBuffer(bad, out)) << bad;
        EXPECT_EQ(out, std::vector<uint8_t>{7}) << bad;
    }
}

}  // namespace
