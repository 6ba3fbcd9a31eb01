// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/MenuDocumentsFixture.h"
#include "designer/MenuTemplateApplier.h"
#include "designer/Preset.h"
#include "designer/PresetFiles.h"
#include "dvd/DVDTitleSets.h"
#include "support/FileText.h"
#include "support/Program.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"

namespace {

using DesignerTest::MenuDocuments;

// Holds the shipped menu presets to three promises: they open as named menu presets with a
// thumbnail and parse as XML, they apply to a project that grows from one title set to two, and
// the generator program writes the same bytes again. The preset list is read from the folder at
// run time, so a file added there is tested without a change here. The folder and the generator's
// path come from macros that must be defined when this is compiled. Project changes go through
// Step, as the fixture's helpers do.
const std::filesystem::path kShipped = TESSALY_MENU_PRESETS;

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::string& path : PresetFiles::ListPresetFiles(folder.string()))
        names.push_back(std::filesystem::path(path).filename().string());
    return names;
}

// The shipped presets, without the categories file.
std::vector<std::string> PresetPaths() {
    std::vector<std::string> paths;
    for (const std::string& name : FileNames(kShipped))
        if (name != "Filters.xml") paths.push_back((kShipped / name).string());
    return paths;
}

// EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
// function returning a string. After a failure the caller still goes on with whatever data holds.
std::string PresetData(const std::string& path) {
    TPreset preset;
    std::string data;
    EXPECT_TRUE(preset.Open(path)) << path;
    EXPECT_TRUE(preset.GetData(data)) << path;
    return data;
}

class ShippedMenuStyles : public MenuDocuments {
protected:
    // A new project's title set, current, as the program makes it.
    void AddTitleSet() {
        TMenuStructureBuilder& builder = Host().Builder();
        Step([&] {
            // Only a project without a main page gets one, so a second call adds its title set
            // beside the first under the same main menu.
            if (fEditor->GetMainPage() == nullptr) fProject->SetMainPage(builder.CreateMainMenuPage().Get());
            const Evo::Ref<TDVDTitleSet> titleSet = builder.CreateTitleSet();
            titleSet->SetName(builder.MakeUniqueTitleSetName(""));
            fEditor->AddTitleSet(titleSet.Get());
            builder.UpdateTitlePageButtons();
            fEditor->SetCurrentTitleSet(titleSet.Get());
        });
    }

    bool Apply(const std::string& data) {
        bool applied = false;
        Step([&] { applied = TMenuTemplateApplier(Editor(), Host()).ApplyMenuTemplate(data, nullptr, ""); });
        return applied;
    }
};

TEST_F(ShippedMenuStyles, EveryFileIsAWellFormedMenuPresetInTwoCategories) {
    const std::vector<std::string> paths = PresetPaths();
    // Without a lower bound an empty or misplaced folder would pass, since the loops would have
    // nothing to check.
    ASSERT_GE(paths.size(), 4u);
    std::vector<int32_t> categories;
    for (const std::string& path : paths) {
        TPreset preset;
        ASSERT_TRUE(preset.Open(path)) << path;
        EXPECT_EQ(preset.GetType(), ptMenu) << path;
        EXPECT_FALSE(preset.GetName().empty()) << path;
        // This must stop the test on failure, because the size checks below dereference the
        // thumbnail.
        ASSERT_NE(preset.GetThumbnail(), nullptr) << path;
        EXPECT_EQ(preset.GetThumbnail()->GetWidth(), 80u) << path;
        EXPECT_EQ(preset.GetThumbnail()->GetHeight(), 64u) << path;
        // Categories are kept in the order they first appear, so the comparison below also depends
        // on file order: 0, 0, 1, 0 gives {0, 1}, while a list starting with a preset of category
        // 1 gives {1, 0} and fails.
        if (std::find(categories.begin(), categories.end(), preset.GetCategory()) == categories.end())
            categories.push_back(preset.GetCategory());
    }
    EXPECT_EQ(categories, (std::vector<int32_t>{0, 1}));
    // FileNames does not leave out Filters.xml as PresetPaths does, so a listed categories file is
    // linted too.
    for (const std::string& name : FileNames(kShipped)) {
        const TestSupport::ProgramOutput lint = TestSupport::RunProgram(
            {"xmllint", "--noout", (kShipped / name).string()}, TestSupport::ErrorOutput::Captured);
        EXPECT_EQ(lint.exitCode, 0) << name << ": " << lint.standardOutput;
    }
}

TEST_F(ShippedMenuStyles, EachAppliesToANewProjectWithOneAndWithTwoTitleSets) {
    const TestSupport::ScriptedMessages none;
    AddTitleSet();
    TDVDTitleSet* const first = fEditor->GetCurrentTitleSet();
    for (const std::string& path : PresetPaths()) {
        const std::string data = PresetData(path);
        fEditor->SetCurrentTitleSet(first);
        EXPECT_TRUE(Apply(data)) << path;
        // AddTitleSet leaves the new title set current, so the next Apply works on that one; the
        // first is then made current again for the third Apply.
        if (fProject->fTitleSets->GetCount() == 1) AddTitleSet();
        EXPECT_TRUE(Apply(data)) << path;
        fEditor->SetCurrentTitleSet(first);
        EXPECT_TRUE(Apply(data)) << path;
        EXPECT_FALSE(ProjectXML().empty());
    }
}

TEST_F(ShippedMenuStyles, ASecondRunOfTheGeneratorWritesTheSameBytes) {
    const TestSupport::TempFolder folder;
    const std::filesystem::path again = folder.Path() / "Menu";
    // Both runs write to the same folder, so the second one meets the files of the first and the
    // comparison covers overwriting as well.
    for (int32_t run = 0; run < 2; ++run) {
        const TestSupport::ProgramOutput output = TestSupport::RunProgram(
            {TESSALY_MENU_STYLES_PROGRAM, again.string()}, TestSupport::ErrorOutput::Captured);
        ASSERT_EQ(output.exitCode, 0) << output.standardOutput;
    }
    // The lists are compared before the contents, so a missing or extra file is reported by name
    // and the loop reads only names found in both folders.
    ASSERT_EQ(FileNames(again), FileNames(kShipped));
    for (const std::string& name : FileNames(kShipped))
        EXPECT_EQ(TestSupport::ReadBytes(again / name), TestSupport::ReadBytes(kShipped / name)) << name;
}

}  // namespace
