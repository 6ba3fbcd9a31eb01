// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// The lines the fakes write about what happens to them, in order; shared by
// the fakes of one test.
using EventLog = std::shared_ptr<std::vector<std::string>>;

}  // namespace TestSupport
