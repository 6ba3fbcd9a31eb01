// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/QtColor.h"

namespace Platform {

QColor QtColor(TColor color, uint8_t alpha) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color), alpha);
}

QColor OpaqueQtColor(TColor color) {
    return QtColor(ColorToRGB(color), 255);
}

}  // namespace Platform
