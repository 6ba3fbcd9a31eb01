// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

// The page layouts, brushes, text styles, backgrounds and buttons the
// program ships: each made on a 720 × 576 project built in code and saved
// through the preset commands in preset-authoring mode, with the
// backgrounds' categories in "Background/Filters.xml". Pictures are drawn
// here; no image file is read. The same bytes on every run. Needs a
// QGuiApplication; main thread only.
namespace ShippedPresets {

// Writes them into programFolder's "Presets/<kind>/", replacing those
// folders; false when a file cannot be written.
bool Write(const std::string& programFolder);

}  // namespace ShippedPresets
