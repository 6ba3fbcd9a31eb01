// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/DesignerUtils.h"

#include <algorithm>

#include "evo/EvoStyles.h"
#include "media/TimeConversions.h"

// Binds the general time conversions to the fixed timeline rate and adds small clamp, search and
// flag packing helpers without shared state.
int64_t TimeToFrame(double milliseconds) {
    return TimeToFrame(milliseconds, kTimelineFrameRate);
}

double FrameToTime(int64_t frame) {
    return FrameToTime(frame, kTimelineFrameRate);
}

float ClampFloat(float value, float low, float high) {
    // The negated test also catches NaN, for which every ordered comparison is false.
    if (!(value >= low)) return low;
    return value > high ? high : value;
}

int32_t FindIntIndex(std::span<const int32_t> values, int32_t key) {
    const auto found = std::find(values.begin(), values.end(), key);
    return found == values.end() ? -1 : static_cast<int32_t>(found - values.begin());
}

int32_t TextSettingsToTrackFlags(const Evo::TEvoTextSettings& settings) {
    int32_t flags = 0;
    if (settings.fBold) flags |= 0x1;
    if (settings.fItalic) flags |= 0x2;
    if (settings.fUnderline) flags |= 0x4;
    if (settings.fStrikeout) flags |= 0x8;
    // Bold and underline with alignments 1 and 2 give 0x215. fAlignH must stay within 0 to 15, or
    // it runs into the vertical bits.
    return flags | (settings.fAlignH << 4) | (settings.fAlignV << 8);
}
