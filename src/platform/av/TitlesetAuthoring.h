// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/av/TitlesetManifest.h"
#include "platform/av/WorkGate.h"

// How a converter authors the title set it has converted. The backend that
// makes the converter hands it in, so the encoding side holds no authoring
// code. Both are called on a member thread of the work's gate.
namespace AV {

struct TitlesetAuthoring {
    // Whether the set can be authored as set number into the output folder;
    // false, with the reason in why, when not.
    std::function<bool(const std::string& outputFolder, int32_t number, std::string& why)> canAuthorAs;
    // Authors the staged title set into the output folder, telling progress
    // the part done from 0 to 1; false, with the reason in why, when it fails.
    std::function<bool(const std::string& outputFolder, const std::string& stagingFolder,
                       const TitlesetManifest& manifest, WorkGate& gate,
                       const std::function<void(double done)>& progress, std::string& why)>
        author;
};

}  // namespace AV
