// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "support/TempFolder.h"

namespace {

// Which switches a parse set, by their command-line names.
std::vector<std::string> Switches(const TCommandLine& line) {
    // The names come out in the order of the table below, not in that of the arguments.
    std::vector<std::string> set;
    const std::pair<const char*, bool> switches[] = {
        {"-shp", line.ShowSystemPanel}, {"-ps", line.PresetAuthoring}, {"-ncv", line.NoTitleConversion},
        {"-nmb", line.NoMenus},         {"-prp", line.RelativePaths},  {"-sle", line.SkipChecks},
        {"-ipr", line.PathReport},
    };
    for (const auto& [name, on] : switches)
        if (on) set.emplace_back(name);
    return set;
}

// Names are relative to the working folder, as a shell passes them.
TEST(CommandLine, FilesProjectAndSwitches) {
    TestSupport::TempFolder folder;
    // The file called "-PS" shows that switches are matched by case: the argument is no switch,
    // and as it names an existing file it is taken as one.
    for (const char* name : {"a.avi", "b.avi", "movie.avi", "project.dvdprj", "project.DVDPRJ", "-PS"})
        folder.WriteFile(name, "x");
    // A folder with the project's extension must be taken neither as a project nor as a file.
    std::filesystem::create_directory(folder.Path() / "folder.dvdprj");
    // The working folder belongs to the whole process, so it is kept here and put back after the
    // rows.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // A name right after -ncv is left out unless -l stands between them; the unknown -x has no
    // such effect. A project counts as the project only when it comes first, and then the names
    // after it are dropped.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> files;
        std::string project;
        std::vector<std::string> switches;
    } rows[] = {
        {{"a.avi", "-ncv", "b.avi"}, {"a.avi"}, "", {"-ncv"}},
        {{"a.avi", "-ncv", "-l", "b.avi"}, {"a.avi", "b.avi"}, "", {"-ncv"}},
        {{"movie.avi", "project.dvdprj"}, {"movie.avi", "project.dvdprj"}, "", {}},
        {{"project.DVDPRJ"}, {"project.DVDPRJ"}, "", {}},
        {{"project.dvdprj", "movie.avi"}, {}, "project.dvdprj", {}},
        {{"missing.avi", "folder.dvdprj", "a.avi"}, {"a.avi"}, "", {}},
        {{"b.avi/", "project.dvdprj/", "a.avi"}, {"a.avi"}, "", {}},
        {{"-x", "a.avi"}, {"a.avi"}, "", {}},
        {{"-PS", "/ps", "a.avi"}, {"-PS", "a.avi"}, "", {}},
        {{"-shp"}, {}, "", {"-shp"}},
        {{"-ps"}, {}, "", {"-ps"}},
        {{"-ncv"}, {}, "", {"-ncv"}},
        {{"-nmb"}, {}, "", {"-nmb"}},
        {{"-prp"}, {}, "", {"-prp"}},
        {{"-sle"}, {}, "", {"-sle"}},
        {{"-ipr"}, {}, "", {"-ipr"}},
    };
    for (const auto& row : rows) {
        const TCommandLine line = ParseCommandLine(row.arguments);
        const std::string label = ::testing::PrintToString(row.arguments);
        // These checks do not leave the test on failure, so the working folder is restored below
        // in any case.
        EXPECT_EQ(line.Files, row.files) << label;
        EXPECT_EQ(line.Project, row.project) << label;
        EXPECT_EQ(Switches(line), row.switches) << label;
    }
    std::filesystem::current_path(previous);
}

}  // namespace
