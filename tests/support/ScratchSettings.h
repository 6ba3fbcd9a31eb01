// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>

#include "platform/SpecialFolders.h"
#include "support/MemorySettings.h"
#include "support/TempFolder.h"

namespace TestSupport {

// The user's settings folder in a temporary folder and the machine-wide
// settings in memory for the life of the object, so that a program run by a
// test or benchmark never touches the user's own.
class ScratchSettings {
public:
    ScratchSettings() { Platform::SetApplicationDataFolder(fAppData.Path().string()); }
    ~ScratchSettings() { Platform::SetApplicationDataFolder(""); }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

    const std::filesystem::path& AppData() const { return fAppData.Path(); }

private:
    TempFolder fAppData;
    MemorySettings fMachine;
};

}  // namespace TestSupport
