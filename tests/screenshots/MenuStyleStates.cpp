// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The shipped menu styles: a title set's page and its first chapters page
// after the style is applied, and the style's thumbnail.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <QImage>

#include "Screenshot.h"
#include "designer/MenuDocumentsFixture.h"
#include "designer/MenuTemplateApplier.h"
#include "designer/Preset.h"
#include "designer/PresetFiles.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayerSystem.h"
#include "support/ScriptedMessages.h"

namespace {

using MenuStyleStates = DesignerTest::MenuDocuments;

// The page is redrawn first, since the picture is copied from the back buffer and would otherwise
// show what was there before the style.
QImage Drawn(TDVDPage& page) {
    page.fLayerSystem->Redraw();
    QImage image;
    page.fLayerSystem->fBackBuffer->AssignToBitmap(&image);
    return image;
}

TEST_F(MenuStyleStates, ShippedStylesApplied) {
    // The title sets are built once, outside the loop, and serve all the styles.
    BuildTwoTitleSets();
    const TestSupport::ScriptedMessages none;
    int32_t shown = 0;
    for (const std::string& path : PresetFiles::ListPresetFiles(TESSALY_MENU_PRESETS)) {
        TPreset preset;
        // A file that doesn't open as a preset is passed over without failing; the count at the
        // end keeps the test from passing with too few styles.
        if (!preset.Open(path)) continue;
        std::string data;
        ASSERT_TRUE(preset.GetData(data)) << path;
        // The file's stem keeps the pictures apart: a preset file "Blue.xyz" would give
        // "menu-style-Blue-title-set-page", "menu-style-Blue-chapters-page" and
        // "menu-style-Blue-thumbnail".
        const std::string name = "menu-style-" + std::filesystem::path(path).stem().string();
        Step([&] {
            EXPECT_TRUE(TMenuTemplateApplier(Editor(), Host()).ApplyMenuTemplate(data, nullptr, ""));
        });
        Screenshots::Save(Drawn(DesignerTest::PageAt(*fTitleSetA, 0)), name + "-title-set-page");
        Screenshots::Save(Drawn(DesignerTest::PageAt(*fTitleSetA, 1)), name + "-chapters-page");
        ASSERT_NE(preset.GetThumbnail(), nullptr) << path;
        QImage thumbnail;
        preset.GetThumbnail()->AssignToBitmap(&thumbnail);
        Screenshots::Save(thumbnail, name + "-thumbnail");
        ++shown;
    }
    // Without this an empty folder, or one whose files all fail to open, would pass with no
    // picture saved.
    EXPECT_GE(shown, 4);
}

}  // namespace
