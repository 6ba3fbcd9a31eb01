// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

class TDVDButton;

// Sets the left, right, up and down neighbours of the buttons from where
// their rectangles stand on the page, wrapping round at the ends of a row or
// a column; neighbours are chosen among these buttons only. Only changed
// neighbours are set, each through the button's undoable setter. A button
// without a rectangular content is left alone and chosen by none. Fewer than
// two such buttons: nothing changes. Main thread.
void AutoNavigateButtons(TDVDButton* const* buttons, int32_t count);
