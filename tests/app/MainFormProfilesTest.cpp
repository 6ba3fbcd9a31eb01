// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>

#include <gtest/gtest.h>
#include <QComboBox>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"

namespace {

using AppTest::MainWindow;

// The reference belongs to the editor of the given window, so it has to be fetched again after
// CloseForm and MakeForm.
TDVDEditorSettings& Settings(const TFrmMain& form) {
    return *form.fEditor->fSettings;
}

TEST_F(MainWindow, ShippedProfilesStartWithTheProfileOfTheUsersCountry) {
    ShipProfiles(1);
    const struct {
        const char* country;
        int32_t index;
    } rows[] = {{"Germany", 0}, {"United States", 4}};
    for (const auto& row : rows) {
        // The order matters. Closing the window stores its settings, so a settings file removed
        // earlier would be written again, and the next window would take the remembered profile
        // instead of the one for the country. The country is set before MakeForm because the
        // choice is made while the window is built.
        CloseForm();
        std::filesystem::remove(SettingsFile());
        fCountry = TestSupport::FixedCountryName(row.country);
        MakeForm();
        EXPECT_EQ(fForm->fProfiles.Profiles.Count(), 8);
        EXPECT_EQ(fForm->fProfiles.Version, 1);
        EXPECT_EQ(Settings(*fForm).fLastProfileIndex, row.index) << row.country;
        EXPECT_EQ(Settings(*fForm).fLastProfileVersion, 1);
        const TDVDProject& project = *fForm->fEditor->GetProject();
        EXPECT_EQ(project.fProfileIndex, row.index) << row.country;
        EXPECT_EQ(project.fProfileVersion, 1);
    }
}

// A profile chosen under another profile file is never reused by its index.
TEST_F(MainWindow, RememberedOutputFormatIsChecked) {
    // Stored values come first, expected ones last. Version 2 against a file of version 3 drops
    // index 3 to 0. The list has 8 profiles, so index 8 is one past the last and also gives 0.
    // Aspect 2 and disc -1 each fall back to 0 without touching the valid profile index 5.
    const struct {
        const char* name;
        int storedVersion, storedIndex, storedAspect, storedDisc, fileVersion;
        int index, aspect, disc;
    } rows[] = {
        {"another profile file", 2, 3, 1, 1, 3, 0, 1, 1},
        {"same file, index in range", 3, 3, 1, 1, 3, 3, 1, 1},
        {"same file, index past the list", 3, 8, 0, 0, 3, 0, 0, 0},
        {"aspect and disc outside the tables", 3, 5, 2, -1, 3, 5, 0, 0},
    };
    for (const auto& row : rows) {
        TDVDEditorSettings& stored = Settings(*fForm);
        stored.fLastProfileVersion = row.storedVersion;
        stored.fLastProfileIndex = row.storedIndex;
        stored.fLastAspectIndex = row.storedAspect;
        stored.fLastDiskIndex = row.storedDisc;
        // Closing writes the values set above, and the new window reads them back next to the
        // newly shipped file. The reference named stored must not be used from here on.
        CloseForm();
        ShipProfiles(row.fileVersion);
        MakeForm();
        const TDVDEditorSettings& settings = Settings(*fForm);
        EXPECT_EQ(settings.fLastProfileVersion, row.fileVersion) << row.name;
        EXPECT_EQ(settings.fLastProfileIndex, row.index) << row.name;
        EXPECT_EQ(settings.fLastAspectIndex, row.aspect) << row.name;
        EXPECT_EQ(settings.fLastDiskIndex, row.disc) << row.name;
        const TDVDProject& project = *fForm->fEditor->GetProject();
        EXPECT_EQ(project.fProfileVersion, row.fileVersion) << row.name;
        EXPECT_EQ(project.fProfileIndex, row.index) << row.name;
        EXPECT_EQ(project.fAspectIndex, row.aspect) << row.name;
        EXPECT_EQ(project.fDiskFormatIndex, row.disc) << row.name;
    }
}

TEST_F(MainWindow, AMissingOrForeignProfileFileGivesAnEmptyList) {
    for (const char* file : {"", "<profiles ver=\"4\"><profile/></profiles>"}) {
        CloseForm();
        if (*file != '\0') fProgram.WriteFile("Profiles.xml", file);
        MakeForm();
        EXPECT_EQ(fForm->fProfiles.Profiles.Count(), 0) << file;
        // A file with foreign content is turned down as a whole: its ver of 4 is not taken over,
        // and the version stays 0 like the count.
        EXPECT_EQ(fForm->fProfiles.Version, 0) << file;
        EXPECT_EQ(fForm->fEditor->GetProject()->fProfileIndex, 0) << file;
        EXPECT_EQ(Settings(*fForm).fLastProfileIndex, 0) << file;
    }
}

TEST_F(MainWindow, StatusBarListsTheTvSystemsAndDiscsWithNoneChosen) {
    const struct {
        QComboBox* box;
        QStringList names;
    } rows[] = {
        {fForm->CbxSystem, {"DVD NTSC", "DVD PAL"}},
        {fForm->CbxDiskFormat, {"4.7 GB Single Layer", "8.54 GB Double Layer"}},
    };
    for (const auto& row : rows) {
        QStringList names;
        // Collecting the texts in order lets one comparison check the names, their number and
        // their sequence.
        for (int i = 0; i < row.box->count(); ++i) names << row.box->itemText(i);
        EXPECT_EQ(names, row.names);
        // Qt selects the first item by itself when an empty combo box is filled, so having none
        // chosen takes a deliberate reset to -1.
        EXPECT_EQ(row.box->currentIndex(), -1);
    }
    EXPECT_EQ(fForm->CbxDVDFormat->count(), 0) << "filled by the view refresh";
}

}  // namespace
