// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/DesignerUtils.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "evo/EvoStyles.h"

namespace {

TEST(DesignerUtils, TimelineFramesAreAlwaysTwentyFivePerSecond) {
    // A frame lasts 40 ms and the quotient is cut towards zero: 39.9 gives 0, and so does -39.9,
    // where rounding down would give -1.
    const struct {
        double milliseconds;
        int64_t frame;
    } times[] = {{1000, 25}, {0, 0}, {39.9, 0}, {40, 1}, {-39.9, 0}, {-40, -1}, {3600000, 90000}};
    for (const auto& row : times) EXPECT_EQ(TimeToFrame(row.milliseconds), row.frame) << row.milliseconds;
    // The way back multiplies by 40, so -2 gives -80.
    const struct {
        int64_t frame;
        double milliseconds;
    } frames[] = {{1, 40}, {0, 0}, {25, 1000}, {-2, -80}};
    for (const auto& row : frames) EXPECT_EQ(FrameToTime(row.frame), row.milliseconds) << row.frame;
}

TEST(DesignerUtils, ClampFloat) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // NaN goes to the lower bound. Comparisons with NaN are false, so two plain bound checks would
    // let it through unchanged.
    const struct {
        float value, expected;
    } rows[] = {
        {std::numeric_limits<float>::quiet_NaN(), -1},
        {-kInf, -1},
        {kInf, 2},
        {-1.5f, -1},
        {-1, -1},
        {0.25f, 0.25f},
        {2, 2},
        {2.5f, 2},
    };
    for (const auto& row : rows) EXPECT_EQ(ClampFloat(row.value, -1, 2), row.expected) << row.value;
}

TEST(DesignerUtils, FindIntIndexGivesTheFirstMatch) {
    // 3 stands at 1 and 3, and the first counts. The result -1 means not found, as for 4, while
    // the key -1 is an ordinary value found at 4.
    const std::vector<int32_t> values = {7, 3, 9, 3, -1};
    const struct { int32_t key, index; } rows[] = {{7, 0}, {9, 2}, {3, 1}, {-1, 4}, {4, -1}};
    for (const auto& row : rows) EXPECT_EQ(FindIntIndex(values, row.key), row.index) << row.key;
    EXPECT_EQ(FindIntIndex({}, 7), -1);
    EXPECT_EQ(FindIntIndex(std::span(values).first(1), 9), -1) << "only the given count is searched";
}

TEST(DesignerUtils, TextSettingsToTrackFlags) {
    const auto settings = Evo::MakeRef<Evo::TEvoTextSettings>();
    settings->fBold = true;
    settings->fUnderline = true;
    for (uint8_t h = 0; h <= 2; ++h)
        for (uint8_t v = 0; v <= 2; ++v) {
            settings->fAlignH = h;
            settings->fAlignV = v;
            // Styles fill the low four bits, horizontal alignment starts at bit 4 and vertical at
            // bit 8: h = 2 and v = 1 give 0x5 | 0x20 | 0x100 = 0x125.
            EXPECT_EQ(TextSettingsToTrackFlags(*settings), 0x5 | h << 4 | v << 8) << int(h) << "," << int(v);
        }
    // The same object is used again, so the styles and the alignments, both left at 2 by the
    // loops, are reset first.
    settings->fBold = false;
    settings->fUnderline = false;
    settings->fItalic = true;
    settings->fStrikeout = true;
    settings->fAlignH = 0;
    settings->fAlignV = 0;
    EXPECT_EQ(TextSettingsToTrackFlags(*settings), 0xA);
}

}  // namespace
