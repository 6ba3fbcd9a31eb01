// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

#include "app/MainWindowFixture.h"
#include "build/ProjectSettingsForm.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoLayerSystem.h"
#include "media/MediaSources.h"
#include "platform/RegistryStore.h"
#include "support/FakeFileCache.h"
#include "support/FakeFolderChooser.h"
#include "support/FakeShellPorts.h"
#include "support/FileText.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "utils/MessageDlg.h"
#include "utils/ORBRegistry.h"
#include "utils/ValueEdit.h"

namespace {

namespace fs = std::filesystem;
using AppTest::MainWindow;
using Strings = std::vector<std::string>;
using SettingsAct = std::function<void(TFrmProjectSettings&)>;

// Tests the main window's build command, from the settings dialog through the folder choice, the
// write and free-space checks and the build to the completion box and the burner. The fixture puts
// fakes in place of the outside ports and a stub in place of the build. A test scripts the
// settings act, the folders and the message answers first, calls Build, then compares what the
// fakes recorded. Scripted answers are used up in the order the command asks, so a missing or
// surplus one shifts those that follow. Records carry over between table rows unless a row clears
// them.
constexpr char kBurnerKey[] = "Software\\VELTRIX\\Quorvel\\";

// These acts run while the settings dialog is modal and call its handlers directly, so no mouse
// events are needed. Each one ends by closing the dialog, as the modal loop would otherwise keep
// BuildClick waiting.
const SettingsAct kOk = [](TFrmProjectSettings& dialog) { dialog.BtnOkClick(); };
const SettingsAct kCancel = [](TFrmProjectSettings& dialog) { dialog.BtnCancelClick(); };
const SettingsAct kBurnOnFirstDrive = [](TFrmProjectSettings& dialog) {
    // Called by hand so that the drive list is filled at once from the fake backend; index 0 below
    // is then /dev/sr0.
    dialog.TmDriveUpdaterTimer();
    dialog.CbBurnDisc->setChecked(true);
    // setChecked emits toggled but not clicked, so the click handler has to be called as well.
    dialog.CbBurnDiscClick();
    dialog.CbxDrive->setCurrentIndex(0);
    dialog.BtnOkClick();
};

// Builds the media file from its stored XML form, so no video has to exist on disk. The check is
// an EXPECT because the fatal ASSERT macros work only in functions that return void.
Evo::Ref<TMediaFile> StoredMediaFile() {
    const auto file = Evo::MakeRef<TMediaFile>();
    EXPECT_TRUE(file->SetXML(
        "<media_file><media_container><link_id>0</link_id></media_container><path type=\"1\" "
        "encoded=\"1\"></path><duration>60000</duration><video_track>0</video_track><audio_track>0"
        "</audio_track><sp_track>-1</sp_track><thumbnail/></media_file>"));
    return file;
}

// Makes the parent folders first, since an ofstream does not create them and would fail without a
// word. A file already there is overwritten.
void WriteFileAt(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The window over the shipped profiles with one title set holding a video,
// every port outside replaced, one drive in the machine and the build
// dialog replaced by a stub.
class BuildCommand : public MainWindow {
protected:
    // What one call of the stubbed build was given, kept so that a test can check the folder and
    // the two flags as well as the number of builds.
    struct BuildCall {
        std::string folder;
        bool titles;
        bool menus;
    };

    // Closes the base fixture's window before profiles, drive and burner are put in place, and
    // leaves it to Renew to make the window the tests use, which then starts with all of them
    // present.
    void SetUp() override {
        MainWindow::SetUp();
        CloseForm();
        ShipProfiles(1);
        fBackend->drivesFound.drives = {{"/dev/sr0", "Vendor", "Writer"}};
        fBurner = fTemp.WriteFile("burner", "#!/bin/sh\n");
        // A burner without the execute bit is not started, as the "not executable" row of the
        // burner test shows, so the burning tests depend on this line.
        fs::permissions(fBurner, fs::perms::owner_exec, fs::perm_options::add);
        ORBRegistry(Platform::RegistryRoot::LocalMachine, kBurnerKey).WriteString("PathToExe", fBurner);
        // Only the paths are fixed here. Neither folder exists until a test or the build command
        // makes it.
        fOut = (fTemp.Path() / "out").string();
        fSmall = (fTemp.Path() / "small").string();
        Renew();
    }

    // A new window on a new project with one title set holding a video.
    void Renew() {
        CloseForm();
        MakeForm();
        // The ports are set on the form itself, so each new form needs them again. It gets plain
        // pointers to fixture members, which the fixture goes on owning.
        fForm->fFolderChooser = &fFolders;
        fForm->fUrlOpener = &fOpener;
        fForm->fBurnerLauncher = &fLauncher;
        // Notes each folder whose free space is asked, in order. Only fSmall can be short of room:
        // every other path reports 2^40 bytes, far more than a DVD takes.
        fForm->fDiskFree = [this](const std::string& folder) {
            fFreeAsked.push_back(folder);
            return folder == fSmall ? fSmallFree : int64_t{1} << 40;
        };
        // Stands in for the real build: records the call, hands over the notes and, when
        // fBuiltBytes is set, leaves a disc of that size. The folder arrives with its closing
        // slash, as in "/VIDEO_TS/", so the file name is appended directly.
        fForm->fRunBuild = [this](TDVDProject*, const QM3::AVProfile&, const std::string& folder, bool titles,
                                  bool menus, Strings& notes) {
            fBuilds.push_back({folder, titles, menus});
            notes = fNotes;
            if (fBuiltBytes > 0) {
                // resize_file needs a file that exists, so an empty one is made first. Stretching
                // it gives the size without writing gigabytes of data.
                std::ofstream(folder + "VTS_01_1.VOB").close();
                fs::resize_file(folder + "VTS_01_1.VOB", fBuiltBytes);
            }
            // Returned after the files are written, so a failing build can leave a disc behind
            // too.
            return fBuildSucceeds;
        };
        TDVDProject& project = Project();
        project.fProfileVersion = fForm->fProfiles.Version;
        // The title set needs this file: one without files is refused by the check that runs
        // before the settings dialog, and no test would get as far as the build.
        fTitleSet = AddTitleSet("Movie");
        fTitleSet->fMediaFiles->Add(StoredMediaFile().Get());
    }

    TDVDProject& Project() const { return *fForm->fEditor->GetProject(); }
    TDVDEditorSettings& Settings() const { return *fForm->fEditor->fSettings; }

    // The act has to be registered before BuildClick, because the dialog opens inside that call
    // and blocks until the act closes it. A test that expects no dialog calls BuildClick directly
    // instead.
    void Build(const SettingsAct& act = kOk) {
        TestSupport::WithModal<TFrmProjectSettings>(act);
        fForm->BuildClick();
    }

    // Builds into a fresh folder, leaving a disc of that many bytes (0:
    // none), and answers the completion box.
    void BuildAnswering(std::uintmax_t bytes, const SettingsAct& act, int32_t answer) {
        // Files left by an earlier build would bring up the question about removing them, and that
        // question would use up the single answer meant for the completion box.
        fs::remove_all(fOut);
        fMessages.shown.clear();
        fLauncher.starts.clear();
        fBuiltBytes = bytes;
        fFolders.answers = {fOut + "/"};
        fMessages.answers = {answer};
        Build(act);
    }

    // Gives the texts alone, in the order the boxes appeared. Types and captions have to be read
    // from fMessages.shown.
    Strings Shown() const {
        Strings texts;
        for (const auto& message : fMessages.shown) texts.push_back(message.text);
        return texts;
    }

    TestSupport::TempFolder fTemp;
    std::shared_ptr<TestSupport::FakeBackend> fBackend = std::make_shared<TestSupport::FakeBackend>();
    // Initialised from fBackend, so it has to stay declared after it; members are constructed in
    // the order of their declaration.
    TestSupport::ScopedBackend fBackendScope{fBackend};
    TestSupport::ScriptedMessages fMessages;
    TestSupport::FakeFolderChooser fFolders;
    TestSupport::FakeUrlOpener fOpener;
    TestSupport::FakeDetachedLauncher fLauncher;
    std::vector<BuildCall> fBuilds;
    // The folders whose free space was asked. One refused earlier, because it cannot be written,
    // does not appear here.
    Strings fFreeAsked;
    // The stub's return value. When false, neither the completion box nor the burner may follow.
    bool fBuildSucceeds = true;
    // The bytes of the disc a build leaves in its folder, as a hole; 0: none.
    std::uintmax_t fBuiltBytes = 0;
    // What the build tells of its titles' encoding.
    Strings fNotes;
    // Free bytes reported for fSmall. The zero makes that folder too small until a test sets a
    // figure of its own.
    int64_t fSmallFree = 0;
    // Belongs to the project of the current form and is set again by Renew, so a copy of this
    // pointer must not be kept across that call.
    TDVDTitleSet* fTitleSet = nullptr;
    std::string fBurner;
    std::string fOut;
    std::string fSmall;
};

// Each row spoils a new project in one way and expects the command to stop at its first check. No
// settings act is registered, since the dialog must not open. Missing profiles stop the build
// without a message, the other two cases with one naming the title set.
TEST_F(BuildCommand, ChecksEveryTitleSetBeforeAnythingIsAsked) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        Strings shown;
    } rows[] = {
        {"no profiles", [this] { fForm->fProfiles.Profiles.Clear(); }, {}},
        {"an empty title set",
         [this] { AddTitleSet("Extras"); },
         {"Title \"Extras\" is empty. Add files to it and try again."}},
        {"only hidden chapters pages",
         [this] {
             // Turns every page into a hidden one of type 3, so the title set has chapters pages
             // but none that can be seen.
             TDVDPageList& pages = *fTitleSet->fPageList;
             for (int32_t index = 0; index < pages.GetCount(); ++index) {
                 pages.GetPage(index)->fType = 3;
                 pages.GetPage(index)->fVisible = false;
             }
         },
         {"Title \"Movie\" has no chapters. Add Chapters to it and try again."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the damage of the row before. It also sets fTitleSet anew, which the arrange
        // functions read when they run.
        Renew();
        row.arrange();
        // One OK for each expected message, so the silent row scripts none.
        fMessages.answers.assign(row.shown.size(), mrOk);
        fForm->BuildClick();
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_TRUE(fFolders.startedAt.empty());
        EXPECT_TRUE(fBuilds.empty());
        fMessages.shown.clear();
    }
}

// Only one state is refused: pages of type 3 exist and all of them are hidden. At first page 1 is
// visible, which makes up for the hidden page 0. Once page 1 has type 0 the hidden one stands
// alone and the check fails. With page 0 of type 0 as well, no such page is left and the check
// passes.
TEST_F(BuildCommand, TitleSetsWithAVisibleChaptersPageOrNoneAtAllPass) {
    TDVDPageList& pages = *fTitleSet->fPageList;
    pages.GetPage(0)->fType = 3;
    pages.GetPage(0)->fVisible = false;
    pages.GetPage(1)->fType = 3;
    EXPECT_TRUE(fForm->CheckProjectForBuild());
    pages.GetPage(1)->fType = 0;
    fMessages.answers = {mrOk};
    EXPECT_FALSE(fForm->CheckProjectForBuild());
    pages.GetPage(0)->fType = 0;
    EXPECT_TRUE(fForm->CheckProjectForBuild());
}

TEST_F(BuildCommand, CancelledSettingsOrFolderStopsWithNothingBuilt) {
    // Cancelling the settings ends the command before the folder chooser is reached, hence the
    // empty startedAt.
    Build(kCancel);
    EXPECT_TRUE(fFolders.startedAt.empty());
    // No folder is scripted, so the chooser is asked once and comes back without one, which also
    // ends the command, and without a message.
    Build(kOk);
    EXPECT_EQ(fFolders.startedAt.size(), 1u);
    EXPECT_TRUE(fBuilds.empty());
    EXPECT_TRUE(fMessages.shown.empty());
}

// The room asked is the build's: more than the disc's, since its parts wait
// while the finished disc is written.
TEST_F(BuildCommand, AsksForAnotherFolderUntilOneHasTheRoomTheBuildNeeds) {
    const QM3::AVProfile& profile = *fForm->fProfiles.Profiles.Get(Project().fProfileIndex);
    // Makes the next line meaningful: with an estimate near zero, one and a half times it would
    // say nothing about the room a disc needs.
    ASSERT_GT(Project().EstimateDiscSize(profile), 1e6);
    // Enough for the disc alone but not for the build. An estimate of 2,000,000 bytes, for
    // instance, gives 3,000,000 free, and the folder is still refused.
    fSmallFree = static_cast<int64_t>(1.5 * Project().EstimateDiscSize(profile));
    fFolders.answers = {fSmall, fSmall, fOut};
    // Two refusals are answered with OK, which asks for a folder again. The last answer is for the
    // completion box, whose own buttons count from mrExtraButton: 0 opens the folder, 1 burns, 2
    // closes.
    fMessages.answers = {mrOk, mrOk, mrExtraButton + 2};
    Build();
    EXPECT_EQ(fFreeAsked, (Strings{fSmall, fSmall, fOut}));
    ASSERT_EQ(fFolders.startedAt.size(), 3u);
    // After a refusal the chooser opens at the folder just refused, not at the first starting
    // point.
    EXPECT_EQ(fFolders.startedAt[1], fSmall);
    EXPECT_EQ(fFolders.captions[0], "Select destination folder");
    ASSERT_EQ(fMessages.shown.size(), 3u);
    EXPECT_EQ(fMessages.shown[0].text, "Not enough free space on selected disk. Select other location.");
    EXPECT_EQ(fMessages.shown[0].type, mtInformation);
    ASSERT_EQ(fBuilds.size(), 1u);
    EXPECT_EQ(fBuilds[0].folder, fOut + "/VIDEO_TS/");
    EXPECT_TRUE(fBuilds[0].titles && fBuilds[0].menus);

    // Cancel on the refusal gives up instead of asking for another folder. The build count stays
    // at the one from the first half.
    fFolders.answers = {fSmall};
    fMessages.answers = {mrCancel};
    fMessages.shown.clear();
    Build();
    EXPECT_EQ(Shown(), (Strings{"Not enough free space on selected disk. Select other location."}));
    EXPECT_EQ(fBuilds.size(), 1u);
}

TEST_F(BuildCommand, AFolderThatCannotBeWrittenIsRefusedForThatFirst) {
    // A path below a regular file can never become a folder, whoever runs the test, so this
    // refusal does not depend on permissions.
    const std::string blocked = fTemp.WriteFile("in the way", "") + "/disc";
    fFolders.answers = {blocked, fOut};
    fMessages.answers = {mrOk, mrExtraButton + 2};
    Build();
    ASSERT_FALSE(fMessages.shown.empty());
    EXPECT_EQ(fMessages.shown[0].text, "The DVD cannot be built into " + blocked + ": Not a directory.");
    EXPECT_EQ(fMessages.shown[0].type, mtError);
    // The blocked folder is missing from the list, which shows that writing is tried before the
    // free space is asked.
    EXPECT_EQ(fFreeAsked, Strings{fOut});
    ASSERT_EQ(fBuilds.size(), 1u);
    EXPECT_EQ(fBuilds[0].folder, fOut + "/VIDEO_TS/");
}

TEST_F(BuildCommand, StartsAtTheLastBuildFolderOrTheDocumentsFolder) {
    const std::string home = (fTemp.Path() / "home").string();
    const std::string documents = home + "/Documents";
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Points the look-up of the documents folder into the temporary tree. The configuration folder
    // moves too, because the desktop's user folders can be redefined there.
    qputenv("HOME", QByteArray::fromStdString(home));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
    // This folder does not exist yet, so the first Build has to fall back to the documents folder.
    // Once it is created, the second Build starts in it. No folder is scripted, so both end at the
    // chooser.
    Settings().fLastBuildPath = fOut + "/";
    Build();
    fs::create_directories(fOut);
    Build();
    // The environment belongs to the whole process, so the old values are put back for the tests
    // that follow.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    EXPECT_EQ(fFolders.startedAt, (Strings{documents + "/", fOut + "/"}));
    // The test never makes this folder, so the command must have created it for the fallback.
    EXPECT_TRUE(fs::is_directory(documents));
}

TEST_F(BuildCommand, EmptiesTheDiscFoldersOnlyAfterAskingWhenTheyHoldFiles) {
    const std::string question = "Selected folder contains files or folders that will be removed.";
    const struct {
        const char* name;
        const char* file;
        int32_t answer;
        Strings shown;
        bool built;
    } rows[] = {
        {"only empty subfolders", nullptr, 0, {}, true},
        {"a file in AUDIO_TS, cancelled", "AUDIO_TS/old.txt", mrCancel, {question}, false},
        {"a file in VIDEO_TS, OK", "VIDEO_TS/deep/VTS_01_1.VOB", mrOk, {question}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(fOut);
        // An empty folder inside VIDEO_TS does not count as content: the first row builds without
        // being asked anything.
        fs::create_directories(fs::path(fOut) / "VIDEO_TS" / "empty");
        if (row.file != nullptr) WriteFileAt(fs::path(fOut) / row.file, "old");
        // A marker that no build would store, so the check below can tell a remembered folder from
        // an untouched setting.
        Settings().fLastBuildPath = "/elsewhere/";
        fBuilds.clear();
        fMessages.shown.clear();
        fFolders.answers = {fOut};
        // The first answer is for the question about old files, the second closes the completion
        // box. Where no question is expected the first is dropped, or the completion box would
        // receive it.
        fMessages.answers = {row.answer, mrExtraButton + 2};
        if (row.shown.empty()) fMessages.answers.pop_front();
        Build();
        ASSERT_FALSE(fMessages.shown.empty());
        EXPECT_EQ(fMessages.shown.front().text,
                  row.shown.empty() ? "Building completed successfully." : question);
        EXPECT_EQ(fBuilds.size(), row.built ? 1u : 0u);
        // The folder is remembered with a closing slash although the chooser gave it without one,
        // and only when the build went ahead.
        EXPECT_EQ(Settings().fLastBuildPath, row.built ? fOut + "/" : "/elsewhere/");
        // The first and third rows never make AUDIO_TS, so there the command must have done it.
        EXPECT_TRUE(fs::is_directory(fs::path(fOut) / "AUDIO_TS"));
        EXPECT_TRUE(fs::is_directory(fs::path(fOut) / "VIDEO_TS"));
        if (row.file != nullptr) {
            // The old file is gone after a build, even from a deeper subfolder, and is still there
            // after Cancel.
            EXPECT_EQ(fs::exists(fs::path(fOut) / row.file), !row.built);
        }
    }
}

// A folder the disc cannot be written into is refused before anything is
// built, and the remembered build folder stays.
TEST_F(BuildCommand, RefusesAFolderItCannotWriteWithTheSystemsReason) {
    const std::string file = fTemp.WriteFile("file", "x");
    const std::string locked = (fTemp.Path() / "locked").string();
    fs::create_directories(locked);
    // Read and execute let the folder be entered and listed, while creating anything in it fails
    // with "Permission denied".
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = geteuid() == 0;
    const struct {
        const char* name;
        std::string folder;
        std::string reason;
        bool skipped;
    } rows[] = {
        {"under a file", file + "/disc", "Not a directory", false},
        // Root writes into any folder: only a read-only mount would stop it.
        {"a folder without write permission", locked, "Permission denied", root},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.skipped) {
            // Printed and passed over row by row, because GTEST_SKIP would end the whole test and
            // lose the other rows.
            std::cout << "skipped \"" << row.name << "\": running as root\n";
            continue;
        }
        Settings().fLastBuildPath = "/elsewhere/";
        fBuilds.clear();
        fMessages.shown.clear();
        fFolders.answers = {row.folder};
        // One answer is enough: after OK the chooser is asked again, has no folder left to give,
        // and the command ends with a single message shown.
        fMessages.answers = {mrOk};
        Build();
        ASSERT_EQ(fMessages.shown.size(), 1u);
        EXPECT_EQ(fMessages.shown[0].text,
                  "The DVD cannot be built into " + row.folder + ": " + row.reason + ".");
        EXPECT_EQ(fMessages.shown[0].type, mtError);
        EXPECT_TRUE(fBuilds.empty());
        EXPECT_EQ(Settings().fLastBuildPath, "/elsewhere/");
    }
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(BuildCommand, AfterASuccessOffersToOpenOrBurnTheFolder) {
    const Strings withBurn{"Open Folder...", "Burn To Disc...", "Close"};
    const Strings withoutBurn{"Open Folder...", "Close"};
    // The address carries no closing slash, although the chooser's answer below has one. The
    // burner is given the folder in the same form.
    const std::string url = "file://" + fOut;
    const struct {
        const char* name;
        bool exceeds;
        bool succeeds;
        SettingsAct act;
        Strings messages;  // empty: no box is shown
        // Counted from mrExtraButton over the buttons shown. With Burn offered, +1 burns and +2
        // closes; without it, +1 is already Close, which the "too large" row uses.
        int32_t answer;
        Strings captions;
        Strings opened;
        // The arguments of each burner start. A drive chosen in the settings is added as
        // "/dev/sr0:nowait", while burning from the completion box passes only "dvd" and the
        // folder.
        std::vector<Strings> burns;
    } rows[] = {
        {"open folder",
         false,
         true,
         kOk,
         {"Building completed successfully."},
         mrExtraButton,
         withBurn,
         {url},
         {}},
        {"burn to disc",
         false,
         true,
         kOk,
         {"Building completed successfully."},
         mrExtraButton + 1,
         withBurn,
         {},
         {{"dvd", fOut}}},
        {"close",
         false,
         true,
         kOk,
         {"Building completed successfully."},
         mrExtraButton + 2,
         withBurn,
         {},
         {}},
        {"a drive chosen", false, true, kBurnOnFirstDrive, {}, 0, {}, {}, {{"dvd", fOut, "/dev/sr0:nowait"}}},
        {"too large for the disc",
         true,
         true,
         kBurnOnFirstDrive,
         {"Building completed successfully."},
         mrExtraButton + 1,
         withoutBurn,
         {},
         {}},
        {"the build failed", false, false, kBurnOnFirstDrive, {}, 0, {}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fMessages.shown.clear();
        fOpener.opened.clear();
        fLauncher.starts.clear();
        // Set on the form directly and without a built disc (fBuiltBytes stays 0), so this flag
        // alone has to remove the burn button and hold back the chosen drive.
        fForm->fExceedsDisc = row.exceeds;
        fBuildSucceeds = row.succeeds;
        fFolders.answers = {fOut + "/"};
        // No box is expected when a drive was chosen and the disc fits, as burning starts at once,
        // nor when the build failed.
        if (!row.messages.empty()) fMessages.answers = {row.answer};
        Build(row.act);
        EXPECT_EQ(Shown(), row.messages);
        if (!row.messages.empty()) {
            EXPECT_EQ(fMessages.shown[0].type, mtConfirmation);
            EXPECT_EQ(fMessages.shown[0].captions, row.captions);
        }
        EXPECT_EQ(fOpener.opened, row.opened);
        std::vector<Strings> burns;
        for (const auto& start : fLauncher.starts) {
            EXPECT_EQ(start.program, fBurner);
            burns.push_back(start.arguments);
        }
        EXPECT_EQ(burns, row.burns);
    }
}

// The finished disc is measured: one that takes more than the project's disc
// holds says so in the completion box, which then offers no burning, and is
// not burnt on a drive chosen in the settings either.
TEST_F(BuildCommand, ADiscBuiltLargerThanTheDiscSaysSoAndIsNotBurnt) {
    const std::string done = "Building completed successfully.";
    const std::string tooLarge =
        done +
        "\n\nThe built disc takes 4466 MB, more than the 4465 MB a \"4.7 GB Single Layer\" disc holds. "
        "Choose a larger disc, or a profile of lower average rate, in the project settings and build again.";
    const struct {
        const char* name;
        // The limit is exact, with a megabyte of 1,000,000 bytes: 4465000000 bytes fit, and one
        // more does not. The size in the message is rounded up, so 4465000001 reads as 4466 MB and
        // not as the same figure as the limit.
        std::uintmax_t bytes;
        SettingsAct act;
        std::string message;
        TMsgDlgType type;
        Strings captions;
    } rows[] = {
        {"fits", 4465000000, kOk, done, mtConfirmation, {"Open Folder...", "Burn To Disc...", "Close"}},
        {"too large", 4465000001, kOk, tooLarge, mtWarning, {"Open Folder...", "Close"}},
        {"too large, a drive chosen",
         4465000001,
         kBurnOnFirstDrive,
         tooLarge,
         mtWarning,
         {"Open Folder...", "Close"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The last button is Close in both layouts: three captions give mrExtraButton + 2, two
        // give mrExtraButton + 1.
        BuildAnswering(row.bytes, row.act, mrExtraButton + static_cast<int32_t>(row.captions.size()) - 1);
        ASSERT_EQ(fMessages.shown.size(), 1u);
        EXPECT_EQ(fMessages.shown[0].text, row.message);
        EXPECT_EQ(fMessages.shown[0].type, row.type);
        EXPECT_EQ(fMessages.shown[0].captions, row.captions);
        EXPECT_TRUE(fLauncher.starts.empty());
    }
}

// What the build tells of its titles' encoding (pictures encoded again, a
// title over its average) follows in the completion box as a warning, after
// a disc too large; it is shown before any burning, which stays offered
// while the disc fits.
TEST_F(BuildCommand, TheBuildsNotesOnItsTitlesAreShownBeforeAnyBurning) {
    const std::string done = "Building completed successfully.";
    const Strings notes{"Title set \"Movie\": 120 pictures were encoded again.",
                        "Title set \"Movie\" averages more."};
    // Each note follows as a paragraph of its own, parted by a blank line and in the order the
    // build gave them.
    const std::string told = done + "\n\n" + notes[0] + "\n\n" + notes[1];
    const std::string tooLarge =
        "\n\nThe built disc takes 4466 MB, more than the 4465 MB a \"4.7 GB Single Layer\" "
        "disc holds. Choose a larger disc, or a profile of lower average rate, in the "
        "project settings and build again.";
    const struct {
        const char* name;
        std::uintmax_t bytes;
        SettingsAct act;
        // The same mrExtraButton + 1 burns in the second row but closes in the third, where a disc
        // too large takes the burn button away.
        int32_t answer;
        std::string message;
        Strings captions;
        // Even with a drive chosen, burning from the box passes the folder without the drive,
        // unlike the direct start after a build that has no notes.
        std::vector<Strings> burns;
    } rows[] = {
        {"closed", 0, kOk, mrExtraButton + 2, told, {"Open Folder...", "Burn To Disc...", "Close"}, {}},
        {"a drive chosen, burnt when asked",
         0,
         kBurnOnFirstDrive,
         mrExtraButton + 1,
         told,
         {"Open Folder...", "Burn To Disc...", "Close"},
         {{"dvd", fOut}}},
        {"too large as well",
         4465000001,
         kBurnOnFirstDrive,
         mrExtraButton + 1,
         done + tooLarge + "\n\n" + notes[0] + "\n\n" + notes[1],
         {"Open Folder...", "Close"},
         {}},
    };
    // Set once for all rows. The stub copies it into each build's result, so it is not used up.
    fNotes = notes;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuildAnswering(row.bytes, row.act, row.answer);
        ASSERT_EQ(fMessages.shown.size(), 1u);
        EXPECT_EQ(fMessages.shown[0].text, row.message);
        EXPECT_EQ(fMessages.shown[0].type, mtWarning);
        EXPECT_EQ(fMessages.shown[0].captions, row.captions);
        std::vector<Strings> burns;
        for (const auto& start : fLauncher.starts) burns.push_back(start.arguments);
        EXPECT_EQ(burns, row.burns);
    }
}

// Where no file manager opens it, the folder's path is shown for the user to copy.
TEST_F(BuildCommand, AFolderTheDesktopCannotOpenIsShown) {
    // The fake still records the address but reports that nothing opened it, which brings up the
    // second box; hence the second answer below.
    fOpener.opens = false;
    fFolders.answers = {fOut + "/"};
    fMessages.answers = {mrExtraButton, mrOk};
    Build();
    EXPECT_EQ(fOpener.opened, Strings{"file://" + fOut});
    EXPECT_EQ(
        Shown(),
        (Strings{"Building completed successfully.",
                 "No program on this desktop opens it. Copy it from here to open it yourself:\n\n" + fOut}));
}

TEST_F(BuildCommand, TheBurnerStartsOnlyAsAnExecutableFile) {
    const std::string plain = fTemp.WriteFile("plain", "#!/bin/sh\n");
    const struct {
        const char* name;
        // The registry value stays from row to row. "no folder" therefore runs with a working
        // burner, and the empty folder list alone prevents the start.
        std::function<void()> arrange;
        Strings folders;
        bool started;
    } rows[] = {
        {"registered", [] {}, {"/out"}, true},
        {"no folder", [] {}, {}, false},
        {"missing file",
         [&] {
             ORBRegistry(Platform::RegistryRoot::LocalMachine, kBurnerKey)
                 .WriteString("PathToExe", fTemp.Path().string() + "/none");
         },
         {"/out"},
         false},
        {"not executable",
         [&] {
             ORBRegistry(Platform::RegistryRoot::LocalMachine, kBurnerKey).WriteString("PathToExe", plain);
         },
         {"/out"},
         false},
        {"a folder",
         [&] {
             ORBRegistry(Platform::RegistryRoot::LocalMachine, kBurnerKey)
                 .WriteString("PathToExe", fTemp.Path().string());
         },
         {"/out"},
         false},
        {"not registered, none shipped",
         [] { ORBRegistry(Platform::RegistryRoot::LocalMachine, kBurnerKey).DeleteValue("PathToExe"); },
         {"/out"},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fLauncher.starts.clear();
        row.arrange();
        fForm->RunDiscBurner(row.folders, "");
        EXPECT_EQ(fLauncher.starts.size(), row.started ? 1u : 0u);
    }
    // The last row deleted the registered path, so the path falls back to the program's own
    // folder. It is returned even though no such file is there to start.
    EXPECT_EQ(TFrmMain::DiscBurnerPath(), fProgram.Path().string() + "/tessaly-burn");
}

// A real program started by the desktop launcher gets a folder with quotes
// and blanks as one argument.
TEST_F(BuildCommand, TheBurnerGetsEachFolderAsOneArgument) {
    const std::string record = (fTemp.Path() / "arguments.txt").string();
    // The script writes its arguments one to a line into a ".part" file and renames it at the end.
    // The record thus appears only when complete, and the wait below cannot catch it half written.
    const std::string script =
        fTemp.WriteFile("recorder", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                        record + ".part\"\nmv \"" + record + ".part\" \"" + record + "\"\n");
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    ORBRegistry(Platform::RegistryRoot::LocalMachine, kBurnerKey).WriteString("PathToExe", script);
    fForm->fBurnerLauncher = nullptr;
    // Used only as text, so the folder need not exist. Splitting at blanks or dropping the quotes
    // would change the recorded lines.
    const std::string folder = (fTemp.Path() / "a \"b\" c").string();
    fForm->RunDiscBurner({folder}, "/dev/sr0:nowait");
    EXPECT_TRUE(TestSupport::WaitFor([&] { return fs::exists(record); }));
    EXPECT_EQ(TestSupport::ReadBytes(record), "dvd\n" + folder + "\n/dev/sr0:nowait\n");
}

TEST_F(BuildCommand, ProjectSettingsApplyWhatChanged) {
    // Starts as false so that the true found later can only come from the dialog.
    Settings().fBurnDiscAfterBuild = false;
    TProjectSettingsResult result;
    TestSupport::WithModal<TFrmProjectSettings>([](TFrmProjectSettings& dialog) {
        dialog.CbxDiskFormat->setCurrentIndex(1);
        // The change handler is called by hand after the index is set, as the act takes the place
        // of a user at the box.
        dialog.CbxDiskFormatChange();
        dialog.TmDriveUpdaterTimer();
        dialog.CbBurnDisc->setChecked(true);
        dialog.CbBurnDiscClick();
        dialog.BtnOkClick();
    });
    EXPECT_TRUE(fForm->ShowProjectSettings(psmBuild, &result));
    // Changes is a set of bits, so one flag is picked out with a mask; others may be set beside
    // it.
    EXPECT_NE(result.Changes & kChangedOutput, 0);
    // The result holds the bare device path; the ":nowait" seen in the burner's arguments is not
    // part of it.
    EXPECT_EQ(result.DriveLetter, "/dev/sr0");
    EXPECT_EQ(Project().fDiskFormatIndex, 1);
    EXPECT_EQ(Settings().fLastDiskIndex, 1);
    EXPECT_EQ(Settings().fLastProfileIndex, Project().fProfileIndex);
    EXPECT_EQ(fForm->CbxDiskFormat->currentIndex(), 1);
    EXPECT_TRUE(Settings().fBurnDiscAfterBuild);

    TestSupport::WithModal<TFrmProjectSettings>(kCancel);
    // A cancelled dialog returns false and leaves the burn setting alone. The result pointer may
    // be null here.
    EXPECT_FALSE(fForm->ShowProjectSettings(psmBuild, nullptr));
    EXPECT_TRUE(Settings().fBurnDiscAfterBuild);
    TestSupport::WithModal<TFrmProjectSettings>(kOk);
    // OK on an untouched dialog in the other mode must not clear the burn setting stored before.
    EXPECT_TRUE(fForm->ShowProjectSettings(psmSettings, &result));
    EXPECT_TRUE(Settings().fBurnDiscAfterBuild);
}

// Pages keep their drawn images unless the highlight changed, which every
// page shows; the current one is drawn again at once when a painter is there.
TEST_F(BuildCommand, ProjectSettingsRedrawThePagesOnlyWhenTheHighlightChanged) {
    const SettingsAct sizeChanged = [](TFrmProjectSettings& dialog) {
        // Picks whichever of 5 and 6 is not the current value, so every call is a real change: 5
        // becomes 6, and anything else becomes 5.
        dialog.VeSize->TbTrack->setValue(dialog.VeSize->TbTrack->value() == 5 ? 6 : 5);
        dialog.VeSizeTbTrackChange();
    };
    const struct {
        const char* name;
        SettingsAct act;
        bool redrawn;
    } rows[] = {
        {"highlight size changed",
         [&](TFrmProjectSettings& dialog) {
             sizeChanged(dialog);
             dialog.BtnOkClick();
         },
         true},
        {"highlight size changed, cancelled",
         [&](TFrmProjectSettings& dialog) {
             sizeChanged(dialog);
             dialog.BtnCancelClick();
         },
         false},
        {"disc format changed",
         [](TFrmProjectSettings& dialog) {
             // Swaps index 0 and 1, so the format differs from the current one whatever earlier
             // rows left behind.
             dialog.CbxDiskFormat->setCurrentIndex(1 - dialog.CbxDiskFormat->currentIndex());
             dialog.CbxDiskFormatChange();
             dialog.BtnOkClick();
         },
         false},
        {"nothing changed", kOk, false},
    };
    // A page that is not the current one is watched, because the current page may be drawn again
    // at once and would then look valid.
    TDVDPage* extra = fTitleSet->fPageList->GetPage(1);
    ASSERT_NE(extra, fForm->fEditor->GetCurrentPage());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t size = Project().fButtonMask->size;
        // Forced to true before the dialog opens, so an invalid layer system afterwards can only
        // be the work of the settings.
        extra->fLayerSystem->fValid = true;
        TProjectSettingsResult result;
        TestSupport::WithModal<TFrmProjectSettings>(row.act);
        fForm->ShowProjectSettings(psmSettings, &result);
        EXPECT_EQ((result.Changes & kChangedButtonMask) != 0, row.redrawn);
        EXPECT_EQ(extra->fLayerSystem->IsValid(), !row.redrawn);
        EXPECT_EQ(Project().fButtonMask->size != size, row.redrawn);
    }
}

}  // namespace
