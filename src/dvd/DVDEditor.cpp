// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDEditor.h"

#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/FrameContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoRestoringScope.h"
#include "evo/EvoText.h"

using namespace Evo;

namespace {

// NULL is allowed because callers pass the result of a cast that fails for layers without a
// button.
bool IsUndeletable(const TDVDButton* button) {
    return button != nullptr && (button->fType & ButtonTypes::kUndeletable) != 0;
}

}  // namespace

TDVDEditor::TDVDEditor()
    : fSettings(MakeRef<TDVDEditorSettings>()), fHistoryDelegate(new TEvoHistoryDelegate()) {
    fSettings->Load();
    fHistoryDelegate->OnRestore = [this](TEvoAction* action, bool undo) { OnHistoryRestore(action, undo); };
    // There is no project yet, so this leaves fCanAddButton as the only flag set.
    UpdateCommandStates();
}

TDVDEditor::~TDVDEditor() {
    fAction.Reset();
    fPendingState.Reset();
    // The callback holds a bare pointer to this editor, and actions in a history can outlive it.
    // Detaching keeps a later Undo from calling into a destroyed object.
    fHistoryDelegate->Detach();
    fSettings.Reset();
    fProject.Reset();
}

TDVDTitleSetList* TDVDEditor::GetTitleSetList() const {
    return fProject ? fProject->fTitleSets.Get() : nullptr;
}

TDVDTitleSet* TDVDEditor::GetCurrentTitleSet() const {
    return fProject ? fProject->fTitleSets->fCurrent : nullptr;
}

TDVDPageList* TDVDEditor::GetCurrentPageList() const {
    TDVDTitleSet* const titleSet = GetCurrentTitleSet();
    return titleSet != nullptr ? titleSet->fPageList.Get() : nullptr;
}

TDVDPage* TDVDEditor::GetCurrentPage() const {
    if (!fProject) return nullptr;
    // With a title set the answer is its own current page, which may be NULL, and fMainPageHidden
    // plays no part.
    if (TDVDPageList* pages = GetCurrentPageList()) return pages->fCurrent;
    return fMainPageHidden ? nullptr : fProject->fMainPage.Get();
}

TDVDPage* TDVDEditor::GetMainPage() const {
    return fProject ? fProject->fMainPage.Get() : nullptr;
}

TEvoLayerList* TDVDEditor::GetCurrentLayers() const {
    TDVDPage* const page = GetCurrentPage();
    return page != nullptr ? page->fLayers : nullptr;
}

TEvoLayerList* TDVDEditor::GetCurrentButtons() const {
    TDVDPage* const page = GetCurrentPage();
    return page != nullptr ? page->fButtons : nullptr;
}

TEvoSelection* TDVDEditor::GetSelection() const {
    TDVDPage* const page = GetCurrentPage();
    return page != nullptr ? page->fSelection.Get() : nullptr;
}

TEvoLayer* TDVDEditor::GetSelectedLayer() const {
    TEvoSelection* const selection = GetSelection();
    // Several selected layers give NULL just as none do, so GetSelectedContent and
    // GetSelectedButton also answer for a single layer only.
    return selection != nullptr && selection->GetCount() == 1 ? selection->GetItem(0) : nullptr;
}

TEvoContent* TDVDEditor::GetSelectedContent() const {
    TEvoLayer* const layer = GetSelectedLayer();
    return layer != nullptr ? layer->fContent.Get() : nullptr;
}

TDVDButton* TDVDEditor::GetSelectedButton() const {
    return dynamic_cast<TDVDButton*>(GetSelectedContent());
}

IEvoShareObject* TDVDEditor::GetCurrentMediaObject() const {
    if (!fProject) return nullptr;
    if (TDVDTitleSet* titleSet = GetCurrentTitleSet()) return titleSet->fCurrentMediaObject;
    return fProject->fFirstPlayCurrent;
}

TMediaFile* TDVDEditor::GetCurrentMediaFile() const {
    return dynamic_cast<TMediaFile*>(GetCurrentMediaObject());
}

TMediaFileComposite* TDVDEditor::GetCurrentMediaList() const {
    if (!fProject) return nullptr;
    if (TDVDTitleSet* titleSet = GetCurrentTitleSet()) return titleSet->fMediaFiles.Get();
    return fProject->fFirstPlayFiles.Get();
}

bool TDVDEditor::IsMainMenuMode() const {
    return fProject && GetCurrentTitleSet() == nullptr;
}

bool TDVDEditor::IsBackgroundSelected() const {
    TEvoLayer* const layer = GetSelectedLayer();
    // A selected layer can only come from the current page's selection, so the page needs no check
    // here.
    return layer != nullptr && layer == GetCurrentPage()->fBackground.Get();
}

// Without a title set the project is used unchecked, so callers must have one. OnHistoryRestore
// tests for it before it restores a state.
void TDVDEditor::SetCurrentMediaObject(IEvoShareObject* object) {
    if (TDVDTitleSet* titleSet = GetCurrentTitleSet())
        titleSet->fCurrentMediaObject = object;
    else
        fProject->fFirstPlayCurrent = object;
}

// The state shares ownership of what it names, so a title set or page that the step removes stays
// alive for Undo.
Ref<TEditorState> TDVDEditor::CaptureState() const {
    Ref<TEditorState> state = MakeRef<TEditorState>();
    state->fTitleSet = Ref<TDVDTitleSet>::Share(GetCurrentTitleSet());
    state->fPage = Ref<TDVDPage>::Share(GetCurrentPage());
    state->fMediaObject = Ref<IEvoShareObject>::Share(GetCurrentMediaObject());
    if (TEvoSelection* selection = GetSelection()) state->StoreSelection(selection);
    return state;
}

// Each step depends on the one before. The title set decides which pages the page is sought among,
// the page owns the selection, and the current object is stored in the title set or, without one,
// in the project.
void TDVDEditor::RestoreState(const TEditorState& state) {
    SetCurrentTitleSet(state.fTitleSet.Get());
    SetCurrentPage(state.fPage.Get());
    if (TEvoSelection* selection = GetSelection()) state.RestoreSelection(selection);
    SetCurrentMediaObject(state.fMediaObject.Get());
}

void TDVDEditor::BeginUpdate() {
    // EndUpdate has the same test, so a bracket opened during a replay neither counts nor records
    // anything.
    if (!fProject || fRestoring) return;
    // The count goes up before the history is tested, so brackets stay balanced without a history.
    // Nested calls stop here because the outermost one has already captured the state.
    if (fUpdateCount++ != 0 || History == nullptr) return;
    fAction = MakeRef<TEditorAction>(fHistoryDelegate);
    fAction->BeginUpdate(CaptureState());
    // Undone last in its operation, after every model action: that is when
    // the state before the step comes back.
    const Ref<TEvoNotifyAction> opening = MakeRef<TEvoNotifyAction>(fHistoryDelegate);
    opening->fNotifyCode = 0;
    History->AddAction(opening.Get());
}

void TDVDEditor::EndUpdate() {
    if (!fProject || fRestoring) return;
    if (fUpdateCount != 1) {
        --fUpdateCount;
        return;
    }
    fUpdateCount = 0;
    // There is no action when the bracket was opened without a history.
    if (!fAction) return;
    const Ref<TEditorAction> action = std::move(fAction);
    // The flags are copied, so a later replay marks the views that this step made stale, whatever
    // fRefresh holds by then.
    action->EndUpdate(CaptureState(), std::make_unique<TEditorRefreshFlags>(fRefresh));
    if (History != nullptr) History->AddAction(action.Get());
}

// A step is recorded as notification, model actions, editor action. Undo replays it from the end:
// the editor action parks the old state in fPendingState, the model actions are undone, and the
// notification applies the parked state. Redo runs forwards: the notification does nothing, and
// the editor action applies the new state once the model has changed.
void TDVDEditor::OnHistoryRestore(TEvoAction* action, bool undo) {
    if (!fProject) return;
    if (auto* const editorAction = dynamic_cast<TEditorAction*>(action)) {
        const TRestoringScope restoring(fRestoring);
        if (editorAction->fUpdateState) fRefresh = *editorAction->fUpdateState;
        if (undo) {
            // The old state can't be applied yet, because its page or layers may not be back in
            // the model until the remaining actions are undone.
            fPendingState = editorAction->fOldEditorState;
        } else if (editorAction->fNewEditorState) {
            RestoreState(*editorAction->fNewEditorState);
            UpdateCommandStates();
        }
    } else if (dynamic_cast<TEvoNotifyAction*>(action) != nullptr && undo && fPendingState) {
        const TRestoringScope restoring(fRestoring);
        // Moving the state out uses it up, so another notification without a new editor action
        // restores nothing.
        const Ref<TEditorState> state = std::move(fPendingState);
        RestoreState(*state);
        UpdateCommandStates();
    }
}

void TDVDEditor::UpdateCommandStates() {
    // All flags are cleared below and set again only where a condition holds. This one follows the
    // clipboard, so it is carried across the reset.
    const bool canPaste = fCanPaste;
    static_cast<TEditorCommandFlags&>(*this) = {};
    fCanPaste = canPaste;
    fCanAddButton = true;
    if (!fProject) return;

    TDVDPage* const page = GetCurrentPage();
    TDVDPageList* const pages = GetCurrentPageList();
    if (page != nullptr) {
        fCanEditPage = true;
        fCanRemovePage = page->fType == 0;
        // Outside custom mode a page of type 3 can go only while more than two pages remain in the
        // list: with three it can be removed, with two it can't.
        if (!fProject->fCustomMode && pages != nullptr && page->fType == 3)
            fCanRemovePage = pages->GetCount() > 2;
        fPageIsChapters = page->fType == 3;
    }
    if (!IsMainMenuMode()) fCanAddPage = true;
    if (History != nullptr) {
        fCanUndo = History->GetUndoCount() > 0;
        fCanRedo = History->GetRedoCount() > 0;
    }

    TEvoSelection* const selection = GetSelection();
    const int32_t selected = selection != nullptr ? selection->GetCount() : 0;
    bool background = false;
    bool button = false;
    bool frame = false;
    const TDVDButton* selectedButton = nullptr;
    if (selected == 1) {
        TEvoLayer* const layer = selection->GetItem(0);
        TEvoContent* content = layer->fContent.Get();
        // A count of 1 means there is a selection, and so a page, which is why page is used
        // unchecked.
        background = layer == page->fBackground.Get();
        fBackgroundSelected = background;
        if (auto* const asButton = dynamic_cast<TDVDButton*>(content)) {
            button = true;
            selectedButton = asButton;
            fSelectedIsButton = true;
            // From here on the tests look at what the button wraps, so a button showing text
            // counts as text and one showing a picture as an image.
            content = asButton->GetContent();
            if (asButton->fType == ButtonTypes::kChapterButton && asButton->GetAction() != nullptr)
                fCanRemoveChapter = true;
        }
        frame = dynamic_cast<TFrameContent*>(content) != nullptr;
        if (auto* const vector = dynamic_cast<IEvoVectorContent*>(content)) {
            fCanCopyStyle = true;
            fSelectedHasBrush = vector->GetBrush() != nullptr;
            if (fClipboardContentId != 0) fCanPasteStyle = true;
        }
        if (dynamic_cast<TEvoText*>(content) != nullptr) {
            fSelectedIsText = true;
            fCanEditText = true;
        }
        if (frame || dynamic_cast<TEvoImage*>(content) != nullptr) {
            // These two take the value of button and background, so a plain image layer sets
            // neither.
            fSelectedIsImageButton = button;
            fBackgroundIsImage = background;
        }
        if (!background) {
            const int32_t index = layer->GetIndex();
            // A layer without an owner gets a count of 0, which keeps the forward command off.
            const int32_t count = layer->fOwner != nullptr ? layer->fOwner->GetCount() : 0;
            // Index 0 is the back of the list. Of three layers, the one at index 2 can go backward
            // but not forward, as 2 is not below 3 - 1. Buttons can't be moved either way.
            if (index > 0) fCanSendBackward = !button;
            if (index < count - 1) fCanBringForward = !button;
            if (!button || selectedButton->fType != ButtonTypes::kChapterButton) fCanRenameLayer = true;
            if (!button) fCanToggleVisible = true;
        }
    }
    if (selected >= 1) {
        // The three locals are filled in only for a single selection. For several layers they are
        // false, so this result is provisional and the loop below corrects it.
        fCanCopy = fCanCut = !(background || button || frame);
        fCanDelete = !background && !IsUndeletable(selectedButton);
    }
    if (selected > 1) {
        fCanAlign = true;
        fCanDelete = true;
        for (int32_t i = 0; i < selected; ++i) {
            TEvoContent* const content = selection->GetItem(i)->fContent.Get();
            auto* const asButton = dynamic_cast<TDVDButton*>(content);
            if (asButton != nullptr || dynamic_cast<TFrameContent*>(content) != nullptr)
                fCanCopy = fCanCut = false;
            // One undeletable button is enough to block deleting the whole selection.
            if (IsUndeletable(asButton)) fCanDelete = false;
        }
    }

    IEvoShareObject* const current = GetCurrentMediaObject();
    if (dynamic_cast<TDVDTitleSet*>(current) != nullptr || dynamic_cast<TDVDPage*>(current) != nullptr)
        fCanRenameItem = true;
    if (auto* const file = dynamic_cast<TMediaFile*>(current)) {
        fCanRemoveMedia = true;
        fCanPlayMedia = true;
        const int32_t index = file->GetIndex();
        const int32_t count = file->fOwner != nullptr ? file->fOwner->GetCount() : 0;
        if (index > 0) fCanMoveMediaUp = true;
        // An index of -1 would pass the second test alone, so the first keeps it from enabling the
        // move.
        if (index >= 0 && index < count - 1) fCanMoveMediaDown = true;
    }

    const int32_t titleSets = fProject->fTitleSets->GetCount();
    // The last title set has to stay.
    if (titleSets > 1 && GetCurrentTitleSet() != nullptr) fCanRemoveTitleSet = true;
    // With six title sets a seventh can be added; with seven the command is off.
    if (titleSets < 7) fCanAddTitleSet = true;
    fCanBuild = true;
}
