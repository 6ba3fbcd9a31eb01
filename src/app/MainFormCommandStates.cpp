// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTabBar>

#include "app/MainForm.h"
#include "designer/CollectionView.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "media/MediaSources.h"

namespace {

// One command's controls: every menu item, popup item and tool button that
// offers it, by object name, and when they are enabled or shown.
struct CommandRow {
    // The list doesn't own the array of names behind it. That array lives as long as the table
    // holding the row, so a row must not be copied out of the function that builds the table.
    std::initializer_list<const char*> names;
    CommandState state;
    // Worked out when the row is built; a flag that changes later isn't seen until the table is
    // built again.
    bool on;
};

// Touches the one property that state names and leaves the other two alone, so a control can have
// one row for Enabled and another for Visible. Setting the check mark this way emits toggled but
// not triggered, so handlers connected to triggered don't run.
void Apply(QAction* action, CommandState state, bool on) {
    switch (state) {
        case CommandState::Enabled:
            action->setEnabled(on);
            break;
        case CommandState::Visible:
            action->setVisible(on);
            break;
        case CommandState::Checked:
            action->setChecked(on);
            break;
    }
}

void Apply(QWidget* widget, CommandState state, bool on) {
    // A menu shows in its parent menu through its own action; showing the
    // menu itself would pop it up.
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        Apply(menu->menuAction(), state, on);
        // Enabled goes on to the switch, which sets the menu widget as well as its action. Checked
        // goes on too, but a menu is no button, so nothing more happens to it there.
        if (state == CommandState::Visible) return;
    }
    switch (state) {
        case CommandState::Enabled:
            widget->setEnabled(on);
            break;
        case CommandState::Visible:
            widget->setVisible(on);
            break;
        case CommandState::Checked:
            // A widget that is no button has no check mark, and the request is dropped.
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setChecked(on);
            break;
    }
}

// The preset kind behind each tab of the collection tabs; -1: the timeline.
constexpr int32_t kCollectionTabKinds[] = {-1, ptMenu, ptPage, ptBrush, ptText, ptButton, ptBackground};

}  // namespace

// Pushes the editor's state out to the controls in one pass: refresh the flags, turn them into a
// table of rows, then hand each row to SetCommandState. No row depends on what a control showed
// before, so the method can be called again at no risk of drift.
void TFrmMain::ApplyCommandStates() {
    TDVDEditor& editor = *fEditor;
    // Has to come first: the rows below copy the fCan flags as plain booleans, and rows built
    // before the update would carry the previous state.
    editor.UpdateCommandStates();
    const bool hasPage = editor.fCanEditPage;
    // One direction is enough to open the order menus. If fCanBringForward is false and
    // fCanSendBackward true, MiOrder and MiSendToBack are enabled while MiBringToFront is not.
    const bool canOrder = editor.fCanBringForward || editor.fCanSendBackward;
    const bool inTitleSet = !editor.IsMainMenuMode();
    // A custom project makes no chapters of its own.
    const bool chapterContext = inTitleSet && !editor.GetProject()->fCustomMode;
    // May be null. The tests using it check the pointer before the count, and an empty list counts
    // the same as none.
    const TMediaFileComposite* media = editor.GetCurrentMediaList();
    const bool canChapter = media != nullptr && media->GetCount() > 0 && chapterContext;
    const bool pageCurrent = editor.GetCurrentPage() != nullptr;
    using enum CommandState;
    // A further control joins a command by adding its object name to the row. Rows are applied
    // from top to bottom, so if a name stood in two rows with the same state, the lower one would
    // win.
    const CommandRow rows[] = {
        {{"PnEditPage"}, Enabled, hasPage},
        {{"MiAddLayer"}, Visible, hasPage},
        {{"MiPageAddLayer", "MiBgAddLayer", "MiBtnAddLayer"}, Enabled, hasPage},
        {{"MiAddVideo", "MiAddBgMusic"}, Enabled, hasPage},
        {{"MiCreatePage", "MiCreatePageMP", "BtnAddPage"}, Enabled, editor.fCanAddPage},
        {{"BtnOrder"}, Enabled, canOrder},
        {{"MiBringToFront", "MiBringToFrontOrd", "MiEdBringToFront", "MiSendForward", "MiSendFwdOrd",
          "MiEdSendForward"},
         Enabled,
         editor.fCanBringForward},
        {{"MiSendToBack", "MiSendToBackOrd", "MiEdSendBack", "MiSendBackward", "MiSendBkwOrd",
          "MiEdSendBackward"},
         Enabled,
         editor.fCanSendBackward},
        {{"MiOrder"}, Enabled, canOrder},
        {{"MiEdLayerOrder"}, Visible, canOrder},
        {{"MiDeleteM"}, Enabled, editor.fCanDelete || editor.fCanRemoveChapter || editor.fCanRemoveMedia},
        {{"MiDelete"}, Enabled, editor.fCanDelete || editor.fCanRemoveChapter},
        {{"MiRemoveObjects"}, Enabled, editor.fCanDelete},
        {{"MiRemovePage", "MiRemovePageMP", "BtnRemovePage"}, Enabled, editor.fCanRemovePage},
        {{"BtnRemoveVideo", "MiRemoveVideo", "MiTlRemoveVideo"}, Enabled, editor.fCanRemoveMedia},
        {{"MiRemoveTSM", "BtnRemoveTS", "MiRemoveTitleSet"}, Enabled, editor.fCanRemoveTitleSet},
        {{"MiCopyM", "MiCopy", "BtnCopy"}, Enabled, editor.fCanCopy},
        {{"MiCut", "MiCutM", "BtnCut"}, Enabled, editor.fCanCut},
        {{"BtnPaste", "MiPaste", "MiPasteM"}, Enabled, editor.fCanPaste},
        {{"MiBuildDVD", "MiPrjBuildDVD", "BtnBuild", "BtnBuild2"},
         Enabled,
         editor.fCanBuild && fProfiles.Profiles.Count() > 0},
        {{"BtnUndo", "MiUndo"}, Enabled, editor.fCanUndo},
        {{"BtnRedo", "MiRedo"}, Enabled, editor.fCanRedo},
        {{"MiCopyStyle", "MiBkgCopyStyle", "MiBtnCopyStyle"}, Enabled, editor.fCanCopyStyle},
        {{"MiPasteStyle", "MiBkgPasteStyle", "MiBtnPasteStyle"}, Enabled, editor.fCanPasteStyle},
        {{"BtnCreateTSGen", "MiCreateTitleSet", "MiCreateTSM"}, Enabled, editor.fCanAddTitleSet},
        {{"BtnAddButton", "MiAddMenuButton", "MiPageAddMenuButton"}, Enabled, editor.fCanAddButton},
        {{"BtnMakeFirst", "MiMakeFirst", "MiEdMakeFirst", "BtnSendPrev", "MiSendPrev", "MiEdSendPrev"},
         Enabled,
         editor.fCanMoveMediaUp},
        {{"BtnMakeLast", "MiMakeLast", "MiEdMakeLast", "BtnSendNext", "MiSendNext", "MiEdSendNext"},
         Enabled,
         editor.fCanMoveMediaDown},
        {{"MiEdVideoOrder"}, Visible, editor.fCanMoveMediaUp || editor.fCanMoveMediaDown},
        {{"MiRenameL"}, Enabled, editor.fCanRenameLayer},
        {{"MiRenamePage"}, Enabled, pageCurrent || editor.fCanRenameItem},
        {{"MiRenameTitleSet"}, Enabled, editor.GetCurrentTitleSet() != nullptr || editor.fCanRenameItem},
        {{"MiRename"}, Enabled, editor.fCanRenameItem || editor.fCanRenameLayer},
        {{"MiVisible"}, Visible, editor.fCanToggleVisible},
        {{"MiPlayFile"}, Enabled, editor.fCanPlayMedia},
        {{"MiAlign", "BtnAlign", "MiEdAlign"}, Enabled, editor.fCanAlign},
        {{"MiEditText", "MiBtnEditText", "MiBtnEditTextSplit"}, Visible, editor.fCanEditText},
        {{"RbBgVideoTitleSet", "RbBtnStyleVideoTS"}, Enabled, media != nullptr && media->GetCount() > 0},
        {{"BtnCreateChapter", "MiCreateChapter", "MiTLCreateChapter", "MiBtnAutoChapters", "MiTLAutoChapters",
          "MiAutoChapters", "BtnAutoChapters", "MiChaptAutoChaptersWizard"},
         Enabled,
         canChapter},
        {{"MiCreateChapterFileBegin", "MiTLCreateChapterFileBegin"},
         Enabled,
         editor.GetCurrentMediaFile() != nullptr && chapterContext},
        {{"BtnRemoveChapter", "MiRemoveChapter", "MiLVRemoveChapter", "MiTLRemoveChapter"},
         Enabled,
         editor.fCanRemoveChapter},
        {{"MiBtnRemoveChapter", "MiBtnRemoveChapterSplit"}, Visible, editor.fCanRemoveChapter},
        {{"MiSelectAll"}, Enabled, pageCurrent},
    };
    for (const CommandRow& row : rows) SetCommandState(row.names, row.state, row.on);
    // The preset commands also depend on the collection tab and its selected item, so they have a
    // method of their own; -1 asks for the kind of the current tab.
    UpdatePresetCommands(-1);
}

// Looks the names up in the whole object tree below the form, so a menu must be parented there to
// be reached. Actions and widgets are searched separately, and all objects sharing a name are set.
// A name that matches nothing is passed over without a message, so a misspelt one shows up only as
// a control that never changes.
void TFrmMain::SetCommandState(std::initializer_list<const char*> names, CommandState state, bool on) {
    for (const char* name : names) {
        for (QAction* action : findChildren<QAction*>(name)) Apply(action, state, on);
        for (QWidget* widget : findChildren<QWidget*>(name)) Apply(widget, state, on);
    }
}

// Gives -1 both for the timeline tab and for an index outside the table, such as the -1 of a tab
// bar with no current tab; callers can't tell these apart.
int32_t TFrmMain::CurrentPresetKind() const {
    const int tab = TsCollectionMode->currentIndex();
    return tab >= 0 && tab < static_cast<int>(std::size(kCollectionTabKinds)) ? kCollectionTabKinds[tab] : -1;
}

// The reverse lookup: the position in the table is the tab index, so ptBrush gives 3 and ptButton
// 5. Kind -1 gives 0, the timeline tab, while a kind that isn't in the table gives -1.
int32_t TFrmMain::CollectionTabOfKind(int32_t kind) const {
    const auto* const found = std::find(std::begin(kCollectionTabKinds), std::end(kCollectionTabKinds), kind);
    return found != std::end(kCollectionTabKinds)
               ? static_cast<int32_t>(found - std::begin(kCollectionTabKinds))
               : -1;
}

void TFrmMain::UpdatePresetCommands(int32_t kind) {
    // On the timeline tab the kind is still -1 after this, and the switch ends in its default
    // case.
    if (kind < 0) kind = CurrentPresetKind();
    const TDVDEditor& editor = *fEditor;
    const TDVDPage* page = editor.GetCurrentPage();
    const bool menuStyle = !editor.GetProject()->fCustomMode && editor.GetCurrentTitleSet() != nullptr;
    switch (kind) {
        case ptButton:
            fCanApplyPreset = editor.fSelectedIsButton;
            fCanAddPreset = editor.fSelectedIsImageButton;
            break;
        case ptPage:
            fCanApplyPreset = editor.fPageIsChapters;
            // The current page may be null, so it is tested before its type is read.
            fCanAddPreset = page != nullptr && page->fType == 3;
            break;
        case ptBrush:
            fCanApplyPreset = fCanAddPreset = editor.fSelectedHasBrush;
            break;
        case ptText:
            fCanApplyPreset = fCanAddPreset = editor.fSelectedIsText;
            break;
        case ptBackground:
            fCanApplyPreset = editor.fBackgroundSelected;
            fCanAddPreset = editor.fBackgroundIsImage;
            break;
        case ptMenu:
            fCanApplyPreset = fCanAddPreset = menuStyle;
            break;
        default:
            fCanApplyPreset = fCanAddPreset = false;
    }
    // Judged by the item selected in the collection view, whatever kind was passed in.
    fCanRemovePreset = IsRemovablePreset(SelectedPresetIndex());
    SetCommandState({"BtnAddPreset", "MiAddPreset"}, CommandState::Enabled, fCanAddPreset);
    SetCommandState({"BtnApplyPreset", "MiApplyPreset"}, CommandState::Enabled, fCanApplyPreset);
    SetCommandState({"BtnRemovePreset", "MiDelPreset", "MiRenamePreset"}, CommandState::Enabled,
                    fCanRemovePreset);
}

bool TFrmMain::IsRemovablePreset(int32_t index) const {
    // The range is checked before GetItem is called. With four presets, -1 and 4 are turned down
    // here and 3 goes on.
    if (fCurrentPresets == nullptr || index < 0 || index >= fCurrentPresets->GetCount()) return false;
    // The authoring switch lifts the limit to user presets, but not the range check above.
    return fSwitchPresetAuthoring || fCurrentPresets->GetItem(index)->GetCategory() == kUserPresetCategory;
}

int32_t TFrmMain::SelectedPresetIndex() const {
    return CollectionView->ItemIndex();
}

void TFrmMain::CollectionViewChange() {
    // While events are suppressed the preset flags keep their old values, until the next call of
    // UpdatePresetCommands.
    if (!fSuppressEvents) UpdatePresetCommands(-1);
}
