// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ProjectFileNames.h"

#include <filesystem>
#include <utility>

#include "app/AppConstants.h"
#include "platform/FileSizeLimit.h"
#include "platform/RegularFile.h"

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
    // The project's extension stays in the name: "/p/film.abc" gives
    // "/p/InvalidPathes_film.abc.txt".
    return (project.parent_path() / ("InvalidPathes_" + project.filename().string() + ".txt")).string();
}

std::string ReportText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) text += path + "\r\n";
    return text;
}

ReportLines::ReportLines(const std::string& path)
    : fFile(std::make_unique<Platform::RegularFile>(path)), fInput(nullptr) {
    // A stream on a null buffer starts in a failed state, so without this call Line finds nothing.
    // Setting the buffer also clears that state.
    if (fFile->IsOpen() && !Platform::OversizeRefusal(fFile->Size())) fInput.rdbuf(fFile.get());
}

// Defined here because deleting the file needs the complete RegularFile type.
ReportLines::~ReportLines() = default;

const std::string* ReportLines::Line(size_t index) {
    std::string line;
    // The size is tested first, so a line already kept consumes no input. Line(2) on a new object
    // reads three lines.
    while (fLines.size() <= index && std::getline(fInput, line)) {
        if (line.ends_with('\r')) line.pop_back();
        fLines.push_back(std::move(line));
    }
    // The pointer holds only until a later call reads further, since the growing vector may move
    // its strings.
    return index < fLines.size() ? &fLines[index] : nullptr;
}

}  // namespace Formmain
