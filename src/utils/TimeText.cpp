// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/TimeText.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>

#include "utils/ScanFields.h"
#include "utils/TextHelpers.h"

namespace ZEZEVIVE {
namespace {

// Cuts a millisecond count into hours, minutes, seconds and milliseconds, joins them into text,
// and reads such text back. TimeToStr raises a negative time to 0 before Split, while FormatTime
// passes it on with its sign. StrToTime goes the other way in 64 bits and narrows to 32 only at
// the end. GetDateTime stands apart and formats the clock's local time.
struct Fields {
    int32_t hours, minutes, seconds, milliseconds;
};

// Each remainder drops the larger units before the division: 3727250 gives 1 h, 2 min, 7 s and 250
// ms. Division truncates toward zero, so -7250 gives -7 s and -250 ms.
Fields Split(int32_t ms) {
    return {ms / 3600000, ms % 3600000 / 60000, ms % 60000 / 1000, ms % 1000};
}

}  // namespace

std::string TimeToStr(int32_t milliseconds, int32_t digits) {
    const Fields f = Split(std::max(milliseconds, 0));
    std::string text = LongToStr(f.hours, 2) + ":" + LongToStr(f.minutes, 2) + ":" + LongToStr(f.seconds, 2);
    // Fractions are cut, not rounded, so 999 ms shows as ".9" and never carries into the seconds.
    if (digits == 1) return text + "." + LongToStr(f.milliseconds / 100, 1);
    if (digits == 2) return text + "." + LongToStr(f.milliseconds / 10, 2);
    if (digits != 0) return text + "." + LongToStr(f.milliseconds, 3);
    return text;
}

std::string FormatTime(int32_t milliseconds, int32_t style) {
    // LongToString modes of hours, minutes, seconds and milliseconds per style:
    // 2 and 3 pad, 0 is plain, -1 leaves out a zero field with its separator.
    static constexpr std::array<std::array<int32_t, 4>, 8> kModes = {{
        {0, 2, 2, 3},
        {-1, 2, 2, 3},
        {-1, -1, 2, 3},
        {-1, -1, -1, 0},
        {0, 0, 0, 0},
        {-1, 0, 0, 0},
        {-1, -1, 0, 0},
        {-1, -1, -1, 0},
    }};
    const Fields f = Split(milliseconds);
    if (style == 8)
        return LongToString(f.hours, 2, ":") + LongToString(f.minutes, 2, ":") +
               LongToString(f.seconds, 2, "");
    // The check comes before the index, so a style outside the table uses row 0.
    const auto& modes = kModes[style >= 0 && style < 8 ? style : 0];
    return LongToString(f.hours, modes[0], ":") + LongToString(f.minutes, modes[1], ":") +
           LongToString(f.seconds, modes[2], ".") + LongToString(f.milliseconds, modes[3], "");
}

int32_t StrToTime(const std::string& text) {
    std::array<int64_t, 4> fields{};
    if (ScanFields(text, "::.", fields) == 0) return 0;
    // Clamped fields keep the sum well inside 64 bits.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    for (int64_t& field : fields) field = std::clamp(field, kMin, kMax);
    const int64_t total = fields[0] * 3600000 + fields[1] * 60000 + fields[2] * 1000 + fields[3];
    // "600:0:0" adds up to 2160000000, which is past the 32-bit range and comes back as
    // 2147483647.
    return static_cast<int32_t>(std::clamp(total, kMin, kMax));
}

std::string GetDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads share no buffer.
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + "-" + LongToStr(local.tm_mon + 1, 2) + "-" +
           LongToStr(local.tm_mday, 2) + "_" + LongToStr(local.tm_hour, 2) + "." +
           LongToStr(local.tm_min, 2) + "." + LongToStr(local.tm_sec, 2);
}

}  // namespace ZEZEVIVE
