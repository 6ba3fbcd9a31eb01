// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QFont>
#include <cstdint>

#include "platform/Types.h"

// A font as a timeline item owns it: a Qt font whose pixel size is the
// height's magnitude (a height counts in pixels, whatever its sign), and the
// colour its text is drawn in. A value; GUI thread.
struct TimelineFont {
    TimelineFont();

    // The pixel size, at least 1.
    int32_t PixelSize() const { return Font.pixelSize(); }
    void SetHeight(int32_t height);

    QFont Font;
    Platform::TColor Color = Platform::clWindowText;
};
