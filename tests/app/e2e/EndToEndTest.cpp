// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>
#include <QUrl>

#include "app/MainWindowFixture.h"
#include "build/ProjectSettingsForm.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoContent.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "media/MediaSources.h"
#include "support/DiscTestSupport.h"
#include "support/FakeFolderChooser.h"
#include "support/FakeShellPorts.h"
#include "support/MediaClips.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "utils/MessageDlg.h"

namespace {

namespace fs = std::filesystem;

// Takes a project from clips to a finished disc through the real main window and checks what was
// written. Two clips and two chapter actions go in, the project is saved and opened again, a third
// clip is imported, and the built titles are read back from the output folder. File dialogs,
// folder chooser and messages are fakes, so each answer must be queued before the call that asks
// for it. The accessors look their objects up through the form's editor on every call, so they
// follow the project when opening a file replaces it.
constexpr double kFrame = 40;
// Each file after the first starts this much early in its title: the cross-fade.
constexpr double kCrossFade = 100;
// Where the second chapter button plays its file from.
constexpr double kSecondChapterAt = 1000;

// The window as the program makes it, over the real media backend, with the
// painter and content allocator the program publishes, the shipped
// profiles, and every port outside replaced.
class WindowToDisc : public AppTest::MainWindow {
protected:
    // The fixture's members are already constructed when this body runs, so both Get() calls have
    // an object to give. gtest calls SetUp after the constructor, so the globals are in place
    // before SetUp makes its form.
    WindowToDisc() {
        fEmptyProject = false;
        Evo::GlobalCA = fAllocator.Get();
        Evo::GlobalPainter = fPainter.Get();
    }
    // A destructor's body runs before the members are released, so the globals are cleared while
    // fAllocator and fPainter still hold their objects.
    ~WindowToDisc() override {
        Evo::GlobalPainter = nullptr;
        Evo::GlobalCA = nullptr;
    }

    // The base's form is closed and a new one made after ShipProfiles, so that the form under test
    // starts with the profiles in place. The fakes are attached after MakeForm because they belong
    // to that one form, not to the closed one.
    void SetUp() override {
        MainWindow::SetUp();
        CloseForm();
        ShipProfiles(1);
        MakeForm();
        fForm->fFolderChooser = &fFolders;
        fForm->fUrlOpener = &fOpener;
        fForm->fBurnerLauncher = &fLauncher;
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }

    // The reference is good only until the next OpenProject, which attaches another project; call
    // again instead of keeping it.
    TDVDProject& Project() const { return *fForm->fEditor->GetProject(); }
    TDVDTitleSet& TitleSet() const { return *Project().fTitleSets->GetTitleSet(0); }
    // Index 1 is the second page of the title set, so the project must start with at least two
    // pages.
    TDVDPage& ChaptersPage() const { return *TitleSet().fPageList->GetPage(1); }

    // The chapter buttons of the chapters page, in their order.
    std::vector<TDVDButton*> ChapterButtons() const {
        std::vector<TDVDButton*> buttons;
        const Evo::TEvoLayerList& layers = *ChaptersPage().fButtons;
        for (int32_t i = 0; i < layers.GetCount(); ++i) {
            // A layer whose content is no button gives null here and is skipped, as are buttons of
            // other types.
            auto* button = dynamic_cast<TDVDButton*>(layers.GetItem(i)->fContent.Get());
            if (button != nullptr && button->fType == ButtonTypes::kChapterButton) buttons.push_back(button);
        }
        return buttons;
    }

    // Two files in the first title set; the first two chapter buttons play
    // the first file from its start and the second from kSecondChapterAt,
    // and the chapters page is shown.
    void AddFilesAndChapters(const std::string& first, const std::string& second) const {
        TMediaFileComposite& files = *TitleSet().fMediaFiles;
        for (const std::string& path : {first, second}) {
            int32_t result = 0;
            const Evo::Ref<TMediaFile> file = TMediaFile::CreateFromFile(path, true, &result);
            // gtest's ASSERT macros return from the enclosing function without a value, which is
            // why this helper returns void.
            ASSERT_TRUE(file) << path;
            files.Add(file.Get());
        }
        const std::vector<TDVDButton*> buttons = ChapterButtons();
        ASSERT_GE(buttons.size(), 2u);
        for (int32_t i = 0; i < 2; ++i) {
            // Button and file share the index: button 0 plays file 0 from 0, button 1 plays file 1
            // from 1000.
            const auto play = Evo::MakeRef<TPlayAction>();
            play->SetSource(files.GetFile(i));
            play->SetTime(i == 0 ? 0 : kSecondChapterAt);
            buttons[static_cast<size_t>(i)]->SetAction(play.Get());
        }
        ChaptersPage().SetVisible(true);
    }

    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
    TestSupport::TempFolder fFolder;
    // Any message the test does not answer fails it.
    TestSupport::ScriptedMessages fMessages;
    TestSupport::FakeFolderChooser fFolders;
    TestSupport::FakeUrlOpener fOpener;
    TestSupport::FakeDetachedLauncher fLauncher;
};

// Keeps the order of the list, so comparing the result checks the playing order as well as the
// files.
std::vector<std::string> Paths(const TMediaFileComposite& files) {
    std::vector<std::string> paths;
    for (int32_t i = 0; i < files.GetCount(); ++i) paths.push_back(files.GetFile(i)->GetFilePath());
    return paths;
}

TEST_F(WindowToDisc, ASavedProjectOpenedWithAnImportedFileIsBuiltIntoADisc) {
    const std::vector<std::string> clips = {TestSupport::MediaClip("h264_aac.mp4"),
                                            TestSupport::MediaClip("pattern_stereo.mp4"),
                                            TestSupport::MediaClip("pattern_mono.mp4")};
    AddFilesAndChapters(clips[0], clips[1]);
    // The chosen name has no extension, yet the path checked below ends in movie.dvdprj: saving
    // must add it.
    fFiles.answers = {TestSupport::FakeFileDialogs::Chosen({(fFolder.Path() / "movie").string()})};
    ASSERT_TRUE(fForm->SaveProject(true));
    const std::string saved = (fFolder.Path() / "movie.dvdprj").string();
    ASSERT_EQ(fForm->fProjectPath, saved);

    // Kept only to compare addresses; it must not be dereferenced once OpenProject has run.
    const TDVDProject* before = &Project();
    ASSERT_TRUE(fForm->OpenProject(saved));
    ASSERT_NE(&Project(), before) << "the project read from the file is attached";
    EXPECT_EQ(Paths(*TitleSet().fMediaFiles), std::vector<std::string>(clips.begin(), clips.begin() + 2));
    EXPECT_TRUE(ChaptersPage().fVisible);
    // Fetched after opening, so these are the buttons read from the file and not those set up
    // above.
    const std::vector<TDVDButton*> buttons = ChapterButtons();
    ASSERT_GE(buttons.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto* play = dynamic_cast<TPlayAction*>(buttons[i]->GetAction());
        ASSERT_NE(play, nullptr) << "chapter button " << i + 1;
        // Compares pointers, not paths: the loaded action must refer to the very file object in
        // the loaded list.
        EXPECT_EQ(play->GetSource(), TitleSet().fMediaFiles->GetFile(static_cast<int32_t>(i)));
    }

    fFiles.answers = {TestSupport::FakeFileDialogs::Chosen({clips[2]})};
    fForm->ImportVideoClick();
    EXPECT_EQ(Paths(*TitleSet().fMediaFiles), clips);
    EXPECT_FALSE(fForm->fSaved);
    fForm->SaveClick();
    EXPECT_TRUE(fForm->fSaved);

    const std::string out = (fFolder.Path() / "disc").string();
    // The folder must exist before the build, which refuses a missing one.
    fs::create_directories(out);
    fFolders.answers = {out};
    fMessages.answers = {mrExtraButton};
    // Registered before BuildClick, because that call does not return until the settings dialog
    // and the build are over.
    TestSupport::WithModal<TFrmProjectSettings>([](TFrmProjectSettings& dialog) { dialog.BtnOkClick(); });
    fForm->BuildClick();

    ASSERT_EQ(fMessages.shown.size(), 1u);
    EXPECT_EQ(fMessages.shown[0].text, "Building completed successfully.");
    EXPECT_EQ(fMessages.shown[0].captions,
              (std::vector<std::string>{"Open Folder...", "Burn To Disc...", "Close"}));
    // The mrExtraButton answer must lead to the first extra button, Open Folder: the chosen folder
    // is opened as a file URL and no burner is started.
    EXPECT_EQ(fOpener.opened, std::vector<std::string>{
                                  QUrl::fromLocalFile(QString::fromStdString(out)).toString().toStdString()});
    EXPECT_TRUE(fLauncher.starts.empty());

    // The title plays the three files one after the other, each after the
    // first overlapping the one before by the cross-fade.
    const TMediaFileComposite& files = *TitleSet().fMediaFiles;
    double length = 0;
    // Three files have two joins, so the title is the sum of the durations less 2 * 100.
    for (int32_t i = 0; i < files.GetCount(); ++i) length += files.GetFile(i)->GetDuration();
    length -= kCrossFade * (files.GetCount() - 1);
    // GetFileStartTime counts without the cross-fade, so one overlap is taken off here and two for
    // the third file. If the second file started at 5000, its chapter would be expected at 5000 -
    // 100 + 1000 = 5900.
    const double secondChapter = files.GetFileStartTime(files.GetFile(1)) - kCrossFade + kSecondChapterAt;
    // The imported file got a chapter at its start.
    const double thirdChapter = files.GetFileStartTime(files.GetFile(2)) - 2 * kCrossFade;
    const std::vector<DiscTest::Title> titles = DiscTest::ReadTitles(out);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].titleSet, 1);
    EXPECT_NEAR(titles[0].length, length, 2 * kFrame);
    ASSERT_EQ(titles[0].chapterStarts.size(), 3u);
    EXPECT_EQ(titles[0].chapterStarts[0], 0);
    EXPECT_NEAR(titles[0].chapterStarts[1], secondChapter, 600) << "within one group of pictures";
    EXPECT_NEAR(titles[0].chapterStarts[2], thirdChapter, 600) << "within one group of pictures";
}

}  // namespace
