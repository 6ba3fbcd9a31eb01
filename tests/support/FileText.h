// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// Every byte of a file; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Every occurrence of from in text replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

}  // namespace TestSupport
