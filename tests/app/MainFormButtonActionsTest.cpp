// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>

#include "app/CanvasScene.h"
#include "app/EventHook.h"
#include "app/MainWindowFixture.h"
#include "designer/PageCanvas.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "media/MediaSources.h"
#include "skinned/Rollouts.h"

namespace {

using namespace Evo;
using AppTest::CanvasScene;

// Tests how the function and actions roll-outs display a menu button and how their boxes edit it.
// The fixture supplies a title set whose menu page has no buttons; a test adds its own, and Show
// selects one, fills the lists and displays its action. Display tests compare the texts in the
// controls, while editing tests change a box's index and check the button, the number of undo
// steps and the state after Undo. A box with no entry selected reads as "(none)", which keeps it
// apart from the entry "<Default>".
std::string Shown(const QComboBox* box) {
    return box->currentIndex() < 0 ? "(none)" : box->currentText().toStdString();
}

// Keeps the order of the box, so a comparison checks the sequence of the entries as well as their
// presence.
std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
    return texts;
}

// A new project's title set of two files (10 s and 20 s) with its menu page,
// emptied of buttons, current, and its chapters page of four chapter buttons.
class ButtonActions : public AppTest::ShownMainWindow {
protected:
    void SetUp() override {
        ShownMainWindow::SetUp();
        fTitleSet = NewTitleSetOfFiles({10000, 20000});
        TDVDPageList& pages = *fTitleSet->fPageList;
        fMenu = pages.GetPage(0);
        // Finds the chapters page by its type, so its position in the list does not matter.
        for (int32_t i = 0; i < pages.GetCount(); ++i)
            if (pages.GetPage(i)->fType == 3) fChapters = pages.GetPage(i);
        ASSERT_NE(fChapters, nullptr);
        // With the page empty, the neighbour lists and the number keys involve only the buttons a
        // test adds itself.
        fMenu->fButtons->Clear();
        GoTo(fMenu);
    }

    // The refresh flags are set by hand before UpdateViews, so the page's objects and the
    // selection are brought up to date along with the new current page.
    void GoTo(TDVDPage* page) {
        Editor().SetCurrentPage(page);
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
    }

    // Tests compare this with an earlier reading, since the set-up may have left steps of its own.
    static int32_t Steps() { return History->GetUndoCount(); }

    // A button on the page's "Buttons" group, nothing recorded.
    static TEvoLayer* AddButton(TDVDPage& page, const std::string& name, uint32_t type = 0,
                                TButtonAction* action = nullptr) {
        const auto button = MakeRef<TDVDButton>();
        button->SetContent(MakeRef<TButtonDefaultRect>().Get());
        button->GetContentRect()->SetRect(10, 10, 110, 60);
        button->fType = type;
        // The button holds its own reference, so a caller may pass a temporary such as Play(2500,
        // file).Get(), whose Ref ends with the statement. Null leaves the button without an
        // action.
        button->fAction = Ref<TButtonAction>::Share(action);
        return CanvasScene::Append(*page.fButtons, name, button.Get());
    }

    // The time is in milliseconds from the start of the source file: 2500 shows as 00:00:02.500.
    // With a null source the action exists but plays from no file.
    Ref<TPlayAction> Play(double time, TMediaFile* source) const {
        const auto action = MakeRef<TPlayAction>();
        action->fTime = time;
        if (source != nullptr) action->SetSource(source);
        return action;
    }

    // With a null page the action exists but has no target, which the roll-out shows as
    // "<Default>". That differs from a button with no action at all.
    static Ref<TGotoPageAction> Goto(TDVDPage* page) {
        const auto action = MakeRef<TGotoPageAction>();
        if (page != nullptr) action->SetPage(page);
        return action;
    }

    TMediaFile* File(int32_t index) const { return fTitleSet->fMediaFiles->GetFile(index); }

    // Selected and shown in the roll-outs, the lists filled as the views fill them.
    TDVDButton* Show(TEvoLayer* layer) {
        // Follows the order of the views: select, refresh, fill the lists, then display. The lists
        // come before ShowButtonActions because it selects entries in them.
        Editor().SelectObject(layer, false);
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
        fForm->FillButtonFunctionList();
        fForm->FillTargetPageList();
        fForm->FillNeighbourButtonLists();
        fForm->ShowButtonActions(CanvasScene::ButtonOf(layer));
        // Display code must not leave event suppression on, since the tests go on to change the
        // boxes and expect those changes to count.
        EXPECT_FALSE(fForm->fSuppressEvents);
        return CanvasScene::ButtonOf(layer);
    }

    TDVDTitleSet* fTitleSet = nullptr;
    TDVDPage* fMenu = nullptr;
    TDVDPage* fChapters = nullptr;
};

// What the function roll-out shows; "-" for a hidden control.
struct FunctionView {
    std::string function;
    std::string role;
    // Stands in angle brackets, as "<00:00:00.000>", where no source file gives the time.
    std::string startTime;
    std::string target;
    // Also true when the target panel is hidden, so false means a visible box that cannot be
    // changed.
    bool targetEnabled;
    // Read from the roll-out's WillBeVisible, not from what is on the screen at that moment.
    bool buttonStyle;
};

TEST_F(ButtonActions, TheFunctionRolloutShowsWhatTheButtonDoes) {
    TDVDPage* const extra = fTitleSet->fPageList->GetPage(1);
    // Sets the two top bits and puts the role in the low ones, so role 1 becomes 0xC0000001. The
    // rows below use roles 1 to 8; type 0 is the user's own button.
    const auto structure = [](uint32_t role) { return 0xC0000000u | role; };
    const struct {
        const char* name;
        uint32_t type;
        std::function<Ref<TButtonAction>()> action;
        // Puts the button on the project's main page, where no title set is current. Playing is
        // not offered there, and targets are named as "title set -> page".
        bool mainMenu;
        FunctionView view;
    } rows[] = {
        {"user, no action",
         0,
         [] { return Ref<TButtonAction>(); },
         false,
         {"<Default>", "-", "-", "-", true, true}},
        {"user, play from a file: the action's own time",
         0,
         [&] { return Play(2500, File(1)); },
         false,
         {"Play Video", "-", "00:00:02.500", "-", true, true}},
        {"user, play without a source",
         0,
         [&] { return Play(2500, nullptr); },
         false,
         {"Play Video", "-", "<00:00:00.000>", "-", true, true}},
        {"user, go to a page",
         0,
         [&] { return Goto(extra); },
         false,
         {"Goto Page", "-", "-", extra->fName, true, true}},
        {"user, go to no page",
         0,
         [] { return Goto(nullptr); },
         false,
         {"Goto Page", "-", "-", "<Default>", true, true}},
        {"main menu, play is not offered",
         0,
         [&] { return Play(0, File(0)); },
         true,
         {"(none)", "-", "00:00:00.000", "-", true, true}},
        {"main menu, go to a title set's page",
         0,
         [&] { return Goto(fMenu); },
         true,
         {"Goto Page", "-", "-", fTitleSet->fName + " -> " + fMenu->fName, true, true}},
        {"chapter with its chapter: the time on the title",
         structure(1),
         [&] { return Play(2500, File(1)); },
         false,
         {"-", "Play Chapter", "00:00:12.500", "-", true, true}},
        {"chapter without play",
         structure(1),
         [] { return Ref<TButtonAction>(); },
         false,
         {"-", "Play Chapter", "<00:00:00.000>", "-", true, false}},
        {"main page",
         structure(2),
         [&] { return Goto(extra); },
         false,
         {"-", "Go to Main Page    ", "-", extra->fName, true, true}},
        {"previous page",
         structure(3),
         [&] { return Goto(extra); },
         false,
         {"-", "Go to Previous Page", "-", extra->fName, true, true}},
        {"next page",
         structure(4),
         [&] { return Goto(extra); },
         false,
         {"-", "Go to Next Page", "-", extra->fName, true, true}},
        {"play title set",
         structure(5),
         [&] { return Play(0, File(0)); },
         false,
         {"-", "Play Title Set", "-", "-", true, true}},
        {"chapters page",
         structure(6),
         [&] { return Goto(extra); },
         false,
         {"-", "Go to Chapters Page  ", "-", extra->fName, true, true}},
        {"title page",
         structure(7),
         [&] { return Goto(extra); },
         false,
         {"-", "Go to Title Page", "-", extra->fName, true, true}},
        {"go to page: fixed",
         structure(8),
         [&] { return Goto(extra); },
         false,
         {"-", "Go to Page", "-", extra->fName, false, true}},
        {"structure without action",
         structure(8),
         [] { return Ref<TButtonAction>(); },
         false,
         {"-", "Go to Page", "-", "-", true, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TDVDPage* page = fMenu;
        if (row.mainMenu) {
            const auto mainPage = MakeRef<TDVDPage>();
            mainPage->fName = "Main";
            // The page pointer is used after mainPage has gone out of scope, so it relies on the
            // project holding its main page.
            Project().SetMainPage(mainPage.Get());
            page = mainPage.Get();
            Editor().SetCurrentTitleSet(nullptr);
            Editor().SetCurrentPage(page);
        } else {
            // Brings the title set and its menu back, because the rows after the main-menu ones
            // need them.
            Editor().SetCurrentTitleSet(fTitleSet);
            Editor().SetCurrentPage(fMenu);
        }
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
        // Removes the button of the row before, as the menu page is used again by most rows.
        page->fButtons->Clear();
        const Ref<TButtonAction> action = row.action();
        Show(AddButton(*page, "Button", row.type, action.Get()));
        const auto shown = [](const QWidget* control, const std::string& text) {
            // isHidden tells whether the control itself was hidden, and does not turn true merely
            // because a roll-out around it is closed, as a test of isVisible would.
            return control->isHidden() ? std::string("-") : text;
        };
        const FunctionView view{
            shown(fForm->CbxBtnFunction, Shown(fForm->CbxBtnFunction)),
            shown(fForm->CbxBtnSysFunction, Shown(fForm->CbxBtnSysFunction)),
            shown(fForm->PnBtnPlayStartTime, fForm->EdBtnPlayStartTime->text().toStdString()),
            shown(fForm->PnBtnTargetPage, Shown(fForm->CbxBtnTargetPage)),
            fForm->PnBtnTargetPage->isHidden() || fForm->CbxBtnTargetPage->isEnabled(),
            fForm->RlBtnStyle->WillBeVisible,
        };
        EXPECT_EQ(view.function, row.view.function);
        EXPECT_EQ(view.role, row.view.role);
        EXPECT_EQ(view.startTime, row.view.startTime);
        EXPECT_EQ(view.target, row.view.target);
        EXPECT_EQ(view.targetEnabled, row.view.targetEnabled);
        EXPECT_EQ(view.buttonStyle, row.view.buttonStyle);
        // The role and the start time are only displayed: both controls stay disabled in every
        // row.
        EXPECT_FALSE(fForm->CbxBtnSysFunction->isEnabled());
        EXPECT_FALSE(fForm->EdBtnPlayStartTime->isEnabled());
        // The main menu's list lacks "Play Video", so a play action there matches no entry and the
        // box reads "(none)".
        const std::vector<std::string> offered =
            row.mainMenu ? std::vector<std::string>{"<Default>", "Goto Page"}
                         : std::vector<std::string>{"<Default>", "Goto Page", "Play Video"};
        EXPECT_EQ(Items(fForm->CbxBtnFunction), offered);
    }
}

TEST_F(ButtonActions, TheActionsRolloutShowsNeighboursAndKey) {
    TEvoLayer* const left = AddButton(*fMenu, "Left");
    TEvoLayer* const up = AddButton(*fMenu, "Up");
    TEvoLayer* const shown = AddButton(*fMenu, "Shown");
    TEvoLayer* const down = AddButton(*fMenu, "Down");
    TDVDButton* const button = CanvasScene::ButtonOf(shown);
    const struct {
        const char* name;
        std::array<TEvoLayer*, 4> neighbours;
        // The number key, with -1 for none. Keys 0 to 9 have entries of their own; 12 has none, so
        // the box is left without a selection instead of showing "<Default>".
        int32_t key;
        std::array<std::string, 4> boxes;
        std::string keyBox;
    } rows[] = {
        {"none", {}, -1, {"<Default>", "<Default>", "<Default>", "<Default>"}, "<Default>"},
        {"all set", {left, up, down, left}, 0, {"Left", "Up", "Down", "Left"}, "0"},
        {"some set",
         {nullptr, nullptr, left, nullptr},
         9,
         {"<Default>", "<Default>", "Left", "<Default>"},
         "9"},
        {"a key out of range", {}, 12, {"<Default>", "<Default>", "<Default>", "<Default>"}, "(none)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A null layer gives a null button, which clears that link. Each row sets all four links
        // and the key, so nothing is left from the one before.
        const auto of = [](TEvoLayer* layer) {
            return layer != nullptr ? CanvasScene::ButtonOf(layer) : nullptr;
        };
        button->SetLeftButton(of(row.neighbours[0]));
        button->SetUpButton(of(row.neighbours[1]));
        button->SetRightButton(of(row.neighbours[2]));
        button->SetDownButton(of(row.neighbours[3]));
        button->fActionKey = row.key;
        Show(shown);
        EXPECT_EQ(Shown(fForm->CbxBtnActionLeft), row.boxes[0]);
        EXPECT_EQ(Shown(fForm->CbxBtnActionUp), row.boxes[1]);
        EXPECT_EQ(Shown(fForm->CbxBtnActionRight), row.boxes[2]);
        EXPECT_EQ(Shown(fForm->CbxBtnActionDown), row.boxes[3]);
        EXPECT_EQ(Shown(fForm->CbxBtnActionKey), row.keyBox);
    }
    EXPECT_EQ(Items(fForm->CbxBtnActionKey),
              (std::vector<std::string>{"<Default>", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

// The selection refresh refills the neighbour lists for the selected button.
TEST_F(ButtonActions, SelectingAButtonRefillsItsNeighbourLists) {
    // Show is not used here: it would fill the lists itself and hide whether UpdateViews does. The
    // list leaves out the selected button, so of three buttons First sees Second and Third.
    TEvoLayer* const first = AddButton(*fMenu, "First");
    AddButton(*fMenu, "Second");
    TEvoLayer* const third = AddButton(*fMenu, "Third");
    for (const auto& [selected, expected] :
         {std::pair{first, std::vector<std::string>{"<Default>", "Second", "Third"}},
          std::pair{third, std::vector<std::string>{"<Default>", "First", "Second"}}}) {
        Editor().SelectObject(selected, false);
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
        EXPECT_EQ(Items(fForm->CbxBtnActionLeft), expected) << selected->fName;
    }
}

TEST_F(ButtonActions, GotoPageOverAPlayActionIsOneStepWithoutTarget) {
    TDVDButton* const button = Show(AddButton(*fMenu, "Button", 0, Play(2500, File(0)).Get()));
    // Kept to compare addresses at the end: undoing must bring back this very action, not an equal
    // copy.
    TButtonAction* const play = button->GetAction();
    const int32_t steps = Steps();
    // Changing the index from code sends the same signal as a user's choice, so the handler runs
    // and records its step.
    fForm->CbxBtnFunction->setCurrentIndex(fForm->CbxBtnFunction->findText("Goto Page"));
    EXPECT_EQ(Steps(), steps + 1);
    auto* const go = dynamic_cast<TGotoPageAction*>(button->GetAction());
    ASSERT_NE(go, nullptr);
    // The new action starts with no target; nothing is carried over from the play action it
    // replaces.
    EXPECT_EQ(go->GetPage(), nullptr);
    fForm->ShowButtonActions(button);
    EXPECT_FALSE(fForm->PnBtnTargetPage->isHidden());
    EXPECT_EQ(Shown(fForm->CbxBtnTargetPage), "<Default>");

    // Choosing "<Default>" removes the action altogether. It is a second step, so two Undos are
    // needed: the first brings back the page action, the second the play action.
    fForm->CbxBtnFunction->setCurrentIndex(fForm->CbxBtnFunction->findText("<Default>"));
    EXPECT_EQ(button->GetAction(), nullptr);
    EXPECT_EQ(Steps(), steps + 2);
    ASSERT_TRUE(History->Undo());
    ASSERT_TRUE(History->Undo());
    EXPECT_EQ(button->GetAction(), play);
}

// Each box is one step, and Undo gives the old value back.
TEST_F(ButtonActions, EachBoxChangeIsOneStep) {
    TDVDPage* const extra = fTitleSet->fPageList->GetPage(1);
    TEvoLayer* const other = AddButton(*fMenu, "Other");
    // Given a page action without a target, so the target box is in use and choosing a page is a
    // real change.
    TDVDButton* const button = Show(AddButton(*fMenu, "Button", 0, Goto(nullptr).Get()));
    TDVDButton* const neighbour = CanvasScene::ButtonOf(other);
    const struct {
        const char* name;
        QComboBox* box;
        std::string item;
        // Asked twice, after the change and after Undo, so it has to look at the button afresh
        // each time.
        std::function<bool()> changed;
    } rows[] = {
        {"target", fForm->CbxBtnTargetPage, extra->fName,
         [&] { return static_cast<TGotoPageAction*>(button->GetAction())->GetPage() == extra; }},
        {"left", fForm->CbxBtnActionLeft, "Other", [&] { return button->GetLeftButton() == neighbour; }},
        {"up", fForm->CbxBtnActionUp, "Other", [&] { return button->GetUpButton() == neighbour; }},
        {"right", fForm->CbxBtnActionRight, "Other", [&] { return button->GetRightButton() == neighbour; }},
        {"down", fForm->CbxBtnActionDown, "Other", [&] { return button->GetDownButton() == neighbour; }},
        {"key", fForm->CbxBtnActionKey, "3", [&] { return button->fActionKey == 3; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Brings the boxes back in line with the button, since the row before ended with an Undo.
        fForm->ShowButtonActions(button);
        const int32_t steps = Steps();
        row.box->setCurrentIndex(row.box->findText(QString::fromStdString(row.item)));
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_TRUE(row.changed());
        ASSERT_TRUE(History->Undo());
        EXPECT_FALSE(row.changed());
    }
    const int32_t steps = Steps();
    // Displaying sets the boxes from code, which sends the same signals as a user's choice; none
    // of that may be recorded as an edit.
    fForm->ShowButtonActions(button);
    EXPECT_EQ(Steps(), steps) << "the display changes nothing";
}

TEST_F(ButtonActions, ANumberKeyBelongsToOneButton) {
    TDVDButton* const holder = CanvasScene::ButtonOf(AddButton(*fMenu, "Holder"));
    TDVDButton* const keyless = CanvasScene::ButtonOf(AddButton(*fMenu, "Keyless"));
    // Written straight to the field, so it records no step and the count below covers only the
    // change made in the box.
    holder->fActionKey = 5;
    TDVDButton* const button = Show(AddButton(*fMenu, "Button"));
    const int32_t steps = Steps();
    // Entry 0 is "<Default>" and the digits follow, so index 6 is key 5, the one Holder has.
    fForm->CbxBtnActionKey->setCurrentIndex(6);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(button->fActionKey, 5);
    // Taking the key from its former holder belongs to the same step, so the single Undo below
    // gives it back to Holder as well.
    EXPECT_EQ(holder->fActionKey, -1);
    EXPECT_EQ(keyless->fActionKey, -1);
    ASSERT_TRUE(History->Undo());
    EXPECT_EQ(button->fActionKey, -1);
    EXPECT_EQ(holder->fActionKey, 5);
}

// The pointer over a neighbour box shows that link in the hot colour.
TEST_F(ButtonActions, HoveringANeighbourBoxHighlightsItsLink) {
    Editor().fSettings->fShowLinks = true;
    TEvoLayer* const other = AddButton(*fMenu, "Other");
    // Moved well away from the rectangle AddButton gives every button, (10, 10, 110, 60), so the
    // link has a length to be seen.
    CanvasScene::ButtonOf(other)->GetContentRect()->SetRect(400, 300, 600, 400);
    TDVDButton* const button = Show(AddButton(*fMenu, "Button"));
    // Only the upward link exists, so the other three boxes set a direction but have nothing to
    // highlight.
    button->SetUpButton(CanvasScene::ButtonOf(other));
    ASSERT_TRUE(fForm->IvMain->isVisible());
    const QColor hot = QColor::fromRgba(fForm->fLinkHotColor);
    // Counts pixels of exactly the hot colour. Grabbing makes the canvas paint once more, so the
    // paint counter is always checked before this is called.
    const auto hotPixels = [&] {
        const QImage image = fForm->IvMain->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == hot ? 1 : 0;
        return count;
    };
    int paints = 0;
    // Declared after paints, which it refers to, so the hook is gone before the counter is.
    const std::unique_ptr<EventHook> counter(
        new EventHook(fForm->IvMain, QEvent::Paint, [&paints](QEvent*) { ++paints; }));
    const struct {
        const char* name;
        QComboBox* box;
        char direction;
        bool highlighted;
    } rows[] = {
        {"up: the link that is set", fForm->CbxBtnActionUp, 'U', true},
        {"left: no link", fForm->CbxBtnActionLeft, 'L', false},
        {"right", fForm->CbxBtnActionRight, 'R', false},
        {"down", fForm->CbxBtnActionDown, 'D', false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QPointF inside(5, 5);
        QEnterEvent enter(inside, inside, row.box->mapToGlobal(inside));
        // Reset just before the event, so paints caused by the row before or by grabbing the image
        // do not count.
        paints = 0;
        QCoreApplication::sendEvent(row.box, &enter);
        EXPECT_EQ(fForm->fHotLinkDirection, row.direction);
        // The direction changes as soon as the event is sent, but the repaint is only queued; it
        // is carried out here.
        QCoreApplication::processEvents();
        EXPECT_GT(paints, 0);
        EXPECT_EQ(hotPixels() > 0, row.highlighted);
        QEvent leave(QEvent::Leave);
        paints = 0;
        QCoreApplication::sendEvent(row.box, &leave);
        // 'N' means no direction. Leaving has to repaint too, or the highlighted link would stay
        // on the canvas.
        EXPECT_EQ(fForm->fHotLinkDirection, 'N');
        QCoreApplication::processEvents();
        EXPECT_GT(paints, 0);
        EXPECT_EQ(hotPixels(), 0);
    }
}

// The start-time field follows a chapter marker while it is dragged.
TEST_F(ButtonActions, DraggingAMarkerShowsItsTime) {
    Project().fCustomMode = true;
    // At 25 frames a second each frame lasts 40 ms, so frame 312 is 12480 ms, shown as
    // 00:00:12.480.
    int32_t frame = 312;
    fForm->SsMainMarkerPosChanging(nullptr, 0, frame);
    EXPECT_EQ(fForm->EdBtnPlayStartTime->text().toStdString(), "00:00:12.480");
}

}  // namespace
