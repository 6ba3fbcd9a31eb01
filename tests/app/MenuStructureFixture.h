// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/MenuStructureBuilder.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoContent.h"
#include "evo/EvoStyles.h"
#include "support/TempFolder.h"

namespace AppTest {

// The builders without a main window: a DVD editor over a new project of
// 720 × 576 made current in code, with no title set and no main page, the
// editor settings in a temporary folder, the window's default pen and
// brushes and its texts. The model's globals are null after each test.
class MenuStructure : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window's text IDS_key as the language file gives it.
    static std::string Text(int32_t key);
    // One user step, as the main window runs it.
    void Step(const std::function<void()>& change);

    TMenuStructureBuilder& Builder() { return *fBuilder; }
    TDVDEditor& Editor() { return *fEditor; }

    TestSupport::TempFolder fAppData;
    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    Evo::Ref<TDVDProject> fProject = Evo::MakeRef<TDVDProject>();
    Evo::Ref<TDVDEditor> fEditor;
    Evo::Ref<Evo::TEvoPen> fPen = Evo::MakeRef<Evo::TEvoPen>();
    Evo::Ref<Evo::TEvoBrush> fBrush = Evo::MakeRef<Evo::TEvoBrush>();
    Evo::Ref<Evo::TEvoBrush> fPageBrush = Evo::MakeRef<Evo::TEvoBrush>();
    std::optional<TMenuStructureBuilder> fBuilder;
};

}  // namespace AppTest
