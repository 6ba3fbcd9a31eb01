// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/TextHelpers.h"

#include <gtest/gtest.h>

#include "support/FixedWidthMeasurer.h"

namespace {

using namespace ZEZEVIVE;
using Lines = std::vector<std::string>;

// Checks the text helpers with tables of inputs and expected results: filling placeholders,
// quoting, escaping, reading and padding numbers, and the ClipString overloads that shorten a
// line, wrap a text into a list or count its lines. ClipString measures through a
// FixedWidthMeasurer in which an ordinary character is 10 units wide, so each cut can be worked
// out by hand: 60 units hold six characters. The tests widen a single character through its wide
// map and make measuring fail through its failing flag.
TEST(TextHelpers, FormatsQuotesAndEscapes) {
    struct Format {
        std::string format, a1, a2, a3, result;
    };
    // The placeholders are filled one after the other, %1 first and %3 last. Text brought in by an
    // argument is therefore still searched for higher numbers: "%1" becomes "x%2" and then "xy".
    const Format formats[] = {
        {"%1 of %2", "3", "10", "", "3 of 10"},
        {"no placeholders", "a", "b", "c", "no placeholders"},
        {"%1 %4", "x", "", "", "x %4"},
        {"%1-%1", "a", "", "", "a-a"},
        {"%1", "x%2", "y", "", "xy"},      // a1 is filled in too
        {"%2", "", "%3 %1", "z", "z %1"},  // a2's "%3" too, its "%1" no more
        {"%1", "%1", "", "", "%1"},        // never rescanned
    };
    for (const Format& f : formats) EXPECT_EQ(FormatString(f.format, f.a1, f.a2, f.a3), f.result) << f.format;

    // Text that starts with a quote counts as quoted already and is read up to its closing quote,
    // so "def" after it is dropped and a missing closing quote is added. Other text is wrapped,
    // with its inner quotes doubled.
    const std::pair<std::string, std::string> quoted[] = {
        {"\"quoted\"", "\"quoted\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"a\"\"b\"", "\"a\"\"b\""},
        {"\"open", "\"open\""},
        {"\"abc\"def", "\"abc\""},
        {"/path/with space", "\"/path/with space\""},
    };
    for (const auto& [text, result] : quoted) EXPECT_EQ(MakeQuotedString(text), result) << text;

    EXPECT_EQ(ConvertToInternetSafe("a b\r\nc"), "a%20b\r%0d%0ac");
    // A line feed at the very end belongs to the last line and is not the break before it:
    // "x\ny\n" gives "y\n".
    const std::pair<std::string, std::string> last[] = {
        {"a\nb", "b"},  {"a\nb\nc", "c"}, {"x\ny\n", "y\n"}, {"\n", "\n"},
        {"abc", "abc"}, {"", ""},         {"\nb", "b"},
    };
    for (const auto& [text, result] : last) EXPECT_EQ(LastString(text), result) << text;
}

TEST(TextHelpers, ReadsAndPadsNumbers) {
    const std::pair<std::string, double> doubles[] = {
        {"12.5", 12.5}, {"12,5", 12.5}, {"7", 7}, {"", 0}, {"0.25", 0.25}, {"3.", 3},
    };
    for (const auto& [text, value] : doubles) EXPECT_DOUBLE_EQ(StringToDouble(text), value) << text;

    struct Padded {
        int32_t number, digits;
        std::string suffix, result;
    };
    // A negative digit count makes zero vanish together with its suffix, while 5 is still written.
    // With a count of 0 the zero stays: "0.".
    const Padded padded[] = {
        {7, 3, "", "007"},  {42, 3, "", "042"}, {123, 3, "", "123"}, {0, -1, ":", ""},  {5, -1, "", "5"},
        {5, 2, ":", "05:"}, {12, 2, "", "12"},  {-5, 2, "", "0-5"},  {0, 0, ".", "0."}, {5, 1, "", "5"},
    };
    for (const Padded& p : padded)
        EXPECT_EQ(LongToString(p.number, p.digits, p.suffix), p.result) << p.number;

    EXPECT_EQ(LongToStr(5, 3), "005");
    EXPECT_EQ(LongToStr(1234, 3), "1234");
    EXPECT_EQ(LongToStr(-5, 4), "00-5");
    // Unlike LongToString, this one still writes a zero for a negative count.
    EXPECT_EQ(LongToStr(0, -1), "0");
}

TEST(ClipString, ShortensOneLineWithDots) {
    TestSupport::FixedWidthMeasurer canvas;
    // The first character is kept at any width, and the dots give way one by one: "a.." takes 30
    // units and fits in 39, while 19 leaves no room for a dot.
    const std::pair<int32_t, std::string> cases[] = {
        {60, "abcdef"}, {59, "ab..."}, {40, "a..."}, {39, "a.."}, {29, "a."}, {19, "a"}, {-1, "a"},
    };
    for (const auto& [width, result] : cases) EXPECT_EQ(ClipString("abcdef", canvas, width), result) << width;
    EXPECT_EQ(ClipString("", canvas, 0), "");

    // Whole characters only: "é" is two bytes, "€" three.
    EXPECT_EQ(ClipString("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", canvas, 50),
              "\xC3\xA9\xC3\xA9...");
    EXPECT_EQ(ClipString("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", canvas, 25), "\xE2\x82\xAC.");

    canvas.failing = true;
    EXPECT_EQ(ClipString("abcdef", canvas, 100), "");
}

TEST(ClipString, WrapsAtBlanksUpToTheLineLimit) {
    TestSupport::FixedWidthMeasurer canvas;
    struct Case {
        Lines before;
        std::string text;
        int32_t width, maxLines;
        Lines after;
    };
    // A limit of 0 sets no bound. Otherwise the limit includes lines already in the list: with
    // "old" and a limit of 3 two lines are added, and the last one is clipped with dots because
    // text is left over.
    const Case cases[] = {
        {{}, "one two three", 80, 0, {"one two", "three"}},
        {{}, "aaaa bbbb cccc dddd", 40, 0, {"aaaa", "bbbb", "cccc", "dddd"}},
        {{}, "aaaa bbbb cccc dddd", 40, 1, {"aaaa", "bbbb", "cccc", "dddd"}},
        {{}, "aaaa bbbb cccc dddd", 40, 2, {"aaaa", "b..."}},
        {{"old"}, "aaaa bbbb cccc dddd", 40, 3, {"old", "aaaa", "b..."}},
        {{"old", "older"}, "aaaa bbbb", 40, 2, {"old", "older", "aaaa", "bbbb"}},  // past the limit already
        {{}, "abcdefgh", 30, 0, {"abc", "def", "gh"}},                             // no blank to wrap at
        {{}, "fits", 40, 0, {"fits"}},
        {{}, "", 40, 0, {}},
        {{},
         "\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9",
         30,
         0,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        Lines lines = c.before;
        ClipString(&lines, c.text, canvas, c.width, c.maxLines);
        EXPECT_EQ(lines, c.after) << c.text << " / " << c.maxLines;
    }
    // There is no result to compare; the call only has to return.
    ClipString(nullptr, "no list", canvas, 10, 0);
}

TEST(ClipString, CountsLinesBrokenAtAnyCharacter) {
    TestSupport::FixedWidthMeasurer canvas;
    // Twice the line width of 50 used below, so this character gets a line of its own.
    canvas.wide["#"] = 100;
    const std::string needsFive = "abcdefghijklmnopqrstuvwxy";
    struct Case {
        std::string text;
        int32_t width, maxLines, count;
    };
    // 25 letters of 10 units need five lines of 50. A limit of 2 stops the count at 2, and a limit
    // that is just reached changes nothing.
    const Case cases[] = {
        {needsFive, 50, 0, 5}, {needsFive, 50, 2, 2},
        {needsFive, 50, 5, 5}, {"fits", 40, 0, 1},
        {needsFive, 9, 0, 1},  // narrower than "W"
        {"ab#cd", 50, 0, 3},   // "#" alone is wider than a line
        {"#####", 50, 0, 5},   {"\xC3\xA9\xC3\xA9\xC3\xA9", 20, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipString(c.text, canvas, c.width, 0, c.maxLines), c.count) << c.text;

    canvas.failing = true;
    EXPECT_EQ(ClipString(needsFive, canvas, 50, 0, 0), 0);
}

}  // namespace
