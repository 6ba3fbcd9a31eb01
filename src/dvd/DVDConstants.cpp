// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDConstants.h"

#include <cmath>

int FindDVDOutputSystem(double frameRate) {
    for (size_t i = 0; i < TDVDOutputSystem.size(); ++i) {
        // A rate of 30 is 0.03 from row 0 and matches; 24 is 1 from row 1 and fails.
        if (std::fabs(TDVDOutputSystem[i].FrameRate - frameRate) < 0.5) return static_cast<int>(i);
    }
    return -1;
}
