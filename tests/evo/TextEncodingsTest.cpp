// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "evo/EvoNumberText.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"

namespace {

using Evo::DecodeBase64;
using Evo::DecodeBase64Buffer;
using Evo::EncodeBase64;
using Evo::FloatToStr;

// Checks how numbers, base64 and XML text are converted. A number is written with FloatToStr and
// read back by wrapping the text in a one-element document for the parser, so writer and reader
// are tested against each other. Both involve the global Evo::DecimalSeparator; a test that
// changes it has to put '.' back, because the number texts expected elsewhere contain a point.
// Base64 is decoded in two forms, one giving text that ends at the first zero byte and is turned
// into UTF-8, the other giving the raw bytes.
long double ReadFloat(const std::string& text) {
    Evo::TEvoXMLParser parser;
    parser.BeginParseStr("<v>" + text + "</v>");
    return parser.GetFloatNodeValue();
}

TEST(FloatText, WritesTheGeneralForm) {
    struct Case {
        long double value;
        const char* text;
    };
    // A float widened to long double keeps its binary error, so the float 0.1 shows it within 15
    // digits while the double 0.1 does not. Exponents start at 1E15 and below 0.00001: the float
    // nearest 0.00001 lies just under that bound, and 999999999999999.5 reaches the upper one by
    // rounding.
    const Case cases[] = {
        {0.5L, "0.5"},
        {10.5L, "10.5"},
        {-2.25L, "-2.25"},
        {0.0L, "0"},
        {3.0L, "3"},
        {-40.0L, "-40"},
        {static_cast<float>(0.1), "0.100000001490116"},
        {0.1, "0.1"},
        {0.00001L, "0.00001"},
        {0.000009L, "9E-6"},
        {static_cast<float>(0.00001), "9.99999974737875E-6"},
        {1e14L, "100000000000000"},
        {1e15L, "1E15"},
        {-1.25e20L, "-1.25E20"},
        {1.5e-7L, "1.5E-7"},
        {123456.789L, "123456.789"},
        {0.1L + 0.2L, "0.3"},
        {2.0L / 3.0L, "0.666666666666667"},
        {999999999999999.5L, "1E15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.text);
        // Read back, the text gives the value again to 15 digits.
        const long double back = ReadFloat(c.text);
        EXPECT_EQ(FloatToStr(back), c.text);
    }
    // A 32-bit value survives the trip exactly.
    for (float f : {0.1f, 0.00001f, 1.0f / 3.0f, 123.456f, -7.25e-9f}) {
        EXPECT_EQ(static_cast<float>(ReadFloat(FloatToStr(f))), f) << FloatToStr(f);
    }
}

TEST(FloatText, UsesTheModelSeparator) {
    Evo::DecimalSeparator = ',';
    EXPECT_EQ(FloatToStr(0.5L), "0,5");
    EXPECT_EQ(FloatToStr(1.5e-7L), "1,5E-7");
    EXPECT_EQ(ReadFloat("0,5"), 0.5L);
    EXPECT_EQ(ReadFloat("0.5"), 0.5L);
    Evo::DecimalSeparator = '.';
    EXPECT_EQ(ReadFloat("0,5"), 0.5L);
}

TEST(NumericHelpers, RoundTowardZero) {
    // The remainder takes the sign of the dividend: -7 / 2 is cut to -3, and -7 - 2 * -3 leaves
    // -1.
    EXPECT_EQ(Evo::FloatMod(-7, 2), -1);
    EXPECT_EQ(Evo::FloatMod(7, -2), 1);
    EXPECT_EQ(Evo::FloatMod(7.5, 2), 1.5);
    EXPECT_EQ(Evo::IntDiv(7, -2), -3);
    EXPECT_EQ(Evo::IntDiv(-7, 2), -3);
    EXPECT_EQ(Evo::IntDiv(7, 2), 3);
    EXPECT_EQ(Evo::FloatTrunc(-2.5), -2);
    EXPECT_EQ(Evo::FloatTrunc(2.9), 2);
}

TEST(Base64, RefusesMalformedInput) {
    for (const std::string bad : {"Zg=", "Z", "Zm9vY", "AB=C", "Zm9vAB=C"}) {
        // The old content shows that a failed decode empties the output instead of leaving it
        // alone.
        std::string out = "stale";
        EXPECT_FALSE(DecodeBase64(bad, out)) << bad;
        EXPECT_EQ(out, "") << bad;
        EXPECT_TRUE(DecodeBase64Buffer(bad).empty()) << bad;
    }
    // Characters outside the alphabet count as zero rather than failing.
    std::string out;
    // 'Z' stands for 25, bits 011001, and '!' adds 000000; the first eight bits are 01100100, the
    // letter d.
    EXPECT_TRUE(DecodeBase64("Z!==", out));
    EXPECT_EQ(out, "d");
}

TEST(Base64, TextFormStopsAtZeroBufferFormKeepsAll) {
    const uint8_t bytes[] = {'a', 'b', 0, 'c', 0xFF};
    const std::string base64 = Evo::EncodeBase64Buffer(bytes, sizeof bytes);
    EXPECT_EQ(base64, "YWIAY/8=");
    EXPECT_EQ(Evo::EncodeBase64Buffer(nullptr, 3), "");

    std::string text;
    EXPECT_TRUE(DecodeBase64(base64, text));
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(DecodeBase64Buffer(base64), std::vector<uint8_t>(bytes, bytes + sizeof bytes));
    EXPECT_TRUE(DecodeBase64Buffer("").empty());
}

TEST(Base64, ReadsTextsOfTheOriginalPlatformAsWindows1252) {
    struct Case {
        std::string stored;
        std::string utf8;
    };
    const Case cases[] = {
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80", "\xE2\x82\xAC"},
        {"\x81", "\xC2\x81"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},  // already UTF-8
    };
    // A lone 0xE9 is not valid UTF-8, so it is read as Windows-1252 and becomes two bytes. Input
    // that is already valid UTF-8 must not be converted again.
    for (const Case& c : cases) {
        std::string out;
        EXPECT_TRUE(DecodeBase64(EncodeBase64(c.stored), out));
        EXPECT_EQ(out, c.utf8);
    }
}

TEST(EscapeXMLText, ReplacesTheFiveCharacters) {
    EXPECT_EQ(Evo::EscapeXMLText("<&"), "&lt;&amp;");
    // The ampersand of an existing entity is escaped too, so escaping a text twice changes it
    // twice.
    EXPECT_EQ(Evo::EscapeXMLText("a>b'c\"d&amp;"), "a&gt;b&apos;c&quot;d&amp;amp;");
    EXPECT_EQ(Evo::EscapeXMLText("plain"), "plain");
}

}  // namespace
