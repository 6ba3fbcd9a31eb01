// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>

#include "evo/EvoLayerSystem.h"

namespace MediaTest {

constexpr int kChapterMenuObjects = 50;

// A 720 × 576 chapter menu of 50 layers as menus are made: a background
// picture file, two bars, a title with an edge and a shadow, twelve framed
// thumbnails with their captions, four buttons of text on ellipses and two
// sectors. Captions and buttons have transparent pens, as the shipped
// presets give texts. The background file is written into folder, which must
// outlive the page. Main thread.
Evo::Ref<Evo::TEvoLayerSystem> ChapterMenuPage(const std::filesystem::path& folder);

}  // namespace MediaTest
