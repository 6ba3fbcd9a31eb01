// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The machine's optical drives, for burning a built disc: detection, the
// drive's names and ejecting its disc. A drive is named by its device path
// ("/dev/sr0"). One thread at a time.
namespace AV {

// A finished operation that ended with this error still counts as done.
constexpr int32_t kDriveErrorNoMedia = 7936;

class DriveService {
public:
    virtual ~DriveService() = default;

    // Finds the drives, replacing those found before. S_OK or E_FAIL.
    virtual int32_t DetectDrives() = 0;
    // Lets go of the drives. S_OK or E_FAIL.
    virtual int32_t ReleaseDrives() = 0;
    // The operation under way, 0 when none; and the error of the last one, 0 for none.
    virtual int32_t operation() = 0;
    virtual int32_t operationLastError() = 0;

    virtual int32_t driveCount() = 0;
    // The drive that the questions below and Eject are about, from 0.
    virtual int32_t driveNum() = 0;
    virtual void setDriveNum(int32_t number) = 0;
    // The device path, vendor and model of that drive; "" when there is none.
    virtual std::string driveLetter() = 0;
    virtual std::string driveVendor() = 0;
    virtual std::string driveModel() = 0;
    // Opens the tray of that drive. S_OK or E_FAIL.
    virtual int32_t Eject() = 0;
};

// Time as the wait below sees it, so that tests can run it without waiting.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    virtual int64_t NowMilliseconds() = 0;
    virtual void Sleep(int32_t milliseconds) = 0;
};

// The monotonic clock of the machine.
class SteadyWaitClock final : public WaitClock {
public:
    int64_t NowMilliseconds() override;
    void Sleep(int32_t milliseconds) override;
};

// The longest wait for an operation, and the time between two looks.
constexpr int32_t kDriveWaitMilliseconds = 30000;
constexpr int32_t kDrivePollMilliseconds = 10;

// Waits until the service has no operation under way, calling pump between
// looks so that windows stay alive: true when it ended without error or with
// kDriveErrorNoMedia. A service still busy after kDriveWaitMilliseconds
// counts as failed.
bool WaitForDrives(DriveService& drives, WaitClock& clock, const std::function<void()>& pump);

}  // namespace AV
