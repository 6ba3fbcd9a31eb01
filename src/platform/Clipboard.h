// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The system clipboard as the program uses it: bytes under a format name of
// its own, which other programs may also have put there. One port serves the
// process; main() installs the Qt one, tests a fake. GUI thread only.
namespace Platform {

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    // The bytes held in that format; none when the clipboard holds no data in it.
    virtual std::optional<std::vector<uint8_t>> GetData(const std::string& format) = 0;
    // Replaces everything on the clipboard with these bytes in that format.
    virtual void SetData(const std::string& format, const std::vector<uint8_t>& bytes) = 0;
};

// QGuiApplication's clipboard; needs the application object.
class QtClipboardPort final : public ClipboardPort {
public:
    std::optional<std::vector<uint8_t>> GetData(const std::string& format) override;
    void SetData(const std::string& format, const std::vector<uint8_t>& bytes) override;
};

// The port in use, not owned; NULL (an empty clipboard) until one is set.
ClipboardPort* CurrentClipboard();
void SetClipboardPort(ClipboardPort* port);

}  // namespace Platform
