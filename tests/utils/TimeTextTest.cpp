// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/TimeText.h"

#include <climits>
#include <regex>

#include <gtest/gtest.h>

#include "utils/ORBStopWatch.h"

namespace {

using namespace ZEZEVIVE;

// Checks the conversions between milliseconds and time text in both directions, the form of the
// date and time stamp, and a stopwatch. The conversions run over tables with exact results, out to
// the limits of a 32-bit count. The stamp and the stopwatch depend on the clock, so only their
// pattern and order are checked.
TEST(TimeText, TimeToStr) {
    struct Case {
        int32_t ms, digits;
        std::string text;
    };
    // 3723456 is 3600000 + 120000 + 3000 + 456. Fewer digits cut the fraction and do not round it:
    // 456 gives .45, not .46. More than three digits add nothing.
    const Case cases[] = {
        {3723456, 0, "01:02:03"},      {3723456, 1, "01:02:03.4"},   {3723456, 2, "01:02:03.45"},
        {3723456, 3, "01:02:03.456"},  {3723456, 7, "01:02:03.456"}, {-5, 0, "00:00:00"},
        {-5, 3, "00:00:00.000"},       {360000000, 0, "100:00:00"},  {3005, 2, "00:00:03.00"},
        {INT32_MAX, 1, "596:31:23.6"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeToStr(c.ms, c.digits), c.text) << c.ms << " " << c.digits;
}

TEST(TimeText, FormatTimeStyles) {
    const std::string styles[] = {"0:00:07.250", "00:07.250", "07.250", "7.250",   "0:0:7.250",
                                  "0:7.250",     "7.250",     "7.250",  "00:00:07"};
    for (int32_t style = 0; style <= 8; ++style) EXPECT_EQ(FormatTime(7250, style), styles[style]) << style;
    // Styles outside 0 to 8 fall back to style 0.
    EXPECT_EQ(FormatTime(7250, 9), styles[0]);
    EXPECT_EQ(FormatTime(7250, -1), styles[0]);
    EXPECT_EQ(FormatTime(3600005, 3), "1:5");
    EXPECT_EQ(FormatTime(3661001, 1), "1:01:01.001");
}

TEST(TimeText, StrToTime) {
    // Fields carry their own sign: "+1:-1" is 3600000 - 60000. An unreadable field counts as 0,
    // and results past 32 bits stop at the limit.
    const std::pair<std::string, int32_t> cases[] = {
        {"01:02:03.456", 3723456},
        {"1:02", 3720000},
        {"00:00:01.5", 1005},
        {"", 0},
        {"abc", 0},
        {"2", 7200000},
        {" 1: 2: 3. 4", 3723004},
        {"+1:-1", 3540000},
        {"1:x:3", 3600000},
        {"999:00:00", INT32_MAX},
        {"-999:00:00", INT32_MIN},
        {"99999999999999999999999:0", INT32_MAX},
    };
    for (const auto& [text, ms] : cases) EXPECT_EQ(StrToTime(text), ms) << text;
}

TEST(TimeText, DateTimeStamp) {
    EXPECT_TRUE(std::regex_match(GetDateTime(), std::regex(R"(\d{4,}-\d\d-\d\d_\d\d\.\d\d\.\d\d)")))
        << GetDateTime();
}

TEST(ORBStopWatch, StopReadsAWatchThatKeepsRunning) {
    ORBStopWatch watch;
    const double first = watch.Stop();
    const double second = watch.Stop();
    EXPECT_GT(second, first);
    EXPECT_GT(ORBStopWatch::GetPerfomanceCounter(), 0u);
}

}  // namespace
