// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. Each test makes its own, so tests run in parallel.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return fPath; }
    // Writes bytes to a file in the folder and returns its full path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // Writes head to a file in the folder and lengthens it with a hole to size
    // bytes, zero bytes that take no disk; returns its full path.
    std::string WriteSparseFile(const std::string& name, const std::string& head, std::uintmax_t size) const;
    // Writes count copies of a unit of bytes to a file in the folder, a
    // piece at a time so that the whole is never held; returns its full path.
    std::string WriteRepeatedFile(const std::string& name, const std::string& unit,
                                  std::uintmax_t count) const;

private:
    std::filesystem::path fPath;
};

}  // namespace TestSupport
