// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

// The command line the benchmarks share: `NAME [FOLDER]` or `NAME --help`.
namespace Bench {

// A benchmark's answer to a command line it does not run with: the usage
// on the standard output and 0 for --help; the usage on the standard error
// and 2 for more than one argument or an unknown option. None for no
// argument or one that is not an option (the clips' folder).
std::optional<int> AnswerUsage(const std::vector<std::string>& arguments, const char* usage);

// The folder that keeps the clips: the one the command line gives, made
// when missing, else a temporary one, removed with the object.
class ClipFolder {
public:
    explicit ClipFolder(const std::vector<std::string>& arguments);

    const std::filesystem::path& Path() const { return fPath; }

private:
    std::optional<TestSupport::TempFolder> fTemporary;
    std::filesystem::path fPath;
};

}  // namespace Bench
