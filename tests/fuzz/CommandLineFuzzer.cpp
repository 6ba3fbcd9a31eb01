// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

namespace {

// What the arguments can name, made once in the scratch folder: media
// files, a project, a folder and a FIFO.
void MakeNamedThings() {
    static const bool made = [] {
        for (const char* name : {"a.mpg", "b.avi", "c.dvdprj"}) Fuzz::WriteScratchFile(name, "x");
        std::filesystem::create_directory(Fuzz::ScratchFolder() / "d.mpg");
        mkfifo((Fuzz::ScratchFolder() / "e.mpg").c_str(), 0600);
        return true;
    }();
    static_cast<void>(made);
}

// The scratch folder as the working folder while it lives; libFuzzer writes
// its corpus relative to the one before.
class InScratchFolder {
public:
    InScratchFolder() : fBefore(std::filesystem::current_path()) {
        std::filesystem::current_path(Fuzz::ScratchFolder());
    }
    ~InScratchFolder() { std::filesystem::current_path(fBefore); }
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;

private:
    std::filesystem::path fBefore;
};

// One argument a line.
std::vector<std::string> Arguments(const std::string& text) {
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

bool Given(const std::vector<std::string>& arguments, const std::string& argument) {
    return std::find(arguments.begin(), arguments.end(), argument) != arguments.end();
}

// An existing name that is no folder, as the program takes a file.
bool NamesAFile(const std::string& name) {
    struct stat info {};
    return !name.empty() && stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

// The input is the program's arguments, one a line. Every file taken must be
// a given argument naming an existing file, a project only alone and with
// the project extension, and a switch set exactly when it was given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MakeNamedThings();
    const InScratchFolder here;
    const std::vector<std::string> arguments = Arguments(Fuzz::Text(data, size));
    const TCommandLine line = ParseCommandLine(arguments);
    for (const std::string& file : line.Files)
        if (!Given(arguments, file) || !NamesAFile(file)) std::abort();
    if (!line.Project.empty() &&
        (!line.Files.empty() || !Given(arguments, line.Project) || !NamesAFile(line.Project) ||
         std::filesystem::path(line.Project).extension() != ".dvdprj"))
        std::abort();
    const std::pair<const char*, bool> switches[] = {
        {"-shp", line.ShowSystemPanel}, {"-ps", line.PresetAuthoring}, {"-ncv", line.NoTitleConversion},
        {"-nmb", line.NoMenus},         {"-prp", line.RelativePaths},  {"-sle", line.SkipChecks},
        {"-ipr", line.PathReport},
    };
    for (const auto& [name, set] : switches)
        if (set != Given(arguments, name)) std::abort();
    return 0;
}
