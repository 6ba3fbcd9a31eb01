// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QTest>

// Waits for what must happen, as long as a hung program would take: a busy
// machine makes windows show and pictures come late, never wrong, so a
// wait that ends early fails a sound program. Main thread.
namespace TestSupport {

constexpr int kPatienceMs = 180000;

// Gives the main thread's turn to others until the condition holds; false when it never did.
template <class Condition>
bool WaitFor(Condition condition) {
    return QTest::qWaitFor(condition, kPatienceMs);
}

// A QWidget or a QWindow, once the window system has shown / activated it.
template <class Window>
bool WaitExposed(Window* window) {
    return QTest::qWaitForWindowExposed(window, kPatienceMs);
}

template <class Window>
bool WaitActive(Window* window) {
    return QTest::qWaitForWindowActive(window, kPatienceMs);
}

}  // namespace TestSupport
