// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/Clock.h"

#include <chrono>

namespace AV {
namespace {

// Supplies playback time from the standard monotonic clock, converted to fractional milliseconds;
// the clock object holds no state, so separately made ones count from the same start.
class SystemSteadyClock final : public Clock {
public:
    double now() const override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double, std::milli>(since).count();
    }
};

}  // namespace

std::shared_ptr<Clock> SteadyClock() {
    return std::make_shared<SystemSteadyClock>();
}

}  // namespace AV
