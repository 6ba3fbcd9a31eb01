// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"

namespace TestSupport {

// A clipboard in memory, the process's port while it lives. Like the
// system's, it holds the data of one owner at a time, in one or more formats.
class FakeClipboard : public Platform::ClipboardPort {
public:
    FakeClipboard() { Platform::SetClipboardPort(this); }
    ~FakeClipboard() override { Platform::SetClipboardPort(nullptr); }
    FakeClipboard(const FakeClipboard&) = delete;
    FakeClipboard& operator=(const FakeClipboard&) = delete;

    std::optional<std::vector<uint8_t>> GetData(const std::string& format) override {
        const auto found = formats.find(format);
        if (found == formats.end()) return std::nullopt;
        return found->second;
    }
    void SetData(const std::string& format, const std::vector<uint8_t>& bytes) override {
        formats = {{format, bytes}};
    }

    // What another program puts there, byte for byte.
    void Put(const std::string& format, const std::string& bytes) {
        SetData(format, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    // The bytes in that format as text, zero bytes included; empty without data.
    std::string Text(const std::string& format) const {
        const auto found = formats.find(format);
        return found == formats.end() ? std::string()
                                      : std::string(found->second.begin(), found->second.end());
    }

    std::map<std::string, std::vector<uint8_t>> formats;
};

}  // namespace TestSupport
