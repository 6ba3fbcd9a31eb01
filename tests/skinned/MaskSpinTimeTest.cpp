// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MaskSpinTime.h"

#include <gtest/gtest.h>
#include <climits>
#include <optional>
#include <string>

namespace {

constexpr int32_t kOneTwoThree = 3723250;  // 01:02:03.250
// The value of 99:59:59.999, one millisecond short of 100 hours: 100 * 3600000 - 1. It is not the
// length of a day.
constexpr int32_t kDayMax = 359999999;

// A core showing format f, with the format's largest value as its bound.
MaskSpinTime InFormat(timeFormat f) {
    MaskSpinTime time;
    time.SetFormat(f);
    // Setting the format is followed by setting the bound, so that a test in a minute format
    // clamps at that format's own top and not at a bound measured in hours.
    time.SetMaxValue(TimeFormatOf(f).MaxValue);
    return time;
}

// One value is read through every format. Finer digits are cut off, not rounded: 250 ms gives "25"
// in hundredths and "2" in tenths. The minute formats have no hours to hold 01:02:03, so the value
// is clamped to their top and shows as 59:59.
TEST(MaskSpinTime, ShowsAValueInEachFormat) {
    const struct {
        timeFormat format;
        const char* text;
    } cases[] = {
        {hhmmsszzz, "01:02:03.250"},
        {hhmmsszz, "01:02:03.25"},
        {hhmmssz, "01:02:03.2"},
        {hhmmss, "01:02:03"},
        {hhmm, "01:02"},
        {mmsszzz, "59:59.999"},
        {mmss, "59:59"},
    };
    for (const auto& c : cases) {
        const MaskSpinTime time = InFormat(c.format);
        // The value goes in as an argument and the object is const, so its own value stays 0 here.
        EXPECT_EQ(time.GetTimeString(kOneTwoThree), c.text) << int{c.format};
    }
    MaskSpinTime time;
    time.SetValue(kOneTwoThree);
    EXPECT_EQ(time.GetTimeString(), "01:02:03.250") << "the parts' own text";
    // The sum is made in 64 bits. Narrowed to 32 bits before the clamp, it would turn negative and
    // give 00:00:00.000 instead of the top.
    EXPECT_EQ(time.GetTimeString(int64_t{INT32_MAX} + 5), "99:59:59.999") << "clamped before it is split";
    EXPECT_EQ(time.GetTimeString(-5), "00:00:00.000");
}

TEST(MaskSpinTime, SetValueIgnoresANegativeValueAndClampsALargeOne) {
    MaskSpinTime time;
    int shown = 0;
    // Counts the notifications: a refused or unchanged value must not raise one, a clamped value
    // that differs from the old one raises exactly one.
    time.OnValueSet = [&] { ++shown; };
    EXPECT_FALSE(time.SetValue(-1));
    EXPECT_EQ(time.Value(), 0);
    EXPECT_EQ(shown, 0);

    EXPECT_TRUE(time.SetValue(400000000));
    EXPECT_EQ(time.Value(), kDayMax);
    EXPECT_EQ(time.GetTimeString(), "99:59:59.999");
    EXPECT_EQ(shown, 1);
    // The value already stands at the bound after the clamp, so this request changes nothing and
    // reports false.
    EXPECT_FALSE(time.SetValue(kDayMax)) << "the value held";
    EXPECT_EQ(shown, 1);
}

TEST(MaskSpinTime, BoundsLimitEachOtherAndDrawTheValueIn) {
    MaskSpinTime time;
    time.SetValue(5000);
    // Lowering the bound below the current 5000 pulls the value down with it.
    EXPECT_TRUE(time.SetMaxValue(3000));
    EXPECT_EQ(time.Value(), 3000);
    EXPECT_TRUE(time.SetMinValue(4000)) << "limited to the largest value";
    EXPECT_EQ(time.MinValue(), 3000);
    EXPECT_FALSE(time.SetMinValue(-1));
    EXPECT_FALSE(time.SetMaxValue(3000)) << "unchanged";
    // True although the bound stays at 3000: the result says that the request differed from the
    // bound held, not that the bound moved. Compare the call above, which asks for the same 3000
    // and gets false.
    EXPECT_TRUE(time.SetMaxValue(1000));
    EXPECT_EQ(time.MaxValue(), 3000) << "limited to the smallest value";
}

// A step works on the whole value, so it carries and borrows across parts: 59 minutes plus one is
// 3600000, or 01:00. One millisecond step is worth the last digit the format shows: 1, 10 or 100
// ms. A target outside the bounds is replaced by the nearer bound.
TEST(MaskSpinTime, StepsCarryAndStopAtTheBounds) {
    const struct {
        const char* what;
        timeFormat format;
        int32_t from;
        TNCTMaskSpinSelection part;
        int32_t d;
        int32_t value;
        const char* text;
        // Expected result of StepPart: false when the target lay outside the bounds and was held
        // there. The INT32_MAX rows also need the product of count and step to be formed in more
        // than 32 bits.
        bool inRange;
    } cases[] = {
        {"a minute", hhmmsszzz, 0, mssMin, 1, 60000, "00:01:00.000", true},
        {"carry into the hours", hhmm, 59 * 60000, mssMin, 1, 3600000, "01:00", true},
        {"one hundredth", hhmmsszz, 0, mssMSec, 1, 10, "00:00:00.01", true},
        {"one tenth", hhmmssz, 0, mssMSec, 1, 100, "00:00:00.1", true},
        {"one millisecond down", hhmmsszzz, 1000, mssMSec, -1, 999, "00:00:00.999", true},
        {"an hour below zero", hhmmsszzz, 1000, mssHour, -1, 0, "00:00:00.000", false},
        {"hours past the top", hhmmsszzz, 0, mssHour, INT32_MAX, kDayMax, "99:59:59.999", false},
        {"milliseconds past the top", hhmmsszz, 0, mssMSec, INT32_MAX, kDayMax, "99:59:59.99", false},
    };
    for (const auto& c : cases) {
        MaskSpinTime time = InFormat(c.format);
        time.SetValue(c.from);
        EXPECT_EQ(time.StepPart(c.part, c.d), c.inRange) << c.what;
        EXPECT_EQ(time.Value(), c.value) << c.what;
        EXPECT_EQ(time.GetTimeString(), c.text) << c.what;
    }

    MaskSpinTime time;
    time.SetValue(kDayMax - 1000);
    EXPECT_FALSE(time.IncrementSec(5));
    EXPECT_EQ(time.Value(), kDayMax);
    // Counted from the bound where the last step stopped, not from where it would have landed:
    // kDayMax - 5000.
    EXPECT_TRUE(time.IncrementSec(-5));
    EXPECT_EQ(time.Value(), kDayMax - 5000);
}

TEST(MaskSpinTime, CorrectionReadsTheTypedParts) {
    const struct {
        const char* what;
        timeFormat format;
        int32_t max;
        int32_t before;
        const char* text;
        int32_t value;
        // True when the upper bound cut the whole value. Limiting a single part to 59 does not
        // count, so "00:00:75.000" gives 59000 and false.
        bool clamped;
    } cases[] = {
        {"seconds at most 59", hhmmsszzz, kDayMax, 0, "00:00:75.000", 59000, false},
        {"minutes at most 59", hhmmsszzz, kDayMax, 0, "00:99:00.000", 59 * 60000, false},
        {"hours as they stand", hhmmsszzz, kDayMax, 0, "99:00:00.000", 99 * 3600000, false},
        {"hundredths", hhmmsszz, kDayMax, 0, "00:00:00.25", 250, false},
        {"tenths", hhmmssz, kDayMax, 0, "00:00:01.7", 1700, false},
        {"minute format", mmsszzz, 3599999, 0, "02:03.004", 123004, false},
        {"above the top", hhmmsszzz, 60000, 0, "00:02:00.000", 60000, true},
        // The bound equals the value held before the typing.
        {"above a top already held", hhmmsszzz, 60000, 60000, "00:02:00.000", 60000, true},
    };
    for (const auto& c : cases) {
        MaskSpinTime time = InFormat(c.format);
        time.SetMaxValue(c.max);
        time.SetValue(c.before);
        EXPECT_EQ(time.CorrectFrom(c.text), c.clamped) << c.what;
        EXPECT_EQ(time.Value(), c.value) << c.what;
        // Recompute builds the value from the parts. In the last case the clamped result equals
        // the old value, 60000, yet the parts must still be moved from the typed two minutes back
        // to one.
        EXPECT_EQ(time.Recompute(), c.value) << c.what << ": the parts agree";
    }
    MaskSpinTime time;
    time.CorrectFrom("00:00:75.000");
    EXPECT_EQ(time.Part(mssSec), 59);
    EXPECT_EQ(time.GetTimeString(), "00:00:59.000");
}

// The part setters once left the value behind: the next step started from
// the old value, and setting that old value was ignored as unchanged.
TEST(MaskSpinTime, PartSettersKeepTheValueInStep) {
    MaskSpinTime time;
    int shown = 0;
    time.OnValueSet = [&] { ++shown; };
    EXPECT_TRUE(time.SetPart(mssHour, 1));
    EXPECT_EQ(time.Value(), 3600000);
    time.StepPart(mssMin, 1);
    EXPECT_EQ(time.GetTimeString(), "01:01:00.000");
    // Returns true because the value really stands at 3660000 by now; with a value left at 0 this
    // would be ignored and the parts would keep showing 01:01.
    EXPECT_TRUE(time.SetValue(0));
    EXPECT_EQ(time.GetTimeString(), "00:00:00.000");

    EXPECT_FALSE(time.SetPart(mssMin, -1));
    EXPECT_FALSE(time.SetPart(mssMin, 0)) << "the part held";
    EXPECT_TRUE(time.SetPart(mssMin, 75));
    EXPECT_EQ(time.Part(mssMin), 59) << "at most the part's maximum";

    MaskSpinTime minutes = InFormat(mmss);
    EXPECT_FALSE(minutes.SetPart(mssHour, 1)) << "a part the format lacks";

    // A bound equal to the value held still applies.
    MaskSpinTime bounded;
    bounded.SetMaxValue(3600000);
    bounded.SetValue(3600000);
    shown = 0;
    bounded.OnValueSet = [&] { ++shown; };
    // One hour thirty exceeds the bound and is cut back to the value already held. The call still
    // reports a change and notifies once, since the minutes part has to be shown as 00 again.
    EXPECT_TRUE(bounded.SetPart(mssMin, 30));
    EXPECT_EQ(bounded.Value(), 3600000);
    EXPECT_EQ(bounded.GetTimeString(), "01:00:00.000");
    EXPECT_EQ(shown, 1);
}

// Positions count from 1, and a separator belongs to the part before it: in hh:mm:ss.zzz position
// 3 is the first colon and still means the hours. The position just past the last digit, 13 here,
// counts too; 0 and 14 hit no part.
TEST(MaskSpinTime, PartAtTakesTheCharacterAfterAPartAsItsOwn) {
    const struct {
        timeFormat format;
        int32_t p;
        std::optional<TNCTMaskSpinSelection> part;
    } cases[] = {
        {hhmmsszzz, 1, mssHour},      {hhmmsszzz, 3, mssHour},  {hhmmsszzz, 4, mssMin},
        {hhmmsszzz, 12, mssMSec},     {hhmmsszzz, 13, mssMSec}, {hhmmsszzz, 14, std::nullopt},
        {hhmmsszzz, 0, std::nullopt}, {mmss, 1, mssMin},        {mmss, 6, mssSec},
        {mmss, 7, std::nullopt},
    };
    for (const auto& c : cases) {
        MaskSpinTime time;
        time.SetFormat(c.format);
        EXPECT_EQ(time.PartAt(c.p), c.part) << int{c.format} << " at " << c.p;
    }
}

// In a Qt input mask the character after the semicolon fills the empty positions, so ";0" shows
// zeros there. A mask with a literals field but no blank character, such as "!99;1", therefore
// ends up with no semicolon at all.
TEST(MaskSpinTime, EditMasksLoseTheCaseSwitchAndTheLiteralsField) {
    EXPECT_EQ(QtInputMask(TimeFormatOf(hhmmsszzz).EditMask), "99:99:99.999;0");
    EXPECT_EQ(QtInputMask(TimeFormatOf(mmss).EditMask), "99:99;0");
    EXPECT_EQ(QtInputMask("99:99"), "99:99");
    EXPECT_EQ(QtInputMask("!99;1"), "99");
}

}  // namespace
