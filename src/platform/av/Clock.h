// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

// The time playback keeps to when no sound device sets it. Tests put a clock
// of their own in its place. Any thread.
namespace AV {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary start; never goes back.
    virtual double now() const = 0;
};

// The system's monotonic clock.
std::shared_ptr<Clock> SteadyClock();

}  // namespace AV
