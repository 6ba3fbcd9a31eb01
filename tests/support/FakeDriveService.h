// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/av/DriveService.h"
#include "support/EventLog.h"

namespace TestSupport {

// What a fake drive service finds and how it behaves.
struct FakeDrives {
    struct Drive {
        std::string device;
        std::string vendor;
        std::string model;
    };
    std::vector<Drive> drives;
    int32_t detectResult = 0;
    int32_t ejectResult = 0;
    // How many looks at operation() answer busy after each DetectDrives and
    // ReleaseDrives; -1 for ever.
    int32_t busyLooks = 0;
    // The error of every operation.
    int32_t lastError = 0;
};

// Drives from a table. Logs "drives DetectDrives", "drives ReleaseDrives"
// and "drives Eject /dev/sr1".
class FakeDriveService : public AV::DriveService {
public:
    FakeDriveService(FakeDrives setup, EventLog log);

    int32_t DetectDrives() override;
    int32_t ReleaseDrives() override;
    int32_t operation() override;
    int32_t operationLastError() override { return fSetup.lastError; }
    int32_t driveCount() override { return fDetected ? static_cast<int32_t>(fSetup.drives.size()) : 0; }
    int32_t driveNum() override { return fDriveNum; }
    void setDriveNum(int32_t number) override { fDriveNum = number; }
    std::string driveLetter() override { return Field(&FakeDrives::Drive::device); }
    std::string driveVendor() override { return Field(&FakeDrives::Drive::vendor); }
    std::string driveModel() override { return Field(&FakeDrives::Drive::model); }
    int32_t Eject() override;

    // How many times operation() was asked.
    int32_t looks = 0;

private:
    std::string Field(std::string FakeDrives::Drive::*field) const;

    FakeDrives fSetup;
    EventLog fLog;
    bool fDetected = false;
    int32_t fDriveNum = 0;
    int32_t fBusy = 0;
};

// Time that passes only when the wait sleeps.
class FakeWaitClock : public AV::WaitClock {
public:
    int64_t NowMilliseconds() override { return now; }
    void Sleep(int32_t milliseconds) override { now += milliseconds; }

    int64_t now = 1000;
};

}  // namespace TestSupport
