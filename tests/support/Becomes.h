// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <chrono>
#include <thread>

namespace TestSupport {

// Whether the condition, set by another thread, comes true well within a
// test's patience; it polls, so it suits tests without an event loop.
template <class Condition>
bool Becomes(Condition condition) {
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace TestSupport
