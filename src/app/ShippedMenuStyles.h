// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

// The menu styles the program ships: each made from a one-title-set 720 × 576
// project built in code, written as a Menu preset with its thumbnail, and
// their categories in the folder's "Filters.xml". The same bytes on every
// run. Needs a QGuiApplication; main thread only.
namespace ShippedMenuStyles {

// Writes the presets and the categories file into folder, replacing what
// is there under the same names; false when a file cannot be written.
bool Write(const std::string& folder);

}  // namespace ShippedMenuStyles
