// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/ProfileSet.h"

class TPresetCollection;

// What the main window hands the wizard and what it reads back after it.
// Indexes that come back out of their table's range mean "none".
struct TWizardParams {
    // The menu styles offered; not owned.
    TPresetCollection* collection = nullptr;
    // In: the files to start with. Out: the accepted files in their order.
    std::vector<std::string> files;
    // The profiles offered; not owned.
    const QM3::ProfileSet<QM3::MPEG2Profile>* profiles = nullptr;
    // In the collection's visible list; -1 for none.
    int32_t menuStyleIndex = -1;
    // -1 no chapters, 0 one per file, 1 one every chapterValue minutes,
    // 2 chapterValue chapters spread evenly.
    int8_t chapterMode = -1;
    int32_t chapterValue = 0;
    int32_t profileIndex = -1;
    int32_t aspectIndex = 0;
    int32_t discIndex = 0;
    bool doNotShowAgain = false;
    // Three pages: the project's own settings are not asked.
    bool withoutProjectSettings = false;
    // Empty for none.
    std::string backgroundMusic;
};
