// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/DriveService.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/av/Result.h"
#include "platform/av/linux/SysfsDriveService.h"
#include "support/FakeDriveService.h"
#include "support/TempFolder.h"

namespace {

using AV::Linux::SysfsDriveService;
using Strings = std::vector<std::string>;

// A block device of a fake sysfs tree, with its SCSI names when given.
void AddDevice(const TestSupport::TempFolder& root, const std::string& name, const std::string& vendor = "",
               const std::string& model = "") {
    // The device folder is made for each name, so a device with no SCSI names still counts as a
    // block device of the tree.
    const std::filesystem::path device = root.Path() / "class" / "block" / name / "device";
    std::filesystem::create_directories(device);
    if (vendor.empty()) return;
    // The line break at the end is part of the stored text, as in a real sysfs attribute, and the
    // names expected below are without it.
    root.WriteFile("class/block/" + name + "/device/vendor", vendor + "\n");
    root.WriteFile("class/block/" + name + "/device/model", model + "\n");
}

// The getters answer for the drive selected last, so each drive is selected before it is asked.
// The last drive stays selected afterwards.
Strings Listed(SysfsDriveService& drives) {
    Strings listed;
    for (int32_t i = 0; i < drives.driveCount(); ++i) {
        drives.setDriveNum(i);
        listed.push_back(drives.driveLetter() + " : " + drives.driveVendor() + " " + drives.driveModel());
    }
    return listed;
}

// The devices are added out of order. Sorted as text, sr10 would come before sr2; by number it
// comes last. The disk sda and srx, which has no number, must be left out.
TEST(SysfsDriveService, ListsTheOpticalDrivesOfTheTreeInNumberOrder) {
    const TestSupport::TempFolder sysfs;
    AddDevice(sysfs, "sr10", "HL-DT-ST", "DVDRAM GH24NSD1");
    AddDevice(sysfs, "sr1", "ASUS    ", "DRW-24D5MT      ");
    AddDevice(sysfs, "sr0", "TSSTcorp", "CDDVDW SH-224DB");
    AddDevice(sysfs, "sda", "ATA", "Disk");
    AddDevice(sysfs, "srx", "X", "Y");
    // Without names the drive is still listed. Its line ends in two spaces: one from " : " and one
    // from between the empty vendor and the empty model.
    AddDevice(sysfs, "sr2");
    SysfsDriveService drives(sysfs.Path().string(), "/dev");
    EXPECT_EQ(drives.DetectDrives(), AV::S_OK);
    EXPECT_EQ(Listed(drives), (Strings{"/dev/sr0 : TSSTcorp CDDVDW SH-224DB", "/dev/sr1 : ASUS DRW-24D5MT",
                                       "/dev/sr2 :  ", "/dev/sr10 : HL-DT-ST DVDRAM GH24NSD1"}));
    EXPECT_EQ(drives.operation(), 0);
    EXPECT_EQ(drives.operationLastError(), 0);

    // Four drives have the numbers 0 to 3, so 4 is the first number past the end.
    drives.setDriveNum(4);
    EXPECT_EQ(drives.driveLetter(), "");
    EXPECT_EQ(drives.Eject(), AV::E_FAIL);
}

TEST(SysfsDriveService, FindsNoDrivesWhereThereAreNone) {
    const TestSupport::TempFolder sysfs;
    SysfsDriveService missing(sysfs.Path().string(), "/dev");
    // A tree without class/block is a failure, while the tree below, which has block devices but
    // no optical drive, is a success with a count of 0.
    EXPECT_EQ(missing.DetectDrives(), AV::E_FAIL);
    EXPECT_EQ(missing.driveCount(), 0);

    AddDevice(sysfs, "sda", "ATA", "Disk");
    SysfsDriveService none(sysfs.Path().string(), "/dev");
    EXPECT_EQ(none.DetectDrives(), AV::S_OK);
    EXPECT_EQ(none.driveCount(), 0);
    EXPECT_EQ(none.driveLetter(), "");
}

// Both drives are in the sysfs tree, but in the device folder sr0 is a plain file and sr1 does not
// exist, so the two ejects meet different obstacles.
TEST(SysfsDriveService, EjectFailsOnWhatIsNoDrive) {
    const TestSupport::TempFolder sysfs;
    AddDevice(sysfs, "sr0", "A", "B");
    AddDevice(sysfs, "sr1", "A", "C");
    const TestSupport::TempFolder dev;
    dev.WriteFile("sr0", "not a device");
    SysfsDriveService drives(sysfs.Path().string(), dev.Path().string());
    ASSERT_EQ(drives.DetectDrives(), AV::S_OK);
    drives.setDriveNum(0);
    EXPECT_EQ(drives.Eject(), AV::E_FAIL);
    drives.setDriveNum(1);
    EXPECT_EQ(drives.Eject(), AV::E_FAIL);
}

TEST(WaitForDrives, WaitsForTheOperationWithinItsBound) {
    const struct {
        const char* what;
        // How many looks find the drive busy; -1 keeps it busy for ever.
        int32_t busyLooks;
        int32_t lastError;
        bool done;
        // The look that finds the drive idle counts too: 3 busy looks make 4 in all. A drive that
        // stays busy is looked at once for each poll interval in the bound.
        int32_t looks;
    } cases[] = {
        {"idle at once", 0, 0, true, 1},
        {"busy, then done", 3, 0, true, 4},
        {"done with no disc counts as done", 2, AV::kDriveErrorNoMedia, true, 3},
        {"done with another error", 2, 5, false, 3},
        {"busy for ever stops at the bound", -1, 0, false,
         AV::kDriveWaitMilliseconds / AV::kDrivePollMilliseconds},
    };
    for (const auto& c : cases) {
        TestSupport::FakeDrives setup;
        setup.busyLooks = c.busyLooks;
        setup.lastError = c.lastError;
        TestSupport::FakeDriveService drives(setup, std::make_shared<Strings>());
        drives.DetectDrives();
        TestSupport::FakeWaitClock clock;
        const int64_t start = clock.now;
        int pumps = 0;
        EXPECT_EQ(AV::WaitForDrives(drives, clock, [&pumps] { ++pumps; }), c.done) << c.what;
        EXPECT_EQ(drives.looks, c.looks) << c.what;
        EXPECT_EQ(pumps, c.looks) << c.what;
        // Each look costs one poll interval, even the last: a drive idle at once still takes one.
        // Taking the difference makes the clock's starting value irrelevant.
        EXPECT_EQ(clock.now - start, int64_t{c.looks} * AV::kDrivePollMilliseconds) << c.what;
    }
}

}  // namespace
