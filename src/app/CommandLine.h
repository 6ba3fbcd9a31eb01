// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

// What the program was started with: a project to open, or media files to
// start a project with, and the switches of the maker's production work.
// Arguments are file names in the file system's bytes.
struct TCommandLine {
    std::string Project;
    std::vector<std::string> Files;
    bool ShowSystemPanel = false;
    bool PresetAuthoring = false;
    bool NoTitleConversion = false;
    bool NoMenus = false;
    bool RelativePaths = false;
    bool SkipChecks = false;
    bool PathReport = false;
};

// Reads the arguments after the program's own name. Existing files are
// collected until a switch other than "-l" stops the collecting and "-l"
// starts it again; switches match the whole argument exactly, with case. A
// first file with the extension ".dvdprj" becomes the project and the media
// files are dropped.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
