// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QIcon>

// The player's button pictures, 20 × 17, by index.
enum PlayerImageIndex : int {
    kImagePlay = 0,
    kImagePause = 1,
    kImageStop = 2,
    kImagePreviousFrame = 3,
    kImageNextFrame = 4,
    kImageNextScene = 5,
    kImageFullScreen = 6,
    kImageExitFullScreen = 7,
    kImageSnapshot = 8,
    kImageMute = 9,
    kImageSoundNone = 10,
    kImageSoundMin = 11,
    kImageSoundMax = 12,
    kImageVolume = 13,
    kPlayerImageCount = 14,
};

// A null icon outside the list. GUI thread.
QIcon PlayerImage(int index);
