// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>

#include "platform/av/Clock.h"

namespace TestSupport {

// A clock that moves only when the test moves it. Any thread.
class ManualClock : public AV::Clock {
public:
    double now() const override { return fNow; }
    void Advance(double milliseconds) { fNow = fNow + milliseconds; }

private:
    std::atomic<double> fNow = 1000;
};

}  // namespace TestSupport
