// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MaskSpinTime.h"

#include <algorithm>
#include <charconv>

namespace {

// Keeps one duration in two forms, the value in fValue and the parts in fParts, and converts
// between them. SetValue goes from value to parts through Split and then runs OnValueSet; SetPart
// and CorrectFrom go from parts to value through Recompute and then call KeepInBounds, which uses
// SetValue when a bound was passed. Steps are sums on the value, so carry comes from the split.
// The format table says which parts stand where and drives both writing and reading the text.
constexpr int64_t kMSecPerHour = 3600000;
constexpr int64_t kMSecPerMin = 60000;
constexpr int64_t kMSecPerSec = 1000;

// This is 99:59:59.999, that is 99 * 3600000 + 59 * 60000 + 59 * 1000 + 999.
constexpr int32_t kDayMax = 359999999;
constexpr int32_t kHourMax = 3599999;

// Rows follow timeFormat and the places in a row follow TNCTMaskSpinSelection, as both serve as
// indexes. Starts count the separators too: hours at 1 and 2, the colon at 3, minutes from 4.
constexpr std::array<TimeFormatEntry, 7> kFormats = {{
    {"!99:99:99.999;1;0", {{{1, 2}, {4, 2}, {7, 2}, {10, 3}}}, kDayMax, mssMSec},
    {"!99:99:99.99;1;0", {{{1, 2}, {4, 2}, {7, 2}, {10, 2}}}, kDayMax, mssMSec},
    {"!99:99:99.9;1;0", {{{1, 2}, {4, 2}, {7, 2}, {10, 1}}}, kDayMax, mssMSec},
    {"!99:99:99;1;0", {{{1, 2}, {4, 2}, {7, 2}, {0, 0}}}, kDayMax, mssSec},
    {"!99:99;1;0", {{{1, 2}, {4, 2}, {0, 0}, {0, 0}}}, kDayMax, mssMin},
    {"!99:99.999;1;0", {{{0, 0}, {1, 2}, {4, 2}, {7, 3}}}, kHourMax, mssMSec},
    {"!99:99;1;0", {{{0, 0}, {1, 2}, {4, 2}, {0, 0}}}, kHourMax, mssSec},
}};

constexpr std::array<TNCTMaskSpinSelection, 4> kAllParts = {mssHour, mssMin, mssSec, mssMSec};

// What one shown millisecond digit is worth, for a part of that many digits.
int32_t MSecDigitScale(int16_t length) {
    int32_t scale = 1;
    // Three digits give 1, two give 10, one gives 100.
    for (int16_t digits = length; digits < 3; ++digits) scale *= 10;
    return scale;
}

}  // namespace

const TimeFormatEntry& TimeFormatOf(timeFormat format) {
    // A format past the table falls back to its last row.
    return kFormats[std::min<size_t>(format, kFormats.size() - 1)];
}

std::string QtInputMask(std::string_view editMask) {
    const size_t first = editMask.find(';');
    std::string mask(editMask.substr(0, first));
    // "!99:99;1;0" becomes "99:99" here, and the last field is put back below as Qt's blank
    // character: "99:99;0".
    std::erase(mask, '!');
    if (first == std::string_view::npos) return mask;
    const size_t second = editMask.find(';', first + 1);
    if (second == std::string_view::npos) return mask;
    return mask + ";" + std::string(editMask.substr(second + 1));
}

const TimePartPlace& MaskSpinTime::Place(TNCTMaskSpinSelection part) const {
    return TimeFormatOf(fFormat).Places[part];
}

std::optional<TNCTMaskSpinSelection> MaskSpinTime::PartAt(int32_t p) const {
    for (const TNCTMaskSpinSelection part : kAllParts) {
        const TimePartPlace& place = Place(part);
        // The end is inclusive and the hours are tried first, so position 3 in 12:34, the colon,
        // belongs to the hours.
        if (place.Length > 0 && place.Start <= p && p <= place.Start + place.Length) return part;
    }
    return std::nullopt;
}

int32_t MaskSpinTime::Recompute() {
    // The factors are 64-bit, so the sum is narrowed only once it is complete.
    fValue = static_cast<int32_t>(fParts[mssMSec] + fParts[mssMin] * kMSecPerMin +
                                  fParts[mssHour] * kMSecPerHour + fParts[mssSec] * kMSecPerSec);
    return fValue;
}

std::array<int32_t, 4> MaskSpinTime::Split(int32_t v) {
    // Needs v at or above 0, which both callers ensure. 3723004 gives 1 hour, 2 minutes, 3 seconds
    // and 4 milliseconds.
    const auto hours = static_cast<int32_t>(v / kMSecPerHour);
    const auto minutes = static_cast<int32_t>(v % kMSecPerHour / kMSecPerMin);
    const auto rest = static_cast<int32_t>(v % kMSecPerMin);
    return {hours, minutes, static_cast<int32_t>(rest / kMSecPerSec),
            static_cast<int32_t>(rest % kMSecPerSec)};
}

bool MaskSpinTime::SetValue(int32_t v) {
    // Compared before clamping: with a maximum of 1000 held, 2000 is stored as 1000 again, runs
    // OnValueSet and returns true.
    if (v == fValue || v < 0) return false;
    fValue = std::clamp(v, fMinValue, fMaxValue);
    fParts = Split(fValue);
    if (OnValueSet) OnValueSet();
    return true;
}

bool MaskSpinTime::SetMinValue(int32_t v) {
    if (v == fMinValue || v < 0) return false;
    fMinValue = std::min(v, fMaxValue);
    if (fValue < fMinValue) SetValue(fMinValue);
    return true;
}

bool MaskSpinTime::SetMaxValue(int32_t v) {
    if (v == fMaxValue || v < 0) return false;
    fMaxValue = std::max(v, fMinValue);
    if (fValue > fMaxValue) SetValue(fMaxValue);
    return true;
}

bool MaskSpinTime::KeepInBounds() {
    if (fValue < fMinValue) return SetValue(fMinValue);
    if (fValue > fMaxValue) return SetValue(fMaxValue);
    return false;
}

bool MaskSpinTime::SetPart(TNCTMaskSpinSelection part, int32_t v) {
    if (v < 0 || v == fParts[part] || !Present(part)) return false;
    // Asking for 75 minutes stores 59; nothing carries into the hours here.
    fParts[part] = std::min(v, kPartMaximum[part]);
    // The value follows the parts at once, so that a bound equal to the old
    // value still applies and the next step starts from the new time.
    Recompute();
    KeepInBounds();
    return true;
}

void MaskSpinTime::PutBackParts(const std::array<int32_t, 4>& saved) {
    // fValue stays as it was until Recompute runs.
    for (const TNCTMaskSpinSelection part : kAllParts) fParts[part] = Present(part) ? saved[part] : 0;
}

std::string MaskSpinTime::Text(const std::array<int32_t, 4>& parts) const {
    std::string text;
    for (const TNCTMaskSpinSelection part : kAllParts) {
        const int16_t length = Place(part).Length;
        if (length == 0) continue;
        // Digits that are not shown are cut, not rounded: 259 with two digits shows as 25.
        const int32_t number = part == mssMSec ? parts[part] / MSecDigitScale(length) : parts[part];
        std::string digits = std::to_string(number);
        if (digits.size() < static_cast<size_t>(length)) digits.insert(0, length - digits.size(), '0');
        text += (part == mssMSec ? '.' : ':') + digits;
    }
    // Each part brought its separator along, so the first one is taken off.
    return text.empty() ? text : text.substr(1);
}

std::string MaskSpinTime::GetTimeString() const {
    return Text(fParts);
}

std::string MaskSpinTime::GetTimeString(int64_t v) const {
    // Clamped before it is narrowed, so a large v ends at the maximum instead of wrapping.
    return Text(Split(static_cast<int32_t>(std::clamp<int64_t>(v, fMinValue, fMaxValue))));
}

bool MaskSpinTime::Step(int64_t ms) {
    // From 3599000, which is 59:59.000, one second more gives 3600000, and SetValue splits that
    // into one hour and zeros.
    const int64_t target = int64_t{fValue} + ms;
    if (fMinValue <= target && target <= fMaxValue) {
        SetValue(static_cast<int32_t>(target));
        return true;
    }
    SetValue(target < fMinValue ? fMinValue : fMaxValue);
    return false;
}

bool MaskSpinTime::StepPart(TNCTMaskSpinSelection part, int32_t d) {
    switch (part) {
        case mssHour:
            return IncrementHour(d);
        case mssMin:
            return IncrementMin(d);
        case mssSec:
            return IncrementSec(d);
        case mssMSec:
            // With one digit shown a step is 100 milliseconds, so d = 3 adds 300.
            return Step(int64_t{d} * MSecDigitScale(Place(mssMSec).Length));
    }
    return false;
}

bool MaskSpinTime::CorrectFrom(std::string_view text) {
    for (const TNCTMaskSpinSelection part : kAllParts) {
        const TimePartPlace& place = Place(part);
        if (place.Length == 0) continue;
        // substr throws when it starts past the end, so a text shorter than the format gives an
        // empty piece instead.
        const size_t start = std::min(static_cast<size_t>(place.Start - 1), text.size());
        const std::string_view digits = text.substr(start, static_cast<size_t>(place.Length));
        int32_t number = 0;
        // Stops at the first character that cannot belong to the number; without a number the part
        // becomes 0.
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (part == mssMin || part == mssSec) number = std::min(number, kPartMaximum[part]);
        // A typed 25 in a two-digit part means 250 milliseconds.
        if (part == mssMSec) number *= MSecDigitScale(place.Length);
        fParts[part] = number;
    }
    // Stored before the bounds are checked, so that a bound equal to the
    // value held before the typing still applies.
    Recompute();
    return KeepInBounds();
}
