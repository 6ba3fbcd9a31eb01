// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class RegularFile;
}

// Names around the project file: its extension, the quoted form messages
// show, and the missing-path report beside it with its lines.
namespace Formmain {

// A name without the project extension at its end gets it, unless the user
// picked another filter than the project files' (filters count from 1).
std::string WithProjectExtension(std::string path, int filterIndex);
// The path in double quotes, as messages name files.
std::string Quoted(const std::string& path);
// "InvalidPathes_" + the file's name + ".txt" in the project file's folder.
std::string MissingPathReport(const std::string& projectPath);
// One path a line, each ended by CR LF.
std::string ReportText(const std::vector<std::string>& paths);

// The lines of a report, ended by CR LF or LF, the last one perhaps without
// its end. They are read from the file as they are asked for and only those
// are kept, so that a report of any size costs the lines used. GUI thread.
class ReportLines {
public:
    // A path naming no regular file, or one larger than a file may be, has no lines.
    explicit ReportLines(const std::string& path);
    ~ReportLines();
    ReportLines(const ReportLines&) = delete;
    ReportLines& operator=(const ReportLines&) = delete;

    // The line at index, counted from 0; null past the last line.
    const std::string* Line(size_t index);

private:
    std::unique_ptr<Platform::RegularFile> fFile;
    std::istream fInput;
    std::vector<std::string> fLines;
};

}  // namespace Formmain
