// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <vector>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/MainForm.h"
#include "app/MediaListView.h"
#include "app/ViewModes.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "platform/RegistryStore.h"
#include "platform/ShellPorts.h"
#include "player/FramePlayer.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"
#include "utils/SkinModule.h"

namespace {

// Masking with these drops Qt's other modifier bits, such as the keypad's, so a Delete key on the
// keypad compares equal to the one on the main keyboard.
constexpr Qt::KeyboardModifiers kChordKeys =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
// The timeline's steps in frames: an arrow alone or with Ctrl, and with Shift.
constexpr int64_t kFrameStep = 1;
constexpr int64_t kShiftFrameStep = 100;

enum class EditKey { Copy, Cut, Paste, Undo, Delete };

// The character after the caret, or the selection when there is one; the
// caret ends where the selection began, with nothing selected.
void DeleteAtCaret(QLineEdit& edit) {
    edit.del();
}

// Serves QTextEdit and QPlainTextEdit, which have no del() of their own, so the deletion goes
// through a text cursor.
template <class TextEdit>
void DeleteAtCaret(TextEdit& edit) {
    QTextCursor cursor = edit.textCursor();
    cursor.deleteChar();
    // textCursor() hands out a copy. The character is already gone from the document, but the
    // visible caret follows the copy only once it is set back.
    edit.setTextCursor(cursor);
}

// A read-only control only copies.
template <class Edit>
void ApplyEditKey(Edit& edit, EditKey key) {
    if (key == EditKey::Copy) {
        edit.copy();
        return;
    }
    // The key still counts as taken, because EditShortcut has chosen it before this test; it
    // simply has no effect.
    if (edit.isReadOnly()) return;
    switch (key) {
        case EditKey::Cut:
            edit.cut();
            break;
        case EditKey::Paste:
            edit.paste();
            break;
        case EditKey::Undo:
            edit.undo();
            break;
        // Copy was dealt with above, so Delete is the one key left for this branch.
        default:
            DeleteAtCaret(edit);
            break;
    }
}

// A null control fails all three casts and nothing happens.
void ApplyEditKeyTo(QWidget* control, EditKey key) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        ApplyEditKey(*line, key);
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        ApplyEditKey(*text, key);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        ApplyEditKey(*plain, key);
}

// These types must match the ones ApplyEditKeyTo handles. A type added here alone would have its
// keys taken without any effect.
bool IsEditControl(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) != nullptr ||
           qobject_cast<const QTextEdit*>(control) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(control) != nullptr;
}

std::optional<EditKey> EditKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers chord = modifiers & kChordKeys;
    // Delete works alone or with Shift. Ctrl+Delete fails this test and ends in the default case
    // below, so it is left to the control.
    if (key == Qt::Key_Delete && (chord & ~Qt::ShiftModifier) == 0) return EditKey::Delete;
    // The chord has to be Ctrl exactly: Ctrl+Shift+C, which copies a style elsewhere, is no edit
    // key.
    if (chord != Qt::ControlModifier) return std::nullopt;
    switch (key) {
        case Qt::Key_C:
            return EditKey::Copy;
        case Qt::Key_X:
            return EditKey::Cut;
        case Qt::Key_V:
            return EditKey::Paste;
        case Qt::Key_Z:
            return EditKey::Undo;
        default:
            return std::nullopt;
    }
}

// Both a missing value and a registry that cannot be read give false, so changing the skin must be
// switched on explicitly.
bool AllowChangeSkin() {
    try {
        return ORBRegistry(Platform::RegistryRoot::CurrentUser, std::string(kProductRegistryKey))
            .ReadBool("AllowChangeSkin", false);
    } catch (const Platform::RegistryError&) {
        return false;
    }
}

}  // namespace

void TFrmMain::FormShortCut(QKeyEvent* message, bool& handled) {
    // The canvas's text editor holds the focus and takes every key itself.
    if (fInPlaceTextEdit) return;
    // The form's commands come first and the edit keys are tried if those did not handle the key.
    // Apart from F1, MainShortcut yields nothing while an edit control has the focus, so Ctrl+C in
    // a text field reaches the field and not the page.
    handled = HandleMainShortcut(message->key(), message->modifiers());
    if (!handled) handled = HandleEditShortcut(message->key(), message->modifiers());
}

bool TFrmMain::HandleMainShortcut(int key, Qt::KeyboardModifiers modifiers) {
    const std::optional<TShortcut> shortcut = MainShortcut(key, modifiers);
    if (!shortcut) return false;
    // The command runs even when its handled mark is false; the key is then passed on as though
    // nobody had taken it.
    shortcut->run();
    return shortcut->handled;
}

// An empty function means that the key is no edit shortcut here, and its truth value doubles as
// the result.
bool TFrmMain::HandleEditShortcut(int key, Qt::KeyboardModifiers modifiers) {
    const std::function<void()> edit = EditShortcut(key, modifiers);
    if (edit) edit();
    return static_cast<bool>(edit);
}

// Answers whether FormShortCut would take the key, without running anything. This works because
// MainShortcut and EditShortcut only look up an action and return it, so code with side effects
// belongs inside the returned functions and not in the lookups.
bool TFrmMain::TakesKey(const QKeyEvent& key) {
    if (fInPlaceTextEdit) return false;
    const std::optional<TShortcut> shortcut = MainShortcut(key.key(), key.modifiers());
    return (shortcut && shortcut->handled) || EditShortcut(key.key(), key.modifiers());
}

// Picks the action for a key from the focus, the modifiers and the editor's flags at this moment.
// An empty result leaves the key for EditShortcut and then for other handlers.
std::optional<TFrmMain::TShortcut> TFrmMain::MainShortcut(int key, Qt::KeyboardModifiers modifiers) {
    // Help answers wherever the focus is.
    if (key == Qt::Key_F1) return TShortcut{[this] { MiHelpContentsClick(); }};
    const Qt::KeyboardModifiers chord = modifiers & kChordKeys;
    // Alt and Meta chords belong to other controls, such as the player's keys.
    if ((chord & (Qt::AltModifier | Qt::MetaModifier)) != 0 ||
        !HasShortcutFocus({IvMain, TvTreeView, LvListView, LvChapters, TlMain, SsMain, FramePlayer}))
        return std::nullopt;
    const bool ctrl = (chord & Qt::ControlModifier) != 0;
    const bool shift = (chord & Qt::ShiftModifier) != 0;
    const auto command = [this](void (TFrmMain::*run)()) {
        return std::optional<TShortcut>(TShortcut{[this, run] { (this->*run)(); }});
    };
    // A command that is not allowed right now gives no shortcut at all, so its key is not
    // swallowed.
    const auto allowed = [&](bool allow, void (TFrmMain::*run)()) {
        return allow ? command(run) : std::nullopt;
    };
    switch (key) {
        case Qt::Key_C:
            if (ctrl)
                return shift ? allowed(fEditor->fCanCopyStyle, &TFrmMain::CopyStyleClick)
                             : allowed(fEditor->fCanCopy, &TFrmMain::CopyClick);
            break;
        case Qt::Key_V:
            // Plain paste is offered without looking at an editor flag, unlike copy, cut and paste
            // style.
            if (ctrl)
                return shift ? allowed(fEditor->fCanPasteStyle, &TFrmMain::PasteStyleClick)
                             : command(&TFrmMain::PasteClick);
            break;
        case Qt::Key_X:
            // Shift is not looked at here, so Ctrl+Shift+X cuts too. The same goes for Z, Y, N, O
            // and S below.
            if (ctrl) return allowed(fEditor->fCanCut, &TFrmMain::CutClick);
            break;
        case Qt::Key_Z:
            if (ctrl) return allowed(fEditor->fCanUndo, &TFrmMain::UndoClick);
            break;
        case Qt::Key_Y:
            if (ctrl) return allowed(fEditor->fCanRedo, &TFrmMain::RedoClick);
            break;
        case Qt::Key_N:
            // NewClick takes an argument, so it cannot go through command, which wraps methods
            // without any.
            if (ctrl) return TShortcut{[this] { NewClick(nullptr); }};
            break;
        case Qt::Key_O:
            if (ctrl) return command(&TFrmMain::OpenClick);
            break;
        case Qt::Key_S:
            if (ctrl) return command(&TFrmMain::SaveClick);
            break;
        case Qt::Key_F11:
            // The false marks the key as not handled, so it travels on after the dialog has
            // closed.
            if (ctrl && shift) return TShortcut{[this] { DlgOpenSkinExecute(); }, false};
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // A narrower focus test than the one above: in the tree and the lists the arrows keep
            // their own meaning.
            if (HasShortcutFocus({TlMain, SsMain})) {
                // Shift+Left moves 100 frames back, while Ctrl+Shift+Left moves one, because Ctrl
                // cancels the large step.
                const int64_t frames = shift && !ctrl ? kShiftFrameStep : kFrameStep;
                return TShortcut{
                    [this, frames, key] { MoveTimelineSelection(key == Qt::Key_Left ? -frames : frames); }};
            }
            break;
        case Qt::Key_Space:
            // Space is taken when a preview is loaded and no modifier is held; otherwise the
            // focused control gets it.
            if (chord == 0 && fPreviewState != ViewModes::kNoPreviewLoaded)
                return command(&TFrmMain::TogglePreviewPause);
            break;
        case Qt::Key_Delete:
            if (chord == 0) return command(&TFrmMain::RemoveClick);
            break;
        case Qt::Key_F2:
            if (chord == 0) return command(&TFrmMain::RenameCurrentObject);
            break;
        case Qt::Key_F8:
            if (chord == 0) return command(&TFrmMain::CreateChapterClick);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// The returned function holds a plain pointer to the control that has the focus now. It should
// therefore run at once, as in HandleEditShortcut, and not be stored for later.
std::function<void()> TFrmMain::EditShortcut(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* const focus = QApplication::focusWidget();
    const std::optional<EditKey> edit = EditKeyOf(key, modifiers);
    if (!edit || !IsEditControl(focus)) return {};
    return [this, focus, edit = *edit] {
        ApplyEditKeyTo(focus, edit);
        // Copy and cut can change the clipboard, so the editor looks at it again and the commands
        // that depend on it are brought up to date. The other keys skip this.
        if (edit != EditKey::Copy && edit != EditKey::Cut) return;
        fEditor->CheckClipboard();
        ApplyCommandStates();
    };
}

// The focused control is one of the controls or inside one, but no edit control.
bool TFrmMain::HasShortcutFocus(std::initializer_list<const QWidget*> controls) const {
    const QWidget* const focus = QApplication::focusWidget();
    // The window test keeps the form's commands from answering while a separate window has the
    // focus.
    if (focus == nullptr || focus->window() != this || IsEditControl(focus)) return false;
    for (const QWidget* control : controls)
        if (control == focus || control->isAncestorOf(focus)) return true;
    return false;
}

// Moving right sets the end first and moving left the start, so the
// selection never turns inside out; the ruler keeps both in its range.
void TFrmMain::MoveTimelineSelection(int64_t frames) {
    // Take a selection from 100 to 150 moved by 100 frames: the end goes to 250 first and then the
    // start to 200. Setting the start first would put it at 200 while the end was still at 150.
    const int64_t start = SsMain->StartSelect() + frames;
    const int64_t end = SsMain->EndSelect() + frames;
    if (frames > 0) {
        SsMain->SetEndSelect(end);
        SsMain->SetStartSelect(start);
    } else {
        SsMain->SetStartSelect(start);
        SsMain->SetEndSelect(end);
    }
    // The player follows the start of the selection as the ruler reports it after the move, and
    // only while it shows the title preview.
    if (fViewMode == ViewModes::kTitlePreview) FramePlayer->Seek(FrameToTime(SsMain->StartSelect()));
}

void TFrmMain::DlgOpenSkinExecute() {
    if (!AllowChangeSkin()) return;
    const Platform::FileDialogResult chosen = ChooseFile("Skin Files (*.ini)|*.ini", false);
    if (chosen.chosen && !chosen.paths.empty() && SkinData != nullptr)
        SkinData->GlobalSkinData.LoadFromFile(chosen.paths.front());
}

// A shortcut an item already has stays; an item that is not there is passed over.
void TFrmMain::DeclareMenuShortcuts() {
    // Several items can share one key, since the same command appears in the main menu and in
    // context menus under different names.
    const struct {
        QKeyCombination key;
        std::vector<const char*> items;
    } shortcuts[] = {
        {Qt::CTRL | Qt::Key_N, {"MiNewProj"}},
        {Qt::CTRL | Qt::Key_O, {"MiOpenProj"}},
        {Qt::CTRL | Qt::Key_S, {"MiSaveProj"}},
        {Qt::CTRL | Qt::Key_Z, {"MiUndo"}},
        {Qt::CTRL | Qt::Key_Y, {"MiRedo"}},
        {Qt::CTRL | Qt::Key_X, {"MiCutM", "MiCut"}},
        {Qt::CTRL | Qt::Key_C, {"MiCopyM", "MiCopy"}},
        {Qt::CTRL | Qt::Key_V, {"MiPasteM", "MiPaste"}},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, {"MiCopyStyle", "MiBkgCopyStyle", "MiBtnCopyStyle"}},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_V, {"MiPasteStyle", "MiBkgPasteStyle", "MiBtnPasteStyle"}},
        {Qt::CTRL | Qt::Key_A, {"MiSelectAll"}},
        {QKeyCombination(Qt::Key_Delete),
         {"MiDeleteM", "MiRemoveObjects", "MiTlRemoveVideo", "MiRemoveChapter", "MiDelete",
          "MiTLRemoveChapter", "MiLVRemoveChapter"}},
        {QKeyCombination(Qt::Key_F1), {"MiHelpContents"}},
        {QKeyCombination(Qt::Key_F2), {"MiRename", "MiRenameL"}},
        {QKeyCombination(Qt::Key_F8), {"MiCreateChapter", "MiTLCreateChapter"}},
    };
    // findChildren searches the form at all depths and returns each action of that name, so one
    // entry can reach more than one item.
    for (const auto& shortcut : shortcuts)
        for (const char* name : shortcut.items)
            for (QAction* item : findChildren<QAction*>(name))
                if (item->shortcut().isEmpty()) item->setShortcut(QKeySequence(shortcut.key));
}
