// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "burner/BurnCommands.h"

#include <charconv>
#include <regex>

namespace Burner {

std::vector<std::string> ImageArguments(const std::vector<std::string>& folders, const std::string& image,
                                        const std::string& volumeId) {
    std::vector<std::string> arguments{"-dvd-video", "-udf", "-V", volumeId, "-o", image, "--"};
    arguments.insert(arguments.end(), folders.begin(), folders.end());
    return arguments;
}

std::vector<std::string> WriteArguments(const std::string& image, const std::string& device) {
    // The image is a path in a temporary folder: it never starts with "-".
    return {"-as", "cdrecord", "-v", "dev=" + device, image};
}

std::optional<double> ParseProgress(const std::string& line) {
    // genisoimage: " 45.12% done, estimate finish ..."; xorriso:
    // "xorriso : UPDATE : Writing:  1234s  45.1%  fifo ...".
    static const std::regex imaging(R"(^\s*([0-9]+(?:\.[0-9]+)?)% done)");
    static const std::regex writing(R"(Writing:\s+\S+\s+([0-9]+(?:\.[0-9]+)?)%)");
    std::smatch match;
    if (!std::regex_search(line, match, imaging) && !std::regex_search(line, match, writing))
        return std::nullopt;
    const std::string number = match[1].str();
    double percent = 0;
    std::from_chars(number.data(), number.data() + number.size(), percent);
    return percent;
}

}  // namespace Burner
