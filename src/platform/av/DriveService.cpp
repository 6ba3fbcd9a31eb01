// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/DriveService.h"

#include <chrono>
#include <thread>

namespace AV {

// Measures and sleeps on the monotonic clock, and polls a drive service through such a clock until
// it is idle or time runs out.
int64_t SteadyWaitClock::NowMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void SteadyWaitClock::Sleep(int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool WaitForDrives(DriveService& drives, WaitClock& clock, const std::function<void()>& pump) {
    const int64_t start = clock.NowMilliseconds();
    while (clock.NowMilliseconds() - start < kDriveWaitMilliseconds) {
        // Sleeps and pumps before the first look, so even an idle service costs one poll of 10 ms.
        clock.Sleep(kDrivePollMilliseconds);
        pump();
        if (drives.operation() == 0) {
            const int32_t error = drives.operationLastError();
            return error == 0 || error == kDriveErrorNoMedia;
        }
    }
    return false;
}

}  // namespace AV
