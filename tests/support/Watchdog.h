// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace TestSupport {

// Runs the action, which must end. A wait that never ends would stall the
// test until CTest's time-out, so when the action has not returned after
// limit, a watchdog names what did not end and aborts the program, failing
// its test. The limit is for hangs only: many times any honest wait on a
// busy machine. Any thread.
void MustEndWithin(std::chrono::seconds limit, const std::string& what, const std::function<void()>& action);

}  // namespace TestSupport
