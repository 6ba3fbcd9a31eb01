// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <string>

namespace Evo {
class TEvoBoundRect;
}  // namespace Evo

// What the position roll-out shows for the bounds of a selection: left, top,
// right, bottom, width and height as whole pixels cut towards zero, width
// and height never negative; "-||-" in all six for empty bounds. Pure; any thread.
std::array<std::string, 6> SelectionBoundsTexts(const Evo::TEvoBoundRect& bounds);
