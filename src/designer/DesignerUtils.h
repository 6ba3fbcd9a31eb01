// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <span>

namespace Evo {
class TEvoTextSettings;
}

// Small numeric and lookup helpers of the main window and the menu designer.
// Pure functions; any thread.

// The title timeline counts 25 frames per second whatever the output profile.
inline constexpr double kTimelineFrameRate = 25.0;

// The timeline frame shown at the time, cut toward zero.
int64_t TimeToFrame(double milliseconds);
// The start of the timeline frame, in milliseconds.
double FrameToTime(int64_t frame);
// low for a value that is not at least low (a NaN too), high above high.
float ClampFloat(float value, float low, float high);
// The index of the first value equal to key; -1 when none is.
int32_t FindIntIndex(std::span<const int32_t> values, int32_t key);
// The text tracker's style word: bit 0 bold, bit 1 italic, bit 2 underline,
// bit 3 strikeout, the horizontal alignment from bit 4, the vertical from bit 8.
int32_t TextSettingsToTrackFlags(const Evo::TEvoTextSettings& settings);
