// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "platform/SpecialFolders.h"
#include "support/ScriptedMessages.h"
#include "utils/MessageDlg.h"

namespace {

namespace fs = std::filesystem;
using Evo::MakeRef;

// The stream is a temporary, so it is flushed and closed when the statement ends and the code
// under test can read the bytes at once. trunc drops the old content, so a shorter text leaves
// nothing of a longer one behind.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A title set with a selected rectangle on its current page.
class PresetPageCommands : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        AddTitleSet("Holiday");
        const auto layer = MakeRef<Evo::TEvoLayer>();
        fShape->fRect->SetRect(100, 100, 200, 200);
        layer->SetContent(fShape.Get());
        fForm->BeginHistoryStep();
        fForm->fEditor->AddLayer(layer.Get(), false);
        fForm->EndHistoryStep();
    }

    fs::path BrushFolder() const {
        return fs::path(Platform::ApplicationDataFolder()) / "VELTRIX/ORBTessaly/Presets/Brush";
    }

    // SetUp gives the rectangle the corners 100 and 200 on both axes, so the drop point (150, 150)
    // used below lies inside it.
    Evo::Ref<Evo::TEvoRect> fShape = MakeRef<Evo::TEvoRect>();
};

TEST_F(PresetPageCommands, AFileThatCannotBeWrittenIsReportedByName) {
    fs::create_directories(BrushFolder().parent_path());
    // A plain file takes the name of the preset folder. No file can be created beneath it, which
    // is where the system's "Not a directory" in the message comes from.
    WriteBytes(BrushFolder(), "in the way");
    const TestSupport::ScriptedMessages messages({mrOk});
    EXPECT_EQ(fForm->SaveBrushPreset("Blue"), nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].type, mtError);
    EXPECT_EQ(messages.shown[0].text,
              "File \"" + (BrushFolder() / "Brush.xml").string() + "\" could not be saved: Not a directory.");
    // A failed save must not leave an entry in the list that has no file behind it.
    EXPECT_EQ(fForm->fPresets[ptBrush]->GetAllCount(), 0);
}

TEST_F(PresetPageCommands, ADamagedPresetIsReportedAndTheTimelineTabAppliesNothing) {
    TPreset* const brush = fForm->SaveBrushPreset("Blue");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(fForm->fPresets[ptBrush]->GetAllCount(), 1);
    EXPECT_FALSE(fForm->ApplyPreset(brush)) << "no preset tab is chosen";
    EXPECT_TRUE(fForm->CanDropPreset(brush, 150, 150));

    // The file is damaged after the preset entered the list, so the drop is what meets the error.
    WriteBytes(brush->GetPath(), "<preset");
    const TestSupport::ScriptedMessages messages({mrOk});
    EXPECT_FALSE(fForm->DropPreset(brush, 150, 150));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Preset \"Blue\" cannot be used: its file " + brush->GetPath() + " is damaged.");
}

}  // namespace
