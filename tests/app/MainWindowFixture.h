// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoContent.h"
#include "support/FakeFileDialogs.h"
#include "support/FileText.h"
#include "support/FixedCountryName.h"
#include "support/ScratchSettings.h"
#include "support/TempFolder.h"

namespace AppTest {

// Builds the main window as the program does once per test, with the editor
// settings and the program's folder in temporary folders, the machine-wide
// settings in memory, scripted file dialogs and a user in Germany; its
// project emptied unless fEmptyProject is cleared.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys the window, which writes the editor settings.
    void CloseForm() { fForm.reset(); }
    virtual void MakeForm();
    // Takes the window's project back to an empty one, without title sets or
    // main page, nothing recorded; the editor starts over on it.
    void EmptyProject() const;
    // The shipped profile file in the program's folder, with its version set.
    void ShipProfiles(int version) const;
    std::filesystem::path SettingsFile() const;
    // A title set of that name with the pages "Menu" and "Extra", appended to
    // the window's project and made current with "Menu"; nothing recorded.
    TDVDTitleSet* AddTitleSet(const std::string& name);
    // A title set as a new project makes it (its page and a chapters page of
    // four chapter buttons), alone in the window's project and current, with
    // media files "/clips/<i>.mkv" of the durations in ms; nothing recorded.
    // The editor starts over on the project.
    TDVDTitleSet* NewTitleSetOfFiles(const std::vector<double>& durations);

    TestSupport::ScratchSettings fSettings;
    TestSupport::TempFolder fProgram;
    TestSupport::FixedCountryName fCountry{"Germany"};
    TestSupport::FakeFileDialogs fFiles;
    std::unique_ptr<TFrmMain> fForm;
    // Most tests start from an empty project rather than the new project's
    // structure the window builds.
    bool fEmptyProject = true;
};

// The window shown, with the content allocator that Undo needs.
class ShownMainWindow : public MainWindow {
protected:
    ShownMainWindow();
    ~ShownMainWindow() override;
    void SetUp() override;

    TDVDEditor& Editor() const;
    TDVDProject& Project() const;

private:
    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
};

}  // namespace AppTest
