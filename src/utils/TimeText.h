// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

// Durations in milliseconds as text and back, and a time stamp for names.
// Pure functions, callable from any thread.
namespace ZEZEVIVE {

// "hh:mm:ss", then with digits 1 "." and tenths, with 2 hundredths, with any
// other value but 0 milliseconds. Hours take more digits past 99; a negative
// time counts as 0.
std::string TimeToStr(int32_t milliseconds, int32_t digits);
// One of nine styles (0 for any other value): from "0:00:07.250" (style 0)
// down to "7.250" (styles 3 and 7), or "00:00:07" (style 8).
std::string FormatTime(int32_t milliseconds, int32_t style);
// Reads "h:m:s.ms"; missing fields count as 0, and the last field is a number
// of milliseconds (".5" is 5 ms). 0 when not even the hours read; results
// beyond the 32-bit range are clamped.
int32_t StrToTime(const std::string& text);
// The local date and time as "yyyy-mm-dd_hh.mm.ss".
std::string GetDateTime();

}  // namespace ZEZEVIVE
