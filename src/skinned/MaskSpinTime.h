// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How the time spin edit shows a duration.
enum timeFormat : uint8_t { hhmmsszzz, hhmmsszz, hhmmssz, hhmmss, hhmm, mmsszzz, mmss };

// The time parts, in the order they stand in the text.
enum TNCTMaskSpinSelection : int16_t { mssHour, mssMin, mssSec, mssMSec };

// Where a part stands in the text: its first character (counted from 1) and
// its digits, 0 when the format leaves it out.
struct TimePartPlace {
    int16_t Start;
    int16_t Length;
};

// One line of the format table.
struct TimeFormatEntry {
    std::string_view EditMask;
    std::array<TimePartPlace, 4> Places;
    int32_t MaxValue;
    TNCTMaskSpinSelection Selected;
};

const TimeFormatEntry& TimeFormatOf(timeFormat format);
// The edit mask as Qt's input mask: without the leading "!" and without the
// middle field, which says whether the literals are kept.
std::string QtInputMask(std::string_view editMask);

// The time spin edit without its widgets: a duration in milliseconds, split
// into hours, minutes, seconds and milliseconds, its bounds, its text in a
// format, the steps with carry and the reading of typed text. At rest the
// parts and the value agree. A value owned by the spin edit; any thread.
class MaskSpinTime {
public:
    static constexpr std::array<int32_t, 4> kPartMaximum = {99, 59, 59, 999};

    // Runs after SetValue has stored and split a value, so that the owner
    // shows it.
    std::function<void()> OnValueSet;

    timeFormat Format() const { return fFormat; }
    // Only the format: the parts, the value and the bounds stay.
    void SetFormat(timeFormat format) { fFormat = format; }
    const TimePartPlace& Place(TNCTMaskSpinSelection part) const;
    bool Present(TNCTMaskSpinSelection part) const { return Place(part).Length > 0; }
    // The part that holds character position p (counted from 1), the
    // character just after it included; none when p lies in no part.
    std::optional<TNCTMaskSpinSelection> PartAt(int32_t p) const;

    int32_t Value() const { return fValue; }
    int32_t MinValue() const { return fMinValue; }
    int32_t MaxValue() const { return fMaxValue; }
    int32_t Part(TNCTMaskSpinSelection part) const { return fParts[part]; }
    const std::array<int32_t, 4>& Parts() const { return fParts; }

    // Stores the value the parts give and returns it.
    int32_t Recompute();
    // Nothing when v is negative or the value held; otherwise clamps v into
    // the bounds, stores and splits it. True when it stored.
    bool SetValue(int32_t v);
    // Nothing when v is negative or the bound held; the other bound limits
    // v and a value outside goes to the new bound. True when it stored.
    bool SetMinValue(int32_t v);
    bool SetMaxValue(int32_t v);
    // Nothing when v is negative, equals the part or the format lacks the
    // part; otherwise the part becomes v (at most its maximum) and the value
    // follows, held within the bounds. True when the part changed.
    bool SetPart(TNCTMaskSpinSelection part, int32_t v);
    // After a change of format: each part the format has takes its saved
    // number, the others 0.
    void PutBackParts(const std::array<int32_t, 4>& saved);

    // The text of the parts, or of v clamped into the bounds.
    std::string GetTimeString() const;
    std::string GetTimeString(int64_t v) const;

    // Adds ms when the sum stays within the bounds and returns true; else
    // sets the value to the bound it passed and returns false.
    bool Step(int64_t ms);
    bool IncrementMSec(int32_t d) { return Step(d); }
    bool IncrementSec(int32_t d) { return Step(int64_t{d} * 1000); }
    bool IncrementMin(int32_t d) { return Step(int64_t{d} * 60000); }
    bool IncrementHour(int32_t d) { return Step(int64_t{d} * 3600000); }
    // d steps of the part's last shown digit.
    bool StepPart(TNCTMaskSpinSelection part, int32_t d);

    // Reads the parts from the edit's text: hours as they stand, minutes and
    // seconds at most 59, milliseconds scaled by the digits shown. A value
    // outside the bounds goes to the bound; true then, as the text has been
    // shown anew already.
    bool CorrectFrom(std::string_view text);

private:
    std::string Text(const std::array<int32_t, 4>& parts) const;
    static std::array<int32_t, 4> Split(int32_t v);
    // The value outside the bounds set to the bound passed; false when inside.
    bool KeepInBounds();

    timeFormat fFormat = hhmmsszzz;
    int32_t fValue = 0;
    int32_t fMinValue = 0;
    int32_t fMaxValue = 359999999;
    std::array<int32_t, 4> fParts = {0, 0, 0, 0};
};
