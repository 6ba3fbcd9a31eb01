// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Burner {

// What the burning program was asked to do.
struct BurnRequest {
    // The folders whose contents go to the disc's root.
    std::vector<std::string> folders;
    // The drive's device path; empty: the user chooses.
    std::string device;
    // Burn at once and close after a success.
    bool noWait = false;
};

// "dvd", one or more folders, and an optional "<device>:nowait" last; the
// program's own name not included. Nothing, with the reason in error, for
// anything else.
std::optional<BurnRequest> ParseBurnArguments(const std::vector<std::string>& arguments, std::string& error);

}  // namespace Burner
