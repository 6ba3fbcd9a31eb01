// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "timeline/Selection.h"

namespace TestSupport {

// A selection on the two-pixels-per-position timeline of
// EnvelopeTestSupport.h, at positions 20 to 120: pixels 20 to 220, rows 10
// to 50 of its line. Both change hooks write to Log as
// "changing <kind> <start> <end> <fade-in> <fade-out>" and "change ...".
struct LoggedSelection {
    LoggedSelection();

    std::unique_ptr<TORBSelection2> selection;
    std::vector<std::string> Log;
    // What the changing handler does to the values it is handed.
    std::function<void(TORBTLSelChanging, int64_t&, int64_t&, int64_t&, int64_t&)> Correct;
};

}  // namespace TestSupport
