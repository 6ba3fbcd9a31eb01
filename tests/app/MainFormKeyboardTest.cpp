// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "designer/EditNameForm.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoShapes.h"
#include "evo/EvoUtils.h"
#include "media/MediaSources.h"
#include "platform/RegistryStore.h"
#include "player/FramePlayer.h"
#include "support/FakeClipboard.h"
#include "support/MediaClips.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "timeline/LineContainer.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"
#include "utils/SkinModule.h"

namespace {

using namespace Evo;
using AppTest::CanvasScene;
using TestSupport::FakeFileDialogs;
using Box = std::array<float, 4>;

// Counts the presses of one key that reach a control past the application's filters.
class KeySpy : public QObject {
public:
    // Qt runs the application's event filters before those of an object. A key swallowed there, or
    // used up as a menu shortcut, therefore never reaches this filter. The watched control is not
    // owned, and Qt drops the filter when the spy is destroyed.
    KeySpy(QObject* watched, int key) : fKey(key) { watched->installEventFilter(this); }
    int presses = 0;

protected:
    // Returns false so that the control still handles the key; the spy counts without changing
    // what happens. The event in which Qt first asks about shortcuts has another type and is not
    // counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == fKey) ++presses;
        return false;
    }

private:
    int fKey;
};

// The window shown and active on a 720 x 576 page with one rectangle, the
// content allocator that Undo and the clipboard need, a clipboard of the
// test's own, no message boxes and the name dialog.
class MainWindowKeyboard : public AppTest::MainWindow {
protected:
    // Builds the scene in the editor's project before the window is shown. The wait for an active
    // window is needed because the tests move the keyboard focus and check where it went.
    void SetUp() override {
        MainWindow::SetUp();
        fScene = std::make_unique<CanvasScene>(*Editor().GetProject());
        fRect = fScene->AddShape<TEvoRect>("A", QRect(100, 100, 100, 50), 0x3C8CF0);
        Editor().SetProject(Editor().GetProject());
        // A global that borrows the allocator owned by this fixture, so TearDown must clear it
        // before the allocator is destroyed.
        GlobalCA = fAllocator.Get();
        fForm->SetNameDialog(&fNameDialog);
        fForm->show();
        fForm->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(fForm.get()));
        fForm->UpdateViews(false);
    }

    // The window and the global hold plain pointers to members of this fixture. Both are cleared
    // before the base class tears down, and the members themselves are destroyed after that.
    void TearDown() override {
        fForm->SetNameDialog(nullptr);
        GlobalCA = nullptr;
        MainWindow::TearDown();
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    // Counts the steps that can be undone in the one global history. Tests that run several rows
    // compare two readings or clear the history first.
    static int32_t Steps() { return History->GetUndoCount(); }
    // Counts the objects on the scene's page: one is the page as set up, none means that the
    // rectangle was removed.
    int32_t Layers() const { return fScene->fPage->fLayers->GetCount(); }

    // Null: nothing.
    void Select(TEvoLayer* layer) {
        if (layer != nullptr)
            Editor().SelectObject(layer, false);
        else
            Editor().ClearSelection();
        // The selection was changed on the editor directly, so the views are brought in line
        // before a key is sent.
        fForm->UpdateViews(false);
    }

    // Copies the four edges in the order left, top, right, bottom, so a value taken earlier can be
    // compared after a move. It works for layers that hold a rectangle; for others the cast gives
    // null.
    Box RectOf(TEvoLayer* layer) const {
        const TEvoBaseRect& rect = *dynamic_cast<TEvoRect*>(layer->fContent.Get())->fRect;
        return {rect.x1, rect.y1, rect.x2, rect.y2};
    }

    // A dialog that closed may have left the window inactive.
    static void Focus(QWidget* control) {
        control->activateWindow();
        // A control gets the application's focus only in an active window, so the wait has to come
        // before setFocus. A failed check returns from this helper and not from the test that
        // called it.
        ASSERT_TRUE(TestSupport::WaitActive(control->window()));
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
    }

    // A key typed on the focused control; true when something took it before the control.
    static bool Type(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus is set before the spy is installed, and the spy lives just for this one key,
        // so its count belongs to this key alone.
        Focus(control);
        const KeySpy spy(control, key);
        QTest::keyClick(control, key, modifiers);
        // No press seen means that a filter or a menu shortcut used the key up. It does not tell
        // which of them did, so the tests also check the effect.
        return spy.presses == 0;
    }

    // As the system sends a held key: presses after the first repeat, each
    // with an auto-repeated release before it.
    void Hold(Qt::Key key, int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        // Hold(key, 3) sends press, repeated release, repeated press, repeated release, repeated
        // press. The real release is not sent, so the key still counts as held and the caller must
        // release it with Send.
        for (int i = 0; i < presses; ++i) {
            if (i > 0) Send(QEvent::KeyRelease, key, modifiers, true);
            Send(QEvent::KeyPress, key, modifiers, i > 0);
        }
    }

    // Delivers the event to the canvas at once, whichever control has the focus. The application's
    // filters still see it, but it does not pass through Qt's shortcut handling as a key sent by
    // Type does.
    void Send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeat = false) const {
        QKeyEvent event(type, key, modifiers, QString(), repeat);
        QApplication::sendEvent(fForm->IvMain, &event);
    }

    // This and Item find a control by its object name and give null when there is none of that
    // name and type.
    QToolButton* Tool(const char* name) const { return fForm->findChild<QToolButton*>(name); }
    QAction* Item(const char* name) const { return fForm->findChild<QAction*>(name); }

    std::unique_ptr<CanvasScene> fScene;
    TEvoLayer* fRect = nullptr;
    Ref<TEvoDCA> fAllocator = MakeRef<TEvoDCA>();
    // Stands in for the clipboard of page objects; its list of formats is empty until something is
    // copied. The edit control test uses the system's text clipboard beside it.
    TestSupport::FakeClipboard fClipboard;
    // No key here asks anything.
    TestSupport::ScriptedMessages fMessages;
    TFrmEditName fNameDialog{nullptr};
};

// The canvas's command keys run as the editor allows them; a key the editor
// refuses reaches the canvas.
TEST_F(MainWindowKeyboard, CanvasKeysRunTheirCommandsWhenTheEditorAllows) {
    const auto nothing = [] {};
    // The taken field is what Type returns. Layers is the number of objects after the key, steps
    // the change in the undo count caused by the key alone, and clipboard whether anything was
    // copied. Undo gives -1, because the removal before it has already been counted.
    const struct {
        const char* name;
        bool selected;
        std::function<void()> before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
        int32_t layers;
        int32_t steps;
        bool clipboard;
    } rows[] = {
        {"copy", true, nothing, Qt::Key_C, Qt::ControlModifier, true, 1, 0, true},
        {"copy with nothing copyable", false, nothing, Qt::Key_C, Qt::ControlModifier, false, 1, 0, false},
        {"copy style", true, nothing, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, true, 1, 0, true},
        {"cut", true, nothing, Qt::Key_X, Qt::ControlModifier, true, 0, 1, true},
        {"cut, Shift ignored", true, nothing, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, true, 0, 1,
         true},
        {"paste", true, [&] { fForm->CopyClick(); }, Qt::Key_V, Qt::ControlModifier, true, 2, 1, true},
        {"paste with nothing to paste is still taken", false, nothing, Qt::Key_V, Qt::ControlModifier, true,
         1, 0, false},
        {"paste style refused", true, nothing, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, false, 1,
         0, false},
        {"delete", true, nothing, Qt::Key_Delete, Qt::NoModifier, true, 0, 1, false},
        {"Alt+Delete is no shortcut", true, nothing, Qt::Key_Delete, Qt::AltModifier, false, 1, 0, false},
        {"undo", true, [&] { fForm->RemoveClick(); }, Qt::Key_Z, Qt::ControlModifier, true, 1, -1, false},
        {"undo with nothing to undo", true, nothing, Qt::Key_Z, Qt::ControlModifier, false, 1, 0, false},
        {"redo", true,
         [&] {
             fForm->RemoveClick();
             fForm->UndoClick();
         },
         Qt::Key_Y, Qt::ControlModifier, true, 0, 1, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what earlier rows left, since some rows depend on there being nothing to undo or
        // to paste.
        History->Clear();
        fClipboard.formats.clear();
        // The formats were emptied behind the editor's back, so it has to look at the clipboard
        // again before it decides whether pasting is possible.
        Editor().CheckClipboard();
        Select(row.selected ? fRect : nullptr);
        row.before();
        // Works out the allowed commands after the row's preparation, which may have copied,
        // removed or undone something.
        fForm->ApplyCommandStates();
        // Read after the preparation, so a removal made there does not count as the key's work.
        const int32_t steps = Steps();
        EXPECT_EQ(Type(fForm->IvMain, row.key, row.modifiers), row.taken);
        EXPECT_EQ(Layers(), row.layers);
        EXPECT_EQ(Steps() - steps, row.steps);
        EXPECT_EQ(!fClipboard.formats.empty(), row.clipboard);
        // The paste row leaves two objects and the next row expects to start with one.
        while (Layers() > 1) {
            Editor().SelectObject(fScene->fPage->fLayers->GetItem(1), false);
            Editor().RemoveSelection();
        }
        // Cut, delete and redo leave the page empty. The new rectangle is a new layer, so fRect
        // must be set again or the next row would select one that is no longer on the page.
        if (Layers() == 0) fRect = fScene->AddShape<TEvoRect>("A", QRect(100, 100, 100, 50), 0x3C8CF0);
        fForm->UpdateViews(false);
    }
}

// The table works only on its controls, the edit keys only in edit
// controls; F11 with Ctrl+Shift opens the skin file only when the user
// allows it and lets the key go on.
TEST_F(MainWindowKeyboard, TheTablesWorkOnlyWhereTheFocusAllows) {
    Select(fRect);
    // The zoom box is neither a control of the main table nor an edit control, so both tables must
    // leave the keys alone. The rectangle stays selected to give Delete and Ctrl+C something to
    // act on if they did not.
    Focus(fForm->CbxZoom);
    // The handlers are called directly because a typed key could still be taken by a menu item,
    // which would hide what the table decided.
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_F2, Qt::Key_F8, Qt::Key_Space})
        EXPECT_FALSE(fForm->HandleMainShortcut(key, Qt::NoModifier)) << key;
    EXPECT_FALSE(fForm->HandleMainShortcut(Qt::Key_C, Qt::ControlModifier));
    EXPECT_FALSE(fForm->HandleEditShortcut(Qt::Key_Delete, Qt::NoModifier)) << "no edit control";
    EXPECT_EQ(Layers(), 1);
    EXPECT_TRUE(fClipboard.formats.empty());

    ORBRegistry user(Platform::RegistryRoot::CurrentUser, std::string(kProductRegistryKey));
    TSkinData skin;
    SkinData = &skin;
    // The global points to a local object. The guard is declared after that object and so runs
    // before it is destroyed, also when a failed ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { SkinData = nullptr; });
    // Counts how often the skin reports a change, which tells a loaded file from a dialog that was
    // merely opened.
    QSignalSpy loaded(&skin.GlobalSkinData, &Skin::SkinData::changed);
    const TestSupport::TempFolder folder;
    folder.WriteFile("skin.ini", "[SKINCOLORS]\n");
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        user.WriteBool("AllowChangeSkin", allowed);
        // The answer is prepared in both rounds, so a dialog opened without permission would be
        // recorded and fail the count below.
        fFiles.answers = {FakeFileDialogs::Chosen({(folder.Path() / "skin.ini").string()})};
        fFiles.asked.clear();
        loaded.clear();
        // False in both rounds: the key reaches the canvas even when it has opened the skin file.
        EXPECT_FALSE(Type(fForm->IvMain, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier));
        ASSERT_EQ(fFiles.asked.size(), allowed ? 1U : 0U);
        EXPECT_EQ(loaded.size(), allowed ? 1 : 0);
        if (allowed) {
            EXPECT_EQ(fFiles.asked[0].request.filter, "Skin Files (*.ini)|*.ini");
        }
        // Drops the answer that the round without permission leaves unused.
        fFiles.answers.clear();
    }
}

TEST_F(MainWindowKeyboard, DocumentAndObjectKeysOfTheTable) {
    Select(fRect);
    // One answer for the open dialog and one for the save dialog. Both are cancelled, so the keys
    // are tested without loading or writing a project.
    fFiles.answers = {FakeFileDialogs::Cancelled(), FakeFileDialogs::Cancelled()};
    EXPECT_TRUE(Type(fForm->TvTreeView, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_TRUE(Type(fForm->TvTreeView, Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(fFiles.asked.size(), 2U);
    EXPECT_EQ(fFiles.asked[0].kind, "open");
    EXPECT_EQ(fFiles.asked[1].kind, "save");

    // The handler copies this pointer, so the string stays valid for as long as the handler is
    // kept, and the test can read it after the dialog has closed.
    const auto proposal = std::make_shared<std::string>();
    // Set up before F2 is typed, because the modal dialog holds up the key's handling until
    // something closes it. Cancel closes it and leaves the name unchanged.
    TestSupport::WithModal<TFrmEditName>([=](TFrmEditName& dialog) {
        *proposal = dialog.EdName->text().toStdString();
        dialog.BtnCancel->click();
    });
    EXPECT_TRUE(Type(fForm->IvMain, Qt::Key_F2));
    EXPECT_EQ(*proposal, "A") << "F2 renames the selected object";
    EXPECT_TRUE(Type(fForm->TvTreeView, Qt::Key_F8)) << "taken also where no chapter can be made";

    TDVDProject* const old = Editor().GetProject();
    // Kept for last, since the scene and the selected rectangle belong to the old project. The old
    // pointer is compared and not dereferenced.
    EXPECT_TRUE(Type(fForm->IvMain, Qt::Key_N, Qt::ControlModifier));
    EXPECT_NE(Editor().GetProject(), old);
}

// The edit keys act on the focused edit control: the caret is the
// selection's start, so one selected character goes as several do.
TEST_F(MainWindowKeyboard, EditKeysWorkOnTheFocusedEditControl) {
    auto* line = new QLineEdit(fForm->PnProps);
    auto* plain = new QPlainTextEdit(fForm->PnProps);
    // Children added to a parent that is already visible stay hidden until they are shown, and a
    // hidden control cannot take the focus.
    for (QWidget* edit : {static_cast<QWidget*>(line), static_cast<QWidget*>(plain)}) edit->show();
    // Returns a function for the row to run later, so each row starts from the same text with its
    // own selection. A length of zero places the caret without selecting anything.
    const auto lineAt = [line](int start, int length) {
        return [=] {
            line->setText("abcdef");
            line->setSelection(start, length);
        };
    };
    const auto plainAt = [plain](int start, int length) {
        return [=] {
            plain->setPlainText("abcdef");
            QTextCursor cursor = plain->textCursor();
            // The first call moves caret and anchor together and the second moves the caret alone,
            // which makes the selection. The cursor is a copy and has no effect until it is set
            // back on the control.
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            plain->setTextCursor(cursor);
        };
    };
    const auto text = [line, plain](QWidget* edit) {
        return edit == line ? line->text() : plain->toPlainText();
    };
    // The rows depend on their order, because the text clipboard carries over. The "XY" of the
    // paste row is still expected by the deletes after it, and the "cd" of the later copy by the
    // two rows that follow.
    const struct {
        const char* name;
        QWidget* edit;
        std::function<void()> before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* clipboard;
    } rows[] = {
        {"copy", line, lineAt(1, 3), Qt::Key_C, Qt::ControlModifier, "abcdef", "bcd"},
        {"cut", line, lineAt(1, 3), Qt::Key_X, Qt::ControlModifier, "aef", "bcd"},
        {"paste", line, lineAt(1, 3), Qt::Key_V, Qt::ControlModifier, "aXYef", "XY"},
        {"delete two", line, lineAt(1, 2), Qt::Key_Delete, Qt::NoModifier, "adef", "XY"},
        {"delete one", line, lineAt(1, 1), Qt::Key_Delete, Qt::NoModifier, "acdef", "XY"},
        {"delete none", line, lineAt(1, 0), Qt::Key_Delete, Qt::NoModifier, "acdef", "XY"},
        {"copy, text", plain, plainAt(2, 2), Qt::Key_C, Qt::ControlModifier, "abcdef", "cd"},
        {"delete one, text", plain, plainAt(1, 1), Qt::Key_Delete, Qt::NoModifier, "acdef", "cd"},
        {"delete none, text", plain, plainAt(1, 0), Qt::Key_Delete, Qt::NoModifier, "acdef", "cd"},
    };
    // An object is selected on the page as a bait: a key that acted on the page instead of the
    // edit control would remove or copy it, and the checks below would notice.
    Select(fRect);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.key == Qt::Key_V) QGuiApplication::clipboard()->setText("XY");
        // The control gets the focus first and its selection afterwards. Type then finds the focus
        // already there, so the selection is not disturbed before the key arrives.
        Focus(row.edit);
        row.before();
        // Deleting or pasting in an edit control must not add a step to the project's history.
        const int32_t steps = Steps();
        EXPECT_TRUE(Type(row.edit, row.key, row.modifiers));
        EXPECT_EQ(text(row.edit).toStdString(), row.text);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.clipboard);
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(Layers(), 1) << "the page keeps its objects";
        EXPECT_TRUE(fClipboard.formats.empty()) << "no page object copied";
        if (row.key == Qt::Key_Delete) {
            // All the delete rows start at position 1, and the caret must still be there, with
            // nothing selected. For "abcdef" with one character or none selected, the text becomes
            // "acdef".
            EXPECT_EQ(row.edit == line ? line->cursorPosition() : plain->textCursor().position(), 1);
            EXPECT_FALSE(row.edit == line ? line->hasSelectedText() : plain->textCursor().hasSelection());
        }
    }

    // Setting the text clears the line's own undo list, so the inserted "Z" is the one change that
    // Ctrl+Z can take back.
    line->setText("abc");
    line->insert("Z");
    EXPECT_TRUE(Type(line, Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(line->text().toStdString(), "abc") << "the edit's own undo";
    line->setReadOnly(true);
    line->setSelection(0, 1);
    // The key still counts as taken, so it does not go on to delete the selected page object; only
    // the text is protected.
    EXPECT_TRUE(Type(line, Qt::Key_Delete));
    EXPECT_EQ(line->text().toStdString(), "abc") << "a read-only edit keeps its text";
}

// Qt offers a key to the menus before the focused control; a key the tables
// leave goes to the enabled menu item with that shortcut, and a disabled
// item does nothing.
TEST_F(MainWindowKeyboard, MenuItemsTakeTheKeysTheTablesLeave) {
    // Several items may share a key, as the two copy items do with Ctrl+C, so declaring a shortcut
    // does not settle which item answers it.
    const struct {
        const char* item;
        QKeySequence key;
    } declared[] = {
        {"MiNewProj", QKeySequence("Ctrl+N")},   {"MiCopyM", QKeySequence("Ctrl+C")},
        {"MiCopy", QKeySequence("Ctrl+C")},      {"MiBtnPasteStyle", QKeySequence("Ctrl+Shift+V")},
        {"MiSelectAll", QKeySequence("Ctrl+A")}, {"MiTLRemoveChapter", QKeySequence(Qt::Key_Delete)},
        {"MiRenameL", QKeySequence(Qt::Key_F2)}, {"MiTLCreateChapter", QKeySequence(Qt::Key_F8)},
    };
    for (const auto& row : declared) {
        ASSERT_NE(Item(row.item), nullptr) << row.item;
        EXPECT_EQ(Item(row.item)->shortcut(), row.key) << row.item;
    }
    Item("MiUndo")->setShortcut(QKeySequence("Alt+Backspace"));
    // Runs the declaration a second time over an item that already has another shortcut, which
    // must not be replaced.
    fForm->DeclareMenuShortcuts();
    EXPECT_EQ(Item("MiUndo")->shortcut(), QKeySequence("Alt+Backspace")) << "a shortcut set before stays";
    // Puts back the usual key, which the rest of this test types.
    Item("MiUndo")->setShortcut(QKeySequence("Ctrl+Z"));

    Select(fRect);
    fForm->RemoveClick();
    fForm->ApplyCommandStates();
    ASSERT_TRUE(Item("MiUndo")->isEnabled());
    // The focus is on the zoom box, where the tables leave Ctrl+Z alone, so the undo has to come
    // through the menu item.
    EXPECT_TRUE(Type(fForm->CbxZoom, Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(Layers(), 1) << "undone through the menu";
    fForm->ApplyCommandStates();
    // With an empty history there is nothing to undo, and applying the states again must disable
    // the item.
    History->Clear();
    fForm->ApplyCommandStates();
    ASSERT_FALSE(Item("MiUndo")->isEnabled());
    const int32_t redo = History->GetRedoCount();
    // What counts here is that nothing happens to the history or the page; whether the key reached
    // the zoom box is left open.
    Type(fForm->CbxZoom, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(History->GetRedoCount(), redo);
    EXPECT_EQ(Layers(), 1);

    // Two enabled items with Delete: the Edit menu's comes first.
    Select(fRect);
    ASSERT_TRUE(Item("MiDeleteM")->isEnabled());
    // The menu's own action is switched on along with the item, because Qt does not offer the
    // shortcut of an item whose menu is hidden or disabled.
    for (QAction* item : {fForm->MiTimeline->menuAction(), Item("MiRemoveChapter")}) {
        item->setVisible(true);
        item->setEnabled(true);
    }
    // Qt treats two enabled shortcuts with the same key as ambiguous and triggers neither in the
    // normal way, so the program has to choose one of them itself.
    EXPECT_TRUE(Type(fForm->CbxZoom, Qt::Key_Delete));
    EXPECT_EQ(Layers(), 0);
}

// While a text is edited on the canvas every key is the editor's: Ctrl+Z
// undoes typing, no project step. A press elsewhere ends the edit.
TEST_F(MainWindowKeyboard, InPlaceEditingKeepsItsKeysAndEndsAtAClickElsewhere) {
    TEvoLayer* const words = fScene->AddText("Words", QRect(300, 300, 200, 60), "Hello", 0);
    Select(fRect);
    // Leaves a project step that could be undone. If Ctrl+Z got past the text editor, the
    // rectangle would come back and the page would have two objects.
    fForm->RemoveClick();
    Select(words);
    const int32_t steps = Steps();
    // The middle of the words' box: 300 + 200 / 2 = 400 across and 300 + 60 / 2 = 330 down.
    fForm->IvMain->StartInPlaceEdit(fForm->IvMain->PageToControl(QPointF(400, 330)).toPoint());
    ASSERT_TRUE(fForm->fInPlaceTextEdit);
    auto* const editor = fForm->IvMain->findChild<QPlainTextEdit*>();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, "!");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText().toStdString(), "Hello");
    EXPECT_EQ(Steps(), steps) << "the removal before stays";
    EXPECT_EQ(Layers(), 1);
    // Something new is typed after the undo, so the final text shows that the click kept the words
    // and did not discard them.
    QTest::keyClicks(editor, "?");
    QTest::mouseClick(fForm->CbxZoom, Qt::LeftButton);
    EXPECT_FALSE(fForm->fInPlaceTextEdit);
    EXPECT_EQ(dynamic_cast<TEvoText*>(words->fContent.Get())->text, "Hello?");
}

// A held arrow moves by a pixel per press in one step, closed by the real
// release; Shift resizes until Shift is released.
TEST_F(MainWindowKeyboard, AHeldArrowIsOneStep) {
    Select(fRect);
    Focus(fForm->IvMain);
    const Box start = RectOf(fRect);
    // Ten presses with nine repeated releases between them and no real release, so the step must
    // still be open. Both the left and the right edge move by ten.
    Hold(Qt::Key_Right, 10);
    EXPECT_TRUE(fForm->fKeyboardStepOpen) << "auto-repeated releases keep it open";
    EXPECT_EQ(RectOf(fRect), (Box{start[0] + 10, start[1], start[2] + 10, start[3]}));
    Send(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(fForm->fKeyboardStepOpen);
    EXPECT_EQ(Steps(), 1);
    // One undo has to take back all ten pixels, which shows that the presses were joined into one
    // step.
    fForm->UndoClick();
    EXPECT_EQ(RectOf(fRect), start);

    Send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // Three full strokes of the arrow while Shift stays down. Just the right edge moves, by one
    // pixel for each stroke, and the release of the arrow must not close the step.
    for (int i = 0; i < 3; ++i) {
        Send(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
        Send(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
    }
    EXPECT_TRUE(fForm->fKeyboardStepOpen) << "the arrow's release leaves a resize open";
    EXPECT_EQ(RectOf(fRect), (Box{start[0], start[1], start[2] + 3, start[3]}));
    // Releasing Shift ends the resize. The count is one again because the earlier move was undone.
    Send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(fForm->fKeyboardStepOpen);
    EXPECT_EQ(Steps(), 1);
    fForm->UndoClick();
    EXPECT_EQ(RectOf(fRect), start);

    Select(nullptr);
    Send(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    EXPECT_FALSE(fForm->fKeyboardStepOpen) << "nothing selected: the key passes";
}

// Whatever ends the step, the history holds one closed step per gesture.
TEST_F(MainWindowKeyboard, AKeyboardStepClosesBeforeAnythingElse) {
    // Steps is the undo count at the end of a row, and moved tells whether the two pixels stay.
    // The tool button gives two, the move and the new rectangle. Undo gives none, since it closes
    // the open step and takes it back at once.
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        int32_t steps;
        bool moved;
    } rows[] = {
        {"focus lost", [this] { Focus(fForm->CbxZoom); }, 1, true},
        {"a menu opened",
         [this] {
             // A popup returns at once, so the menu can be closed on the next line without
             // blocking the test.
             fForm->MiEdit->popup(QPoint(0, 0));
             fForm->MiEdit->close();
         },
         1, true},
        {"a tool button", [this] { Tool("BtnAddRect")->click(); }, 2, true},
        {"undo", [this] { fForm->UndoClick(); }, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        History->Clear();
        Select(fRect);
        Focus(fForm->IvMain);
        // Read in each row, because clearing the history does not move the rectangle back and it
        // goes lower from row to row.
        const Box start = RectOf(fRect);
        // Two presses without the real release, so the step is open when the other action begins.
        Hold(Qt::Key_Down, 2);
        row.meanwhile();
        EXPECT_FALSE(fForm->fKeyboardStepOpen);
        // No operation may be left open in the history, not even when the window itself thinks
        // that its step is closed.
        EXPECT_EQ(History->GetOperation(), nullptr);
        // The real release comes late, after the step was closed by other means, and must not add
        // or remove a step.
        Send(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        EXPECT_EQ(Steps(), row.steps);
        EXPECT_EQ(RectOf(fRect)[1], start[1] + (row.moved ? 2 : 0));
    }
}

TEST_F(MainWindowKeyboard, TheWheelZoomsAndALeaveHidesTheHint) {
    // Starts at 100 %, so the comparisons below can tell a zoom in from a zoom out.
    fForm->fPageZoom = 1.0;
    fForm->UpdateZoomControls();
    // Sends one wheel event to the canvas and gives back the zoom it led to. A delta of 120 is one
    // notch of an ordinary wheel.
    const auto turn = [this](int delta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, fForm->IvMain->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fForm->IvMain, &event);
        return fForm->fPageZoom;
    };
    EXPECT_GT(turn(-120), 1.0) << "towards the user";
    // One notch back must undo the notch before and land on 1.0 again; the next one goes below it.
    EXPECT_DOUBLE_EQ(turn(120), 1.0);
    EXPECT_LT(turn(120), 1.0);

    // The hint, its timer and the tracking flag are set by hand, so that each of them has
    // something to lose when the mouse leaves.
    fForm->HtInfo->show();
    fForm->TmHintShower->start();
    fForm->fMouseLeaveTracked = true;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(fForm->IvMain, &leave);
    EXPECT_FALSE(fForm->HtInfo->isVisible());
    EXPECT_FALSE(fForm->TmHintShower->isActive());
    EXPECT_FALSE(fForm->fMouseLeaveTracked);
}

// Ctrl changes nothing, Shift alone makes 100 frames; moving right sets the
// end first and left the start, so a cursor stays a cursor.
TEST_F(MainWindowKeyboard, TimelineArrowsMoveTheSelection) {
    TORBScaleSlider2* const ruler = fForm->SsMain;
    // The end of the ruler that the clamped rows run into. From 200, Shift+Right would reach 300
    // and stops at 250.
    ruler->SetMaxPos(250);
    // From and to are the start and end of the selection before and after the key. In the last row
    // 50 and 60 less 100 are both below zero, so both ends stop at 0 and the range shrinks to a
    // cursor.
    const struct {
        const char* name;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::array<int64_t, 2> from;
        std::array<int64_t, 2> to;
    } rows[] = {
        {"right", ruler, Qt::Key_Right, Qt::NoModifier, {10, 10}, {11, 11}},
        {"left", ruler, Qt::Key_Left, Qt::NoModifier, {10, 10}, {9, 9}},
        {"Ctrl+Right", ruler, Qt::Key_Right, Qt::ControlModifier, {10, 20}, {11, 21}},
        {"Ctrl+Shift+Left", ruler, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, {10, 20}, {9, 19}},
        {"Shift+Right", ruler, Qt::Key_Right, Qt::ShiftModifier, {10, 10}, {110, 110}},
        {"Shift+Left on the strip",
         fForm->TlMain->Container(),
         Qt::Key_Left,
         Qt::ShiftModifier,
         {120, 130},
         {20, 30}},
        {"clamped at the end", ruler, Qt::Key_Right, Qt::ShiftModifier, {200, 200}, {250, 250}},
        {"clamped at the start", ruler, Qt::Key_Left, Qt::ShiftModifier, {50, 60}, {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set in each row, so no row depends on where the one before it ended.
        ruler->SelectionRange(row.from[0], row.from[1]);
        EXPECT_TRUE(Type(row.focus, row.key, row.modifiers));
        EXPECT_EQ(ruler->StartSelect(), row.to[0]);
        EXPECT_EQ(ruler->EndSelect(), row.to[1]);
    }
    ruler->SelectionRange(10, 10);
    // On the canvas the arrow belongs to the page, so the key gets through and the ruler must keep
    // its position.
    EXPECT_FALSE(Type(fForm->IvMain, Qt::Key_Right)) << "not on the timeline";
    EXPECT_EQ(ruler->StartSelect(), 10);
}

// Space pauses and resumes a preview, and in the title preview the arrows
// move the player with the ruler.
TEST_F(MainWindowKeyboard, SpaceAndArrowsDriveThePreview) {
    Focus(fForm->SsMain);
    // Without a preview Space has nothing to pause, so the key must go on to the ruler.
    EXPECT_FALSE(Type(fForm->SsMain, Qt::Key_Space)) << "nothing previewed";

    int32_t result = 0;
    const Ref<TMediaFile> clip =
        TMediaFile::CreateFromFile(TestSupport::MediaClip("seek.mkv"), false, &result);
    // Stops the test if the clip could not be opened, since the next line adds it to the title
    // set.
    ASSERT_TRUE(clip);
    Editor().GetProject()->fTitleSets->fCurrent->fMediaFiles->Add(clip.Get());
    fForm->SsMain->SetMaxPos(250);
    // Puts the window into the title preview by setting its request directly; UpdateViewMode then
    // acts on these fields, so they must be set before it is called.
    fForm->fTitlePreviewPending = true;
    fForm->fPreviewRequest = 4;
    fForm->UpdateViewMode();
    TFramePlayer& player = *fForm->FramePlayer;
    // Pauses and waits, so the first Space starts from a known state and has to resume the player.
    player.Pause(TFramePlayer::LockWait::kWait);
    EXPECT_TRUE(Type(fForm->SsMain, Qt::Key_Space));
    EXPECT_EQ(player.fState, TFramePlayer::kPlaying);
    // Also leaves the player paused, so its position does not run on while the arrow key is
    // checked.
    EXPECT_TRUE(Type(fForm->SsMain, Qt::Key_Space));
    EXPECT_EQ(player.fState, TFramePlayer::kPaused);

    fForm->SsMain->SelectionRange(30, 30);
    EXPECT_TRUE(Type(fForm->SsMain, Qt::Key_Right));
    // The ruler goes from 30 to 31, and at 40 ms a frame that is 1240 ms. One frame of tolerance
    // allows 1200 to 1280 ms.
    EXPECT_NEAR(player.GetCurrentTime(), 31 * 40.0, 40.0);
}

}  // namespace
