// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include <QColor>

#include "platform/Types.h"

namespace Platform {

// The colour as Qt draws it, with the alpha given. A system colour is not
// resolved here: pass it through ColorToRGB first. Any thread.
QColor QtColor(TColor color, uint8_t alpha);
// The colour opaque, a system colour resolved through the fixed table.
QColor OpaqueQtColor(TColor color);

}  // namespace Platform
