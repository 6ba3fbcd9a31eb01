// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "burner/BurnArguments.h"

namespace Burner {
namespace {

// Turns the burning program's command line into a BurnRequest or a reason for refusing it. After
// the leading word everything counts as a folder, then a last argument with the suffix is taken
// out again as the device. The check for folders comes last, because taking the device out can
// empty the list.
constexpr std::string_view kNoWait = ":nowait";

bool EndsWith(const std::string& text, std::string_view end) {
    // The text must be longer than the suffix, so a bare ":nowait" stays a folder and noWait never
    // comes with an empty device.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::optional<BurnRequest> ParseBurnArguments(const std::vector<std::string>& arguments, std::string& error) {
    if (arguments.empty() || arguments.front() != "dvd") {
        error = "the first argument must be \"dvd\"";
        return std::nullopt;
    }
    BurnRequest request;
    request.folders.assign(arguments.begin() + 1, arguments.end());
    if (!request.folders.empty() && EndsWith(request.folders.back(), kNoWait)) {
        // This refers into the list, so the device is copied out before pop_back destroys the
        // string.
        const std::string& last = request.folders.back();
        request.device = last.substr(0, last.size() - kNoWait.size());
        request.noWait = true;
        request.folders.pop_back();
    }
    if (request.folders.empty()) {
        error = "no folder to burn";
        return std::nullopt;
    }
    return request;
}

}  // namespace Burner
