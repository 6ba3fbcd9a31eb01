// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "media/TimeLineEditing.h"

// The data the main window's code shares with the rest of the process and
// that exists before any form: built once by the first Initialize, torn down
// in reverse order when the process ends. Main thread only.
namespace Formmain {

struct StaticData {
    // Starts the media caches and dispatchers; the last member to go.
    TimeLineEditing::Init MediaServices;
};

// Builds the data on the first call; later calls give the same data.
StaticData& Initialize();

}  // namespace Formmain
