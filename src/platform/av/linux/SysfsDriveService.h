// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

#include "platform/av/DriveService.h"

namespace AV::Linux {

// The drives the kernel lists as block devices "sr0", "sr1", ... under
// <sysfs>/class/block, with the vendor and model of their SCSI device, in
// the order of their numbers. Work is done at once, so no operation is ever
// under way. Ejects through the CD-ROM ioctl on <dev>/srN.
class SysfsDriveService final : public DriveService {
public:
    explicit SysfsDriveService(std::string sysfsRoot = "/sys", std::string deviceRoot = "/dev");

    int32_t DetectDrives() override;
    int32_t ReleaseDrives() override;
    int32_t operation() override { return 0; }
    int32_t operationLastError() override { return 0; }
    int32_t driveCount() override { return static_cast<int32_t>(fDrives.size()); }
    int32_t driveNum() override { return fDriveNum; }
    void setDriveNum(int32_t number) override { fDriveNum = number; }
    std::string driveLetter() override { return Field(&Drive::device); }
    std::string driveVendor() override { return Field(&Drive::vendor); }
    std::string driveModel() override { return Field(&Drive::model); }
    int32_t Eject() override;

private:
    struct Drive {
        int number;
        std::string device;
        std::string vendor;
        std::string model;
    };

    const Drive* Current() const;
    std::string Field(std::string Drive::*field) const;

    std::string fSysfs;
    std::string fDevices;
    std::vector<Drive> fDrives;
    int32_t fDriveNum = 0;
};

}  // namespace AV::Linux
