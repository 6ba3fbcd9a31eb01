// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <vector>

#include "evo/EvoBitmap.h"
#include "evo/EvoContent.h"
#include "evo/EvoRect.h"

class TDVDPage;

// The picture of a menu template: its chapters page with background,
// decoration layers and navigation buttons, the chapter slotFrames as frames in
// the button mask's colour, scaled to 80 pixels on the longer side over
// white. Drawn by the global painter; main thread.
namespace MenuThumbnail {

struct TSize {
    int32_t width;
    int32_t height;
};

// 80 on the longer side, the other truncated from the aspect taken as a float.
TSize SizeFor(int32_t pageWidth, int32_t pageHeight);

// What is drawn of the chapters page besides its background and layers.
struct TParts {
    std::vector<Evo::TEvoContent*> navigation;
    std::vector<const Evo::TEvoBaseRect*> slotFrames;
    // TColor of the outlines.
    int32_t maskColor = 0;
};

// Drawn at the page size given; null when a side of the page or of the
// thumbnail is below 1.
Evo::Ref<Evo::TEvoBitmap> Render(const TDVDPage& chaptersPage, int32_t pageWidth, int32_t pageHeight,
                                 const TParts& parts);

}  // namespace MenuThumbnail
