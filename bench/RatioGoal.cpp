// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "RatioGoal.h"

#include <cstdio>

#include "platform/av/ffmpeg/TitleConversion.h"

namespace Bench {
namespace {

// Chooses how much of ffmpeg's wall time may be used and judges a measured ratio against that
// goal.
constexpr int kManyCores = 8;
constexpr double kLongTitle = 240.0;

}  // namespace

double WallRatioGoal(double titleSeconds) {
    // The core count is tested before the length: a 300 s title on 4 cores gets 1.0, not 0.5.
    if (AV::FFmpeg::AvailableCores() < kManyCores) return 1.0;
    return titleSeconds >= kLongTitle ? 0.5 : 0.6;
}

bool KeepsGoal(const char* name, double ratio, double goal) {
    // A ratio equal to the goal is kept; NaN is missed.
    const bool kept = ratio <= goal;
    std::printf("%-9s ratio %.3f, goal %.2f on %d cores: %s\n", name, ratio, goal,
                AV::FFmpeg::AvailableCores(), kept ? "kept" : "MISSED");
    return kept;
}

}  // namespace Bench
