// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

// Registers the screen cursors of the timeline's controls (the ruler's and
// the rows' zones) under the numbers every control of the program uses for
// the same picture; the first call does it, later ones nothing.
void RegisterTimelineCursors();
