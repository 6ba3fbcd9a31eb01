// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

// Times as the main window, the fragment editor and the build show and step
// them: milliseconds in doubles, frame numbers in 64 bits. Pure functions.

// "hh:mm:ss" (hours not limited), with ".mmm" when asked for.
std::string FormatTimeText(double milliseconds, bool withMilliseconds);
// The decimal text with zeros in front up to width characters (also before a sign).
std::string IntToStrZeroPadded(int32_t number, int32_t width);
// The frame shown at the time, cut toward zero; 0 for a time that is not a number.
int64_t TimeToFrame(double milliseconds, double frameRate);
double FrameToTime(int64_t frame, double frameRate);
// The position held to [minimum, maximum] and drawn to the grid of step
// lengths from offset, when it lies within offset of a grid point; offset
// is both the grid's origin and the largest move. Positions at or below the
// offset, and steps that are not above 0, are only held to the bounds.
double SnapTimeToFrameGrid(double position, double maximum, double minimum, double step, double offset);
