// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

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

}  // namespace
