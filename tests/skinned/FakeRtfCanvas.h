// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "skinned/CharsetDecoder.h"
#include "skinned/RtfCanvas.h"

// A canvas of fixed metrics that records every word put on it: 10 pixels a
// byte, lines 12 high, wrapping at 200, character set 1 unless told, whose
// code page tells where its characters start.
class FakeRtfCanvas : public RtfCanvas {
public:
    static constexpr int32_t kByteWidth = 10;
    static constexpr int32_t kLineHeight = 12;

    explicit FakeRtfCanvas(uint8_t charset = 1, int32_t clipWidth = 200)
        : fCharset(charset), fClipWidth(clipWidth) {}

    int32_t TextWidth(std::string_view bytes) const override {
        return static_cast<int32_t>(bytes.size()) * kByteWidth;
    }
    int32_t TextHeight(std::string_view) const override { return kLineHeight; }
    size_t CompleteLength(std::string_view bytes) const override {
        return CharsetDecoder(fCharset).CompleteLength(bytes);
    }
    void TextOut(int32_t x, int32_t y, std::string_view bytes) override {
        draws.push_back({x, y, std::string(bytes)});
    }
    int32_t ClipWidth() const override { return fClipWidth; }
    uint8_t Charset() const override { return fCharset; }

    struct Draw {
        int32_t x;
        int32_t y;
        std::string bytes;
        bool operator==(const Draw&) const = default;
        friend void PrintTo(const Draw& draw, std::ostream* out) {
            *out << "\"" << draw.bytes << "\" at (" << draw.x << ", " << draw.y << ")";
        }
    };
    std::vector<Draw> draws;

private:
    uint8_t fCharset;
    int32_t fClipWidth;
};
