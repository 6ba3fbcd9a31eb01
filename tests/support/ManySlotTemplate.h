// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

class TDVDEditor;
class TMenuStructureBuilder;

namespace TestSupport {

// The menu template of the builder's title-set page and six-slot chapters
// page, as the editor writes it, with the chapters layout's last chapter slot
// repeated until the layout holds the given number of slots: a template as
// large as a shared file may make it.
std::string TemplateWithChapterSlots(TDVDEditor& editor, TMenuStructureBuilder& builder, int32_t slotCount);

}  // namespace TestSupport
