// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "designer/EditNameForm.h"
#include "designer/PageCanvas.h"
#include "designer/TrackerChoice.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoStyles.h"
#include "evo/EvoText.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "support/FakeClipboard.h"
#include "support/MediaClips.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"

namespace {

using namespace Evo;
using AppTest::CanvasScene;
using AppTest::MainWindow;
using Box = std::array<float, 4>;
using Names = std::vector<std::string>;

// A title set current with its page "Menu" on the project's 720 x 576 page,
// the content allocator that Undo and the clipboard need, a clipboard of
// the test's own and the name dialog.
class MainWindowObjectCommands : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        fTitleSet = AddTitleSet("Titles");
        fPage = fTitleSet->fPageList->GetPage(0);
        fPage->SetSize(720, 576);
        // The editor is given its own project once more, now that the title set is in it and the
        // page has its size.
        Editor().SetProject(Editor().GetProject());
        GlobalCA = fAllocator.Get();
        fForm->SetNameDialog(&fNameDialog);
    }

    // The dialog and the allocator are members of this fixture, so the form and the global give
    // them up here, before the base takes the window down.
    void TearDown() override {
        fForm->SetNameDialog(nullptr);
        GlobalCA = nullptr;
        MainWindow::TearDown();
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    // The tests compare this count before and after a command; a rise of exactly one means that
    // the command was recorded as a single step.
    static int32_t Steps() { return History->GetUndoCount(); }

    // A filled rectangle on the "Layers" group, nothing recorded.
    TEvoLayer* Rect(const std::string& name, Box at) const {
        const auto shape = MakeRef<TEvoRect>();
        shape->fRect->SetRect(at[0], at[1], at[2], at[3]);
        return CanvasScene::Append(*fPage->fLayers, name, shape.Get());
    }

    // A button with a plain rectangle as its content. It goes to the page's button group, not to
    // its layers, so Order() does not list it.
    TEvoLayer* Button(const std::string& name) const {
        const auto button = MakeRef<TDVDButton>();
        button->SetContent(MakeRef<TEvoRect>().Get());
        return CanvasScene::Append(*fPage->fButtons, name, button.Get());
    }

    // The layers selected in this order, as clicks with Shift select them.
    void Select(std::initializer_list<TEvoLayer*> layers) {
        // The first layer replaces the old selection and the later ones are added to it. With an
        // empty list the loop does not run, so the old selection would stay.
        bool add = false;
        for (TEvoLayer* layer : layers) {
            Editor().SelectObject(layer, add);
            add = true;
        }
        fForm->UpdateViews(false);
    }

    // Returns a copy of the four edges, so a result kept from before a command does not change
    // with the layer. The cast is not checked: the layer's content must be rectangular.
    static Box RectOf(TEvoLayer* layer) {
        auto* content = dynamic_cast<IEvoRectangularContent*>(EditedContent(layer->fContent.Get()));
        const TEvoBaseRect& rect = *content->GetRect();
        return {rect.x1, rect.y1, rect.x2, rect.y2};
    }

    // Names by index, which runs from the back to the front: item 0 lies at the back and the last
    // item in front.
    Names Order() const {
        Names names;
        for (int32_t i = 0; i < fPage->fLayers->GetCount(); ++i)
            names.push_back(fPage->fLayers->GetItem(i)->fName);
        return names;
    }

    // Types the name and closes the next name dialog; the result holds what
    // it proposed once it ran.
    static std::shared_ptr<std::string> AnswerName(const char* typed, bool ok) {
        // The text "<not asked>" stays if no dialog ever runs. The string is shared because the
        // callback still needs it after this function has returned.
        auto proposal = std::make_shared<std::string>("<not asked>");
        // Call this before the command that opens the dialog, as that command does not return
        // until the dialog closes. The capture copies the pointer in typed, not its characters, so
        // the text must live until then; the tests pass literals. The proposal is read before the
        // typed name replaces it.
        TestSupport::WithModal<TFrmEditName>([=](TFrmEditName& dialog) {
            *proposal = dialog.EdName->text().toStdString();
            dialog.EdName->setText(typed);
            (ok ? dialog.BtnOk : dialog.BtnCancel)->click();
        });
        return proposal;
    }

    TDVDTitleSet* fTitleSet = nullptr;
    TDVDPage* fPage = nullptr;
    Ref<TEvoDCA> fAllocator = MakeRef<TEvoDCA>();
    TestSupport::FakeClipboard fClipboard;
    TFrmEditName fNameDialog{nullptr};
};

// B is selected first, so A and C line up with it and B stays; one Undo
// puts both back.
TEST_F(MainWindowObjectCommands, AlignMovesTheOthersToTheFirstSelected) {
    TEvoLayer* const b = Rect("B", {100, 100, 200, 150});
    TEvoLayer* const a = Rect("A", {10, 20, 60, 50});
    TEvoLayer* const c = Rect("C", {300, 300, 400, 420});
    // Each object keeps its size and moves along one axis only. For "left", A is 50 wide and goes
    // from x 10..60 to 100..150, with y unchanged. For "vertical centre", B's middle is at y 125,
    // so C, 120 high, ends at 65..185. B and C are both 100 wide, so left, right and horizontal
    // centre give C the same place.
    const struct {
        const char* name;
        void (TFrmMain::*command)();
        Box a, c;
    } rows[] = {
        {"left", &TFrmMain::AlignLeftClick, {100, 20, 150, 50}, {100, 300, 200, 420}},
        {"top", &TFrmMain::AlignTopClick, {10, 100, 60, 130}, {300, 100, 400, 220}},
        {"right", &TFrmMain::AlignRightClick, {150, 20, 200, 50}, {100, 300, 200, 420}},
        {"bottom", &TFrmMain::AlignBottomClick, {10, 120, 60, 150}, {300, 30, 400, 150}},
        {"vertical centre", &TFrmMain::AlignVCenterClick, {10, 110, 60, 140}, {300, 65, 400, 185}},
        {"horizontal centre", &TFrmMain::AlignHCenterClick, {125, 20, 175, 50}, {100, 300, 200, 420}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // B has to come first in the list, since the first layer selected is the one the others
        // line up with.
        Select({b, a, c});
        const int32_t steps = Steps();
        (fForm.get()->*row.command)();
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(RectOf(b), (Box{100, 100, 200, 150}));
        EXPECT_EQ(RectOf(a), row.a);
        EXPECT_EQ(RectOf(c), row.c);
        // Undo also restores the starting places for the next row; if it fails, the later rows
        // would measure from wrong positions, hence the assertion.
        ASSERT_TRUE(History->Undo());
        EXPECT_EQ(RectOf(a), (Box{10, 20, 60, 50}));
        EXPECT_EQ(RectOf(c), (Box{300, 300, 400, 420}));
    }
}

TEST_F(MainWindowObjectCommands, AlignOrOrderThatCannotChangeAnythingRecordsNothing) {
    TEvoLayer* const back = Rect("Back", {0, 0, 10, 10});
    TEvoLayer* const front = Rect("Front", {50, 50, 60, 60});
    // Each row asks for something already true: a lone object has no other to line up with, and
    // the other commands push a layer towards the end of the group where it already stands.
    const struct {
        const char* name;
        TEvoLayer* selected;
        void (TFrmMain::*command)();
    } rows[] = {
        {"align one object", front, &TFrmMain::AlignLeftClick},
        {"the front one to the front", front, &TFrmMain::BringToFrontClick},
        {"the front one forward", front, &TFrmMain::SendForwardClick},
        {"the back one backward", back, &TFrmMain::SendBackwardClick},
        {"the back one to the back", back, &TFrmMain::SendToBackClick},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select({row.selected});
        (fForm.get()->*row.command)();
        // Compared with 0 and not with a count taken in the row, so a step left by an earlier row
        // would show here too.
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(Order(), (Names{"Back", "Front"}));
        EXPECT_EQ(RectOf(front), (Box{50, 50, 60, 60}));
    }
}

TEST_F(MainWindowObjectCommands, OrderMovesTheLayerInItsGroupInOneStep) {
    for (const char* name : {"One", "Two", "Three", "Four"}) Rect(name, {0, 0, 10, 10});
    // The orders read from back to front. Bringing "Two" to the front puts it last, while moving
    // it forward only swaps it with "Three". Sending "Three" backward is the same swap seen from
    // the other side, so both rows expect the same order.
    const struct {
        void (TFrmMain::*command)();
        const char* selected;
        Names order;
    } rows[] = {
        {&TFrmMain::BringToFrontClick, "Two", {"One", "Three", "Four", "Two"}},
        {&TFrmMain::SendForwardClick, "Two", {"One", "Three", "Two", "Four"}},
        {&TFrmMain::SendBackwardClick, "Three", {"One", "Three", "Two", "Four"}},
        {&TFrmMain::SendToBackClick, "Three", {"Three", "One", "Two", "Four"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.selected);
        // The layer is looked up by name in each row, so no pointer is carried over the Undo of
        // the row before.
        Select({fPage->fLayers->FindByName(row.selected)});
        const int32_t steps = Steps();
        (fForm.get()->*row.command)();
        EXPECT_EQ(Order(), row.order);
        EXPECT_EQ(Steps(), steps + 1);
        ASSERT_TRUE(History->Undo());
        EXPECT_EQ(Order(), (Names{"One", "Two", "Three", "Four"}));
    }
}

TEST_F(MainWindowObjectCommands, SelectAllTakesLayersThenButtonsButNeverTheBackground) {
    TEvoLayer* const first = Rect("First", {0, 0, 10, 10});
    TEvoLayer* const hidden = Rect("Hidden", {0, 0, 10, 10});
    // A layer that is not enabled still counts for Select All, so the total below is three layers
    // and two buttons.
    hidden->fEnabled = false;
    TEvoLayer* const third = Rect("Third", {0, 0, 10, 10});
    TEvoLayer* const play = Button("Play");
    TEvoLayer* const next = Button("Next");
    // Starting with the background selected shows that the command drops it and does not merely
    // leave it unadded.
    Select({fPage->fBackground.Get()});
    fForm->MiSelectAllClick();
    TEvoSelection& selection = *fPage->fSelection;
    ASSERT_EQ(selection.GetCount(), 5);
    // The selection keeps an order: the layers by their index, then the buttons by theirs.
    const TEvoLayer* expected[] = {first, hidden, third, play, next};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(selection.GetItem(i), expected[i]);
    EXPECT_FALSE(fPage->fBackground->fSelected);
    // Changing the selection is not an edit, so there is nothing to undo.
    EXPECT_EQ(Steps(), 0);
}

// A kept aspect lets the first step decide the other, cut towards zero.
TEST_F(MainWindowObjectCommands, ResizeKeepsThePictureAspectAndMoveShiftsTheSelection) {
    const auto image = MakeRef<TEvoImage>();
    TEvoLayer* const picture = CanvasScene::Append(*fPage->fLayers, "Picture", image.Get());
    TEvoLayer* const box = Rect("Box", {0, 0, 200, 100});
    // The picture starts at 200 x 100. One pixel wider makes 201, and half of that, 100.5, is cut
    // to 100; one pixel higher makes 101 and a width of 202; four pixels narrower makes 196 x 98.
    // The rectangle has no aspect to keep, so only the side asked for changes.
    const struct {
        TEvoLayer* layer;
        int32_t dw, dh;
        Box rect;
    } rows[] = {
        {picture, 1, 0, {0, 0, 201, 100}}, {picture, 0, 1, {0, 0, 202, 101}},
        {picture, -4, 0, {0, 0, 196, 98}}, {box, 1, 0, {0, 0, 201, 100}},
        {box, 0, 1, {0, 0, 200, 101}},     {box, 0, 0, {0, 0, 200, 100}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.layer->fName + " " + std::to_string(row.dw) + " " + std::to_string(row.dh));
        // These resizes are not undone, so each row sets the rectangle back to 200 x 100 itself.
        dynamic_cast<IEvoRectangularContent*>(row.layer->fContent.Get())->GetRect()->SetRect(0, 0, 200, 100);
        Select({row.layer});
        ASSERT_TRUE(fForm->CanResizeSelection());
        fForm->ResizeSelectionBy(row.dw, row.dh);
        EXPECT_EQ(RectOf(row.layer), row.rect);
    }
    // Two layers can be moved together but not resized together.
    Select({picture, box});
    EXPECT_FALSE(fForm->CanResizeSelection());
    // Both start from what their last row left: the box at 200 x 100 and the picture at 196 x 98.
    // Adding 5 to x and -3 to y gives the picture 5, -3, 201, 95.
    fForm->MoveSelectionBy(5, -3);
    EXPECT_EQ(RectOf(box), (Box{5, -3, 205, 97}));
    EXPECT_EQ(RectOf(picture), (Box{5, -3, 201, 95}));
    EXPECT_EQ(Steps(), 0) << "the keyboard's run of presses is the step";
    Editor().ClearSelection();
    EXPECT_FALSE(fForm->HasSelection());
}

TEST_F(MainWindowObjectCommands, RenameTakesWhatIsTypedAndIsAlwaysAStep) {
    TEvoLayer* const layer = Rect("Logo", {0, 0, 10, 10});
    Select({layer});
    // The steps are running totals. An empty name is accepted, and giving it a second time still
    // adds a step although nothing differs. Cancel leaves both the name and the count as they
    // were, whatever was typed.
    const struct {
        const char* typed;
        bool ok;
        const char* name;
        int32_t steps;
    } rows[] = {{"", true, "", 1}, {"", true, "", 2}, {"Brand", false, "", 2}, {"Brand", true, "Brand", 3}};
    for (const auto& row : rows) {
        const auto proposal = AnswerName(row.typed, row.ok);
        fForm->RenameLayerClick();
        EXPECT_EQ(layer->fName, row.name);
        EXPECT_EQ(Steps(), row.steps);
    }
    // No answer is prepared for this call, because the command must return without opening the
    // dialog.
    Select({fPage->fBackground.Get()});
    fForm->RenameLayerClick();
    EXPECT_EQ(Steps(), 3) << "the background keeps its name";
}

// F2 renames the page or title set that is current, else the one layer selected.
TEST_F(MainWindowObjectCommands, RenameCurrentObjectRoutesByKind) {
    TEvoLayer* const layer = Rect("Logo", {0, 0, 10, 10});
    Select({layer});
    auto proposal = AnswerName("Brand", true);
    fForm->RenameCurrentObject();
    // The proposal shows that the dialog really ran and started from the object's present name.
    EXPECT_EQ(*proposal, "Logo");
    EXPECT_EQ(layer->fName, "Brand");

    // Selecting a page makes it the current object, so the same command now renames the page and
    // no longer the layer.
    Editor().SelectObject(fTitleSet->fPageList->GetPage(1), false);
    proposal = AnswerName("Bonus", true);
    fForm->RenameCurrentObject();
    EXPECT_EQ(*proposal, "Extra");
    EXPECT_EQ(fTitleSet->fPageList->GetPage(1)->fName, "Bonus");

    // Both earlier renames were recorded, so the count stays at 2. No answer is waiting, as no
    // dialog may open.
    Select({layer, Rect("Other", {0, 0, 10, 10})});
    fForm->RenameCurrentObject();
    EXPECT_EQ(Steps(), 2) << "no name is asked for two layers";
}

// The menu item is checked by Qt before its handler runs.
TEST_F(MainWindowObjectCommands, VisibilityOnlyForPlainLayers) {
    TEvoLayer* const layer = Rect("Logo", {0, 0, 10, 10});
    TEvoLayer* const button = Button("Play");
    Select({layer});
    EXPECT_TRUE(fForm->MiVisible->isChecked());
    // Triggering a checkable action flips its check mark first, so the handler finds it unchecked
    // and hides the layer.
    fForm->MiVisible->trigger();
    EXPECT_FALSE(layer->fEnabled);
    EXPECT_EQ(Steps(), 1);
    // This also brings the count back to 0, so the last check of the test shows that the refused
    // layers recorded nothing.
    ASSERT_TRUE(History->Undo());
    EXPECT_TRUE(layer->fEnabled);

    for (TEvoLayer* refused : {button, fPage->fBackground.Get()}) {
        Select({refused});
        // With the mark set, the trigger turns it off and so asks for the layer to be hidden.
        // Without this line the mark could already be off, and the trigger would ask for what is
        // true anyway.
        fForm->MiVisible->setChecked(true);
        fForm->MiVisible->trigger();
        EXPECT_TRUE(refused->fEnabled);
    }
    EXPECT_EQ(Steps(), 0);
}

TEST_F(MainWindowObjectCommands, CutPasteAndPasteStyleAreOneStepEachCopiesNone) {
    TEvoLayer* const red = Rect("Red", {0, 0, 10, 10});
    TEvoLayer* const blue = Rect("Blue", {20, 20, 30, 30});
    dynamic_cast<TEvoRect*>(red->fContent.Get())->fBrush->fColor1 = 0x0000FF;
    const auto layers = [&] { return fPage->fLayers->GetCount(); };
    // These rows build on each other and must stay in this order; steps and layers are running
    // totals. Copy leaves 0 steps and 2 layers, paste makes that 1 and 3, cutting Blue 2 and 2,
    // and copying the style changes neither.
    const struct {
        const char* name;
        TEvoLayer* selected;
        void (TFrmMain::*command)();
        int32_t steps;
        int32_t layers;
    } rows[] = {
        {"copy", red, &TFrmMain::CopyClick, 0, 2},
        {"paste", red, &TFrmMain::PasteClick, 1, 3},
        {"cut", blue, &TFrmMain::CutClick, 2, 2},
        {"copy style", red, &TFrmMain::CopyStyleClick, 2, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select({row.selected});
        (fForm.get()->*row.command)();
        EXPECT_EQ(Steps(), row.steps);
        EXPECT_EQ(layers(), row.layers);
    }
    // With Blue cut, the group holds Red and the pasted copy, so item 1 is the copy.
    TEvoLayer* const pasted = fPage->fLayers->GetItem(1);
    // Written straight to the brush, so no step is recorded. The copy now differs from Red, and
    // the pasted style has a colour to bring back.
    dynamic_cast<TEvoRect*>(pasted->fContent.Get())->fBrush->fColor1 = 0x00FF00;
    Select({pasted});
    fForm->PasteStyleClick();
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(dynamic_cast<TEvoRect*>(pasted->fContent.Get())->fBrush->fColor1, 0x0000FF);
}

TEST_F(MainWindowObjectCommands, UndoAndRedoMarkTheProjectChanged) {
    Select({Rect("Logo", {0, 0, 10, 10})});
    fForm->RemoveClick();
    EXPECT_EQ(fPage->fLayers->GetCount(), 0);
    // Undo has to come first, as it gives Redo something to repeat. The layer returns and is
    // removed again, which is why the group is empty at the end.
    for (auto command : {&TFrmMain::UndoClick, &TFrmMain::RedoClick}) {
        // Set before each command, so that Redo is tested by itself and does not pass on the flag
        // that Undo cleared.
        fForm->fSaved = true;
        (fForm.get()->*command)();
        EXPECT_FALSE(fForm->fSaved);
    }
    EXPECT_EQ(fPage->fLayers->GetCount(), 0);
}

// A submenu shown or hidden by the command states stays closed.
TEST_F(MainWindowObjectCommands, SubmenusShowInTheirMenuWithoutPoppingUp) {
    // The braces are evaluated from left to right, so "Back" becomes item 0 and "Front" item 1,
    // the one selected next.
    Select({Rect("Back", {0, 0, 10, 10}), Rect("Front", {20, 20, 30, 30})});
    Select({fPage->fLayers->GetItem(1)});
    fForm->ApplyCommandStates();
    for (const char* name : {"MiAddLayer", "MiEdLayerOrder"}) {
        SCOPED_TRACE(name);
        const auto* menu = fForm->findChild<QMenu*>(name);
        ASSERT_NE(menu, nullptr);
        // The menu's action is its entry in the parent menu, while the menu's own visibility says
        // whether it has popped up. The first must be on and the second off.
        EXPECT_TRUE(menu->menuAction()->isVisible());
        EXPECT_FALSE(menu->isVisible());
    }
}

// The tree's default action previews a media file and leaves other objects alone.
TEST_F(MainWindowObjectCommands, EditTreeObjectRoutesByKind) {
    int32_t result = 0;
    const Ref<TMediaFile> file =
        TMediaFile::CreateFromFile(TestSupport::MediaClip("seek.mkv"), false, &result);
    ASSERT_TRUE(file);
    fTitleSet->fMediaFiles->Add(file.Get());
    TEvoLayer* const layer = Rect("Logo", {0, 0, 10, 10});
    fForm->show();
    ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    // The media file comes last because it moves fPreviewState to 1, and the other rows expect to
    // find it still at 0.
    const struct {
        const char* name;
        IEvoShareObject* object;
        int32_t previewState;
    } rows[] = {{"a page", fPage, 0}, {"a layer", layer, 0}, {"a media file", file.Get(), 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Editor().SelectObject(row.object, false);
        fForm->EditTreeObject(row.object);
        EXPECT_EQ(fForm->fPreviewState, row.previewState);
    }
}

// The canvas edits the text's words as after a double click on its middle.
TEST_F(MainWindowObjectCommands, EditTextOpensTheCanvasEditorOnTheSelectedText) {
    const auto text = MakeRef<TEvoText>();
    text->text = "Welcome";
    text->fRect->SetRect(200, 200, 500, 300);
    TEvoLayer* const layer = CanvasScene::Append(*fPage->fLayers, "Welcome", text.Get());
    TEvoLayer* const box = Rect("Box", {0, 0, 50, 50});
    fForm->show();
    fForm->activateWindow();
    // Being exposed is not enough here: the words are edited with the keyboard, so the window has
    // to be the active one.
    ASSERT_TRUE(TestSupport::WaitActive(fForm.get()));
    // A rectangle has no words, so the command must leave the canvas as it is.
    Select({box});
    fForm->EditTextClick();
    EXPECT_FALSE(fForm->IvMain->IsEditingText());
    Select({layer});
    fForm->EditTextClick();
    EXPECT_TRUE(fForm->IvMain->IsEditingText());
    EXPECT_FALSE(layer->fEnabled) << "hidden while its words are edited";
    fForm->EndInPlaceTextEdit();
    EXPECT_TRUE(layer->fEnabled);
}

// A standard project's chapters: a title page and chapters pages of four
// chapter buttons, over two files of a minute each.
class MainWindowChapterCommands : public MainWindowObjectCommands {
protected:
    void SetUp() override {
        MainWindowObjectCommands::SetUp();
        TDVDProject& project = *Editor().GetProject();
        const Ref<TDVDTitleSet> titleSet = fForm->CreateTitleSet();
        // This drops the title set that the base class set up, so fTitleSet has to be pointed at
        // the new one below.
        project.fTitleSets->Clear();
        project.fTitleSets->Add(titleSet.Get());
        project.fTitleSets->fCurrent = titleSet.Get();
        project.fCustomMode = false;
        for (const char* path : {"/clips/one.mkv", "/clips/two.mkv"}) {
            const auto file = MakeRef<TMediaFile>();
            file->fDuration = 60000;
            // The source is described by its path and its range of 0 to 60000 ms.
            file->fVideoSource = TimeLineEditing::VideoSource::Create(path, 0, 60000);
            titleSet->fMediaFiles->Add(file.Get());
            file->RegisterLinkTarget();
        }
        // The project's list holds the title set from here on, so the plain pointer stays good
        // after the local reference is gone.
        fTitleSet = titleSet.Get();
        Editor().SetProject(&project);
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }

    TMediaFile* File(int32_t index) const { return fTitleSet->fMediaFiles->GetFile(index); }

    // Times are in milliseconds. Each chapter is a history step of its own, so tests read Steps()
    // after this call. The list is refreshed once, after the last chapter.
    void AddChapters(int32_t file, std::initializer_list<double> times) {
        for (double time : times) {
            fForm->BeginHistoryStep();
            fForm->AddChapter(File(file), time, true);
            fForm->EndHistoryStep();
        }
        fForm->RefreshChapterList();
    }

    int Rows() const { return fForm->LvChapters->topLevelItemCount(); }

    // Picks the pages whose fType is 3 and keeps the order of the page list, so back() is the last
    // chapters page. The title page is left out.
    std::vector<TDVDPage*> ChapterPages() const {
        std::vector<TDVDPage*> pages;
        for (int32_t i = 0; i < fTitleSet->fPageList->GetCount(); ++i)
            if (fTitleSet->fPageList->GetPage(i)->fType == 3)
                pages.push_back(fTitleSet->fPageList->GetPage(i));
        return pages;
    }
};

TEST_F(MainWindowChapterCommands, RemovingAChaptersPageRefreshesTheListInTheSameStep) {
    // Six chapters at four buttons a page fill one page and put two on a second. Removing the
    // second page therefore leaves four rows.
    AddChapters(0, {0, 5000, 10000, 15000, 20000, 25000});
    ASSERT_EQ(ChapterPages().size(), 2u);
    ASSERT_EQ(Rows(), 6);
    Editor().SetCurrentPage(ChapterPages().back());
    // The fCan flags are only brought up to date by this call, so it has to follow the change of
    // page.
    Editor().UpdateCommandStates();
    ASSERT_TRUE(Editor().fCanRemovePage);
    const int32_t steps = Steps();
    fForm->RemovePageClick();
    EXPECT_EQ(ChapterPages().size(), 1u);
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(Steps(), steps + 1);
    // The window's own Undo command is used here, since the chapter list has to be filled again
    // along with the project.
    fForm->UndoClick();
    EXPECT_EQ(ChapterPages().size(), 2u);
    EXPECT_EQ(Rows(), 6);
}

TEST_F(MainWindowChapterCommands, DeletingACurrentFileResortsTheChapterButtonsInTheSameStep) {
    AddChapters(0, {0, 5000});
    AddChapters(1, {1000});
    ASSERT_EQ(Rows(), 3);
    // A selected file cannot be deleted as an object but can be removed as media, so the two flags
    // below differ and RemoveClick has to take the media route.
    Editor().SelectObject(File(0), false);
    Editor().UpdateCommandStates();
    ASSERT_FALSE(Editor().fCanDelete);
    ASSERT_TRUE(Editor().fCanRemoveMedia);
    const int32_t steps = Steps();
    fForm->RemoveClick();
    EXPECT_EQ(fTitleSet->fMediaFiles->GetCount(), 1);
    // The two chapters of the first file go with it, which leaves the one chapter of the second.
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Steps(), steps + 1);
    fForm->UndoClick();
    EXPECT_EQ(fTitleSet->fMediaFiles->GetCount(), 2);
    EXPECT_EQ(Rows(), 3);
}

}  // namespace
