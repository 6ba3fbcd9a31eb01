// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Makes every test clip into the folder given as the argument; the set-up
// step of the media tests' CTest fixture.
#include <cstdio>

#include "support/MediaClips.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    return TestSupport::MakeMediaClips(argv[1]) ? 0 : 1;
}
