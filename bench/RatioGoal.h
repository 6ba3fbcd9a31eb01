// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

// What the benchmarks against ffmpeg ask of our wall time, as a share of
// ffmpeg's. Any thread.
namespace Bench {

// The most our wall time may be of ffmpeg's for titles of this length on
// the cores this process may use: with 8 or more, 0.5 from 240 s on and 0.6
// below; with fewer, 1.0.
double WallRatioGoal(double titleSeconds);

// Prints the ratio beside its goal under the name; whether it keeps it.
bool KeepsGoal(const char* name, double ratio, double goal);

}  // namespace Bench
