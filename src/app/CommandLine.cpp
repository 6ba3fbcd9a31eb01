// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/CommandLine.h"

#include <filesystem>

#include "app/AppConstants.h"
#include "utils/FileHelpers.h"

namespace {

// The switch's member, or null for an argument that is no switch.
bool* Switch(TCommandLine& line, const std::string& argument) {
    // The pointers lead into the caller's line, so a match is set directly there and is valid only
    // while that object lives.
    const std::pair<const char*, bool*> switches[] = {
        {"-shp", &line.ShowSystemPanel}, {"-ps", &line.PresetAuthoring}, {"-ncv", &line.NoTitleConversion},
        {"-nmb", &line.NoMenus},         {"-prp", &line.RelativePaths},  {"-sle", &line.SkipChecks},
        {"-ipr", &line.PathReport},
    };
    for (const auto& [name, member] : switches)
        if (argument == name) return member;
    return nullptr;
}

}  // namespace

// For "a.avi -nmb b.avi -l c.avi", with all three files present, Files holds a.avi and c.avi:
// "-nmb" stops the collecting and "-l" resumes it. An unknown switch or a missing file is passed
// over and leaves the collecting as it was.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    bool collecting = true;
    for (const std::string& argument : arguments) {
        if (argument == "-l") {
            collecting = true;
        } else if (bool* member = Switch(line, argument)) {
            *member = true;
            collecting = false;
        } else if (collecting && ZEZEVIVE::FileExists(argument) == 1) {
            line.Files.push_back(argument);
        }
    }
    // Only the first collected file can become the project; a project file further on stays in
    // Files. The extension is compared with case, so ".DVDPRJ" does not match.
    if (!line.Files.empty() &&
        std::filesystem::path(line.Files.front()).extension() == Formmain::kProjectExtension) {
        line.Project = line.Files.front();
        line.Files.clear();
    }
    return line;
}
