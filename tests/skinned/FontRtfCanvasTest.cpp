// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/FontRtfCanvas.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "skinned/RFTParser.h"
#include "support/TempFolder.h"

namespace {

// Canvas and QFontMetrics get the same font, so the expected widths and heights can be worked out
// here. A size in pixels keeps them independent of the screen's resolution.
QFont TestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TEST(FontRtfCanvas, ReadsEachWordInTheCodePageOfItsCharacterSet) {
    // The byte e9 is read as é under 1 and as й under 204, so the word depends on the character
    // set given to the canvas. Under 128 the two escapes 88 and 9f make one character.
    const struct {
        uint8_t charset;
        const char* rtf;
        QString word;
    } cases[] = {
        {1, R"({\rtf1 \'e9})", QStringLiteral(u"é")},
        {0, R"({\rtf1 \'80\'81})", QStringLiteral(u"€\u0081")},
        {204, R"({\rtf1 \'e9})", QStringLiteral(u"й")},
        {238, R"({\rtf1 \'9a})", QStringLiteral(u"š")},
        {161, R"({\rtf1 \'e1})", QStringLiteral(u"α")},
        {255, R"({\rtf1 \'82})", QStringLiteral(u"é")},
        {77, R"({\rtf1 \'e9})", QStringLiteral(u"é")},
        {128, R"({\rtf1 \'88\'9f})", QStringLiteral(u"亜")},
        {134, R"({\rtf1 \'b0\'a1})", QStringLiteral(u"啊")},
        // A lead byte with no fitting second byte, and one cut off at the end.
        {128, R"({\rtf1 \'81\'7fA})", QStringLiteral(u"\uFFFD\u007FA")},
        {128, R"({\rtf1 A\'81})", QStringLiteral(u"A\uFFFD")},
        // The code page that combines holds its last character back until the end.
        {163, R"({\rtf1 ab})", QStringLiteral(u"ab")},
    };
    TestSupport::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        SCOPED_TRACE(c.charset);
        FontRtfCanvas canvas(TestFont(), 400, c.charset);
        RFTParser parser;
        uint8_t charset = 0;
        int32_t height = 0;
        ASSERT_EQ(parser.Parse(folder.WriteFile("doc.rtf", c.rtf), canvas, charset, height), RFTParser::kOk);
        // The count is asserted first because the lines below read the first word. It also shows
        // that the text stays one word, even where a lead byte is cut off at its end.
        ASSERT_EQ(canvas.Words().size(), 1u);
        EXPECT_EQ(canvas.Words()[0].text, c.word);
        EXPECT_EQ(canvas.Words()[0].x, 4);
        // The document has a single line, so its height is that of one line of the font.
        EXPECT_EQ(height, QFontMetrics(TestFont()).height());
    }
}

TEST(FontRtfCanvas, MeasuresTheDecodedText) {
    const QFontMetrics metrics(TestFont());
    const FontRtfCanvas western(TestFont(), 400, 1);
    const FontRtfCanvas cyrillic(TestFont(), 400, 204);
    // The bytes must be decoded before they are measured: e9 counts as é here and as й in the next
    // line.
    EXPECT_EQ(western.TextWidth("caf\xE9"), metrics.horizontalAdvance(QStringLiteral(u"café")));
    EXPECT_EQ(cyrillic.TextWidth("\xE9\xE9\xE9"), metrics.horizontalAdvance(QStringLiteral(u"ййй")));
    EXPECT_EQ(western.TextHeight("L"), metrics.height());
}

TEST(FontRtfCanvas, ReadsTheShippedAboutDocumentsWhole) {
    for (const char* name : {"About.rtf", "License Agreement.rtf"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(TESSALY_ABOUT_DOCUMENTS) + "/" + name;
        std::ifstream file(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // all_of holds for an empty range, so a file that can't be read would pass the next check
        // without this one.
        ASSERT_FALSE(bytes.empty());
        // Where char is signed, a byte such as e9 is negative and would count as below 0x80
        // without the cast.
        EXPECT_TRUE(std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        // As wide as the About box's view.
        FontRtfCanvas canvas(TestFont(), 436);
        RFTParser parser;
        uint8_t charset = 0;
        int32_t height = 0;
        EXPECT_EQ(parser.Parse(path, canvas, charset, height), RFTParser::kOk);
        EXPECT_GT(height, 0);
    }
}

}  // namespace
