// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Base64.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

using Platform::Base64Check;

// Takes the characters as raw bytes, so text outside ASCII keeps its UTF-8 bytes.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Nothing when the decode fails.
std::optional<std::vector<uint8_t>> Decoded(std::string_view text, Base64Check check) {
    std::vector<uint8_t> out;
    if (!Platform::DecodeBase64(text, out, check)) return std::nullopt;
    return out;
}

TEST(Base64, EncodesAndDecodesEitherWay) {
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    // Input lengths leaving 1, 2 and 0 bytes after the last group of three give two, one and no
    // padding characters. The last case reaches both + and /, the values 62 and 63.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"img/a.png", "aW1nL2EucG5n"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "Y2Fmw6kg4oKs"},
        {"\xFB\xFF", "+/8="},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Bytes(c.bytes);
        EXPECT_EQ(Platform::EncodeBase64(bytes.data(), bytes.size()), c.text);
        for (Base64Check check : {Base64Check::Lenient, Base64Check::Strict})
            EXPECT_EQ(Decoded(c.text, check), bytes) << c.text;
    }
}

TEST(Base64, StrictRefusesWhatLenientReadsAsZero) {
    struct Case {
        std::string_view text;
        std::optional<std::vector<uint8_t>> lenient;
    };
    // A character outside the alphabet, or a misplaced =, counts as six zero bits: in "YW*=" the
    // values 24, 22 and 0 give the bytes 0x61 and 0x60. Only padding at the very end shortens the
    // output, so the first group of "YWI=YWI=" yields three bytes, the last of them 0.
    const Case cases[] = {
        {"YW*=", Bytes("a`")},
        {"Y=I=", std::vector<uint8_t>{0x60, 0x02}},
        {"YWI=YWI=", std::vector<uint8_t>{'a', 'b', 0, 'a', 'b'}},
        {"====", std::vector<uint8_t>{0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decoded(c.text, Base64Check::Lenient), c.lenient) << c.text;
        EXPECT_EQ(Decoded(c.text, Base64Check::Strict), std::nullopt) << c.text;
    }
}

TEST(Base64, BothChecksRefuseABrokenShapeAndKeepTheOutput) {
    for (Base64Check check : {Base64Check::Lenient, Base64Check::Strict}) {
        // The first two have lengths that are not a multiple of four; the other two have a = next
        // to last with another character after it.
        for (const std::string_view bad : {"YWI=Y", "YWI", "YW=I", "Zm9vAB=C"}) {
            // The output starts with a recognizable byte to show that a failed decode neither
            // clears nor extends it.
            std::vector<uint8_t> out = {7};
            EXPECT_FALSE(Platform::DecodeBase64(bad, out, check)) << bad;
            EXPECT_EQ(out, std::vector<uint8_t>{7}) << bad;
        }
    }
}

}  // namespace
