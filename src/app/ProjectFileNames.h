// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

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
// The lines of a report, ended by CR LF or LF; the last one may lack its end.
std::vector<std::string> ReportLines(const std::string& text);

}  // namespace Formmain
