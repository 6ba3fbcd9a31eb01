// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TextEncoding, RecognisesUtf8) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"caf\xC3\xA9", true},        // é
        {"\xE2\x82\xAC", true},       // €
        {"\xF0\x9F\x8E\xAC", true},   // a four-byte character
        {"caf\xE9", false},           // Windows-1252 é
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xE2\x82", false},          // cut short
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextEncoding, ReadsWindows1252) {
    EXPECT_EQ(Platform::Windows1252ToUtf8("\xE9"), "\xC3\xA9");
    EXPECT_EQ(Platform::Windows1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Platform::Windows1252ToUtf8("\x9F"), "\xC5\xB8");  // Ÿ
    // The undefined bytes keep their value as code points.
    EXPECT_EQ(Platform::Windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"),
              "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(Platform::StoredTextToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(Platform::StoredTextToUtf8("caf\xE9"), "caf\xC3\xA9");
}

// Each byte alone, then all of them: one, two or three bytes a character.
TEST(TextEncoding, CountsWindows1252AsUtf8WithoutConverting) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(Platform::Windows1252Utf8Size(one), Platform::Windows1252ToUtf8(one).size()) << byte;
        every += one;
    }
    EXPECT_EQ(Platform::Windows1252Utf8Size(every), Platform::Windows1252ToUtf8(every).size());
    EXPECT_EQ(Platform::Windows1252Utf8Size("\x80\xE9"
                                            "a"),
              6u);
}

}  // namespace
