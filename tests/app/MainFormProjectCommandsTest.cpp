// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "app/ChaptersFixture.h"
#include "app/MainWindowFixture.h"
#include "app/ViewModes.h"
#include "build/ProjectSettingsForm.h"
#include "designer/EditNameForm.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedMessages.h"
#include "utils/MessageDlg.h"

namespace {

using Names = std::vector<std::string>;
using TestSupport::ScriptedMessages;

// Types the name and closes the next name dialog; the result holds what it
// proposed once it ran.
std::shared_ptr<std::string> AnswerName(const std::string& typed, bool ok) {
    // The placeholder stays in place until a dialog has run, so a test that compares the proposal
    // fails when the command did not ask. The string is shared because the handler runs after this
    // function has returned, and both the handler and the test need it.
    auto proposal = std::make_shared<std::string>("<not asked>");
    TestSupport::WithModal<TFrmEditName>([=](TFrmEditName& dialog) {
        *proposal = dialog.EdName->text().toStdString();
        // The proposal is read before this line overwrites it, since both use the same edit field.
        dialog.EdName->setText(QString::fromStdString(typed));
        (ok ? dialog.BtnOk : dialog.BtnCancel)->click();
    });
    return proposal;
}

// The window over the structure a new project has: the hidden main page with
// the button of "Title 1", which is current; the name dialog and the content
// allocator that Undo needs.
class TitleSetCommands : public AppTest::MainWindow {
protected:
    // Both are set in the constructor because the base SetUp runs later and makes the window.
    // GlobalCA is a plain pointer into fAllocator and owns nothing.
    TitleSetCommands() {
        fEmptyProject = false;
        Evo::GlobalCA = fAllocator.Get();
    }
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // cleared while the allocator still exists. TearDown has already run by then and could still
    // use it.
    ~TitleSetCommands() override { Evo::GlobalCA = nullptr; }
    // The link IDs are given here, before any test takes its XML snapshot. An ID first given
    // inside a command would survive Undo, and the comparison of the texts before and after would
    // fail.
    void SetUp() override {
        MainWindow::SetUp();
        fForm->SetNameDialog(&fNameDialog);
        // As a stored project has them: a button's link is not part of a step.
        for (int32_t i = 0; i < MainPage().fButtons->GetCount(); ++i)
            static_cast<TDVDButton*>(MainPage().fButtons->GetItem(i)->fContent.Get())->EnsureLinkID();
    }
    // The form is told to forget the dialog before the base takes the window down, because the
    // dialog belongs to this fixture and not to the form.
    void TearDown() override {
        fForm->SetNameDialog(nullptr);
        MainWindow::TearDown();
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    // Reached through the editor at each call rather than kept, so the helpers follow whichever
    // project the editor holds.
    TDVDProject& Project() const { return *Editor().GetProject(); }
    TDVDPage& MainPage() const { return *Project().fMainPage; }
    // Tests compare this with a count taken just before the command, so the steps of their own
    // preparation don't matter.
    static int32_t Steps() { return Evo::History->GetUndoCount(); }

    Names TitleSets() const {
        Names names;
        for (int32_t i = 0; i < Project().fTitleSets->GetCount(); ++i)
            names.push_back(Project().fTitleSets->GetTitleSet(i)->fName);
        return names;
    }
    // "layer: text -> target title set" of each title button on the main page.
    Names TitleButtons() const {
        Names buttons;
        // Goes by the order of the button layers, so the expected lists in the tests depend on
        // that order as well as on the texts.
        for (int32_t i = 0; i < MainPage().fButtons->GetCount(); ++i) {
            const Evo::TEvoLayer* layer = MainPage().fButtons->GetItem(i);
            const auto* button = dynamic_cast<TDVDButton*>(layer->fContent.Get());
            // Layers whose content is no DVD button, and buttons of another type, are left out
            // rather than reported.
            if (button == nullptr || button->fType != ButtonTypes::kShowTitleSetPage) continue;
            auto* text = dynamic_cast<Evo::IEvoTextContent*>(button->GetContent());
            auto* go = dynamic_cast<TGotoPageAction*>(button->GetAction());
            std::string target = "none";
            // The null checks sit in the loop condition, so a button without a go-to action or
            // page keeps the target "none". The target is the title set whose page list contains
            // the linked page: a link to a page of "Extras" gives "Extras", whatever the button's
            // text says.
            for (int32_t t = 0;
                 go != nullptr && go->GetPage() != nullptr && t < Project().fTitleSets->GetCount(); ++t)
                if (Project().fTitleSets->GetTitleSet(t)->fPageList->IndexOf(go->GetPage()) >= 0)
                    target = Project().fTitleSets->GetTitleSet(t)->fName;
            buttons.push_back(layer->fName + ": " + (text != nullptr ? text->GetText() : "?") + " -> " +
                              target);
        }
        return buttons;
    }
    // The answer has to be arranged before the click, because the command shows its dialog and
    // waits inside CreateTSClick. The proposal is dropped here.
    void CreateTitle(const std::string& name) {
        AnswerName(name, true);
        fForm->CreateTSClick();
    }

    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    TFrmEditName fNameDialog{nullptr};
};

// Compares the whole project as XML, so a set, button or page flag left behind by the cancelled
// command would show. The step count is checked apart, since an empty step would leave the XML
// equal.
TEST_F(TitleSetCommands, CreateTitleCancelledCreatesNothing) {
    const std::string before = Project().GetXML("");
    const int32_t steps = Steps();
    const auto proposal = AnswerName("Extras", false);
    fForm->CreateTSClick();
    // The project has one set, "Title 1", so the next free number is 2.
    EXPECT_EQ(*proposal, "Title 2");
    EXPECT_EQ(Project().GetXML(""), before);
    EXPECT_EQ(Steps(), steps);
}

// Creating a title touches several things: the set list, the current set, the main page's buttons
// and that page's visibility. They have to be a single step, so that one Undo brings back the
// exact XML from before.
TEST_F(TitleSetCommands, CreateTitleAddsTheSetAndItsButtonInOneStep) {
    const std::string before = Project().GetXML("");
    const int32_t steps = Steps();
    CreateTitle("Extras");
    EXPECT_EQ(TitleSets(), (Names{"Title 1", "Extras"}));
    EXPECT_EQ(Editor().GetCurrentTitleSet()->fName, "Extras");
    EXPECT_EQ(TitleButtons(),
              (Names{"Title Button 1: Title 1 -> Title 1", "Title Button 2: Extras -> Extras"}));
    // The main page starts hidden while there is one title set and appears once there are two to
    // choose from.
    EXPECT_TRUE(MainPage().fVisible);
    EXPECT_EQ(Steps(), steps + 1);
    fForm->UndoClick();
    EXPECT_EQ(Project().GetXML(""), before);
}

// First the refusals, which must leave the XML untouched, then the one answer that removes the
// set.
TEST_F(TitleSetCommands, RemoveTitleGoesOnOnlyAfterYes) {
    CreateTitle("Extras");
    const std::string before = Project().GetXML("");
    for (const int32_t answer : {mrNo, mrCancel, 2}) {
        SCOPED_TRACE(answer);
        // A new script for each answer, so the count of shown messages starts from zero in each
        // round.
        ScriptedMessages messages({answer});
        fForm->RemoveTSClick();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Do you want to remove \"Extras\"?");
        EXPECT_EQ(Project().GetXML(""), before);
    }
    // Counted after CreateTitle, so the step that made "Extras" is not included.
    const int32_t steps = Steps();
    ScriptedMessages messages({mrYes});
    fForm->RemoveTSClick();
    EXPECT_EQ(TitleSets(), Names{"Title 1"});
    EXPECT_EQ(TitleButtons(), Names{"Title Button 1: Title 1 -> Title 1"});
    // With one title set left there is nothing to choose, and the page is hidden again.
    EXPECT_FALSE(MainPage().fVisible);
    EXPECT_EQ(Steps(), steps + 1);
    fForm->UndoClick();
    // The snapshot was taken after CreateTitle, so Undo has to bring back "Extras", its button and
    // the visible main page, not the new project.
    EXPECT_EQ(Project().GetXML(""), before);
}

// The last title set can't be removed: the command leaves the list as it is, and no answer is
// scripted for a question.
TEST_F(TitleSetCommands, RemoveTitleNeedsASecondSet) {
    ScriptedMessages noMessages;
    fForm->RemoveTSClick();
    EXPECT_EQ(TitleSets(), Names{"Title 1"});
}

TEST_F(TitleSetCommands, RenameTitleTakesTheNameAndTheButtonThatShowedTheOldOne) {
    // The button takes the new name just when its text equals the old one. "Title 1" matches and
    // becomes "Feature"; "Something else" was typed by the user and stays. The last row shows that
    // an empty name is accepted and empties the button too.
    const struct {
        const char* buttonText;
        const char* name;
        const char* shownAfter;
    } rows[] = {
        {"Title 1", "Feature", "Feature"},
        {"Something else", "Feature", "Something else"},
        {"Title 1", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name + std::string(" over ") + row.buttonText);
        TDVDTitleSet& titleSet = *Project().fTitleSets->GetTitleSet(0);
        // Name and text are put back directly, without a step, because the row before has changed
        // both. The step count is therefore taken after these lines.
        titleSet.fName = "Title 1";
        // The first button on the main page is the one that belongs to "Title 1". Both casts are
        // used unchecked, so the new project must keep that layout.
        auto* button = dynamic_cast<TDVDButton*>(MainPage().fButtons->GetItem(0)->fContent.Get());
        auto* text = dynamic_cast<Evo::IEvoTextContent*>(button->GetContent());
        text->SetText(row.buttonText);
        const int32_t steps = Steps();
        const auto proposal = AnswerName(row.name, true);
        fForm->RenameTitleSetClick();
        EXPECT_EQ(*proposal, "Title 1");
        EXPECT_EQ(titleSet.fName, row.name);
        EXPECT_EQ(text->GetText(), row.shownAfter);
        EXPECT_EQ(Steps(), steps + 1);
    }
}

// With a title set as the selected object, the general rename command has to reach the title set's
// name through the same name dialog.
TEST_F(TitleSetCommands, RenameOfTheCurrentObjectRenamesAChosenTitleSet) {
    Editor().SelectObject(Project().fTitleSets->GetTitleSet(0), false);
    AnswerName("Feature", true);
    fForm->RenameCurrentObject();
    EXPECT_EQ(TitleSets(), Names{"Feature"});
}

// Tab 0 is the main menu and tab n stands for title set n - 1, so tab 2 chooses the second set,
// "Extras".
TEST_F(TitleSetCommands, TheTabsChooseTheContext) {
    CreateTitle("Extras");
    // Cleared so that the index changes below count as the user's own.
    fForm->fSuppressEvents = false;
    fForm->TsTitleSets->setCurrentIndex(0);
    EXPECT_TRUE(Editor().IsMainMenuMode());
    fForm->TsTitleSets->setCurrentIndex(1);
    EXPECT_EQ(Editor().GetCurrentTitleSet()->fName, "Title 1");
    fForm->TsTitleSets->setCurrentIndex(2);
    EXPECT_EQ(Editor().GetCurrentTitleSet()->fName, "Extras");
}

// "Startup" has the first image, every title set the second.
TEST_F(TitleSetCommands, TheTabsShowTheStartupImageThenTheTitleSetImage) {
    CreateTitle("Extras");
    CreateTitle("Bonus");
    const QTabBar& tabs = *fForm->TsTitleSets;
    // Three title sets and the startup tab make four.
    ASSERT_EQ(tabs.count(), 4);
    for (int tab = 0; tab < tabs.count(); ++tab) {
        SCOPED_TRACE(tabs.tabText(tab).toStdString());
        const int image = tab == 0 ? 0 : 1;
        EXPECT_EQ(TFrmMain::TsTitleSetsGetImageIndex(tab), image);
        // QIcon has no comparison operator; copies of one icon share a cache key, so equal keys
        // mean the same image.
        EXPECT_EQ(tabs.tabIcon(tab).cacheKey(), fForm->IlTitleSets.at(image).cacheKey());
    }
    // Without this the loop would also pass if both images were the same or both were empty, as
    // empty icons share the key 0.
    EXPECT_NE(fForm->IlTitleSets.at(0).cacheKey(), fForm->IlTitleSets.at(1).cacheKey());
}

// The command has to switch to the main menu and make the first-play list both the current object
// and the current media list, whatever the file dialog returns.
TEST_F(TitleSetCommands, FirstPlayVideosGoToTheFirstPlayList) {
    fFiles.answers.push_back({});
    fForm->MiAddFirstPlayVideoClick();
    EXPECT_TRUE(Editor().IsMainMenuMode());
    EXPECT_EQ(Editor().GetCurrentMediaObject(), Project().fFirstPlayFiles.Get());
    EXPECT_EQ(Editor().GetCurrentMediaList(), Project().fFirstPlayFiles.Get());
}

// Four videos of 1, 2, 3 and 4 s with a chapter at the start of each.
class MediaOrder : public AppTest::Chapters {
protected:
    void SetUp() override {
        Chapters::SetUp();
        // Each length differs from the others, so a duration is enough to tell which video stands
        // where.
        NewTitleSet({1000, 2000, 3000, 4000});
        for (int32_t i = 0; i < 4; ++i) fForm->AddChapter(File(i), 0, false);
        // Puts the buttons in the order of the videos before a test takes its first snapshot.
        fForm->SortChapterButtons(false, 0);
    }
    // The present order, read as lengths: {3000, 1000, 2000, 4000} means that the third video has
    // moved to the front.
    std::vector<double> Durations() const {
        std::vector<double> durations;
        for (int32_t i = 0; i < 4; ++i) durations.push_back(File(i)->fDuration);
        return durations;
    }
};

TEST_F(MediaOrder, EachCommandMovesTheCurrentVideoAndSortsTheChapters) {
    using Command = void (TFrmMain::*)();
    // A move goes one place at a time: from index 3, Move Forward swaps 4000 with 3000. The rows
    // at either end expect the order to stay as it was.
    const struct {
        const char* name;
        Command command;
        int32_t from;
        std::vector<double> order;
    } rows[] = {
        {"Make First", &TFrmMain::MakeFirstClick, 2, {3000, 1000, 2000, 4000}},
        {"Make First of the first", &TFrmMain::MakeFirstClick, 0, {1000, 2000, 3000, 4000}},
        {"Move Forward", &TFrmMain::SendPrevClick, 3, {1000, 2000, 4000, 3000}},
        {"Move Backward", &TFrmMain::SendNextClick, 0, {2000, 1000, 3000, 4000}},
        {"Move Backward of the last", &TFrmMain::SendNextClick, 3, {1000, 2000, 3000, 4000}},
        {"Make Last", &TFrmMain::MakeLastClick, 1, {1000, 3000, 4000, 2000}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row ends with Undo and an equal XML, so the next one starts again from 1000, 2000,
        // 3000, 4000.
        const std::string before = Xml();
        const int32_t steps = Evo::History->GetUndoCount();
        Editor().SelectObject(File(row.from), false);
        (fForm.get()->*row.command)();
        EXPECT_EQ(Durations(), row.order);
        // The chapters follow their videos: the n-th button plays the n-th video.
        std::vector<double> chapterFiles;
        // Slots whose button has no play action are skipped; the others were made by AddChapter
        // from media files, which is what the static cast relies on.
        for (const AppTest::TSlot& slot : Slots())
            if (Play(slot.button) != nullptr)
                chapterFiles.push_back(static_cast<TMediaFile*>(Play(slot.button)->GetSource())->fDuration);
        EXPECT_EQ(chapterFiles, row.order);
        // This holds for the rows that move nothing as well: Make First on the first video still
        // adds a step.
        EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
        fForm->UndoClick();
        EXPECT_EQ(Xml(), before);
    }
}

// The buttons of the order, settings and close commands: each in its panel,
// enabled by its command's state, running the command when clicked.
TEST_F(MediaOrder, TheButtonsSitInTheirPanelsFollowTheStatesAndRunTheirCommands) {
    const std::vector<double> order{1000, 2000, 3000, 4000};
    // Tells whether an order command ran, so the row must start from the original order and choose
    // a move that alters it.
    const auto moved = [&] { return Durations() != order; };
    int settingsShown = 0;
    // Arms the handler for the modal dialog; it has to run before the click. The dialog is
    // cancelled, so it leaves no step, and the counter is the proof that it opened.
    const auto settingsAnswered = [&] {
        TestSupport::WithModal<TFrmProjectSettings>([&](TFrmProjectSettings& dialog) {
            ++settingsShown;
            dialog.BtnCancelClick();
        });
    };
    // An ASSERT inside a lambda leaves just the lambda, so the row goes on after a failure here.
    const auto titlePreview = [this] {
        fForm->fPreviewRequest = 4;
        fForm->UpdateViewMode();
        ASSERT_EQ(fForm->fViewMode, ViewModes::kTitlePreview);
    };
    const struct {
        const char* name;
        const char* panel;
        // The file made current.
        int32_t current;
        bool enabled;
        std::function<void()> arrange;
        // Asked after the click; the answer must equal the enabled flag.
        std::function<bool()> ran;
    } rows[] = {
        {"BtnMakeFirst", "PnTimeLineActions", 2, true, {}, moved},
        {"BtnMakeFirst", "PnTimeLineActions", 0, false, {}, moved},
        {"BtnSendPrev", "PnTimeLineActions", 3, true, {}, moved},
        {"BtnSendPrev", "PnTimeLineActions", 0, false, {}, moved},
        {"BtnSendNext", "PnTimeLineActions", 0, true, {}, moved},
        {"BtnSendNext", "PnTimeLineActions", 3, false, {}, moved},
        {"BtnMakeLast", "PnTimeLineActions", 1, true, {}, moved},
        {"BtnMakeLast", "PnTimeLineActions", 3, false, {}, moved},
        {"BtnProjectSettings2", "PnDiskUsageInfo", 0, true, settingsAnswered,
         [&] { return settingsShown == 1; }},
        {"BtnEditStartTimeClose", "PnBtnPlayStartTime", 0, true, titlePreview,
         [this] { return fForm->fPreviewRequest == 0 && fForm->fViewMode == ViewModes::kListView; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " with file " + std::to_string(row.current));
        settingsShown = 0;
        Editor().SelectObject(File(row.current), false);
        // The enabled states follow the current file, so the views are updated after the selection
        // and before the button is checked.
        fForm->UpdateViews(false);
        auto* const button = fForm->findChild<QAbstractButton*>(row.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget()->objectName().toStdString(), row.panel);
        EXPECT_EQ(button->isEnabled(), row.enabled);
        if (row.arrange) row.arrange();
        const int32_t steps = Evo::History->GetUndoCount();
        button->click();
        // click() does nothing on a disabled button, so a row with enabled false expects that its
        // command did not run.
        EXPECT_EQ(row.ran(), row.enabled);
        // The settings and close rows add no step; an Undo there would take back part of the
        // preparation instead.
        if (Evo::History->GetUndoCount() > steps) fForm->UndoClick();
        EXPECT_EQ(Durations(), order);
    }
}

// In any other view mode the command must neither start a scene search nor switch to the preview.
TEST_F(MediaOrder, NextSceneWorksOnlyInTheTitlePreview) {
    fForm->MiNextSceneClick();
    EXPECT_FALSE(fForm->FramePlayer->IsSceneSearching());
    EXPECT_NE(fForm->fViewMode, ViewModes::kTitlePreview);
}

// The window over the shipped profiles; the user in Germany gets the first PAL profile.
class OutputFormat : public AppTest::MainWindow {
protected:
    // The base has already made a form. It is closed and made again after the profiles are in
    // place, so that the new one starts with them.
    void SetUp() override {
        MainWindow::SetUp();
        CloseForm();
        ShipProfiles(1);
        MakeForm();
        fForm->RefreshDiskUsage();
        // While this flag is set, the handlers of the boxes return without writing to the project.
        fForm->fSuppressEvents = false;
    }
    TDVDProject& Project() const { return *fForm->fEditor->GetProject(); }
    const TDVDEditorSettings& Settings() const { return *fForm->fEditor->fSettings; }
};

TEST_F(OutputFormat, AnotherTVSystemTakesItsFirstProfileInOneStep) {
    const int32_t steps = Evo::History->GetUndoCount();
    const int pal = fForm->CbxSystem->currentIndex();
    // The box has two rows, 0 and 1, so subtracting from 1 gives the other one.
    const int other = 1 - pal;
    fForm->CbxSystem->setCurrentIndex(other);
    fForm->CbxSystemChange();
    // By now the handler has refilled the profile box for the other system. The item data holds
    // the index into the whole profile list, which differs from the row in the box.
    const int32_t first = fForm->CbxDVDFormat->itemData(0).toInt();
    EXPECT_EQ(fForm->CbxDVDFormat->currentIndex(), 0);
    EXPECT_EQ(Project().fProfileIndex, first);
    EXPECT_EQ(Settings().fLastProfileIndex, first);
    // Goes back from the profile's frame rate to the system, which shows that the box was filled
    // with profiles of the chosen one.
    EXPECT_EQ(FindDVDOutputSystem(fForm->fProfiles.Profiles.Get(first)->GetFrameRate()), other);
    EXPECT_EQ(fForm->CbxDVDFormat->toolTip().toStdString(),
              fForm->fProfiles.Profiles.Get(first)->Description());
    EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
}

TEST_F(OutputFormat, TheDiscBoxSetsTheProjectsDisc) {
    fForm->CbxDiskFormat->setCurrentIndex(1);
    fForm->CbxDiskFormatChange();
    // The choice goes to two places: the project, and the editor's settings as the last one used.
    EXPECT_EQ(Project().fDiskFormatIndex, 1);
    EXPECT_EQ(Settings().fLastDiskIndex, 1);
}

// Filling the boxes also changes their rows. With the flag set, the handlers must not take such a
// change for a choice and write it into the project.
TEST_F(OutputFormat, TheBoxesWaitWhileTheViewsAreFilled) {
    const int32_t profile = Project().fProfileIndex;
    fForm->fSuppressEvents = true;
    fForm->CbxSystem->setCurrentIndex(1 - fForm->CbxSystem->currentIndex());
    fForm->CbxSystemChange();
    fForm->CbxDiskFormat->setCurrentIndex(1);
    fForm->CbxDiskFormatChange();
    EXPECT_EQ(Project().fProfileIndex, profile);
    EXPECT_EQ(Project().fDiskFormatIndex, 0);
}

}  // namespace
