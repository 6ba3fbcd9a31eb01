// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>

namespace Platform {

// True when the path names a regular file, after following links. Readers
// ask it before opening a path a document names, so that a FIFO, a device, a
// socket or a folder is a missing file rather than an open or a read that
// never returns. Never blocks; any thread.
bool IsRegularFile(const std::filesystem::path& path);

}  // namespace Platform
