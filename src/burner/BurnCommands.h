// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>
#include <vector>

// The programs a burn runs, as argument lists: genisoimage makes a DVD-Video
// image (UDF bridge, files in the order players need), xorriso writes it to
// the drive. Pure functions.
namespace Burner {

inline constexpr char kImageProgram[] = "genisoimage";
inline constexpr char kWriteProgram[] = "xorriso";

std::vector<std::string> ImageArguments(const std::vector<std::string>& folders, const std::string& image,
                                        const std::string& volumeId);
// The device is a drive ("/dev/sr0") or anything xorriso takes as one
// ("stdio:/tmp/disc.iso").
std::vector<std::string> WriteArguments(const std::string& image, const std::string& device);
// The percentage a line of either program reports; nothing for other lines.
std::optional<double> ParseProgress(const std::string& line);

}  // namespace Burner
