// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeDriveService.h"

#include "platform/av/Result.h"

namespace TestSupport {

// Plays a drive service from a FakeDrives table, logging detection, release and eject.
// DetectDrives must succeed before Field gives a drive's text, and both it and ReleaseDrives
// restart the busy count that operation() runs down.
FakeDriveService::FakeDriveService(FakeDrives setup, EventLog log)
    : fSetup(std::move(setup)), fLog(std::move(log)) {}

int32_t FakeDriveService::DetectDrives() {
    fLog->push_back("drives DetectDrives");
    fDetected = AV::Succeeded(fSetup.detectResult);
    fBusy = fSetup.busyLooks;
    return fSetup.detectResult;
}

int32_t FakeDriveService::ReleaseDrives() {
    fLog->push_back("drives ReleaseDrives");
    fBusy = fSetup.busyLooks;
    return AV::S_OK;
}

int32_t FakeDriveService::operation() {
    ++looks;
    if (fBusy == 0) return 0;
    // With busyLooks 2 the next looks answer 1, 1, then 0. A count of -1 is never lowered, so it
    // stays busy.
    if (fBusy > 0) --fBusy;
    return 1;
}

int32_t FakeDriveService::Eject() {
    fLog->push_back("drives Eject " + driveLetter());
    return fSetup.ejectResult;
}

std::string FakeDriveService::Field(std::string FakeDrives::Drive::*field) const {
    // setDriveNum takes any number, so the range is checked here.
    if (!fDetected || fDriveNum < 0 || fDriveNum >= static_cast<int32_t>(fSetup.drives.size())) return {};
    return fSetup.drives[static_cast<size_t>(fDriveNum)].*field;
}

}  // namespace TestSupport
