// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "platform/TextMeasurer.h"

namespace TestSupport {

// 10 pixels for every character (UTF-8 code point), except those given their
// own width in wide. With failing set, every measurement throws.
class FixedWidthMeasurer : public Platform::TextMeasurer {
public:
    std::map<std::string, int32_t> wide;
    bool failing = false;

    int32_t TextWidth(std::string_view text) const override {
        if (failing) throw std::runtime_error("cannot measure");
        int32_t width = 0;
        for (size_t at = 0; at < text.size();) {
            size_t length = 1;
            while (at + length < text.size() &&
                   (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
                ++length;
            const auto it = wide.find(std::string(text.substr(at, length)));
            width += it != wide.end() ? it->second : 10;
            at += length;
        }
        return width;
    }
};

}  // namespace TestSupport
