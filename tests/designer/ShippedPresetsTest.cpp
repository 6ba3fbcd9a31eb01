// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/FilterManager.h"
#include "designer/MenuDocumentsFixture.h"
#include "designer/Preset.h"
#include "designer/PresetFiles.h"
#include "designer/PresetPages.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "support/FileText.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

using DesignerTest::MenuDocuments;
using Evo::MakeRef;
namespace fs = std::filesystem;

// Checks the shipped button, page, brush, text and background presets, which lie in one subfolder
// for each kind. They must open as the kind their folder stands for and carry a thumbnail, apply
// to a fresh project through TPresetPages while a fitting layer is selected, and come out byte for
// byte the same when the generator runs again. The folders are listed at run time, so new files
// are picked up without a change here.
const fs::path kShipped = TESSALY_PRESETS;
constexpr int32_t kOtherKinds[] = {ptButton, ptPage, ptBrush, ptText, ptBackground};

// Dropping the folder lets lists from two different places be compared directly, as the generator
// test does.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& path : PresetFiles::ListPresetFiles(folder.string()))
        names.push_back(fs::path(path).filename().string());
    return names;
}

// The shipped presets of the kind, without the categories file.
std::vector<std::string> PresetPaths(int32_t kind) {
    std::vector<std::string> paths;
    const fs::path folder = kShipped / GetPresetFolderName(kind);
    for (const std::string& name : FileNames(folder))
        if (name != "Filters.xml") paths.push_back((folder / name).string());
    return paths;
}

// A new 720 × 576 project with two title sets.
class ShippedPresets : public MenuDocuments {
protected:
    void SetUp() override {
        // The base class has to set up first, since the title sets are built in the project it
        // provides.
        MenuDocuments::SetUp();
        BuildTwoTitleSets();
    }
};

TEST_F(ShippedPresets, EveryFileOpensAsItsKindWithAThumbnail) {
    for (const int32_t kind : kOtherKinds) {
        const std::vector<std::string> paths = PresetPaths(kind);
        // The lowest count differs by kind, three for pages and buttons and four for the others.
        // It also keeps an empty folder from passing unnoticed.
        EXPECT_GE(paths.size(), kind == ptPage || kind == ptButton ? 3u : 4u) << kind;
        for (const std::string& path : paths) {
            TPreset preset;
            ASSERT_TRUE(preset.Open(path)) << path;
            EXPECT_EQ(preset.GetType(), kind) << path;
            ASSERT_NE(preset.GetThumbnail(), nullptr) << path;
            // Only the longer side is fixed, so a thumbnail of 80 × 30 or 30 × 80 passes. Pages
            // must also be 64 high, which leaves 80 as their width.
            const uint32_t longer =
                std::max(preset.GetThumbnail()->GetWidth(), preset.GetThumbnail()->GetHeight());
            EXPECT_EQ(longer, 80u) << path;
            if (kind == ptPage) {
                EXPECT_EQ(preset.GetThumbnail()->GetHeight(), 64u) << path;
            }
        }
        // All listed files are linted, Filters.xml included, although the loop above skips it.
        for (const std::string& name : FileNames(kShipped / GetPresetFolderName(kind))) {
            const TestSupport::ProgramOutput lint = TestSupport::RunProgram(
                {"xmllint", "--noout", (kShipped / GetPresetFolderName(kind) / name).string()},
                TestSupport::ErrorOutput::Captured);
            EXPECT_EQ(lint.exitCode, 0) << name << ": " << lint.standardOutput;
        }
    }
    TFilterManager categories(nullptr);
    EXPECT_EQ(categories.Load((kShipped / "Background/Filters.xml").string()), 2);
}

TEST_F(ShippedPresets, EachAppliesToANewProject) {
    TDVDPage& chapters = DesignerTest::PageAt(*fTitleSetA, 1);
    Step([&] { fEditor->SetCurrentPage(&chapters); });
    // These references keep the two layers alive for the whole test, because the targets below
    // hold plain pointers.
    std::vector<Evo::Ref<Evo::TEvoLayer>> layers;
    // The order matters: layers[0] gets the rectangle, used for the brush presets, and layers[1]
    // the text, used for the text presets.
    for (const Evo::Ref<Evo::TEvoContent>& content : {Evo::Ref<Evo::TEvoContent>(MakeRef<Evo::TEvoRect>()),
                                                      Evo::Ref<Evo::TEvoContent>(MakeRef<Evo::TEvoText>())}) {
        layers.push_back(MakeRef<Evo::TEvoLayer>());
        layers.back()->SetContent(content.Get());
        Step([&] { fEditor->AddLayer(layers.back().Get(), false); });
    }
    const auto backdrop = MakeRef<Evo::TEvoBrush>();
    TPresetPages pages(Editor(), Host(), *backdrop, false);
    struct Target {
        int32_t kind;
        // Selected while the preset is applied.
        Evo::TEvoLayer* layer;
    };
    // The layers are looked up once, before the first preset is applied. A page preset has no
    // layer of its own, so the selection is then left as the previous target made it.
    for (const Target& target : {Target{ptButton, chapters.fButtons->GetItem(0)}, Target{ptPage, nullptr},
                                 Target{ptBrush, layers[0].Get()}, Target{ptText, layers[1].Get()},
                                 Target{ptBackground, chapters.fBackground.Get()}}) {
        for (const std::string& path : PresetPaths(target.kind)) {
            TPreset preset;
            ASSERT_TRUE(preset.Open(path));
            // Starting from NotApplied makes the check below fail if the step never reaches
            // ApplyPreset.
            TPresetApply applied = TPresetApply::NotApplied;
            Step([&] {
                if (target.layer != nullptr) fEditor->SelectLayer(target.layer, false);
                applied = pages.ApplyPreset(&preset, target.kind);
            });
            EXPECT_EQ(applied, TPresetApply::Applied) << path;
        }
    }
}

TEST_F(ShippedPresets, ASecondRunOfTheGeneratorWritesTheSameBytes) {
    const TestSupport::TempFolder folder;
    for (int32_t run = 0; run < 2; ++run) {
        const TestSupport::ProgramOutput output = TestSupport::RunProgram(
            {TESSALY_PRESETS_PROGRAM, folder.Path().string()}, TestSupport::ErrorOutput::Captured);
        ASSERT_EQ(output.exitCode, 0) << output.standardOutput;
    }
    for (const int32_t kind : kOtherKinds) {
        // The generator is given the parent folder and makes the Presets level itself, so that
        // level is added here before the kind's subfolder.
        const fs::path again = folder.Path() / "Presets" / GetPresetFolderName(kind);
        const fs::path shipped = kShipped / GetPresetFolderName(kind);
        // Names first: the byte comparison then only reads files that exist on both sides.
        ASSERT_EQ(FileNames(again), FileNames(shipped));
        for (const std::string& name : FileNames(shipped))
            EXPECT_EQ(TestSupport::ReadBytes(again / name), TestSupport::ReadBytes(shipped / name)) << name;
    }
}

}  // namespace
