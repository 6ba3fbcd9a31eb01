// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <string>

namespace BurnerTest {

// Authors a one-title DVD-Video folder, folder/disc, of a generated 2 s clip
// with ffmpeg and dvdauthor; empty when a program fails.
std::string AuthorFolder(const std::filesystem::path& folder);

}  // namespace BurnerTest
