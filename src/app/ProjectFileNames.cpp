// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ProjectFileNames.h"

#include <filesystem>
#include <utility>

#include "app/AppConstants.h"

namespace Formmain {

std::string WithProjectExtension(std::string path, int filterIndex) {
    const size_t found = path.find(kProjectExtension);
    if (filterIndex == 1 && (found == std::string::npos || found + kProjectExtension.size() != path.size()))
        path += kProjectExtension;
    return path;
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string MissingPathReport(const std::string& projectPath) {
    const std::filesystem::path project(projectPath);
    return (project.parent_path() / ("InvalidPathes_" + project.filename().string() + ".txt")).string();
}

std::string ReportText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) text += path + "\r\n";
    return text;
}

std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace Formmain
