// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/RFTParser.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FakeRtfCanvas.h"
#include "support/TempFolder.h"

namespace {

using Draws = std::vector<FakeRtfCanvas::Draw>;

// The starting values are placeholders that the parser is expected to overwrite. Where a test
// expects a height or character set of 0, an output that Parse left untouched would show as -1 or
// 0xEE and fail.
struct Result {
    int32_t status = -1;
    uint8_t charset = 0xEE;
    int32_t height = -1;
};

// Parse takes a path, so the text is first written to doc.rtf in a temporary folder. The parser
// belongs to the caller, who can read its properties afterwards or parse again with it. The
// default lastRow is the largest int, which sets no practical row limit.
Result ParseText(RFTParser& parser, const std::string& rtf, FakeRtfCanvas& canvas,
                 int32_t lastRow = std::numeric_limits<int32_t>::max()) {
    TestSupport::TempFolder folder;
    Result result;
    result.status =
        parser.Parse(folder.WriteFile("doc.rtf", rtf), canvas, result.charset, result.height, lastRow);
    return result;
}

// Uses a new parser for each call, so no state from an earlier text can influence the result.
Result ParseText(const std::string& rtf, FakeRtfCanvas& canvas,
                 int32_t lastRow = std::numeric_limits<int32_t>::max()) {
    RFTParser parser;
    return ParseText(parser, rtf, canvas, lastRow);
}

TEST(RFTParser, LaysWordsOutAndCountsTheLastLine) {
    // For the wrapping cases, 10 bytes from x = 4 end at 104. With a clip width of 108 the limit
    // is 104, so the word moves to row 12 and even leaves the first line blank; with 109 the limit
    // is 105 and it stays. At width 200 the limit is 196: nine b's from 104 end at 194 and fit,
    // ten end at 204 and wrap.
    const struct {
        const char* rtf;
        int32_t clipWidth;
        Draws draws;
        int32_t height;
    } cases[] = {
        {R"({\rtf1 Hello world\par})", 200, {{4, 0, "Hello "}, {64, 0, "world"}}, 12},
        // The last word and its line count without a closing paragraph mark.
        {R"({\rtf1 Hello world})", 200, {{4, 0, "Hello "}, {64, 0, "world"}}, 12},
        {R"({\rtf1 Hello })", 200, {{4, 0, "Hello "}}, 12},
        {R"({\rtf1 })", 200, {}, 0},
        {"", 200, {}, 0},
        {R"({\rtf1 \par})", 200, {}, 12},
        // A word that reaches 4 pixels short of the clip width starts a line.
        {R"({\rtf1 abcdefghij})", 108, {{4, 12, "abcdefghij"}}, 24},
        {R"({\rtf1 abcdefghij})", 109, {{4, 0, "abcdefghij"}}, 12},
        {R"({\rtf1 aaaaaaaaa bbbbbbbbb})", 200, {{4, 0, "aaaaaaaaa "}, {104, 0, "bbbbbbbbb"}}, 12},
        {R"({\rtf1 aaaaaaaaa bbbbbbbbbb})", 200, {{4, 0, "aaaaaaaaa "}, {4, 12, "bbbbbbbbbb"}}, 24},
        // Two spaces end a line; a space before the paragraph mark ends it
        // once, as the mark alone does; a second mark leaves a blank line.
        {"{\\rtf1 a  b}", 200, {{4, 0, "a "}, {4, 12, "b"}}, 24},
        {R"({\rtf1 a \par b})", 200, {{4, 0, "a "}, {4, 12, "b"}}, 24},
        {R"({\rtf1 a\par b})", 200, {{4, 0, "a"}, {4, 12, "b"}}, 24},
        {R"({\rtf1 a \par\par b})", 200, {{4, 0, "a "}, {4, 24, "b"}}, 36},
        // Line breaks in the file are not text.
        {"{\\rtf1 a\r\nb}", 200, {{4, 0, "ab"}}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        FakeRtfCanvas canvas(1, c.clipWidth);
        const Result result = ParseText(c.rtf, canvas);
        EXPECT_EQ(result.status, RFTParser::kOk);
        EXPECT_EQ(canvas.draws, c.draws);
        EXPECT_EQ(result.height, c.height);
    }
}

// Past the clip width a word would be out of sight: it is cut after the
// byte that reaches it, and lays out as the whole word did.
TEST(RFTParser, AWordReachingTheClipWidthIsCutThere) {
    // At width 200 the limit is 196, so 20 bytes, 200 pixels wide, are the first to reach it. That
    // is the length every cut word here keeps.
    const std::string a20(20, 'a');
    const std::string a1000(1000, 'a');
    // A cut word still ends past the limit, at 4 + 200 = 204, so it wraps to a new line as the
    // uncut one would. The space after it survives the cut and separates it from "b". In the last
    // case 100 bytes end at 1004, below 1009 - 4 = 1005, so the word is neither cut nor wrapped.
    const struct {
        std::string rtf;
        int32_t clipWidth;
        Draws draws;
        int32_t height;
    } cases[] = {
        {"{\\rtf1 " + a1000 + "}", 200, {{4, 12, a20}}, 24},
        {"{\\rtf1 " + a1000 + " b}", 200, {{4, 12, a20 + " "}, {4, 24, "b"}}, 36},
        {"{\\rtf1 x " + a1000 + "\\par b}", 200, {{4, 0, "x "}, {4, 12, a20}, {4, 24, "b"}}, 36},
        // Escaped bytes count as any other.
        {"{\\rtf1 " + std::string(19, 'a') + "\\'41" + a1000 + "}",
         200,
         {{4, 12, std::string(19, 'a') + "A"}},
         24},
        {"{\\rtf1 " + std::string(100, 'a') + "}", 1009, {{4, 0, std::string(100, 'a')}}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf.substr(0, 60));
        FakeRtfCanvas canvas(1, c.clipWidth);
        const Result result = ParseText(c.rtf, canvas);
        EXPECT_EQ(result.status, RFTParser::kOk);
        EXPECT_EQ(canvas.draws, c.draws);
        EXPECT_EQ(result.height, c.height);
    }
}

// Glyphs without width never reach the clip width.
class WidthlessCanvas : public FakeRtfCanvas {
public:
    using FakeRtfCanvas::FakeRtfCanvas;
    // With a width of 0 the pen stays at x = 4 and the clip width cannot end a word, which leaves
    // the parser's own length limit as the only thing that cuts it.
    int32_t TextWidth(std::string_view) const override { return 0; }
};

// Of the 10000 bytes, 4096 are kept and the rest of the word is dropped, not drawn as a second
// word. The following "b" is still read, and lands at x = 4 on row 0 because the first word took
// no width.
TEST(RFTParser, AWordOfGlyphsWithoutWidthIsCutAtALengthNoLineNeeds) {
    WidthlessCanvas canvas;
    const Result result = ParseText("{\\rtf1 " + std::string(10000, 'a') + " b}", canvas);
    EXPECT_EQ(result.status, RFTParser::kOk);
    EXPECT_EQ(canvas.draws, (Draws{{4, 0, std::string(4096, 'a') + " "}, {4, 0, "b"}}));
}

// The characters of a double-byte code page are never split by a cut: it
// backs up to the start of the one it would split, and keeps a first one whole.
TEST(RFTParser, ACutWordEndsWithAWholeCharacter) {
    // The trail byte 0x9F is also a valid lead byte in this code page. The byte next to a cut
    // therefore does not tell by itself where a character starts; that takes counting from the
    // start of the word.
    std::string kanji;  // "亜" in the Japanese code page
    for (int i = 0; i < 3000; ++i) kanji += "\x88\x9F";
    // At width 190 the 19th byte reaches the limit but is the first half of the tenth character,
    // so 18 bytes stay. At width 14 the first byte already reaches it, and the character is
    // completed to 2 bytes. The leading "a" makes the characters start at odd offsets: 1 + 2 *
    // 2047 = 4095 bytes are whole, and byte 4096 would split the next one.
    const struct {
        const char* what;
        uint8_t charset;
        int32_t clipWidth;
        std::string word;
        size_t kept;
    } cases[] = {
        // 19 bytes reach 4 pixels short of 190.
        {"at the clip width", 128, 190, kanji.substr(0, 40), 18},
        {"in a single-byte code page", 1, 190, kanji.substr(0, 40), 19},
        {"at the first character", 128, 14, kanji.substr(0, 40), 2},
        {"at the longest word", 128, 200, "a" + kanji, 4095},
        {"at the longest word in a single-byte code page", 1, 200, "a" + kanji, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The words over 4096 bytes need the canvas without widths; on the measuring one the clip
        // width would cut them long before the length limit.
        const bool widthless = c.word.size() > 4096;
        FakeRtfCanvas measured(c.charset, c.clipWidth);
        WidthlessCanvas unmeasured(c.charset, c.clipWidth);
        FakeRtfCanvas& canvas = widthless ? unmeasured : measured;
        const Result result = ParseText("{\\rtf1 " + c.word + "}", canvas);
        EXPECT_EQ(result.status, RFTParser::kOk);
        ASSERT_EQ(canvas.draws.size(), 1u);
        EXPECT_EQ(canvas.draws[0].bytes.size(), c.kept);
        // The size alone would also match bytes taken from elsewhere in the word. Together with
        // this check it proves that the kept part is the word's beginning.
        EXPECT_TRUE(c.word.starts_with(canvas.draws[0].bytes));
    }
}

// Lines a quarter of the int range high: the third line would pass it.
class TallLinesCanvas : public FakeRtfCanvas {
public:
    // Lines start at 0, 2^29, 2^30 and 3 * 2^29 = 1610612736, which all fit an int32_t. The line
    // after those would start at 2^31, one more than the largest value.
    static constexpr int32_t kTall = 1 << 29;
    int32_t TextHeight(std::string_view) const override { return kTall; }
};

// The two texts end their lines in different ways, by double spaces and by paragraph marks, and
// both have to notice the overflow. The words from "e" on are not drawn, yet this counts as a
// normal end: the status is kOk and the height is held at the largest int.
TEST(RFTParser, ALinePastTheIntRangeEndsTheLayout) {
    for (const char* rtf : {"{\\rtf1 a  b  c  d  e}", "{\\rtf1 a\\par b\\par c\\par d\\par e f}"}) {
        SCOPED_TRACE(rtf);
        TallLinesCanvas canvas;
        const Result result = ParseText(rtf, canvas);
        EXPECT_EQ(result.status, RFTParser::kOk);
        // back() on an empty vector is undefined, so a wrong count has to end the test here.
        ASSERT_EQ(canvas.draws.size(), 4u);
        EXPECT_EQ(canvas.draws.back().y, 3 * TallLinesCanvas::kTall);
        EXPECT_EQ(result.height, std::numeric_limits<int32_t>::max());
    }
}

// A line that starts exactly on lastRow is still drawn: with 12, "b" on row 12 appears and "c" on
// row 24 does not. When the layout stops early the height comes out as lastRow, so four lines with
// a last row of 36 give 36 and not 48.
TEST(RFTParser, ALinePastTheLastRowEndsTheLayoutAndTheReading) {
    const struct {
        const char* rtf;
        int32_t lastRow;
        Draws draws;
        int32_t height;
    } cases[] = {
        {R"({\rtf1 a\par b\par c\par d})", 12, {{4, 0, "a"}, {4, 12, "b"}}, 12},
        {R"({\rtf1 a\par b\par c\par d})", 36, {{4, 0, "a"}, {4, 12, "b"}, {4, 24, "c"}, {4, 36, "d"}}, 36},
        // What follows is not read: neither its character set nor its open group counts.
        {R"({\rtf1 a\par b\par c{\fonttbl{\f0\fcharset204 A;}}{)", 12, {{4, 0, "a"}, {4, 12, "b"}}, 12},
        {R"({\rtf1 a\par})", 100, {{4, 0, "a"}}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        SCOPED_TRACE(c.lastRow);
        FakeRtfCanvas canvas;
        const Result result = ParseText(c.rtf, canvas, c.lastRow);
        EXPECT_EQ(result.status, RFTParser::kOk);
        EXPECT_EQ(result.charset, 0);
        EXPECT_EQ(canvas.draws, c.draws);
        EXPECT_EQ(result.height, c.height);
    }
}

// Positions show how the text was split into words: "shown " is 6 bytes, so the "x" after it
// stands at 64. A closing brace does not end a word, which is why the space after the group is
// drawn together with "shown".
TEST(RFTParser, SkipsDestinationsAndTurnsWordsIntoCharacters) {
    // In the run of \bin3 the three bytes }\{ are text, and the space after them ends the word,
    // putting "x" at 4 + 40 = 44. In the picture, three of the four braces are data and the fourth
    // closes the group. The bad escape \'zz is no fault there because the group is skipped, and
    // \'0a ends the line as a line feed byte.
    const struct {
        const char* rtf;
        Draws draws;
    } cases[] = {
        {R"({\rtf1 {\*\foo hidden}shown})", {{4, 0, "shown"}}},
        {R"({\rtf1 {\foo shown} x})", {{4, 0, "shown "}, {64, 0, "x"}}},
        {R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1 Times;}}Text})", {{4, 0, "Text"}}},
        {R"({\rtf1{\colortbl;\red0\green0\blue0;}{\info{\title T}{\author A}}{\header H}Text})",
         {{4, 0, "Text"}}},
        {R"({\rtf1{\stylesheet{\s0 Normal;}}{\footnote F}{\pict 89504e47}Text})", {{4, 0, "Text"}}},
        // \* before a word the table knows does not skip.
        {R"({\rtf1 {\*\b bold} x})", {{4, 0, "bold "}, {54, 0, "x"}}},
        {R"({\rtf1 a\tab b})", {{4, 0, "a\tb"}}},
        {R"({\rtf1 \ldblquote q\rdblquote })", {{4, 0, "\"q\""}}},
        {R"({\rtf1 \{\}\\})", {{4, 0, "{}\\"}}},
        {R"({\rtf1 caf\'e9})", {{4, 0, "caf\xE9"}}},
        {R"({\rtf1 \'41\'0aB})", {{4, 0, "A"}, {4, 12, "B"}}},
        // Unknown words and control symbols are dropped with the one space after them.
        {R"({\rtf1\ansi\deff0\pard\plain\f0\fs20 a\~b})", {{4, 0, "ab"}}},
        // A binary run is text, braces and backslashes included; in a picture it is skipped.
        {R"({\rtf1 \bin3 }\{ x})", {{4, 0, "}\\{ "}, {44, 0, "x"}}},
        {R"({\rtf1 {\pict\bin3 }}}}ok})", {{4, 0, "ok"}}},
        {R"({\rtf1 {\pict 0a\'zz}ok})", {{4, 0, "ok"}}},
        // A run of no bytes takes none.
        {R"({\rtf1 a\bin0})", {{4, 0, "a"}}},
        {R"({\rtf1 a\bin})", {{4, 0, "a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        FakeRtfCanvas canvas;
        // The status matters here as well: a binary brace taken for a real one would leave the
        // groups unbalanced and change it.
        EXPECT_EQ(ParseText(c.rtf, canvas).status, RFTParser::kOk);
        EXPECT_EQ(canvas.draws, c.draws);
    }
}

// The cases fit one rule: the last character set that is neither 0 nor the canvas's own is
// reported, and 0 stands for nothing to report. On a canvas of 1 the fonts 204, 238 and 0 give
// 238, since the final 0 does not replace it. A missing parameter counts as nothing to report.
TEST(RFTParser, ReportsTheFontTablesCharacterSet) {
    const struct {
        uint8_t canvasCharset;
        const char* rtf;
        uint8_t reported;
    } cases[] = {
        {1, R"({\rtf1{\fonttbl{\f0\fcharset204 Arial;}}x})", 204},
        {1, R"({\rtf1{\fonttbl{\f0\fcharset204 A;}{\f1\fcharset238 B;}{\f2\fcharset0 C;}}x})", 238},
        {204, R"({\rtf1{\fonttbl{\f0\fcharset204 Arial;}}x})", 0},
        {1, R"({\rtf1{\fonttbl{\f0\fcharset1 Arial;}}x})", 0},
        {1, R"({\rtf1{\fonttbl{\f0\fcharset Arial;}}x})", 0},
        {1, R"({\rtf1 x})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        FakeRtfCanvas canvas(c.canvasCharset);
        const Result result = ParseText(c.rtf, canvas);
        EXPECT_EQ(result.status, RFTParser::kOk);
        EXPECT_EQ(result.charset, c.reported);
        EXPECT_EQ(canvas.draws, (Draws{{4, 0, "x"}}));
    }
}

// The text has no enclosing braces, so its control words act on the outermost level, whose values
// are still there to read after Parse. Numbers too long for an int32_t are held at its largest or
// smallest value instead of wrapping round.
TEST(RFTParser, KeepsPropertiesOfTheOutermostLevel) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    RFTParser parser;
    FakeRtfCanvas canvas;
    ASSERT_EQ(ParseText(parser,
                        "\\li-360\\ri1234567890123456789012345\\fi-99999999999999999999999\\qc\\b\\ul\\u233"
                        "\\sbkodd\\pgnlcltr\\cols3\\paperw\\margl900\\landscape5\\facingp"
                        "{\\i\\li7\\margt1\\pgnx3}{\\fonttbl\\li8}",
                        canvas)
                  .status,
              RFTParser::kOk);
    // The value also shows that neither \li7 in the closed group nor \li8 in the skipped font
    // table reached this level.
    EXPECT_EQ(parser.Paragraph().leftIndent, -360);
    EXPECT_EQ(parser.Paragraph().rightIndent, kMax);
    EXPECT_EQ(parser.Paragraph().firstIndent, kMin);
    EXPECT_EQ(parser.Paragraph().justification, 2);
    EXPECT_EQ(parser.Character().bold, 1);
    EXPECT_EQ(parser.Character().underline, 1) << "\\u is not underline";
    EXPECT_EQ(parser.Character().italic, 0) << "restored at the group's end";
    EXPECT_EQ(parser.Section().breakKind, 3);
    EXPECT_EQ(parser.Section().pageNumberFormat, 4);
    EXPECT_EQ(parser.Section().columns, 3);
    // Section and document words inside a group are undone at its end like the character ones, so
    // \pgnx3 and \margt1 leave 0 here.
    EXPECT_EQ(parser.Section().pageNumberX, 0);
    EXPECT_EQ(parser.Document().paperWidth, 12240) << "the default without a parameter";
    EXPECT_EQ(parser.Document().marginLeft, 900);
    EXPECT_EQ(parser.Document().marginTop, 0);
    EXPECT_EQ(parser.Document().landscape, 1) << "the default is always used";
    EXPECT_EQ(parser.Document().facingPages, 1);
}

TEST(RFTParser, FailsWithTheStatusOfTheFirstFaultAndNoHeight) {
    const std::string longWord(40, 'a');
    // With \bin10 only the four bytes "abc}" are left, so the run swallows the closing brace and
    // the group stays open. Overlong control words and numbers are no fault, and \par followed by
    // 40 letters is one unknown word, not a paragraph mark. The 5000 nested groups show that depth
    // alone does not fail a file.
    const struct {
        std::string rtf;
        int32_t status;
    } cases[] = {
        {R"({\rtf1 {a\par})", RFTParser::kOpenGroupAtEnd},
        {R"({\rtf1 a\par}})", RFTParser::kUnmatchedClose},
        {R"(}{\rtf1 a})", RFTParser::kUnmatchedClose},
        {R"({\rtf1 a\par}\)", RFTParser::kEndInControlWord},
        {R"({\rtf1 a\par}\li-)", RFTParser::kEndInControlWord},
        {R"({\rtf1 caf\'g0})", RFTParser::kBadHexDigit},
        {R"({\rtf1 caf\'eg})", RFTParser::kBadHexDigit},
        {R"({\rtf1 \bin10 abc})", RFTParser::kOpenGroupAtEnd},
        {"{\\rtf1 \\" + longWord + " \\li" + std::string(25, '9') + " x}", RFTParser::kOk},
        {"{\\rtf1 \\par" + longWord + " x}", RFTParser::kOk},
        {std::string(5000, '{') + "deep" + std::string(5000, '}'), RFTParser::kOk},
        {std::string(5000, '{') + "deep", RFTParser::kOpenGroupAtEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf.substr(0, 60));
        FakeRtfCanvas canvas;
        const Result result = ParseText(c.rtf, canvas);
        EXPECT_EQ(result.status, c.status);
        if (c.status != RFTParser::kOk) {
            // Some of these texts complete a line before the fault, but the outputs are 0 all the
            // same, so a caller cannot take a partial height for a result.
            EXPECT_EQ(result.height, 0);
            EXPECT_EQ(result.charset, 0);
        } else {
            EXPECT_GT(result.height, 0);
        }
    }
}

TEST(RFTParser, MissingFileCannotBeOpened) {
    TestSupport::TempFolder folder;
    RFTParser parser;
    FakeRtfCanvas canvas;
    // Both outputs start at 7 so that the zeros below prove Parse sets them even when it reads
    // nothing.
    uint8_t charset = 7;
    int32_t height = 7;
    EXPECT_EQ(parser.Parse((folder.Path() / "missing.rtf").string(), canvas, charset, height),
              RFTParser::kCannotOpen);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(charset, 0);
    EXPECT_TRUE(canvas.draws.empty());
}

TEST(RFTParser, SecondParseStartsAfresh) {
    // The first file leaves its outermost level skipped.
    RFTParser parser;
    FakeRtfCanvas first;
    // The stray \*\foo comes after the last closing brace and so marks level 0 itself. If that
    // mark survived into the next parse, "Hello" would be skipped.
    EXPECT_EQ(ParseText(parser, R"({\rtf1 a}\*\foo)", first).status, RFTParser::kOk);
    EXPECT_EQ(first.draws, (Draws{{4, 0, "a"}}));
    FakeRtfCanvas second;
    EXPECT_EQ(ParseText(parser, R"({\rtf1 Hello})", second).status, RFTParser::kOk);
    EXPECT_EQ(second.draws, (Draws{{4, 0, "Hello"}}));
}

// A parse resumed at a point an earlier one recorded goes on as that parse
// did: it ends with its status and draws its last words, every one below the
// point's row among them. Points lie a line or more apart, but none inside
// groups nested too deep to copy.
TEST(RFTParser, AResumedParseGoesOnAsTheWholeParseDid) {
    constexpr int64_t kSpacing = FakeRtfCanvas::kLineHeight;
    // Each round mixes a bold group, a skipped destination, an escaped byte, binary braces and a
    // 40-byte word that a clip width of 60 cuts. Points can therefore fall among many kinds of
    // parser state.
    std::string mixed = R"({\rtf1{\fonttbl{\f0 Arial;}})";
    for (int i = 0; i < 20; ++i)
        mixed += R"(ab {\b cd} {\*\foo hid den} e\'41f \bin2 }{ )" + std::string(40, 'g') + " h\\par\n";
    // The letters a to h stand on rows 0 to 84, 12 apart. Rows 36 and 48, with d and e, begin and
    // end inside the deep groups, so no point may carry them; row 24 begins before those groups
    // open.
    const std::string deep = R"({\rtf1 a\par b\par)" + std::string(RFTParser::kMaxResumeDepth + 6, '{') +
                             R"(c\par d\par e\par)" + std::string(RFTParser::kMaxResumeDepth + 6, '}') +
                             R"(f\par g\par h})";
    const struct {
        const char* what;
        std::string rtf;
        int32_t status;
        std::vector<int64_t> rowsWithoutPoint;
    } cases[] = {
        {"groups, skipped words, escapes, binary runs and cut words", mixed + "}", RFTParser::kOk, {}},
        {"text in groups too deep", deep, RFTParser::kOk, {36, 48}},
        {"a group open at the end", R"({\rtf1 a\par b\par c\par {d\par e)", RFTParser::kOpenGroupAtEnd, {}},
    };
    // Declared outside the loops because Resume is given the path again, so the file must still
    // exist after the first parse.
    const TestSupport::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.WriteFile("doc.rtf", c.rtf);
        FakeRtfCanvas whole(1, 60);
        // Holds the wanted distance between points and an empty list, which Parse fills through
        // the pointer.
        RFTParser::ResumePoints resume{kSpacing, {}};
        uint8_t charset = 0;
        int32_t height = 0;
        ASSERT_EQ(
            RFTParser().Parse(path, whole, charset, height, std::numeric_limits<int32_t>::max(), &resume),
            c.status);
        // Without enough points the loop below would check little or nothing and still pass.
        ASSERT_GE(resume.points.size(), 3u);
        int64_t previous = 0;
        for (const RFTParser::ResumePoint& point : resume.points) {
            SCOPED_TRACE(point.row);
            // As previous starts at 0, the first point must lie on row 12 or lower down; after
            // that the rows strictly increase.
            EXPECT_GE(point.row, previous + kSpacing);
            previous = point.row;
            for (const int64_t row : c.rowsWithoutPoint) EXPECT_NE(point.row, row);
            FakeRtfCanvas part(1, 60);
            // A new parser resumes each point, so whatever the rest of the file depends on has to
            // come from the point itself.
            EXPECT_EQ(RFTParser().Resume(path, point, part, std::numeric_limits<int32_t>::max()), c.status);
            // Must hold before the next check, where a longer list would move the iterator to
            // before the start of whole.draws.
            ASSERT_LE(part.draws.size(), whole.draws.size());
            EXPECT_EQ(part.draws, Draws(whole.draws.end() - static_cast<std::ptrdiff_t>(part.draws.size()),
                                        whole.draws.end()));
            // An empty list of draws would pass as a tail of the whole. This lower bound rules
            // that out: words below the point's row must be drawn again, while those on the row
            // itself may be missing.
            const auto below =
                std::ranges::count_if(whole.draws, [&](const auto& draw) { return draw.y > point.row; });
            EXPECT_GE(std::ssize(part.draws), below);
        }
    }
}

TEST(RFTParser, BrokenFilesEndWithAFaultStatus) {
    const std::filesystem::path folder = TESSALY_SKINNED_TEST_DATA "/bad";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        RFTParser parser;
        FakeRtfCanvas canvas;
        uint8_t charset = 0;
        int32_t height = 0;
        // Any fault status will do, so a new broken file can be added to the folder without a
        // change here.
        EXPECT_NE(parser.Parse(entry.path().string(), canvas, charset, height), RFTParser::kOk);
        EXPECT_EQ(height, 0);
        ++files;
    }
    // An empty folder would otherwise pass without a single parse.
    EXPECT_GT(files, 0);
}

}  // namespace
