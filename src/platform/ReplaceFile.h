// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Platform {

// Writes the bytes to a temporary file beside path and renames it over path,
// so a failed or interrupted save leaves the old file whole. False, and
// nothing changed, when any step fails. Any thread.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);
// As above; a failure also sets error to the system's error of the step
// that failed.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::error_code& error);

// The write(2) every later ReplaceFile writes through, so that tests can
// make one fail as no real file does; null puts back the system's. Gives
// the call it replaces. Not while a ReplaceFile runs.
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
WriteCall SetWriteCall(WriteCall call);

}  // namespace Platform
