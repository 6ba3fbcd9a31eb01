// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDEditorState.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"

class TDVDButton;

// Which commands the main window and the menu designer enable. The editor
// recomputes them (UpdateCommandStates); fCanPaste alone follows the
// clipboard (CheckClipboard).
struct TEditorCommandFlags {
    bool fCanDelete = false;
    bool fCanCopy = false;
    bool fCanCut = false;
    bool fCanPaste = false;
    bool fCanCopyStyle = false;
    bool fCanPasteStyle = false;
    bool fCanUndo = false;
    bool fCanRedo = false;
    bool fCanRemoveMedia = false;
    bool fCanRemovePage = false;
    bool fCanAddPage = false;
    // The page editing panel and adding drawings.
    bool fCanEditPage = false;
    bool fCanBuild = false;
    bool fCanAddTitleSet = false;
    bool fCanRemoveTitleSet = false;
    bool fCanAddButton = false;
    // The chapter of the selected chapter button.
    bool fCanRemoveChapter = false;
    bool fCanSendBackward = false;
    bool fCanBringForward = false;
    bool fCanMoveMediaUp = false;
    bool fCanMoveMediaDown = false;
    bool fCanPlayMedia = false;
    bool fCanAlign = false;
    bool fCanRenameLayer = false;
    bool fCanToggleVisible = false;
    // The page or title set chosen in the structure tree.
    bool fCanRenameItem = false;
    bool fCanEditText = false;
    // Which presets apply to the selection and the page.
    bool fSelectedHasBrush = false;
    bool fSelectedIsText = false;
    bool fSelectedIsButton = false;
    bool fSelectedIsImageButton = false;
    bool fPageIsChapters = false;
    bool fBackgroundSelected = false;
    bool fBackgroundIsImage = false;
};

// The editing controller of the main window and the menu designer: the
// project being edited, which title set, page, selection and current object
// the user works on, which views are stale (fRefresh) and which commands are
// enabled. Each undoable step of the caller runs inside one history
// operation and one BeginUpdate/EndUpdate bracket, so that Undo and Redo also
// bring back where the user was. Also copies and pastes menu objects and
// styles through the clipboard. One per main window, which holds it;
// reference counted; main thread only.
//
// Contexts: with a current title set the current page is that title set's,
// and its current object is the title set's. Without one (the main-menu
// context) the page is the project's main page unless fMainPageHidden, and
// the current object is the project's. The current object (a media file or
// list, a page, a title set, a page's background clip) and a layer selection
// exclude each other.
class TDVDEditor : public virtual Evo::IEvoShareObject, public TEditorCommandFlags {
public:
    // Loads the editor settings.
    TDVDEditor();
    // Saves the editor settings; editor-state actions left in a history do
    // nothing afterwards.
    ~TDVDEditor() override;
    TDVDEditor(const TDVDEditor&) = delete;
    TDVDEditor& operator=(const TDVDEditor&) = delete;

    // Each NULL (or false) without a project.
    TDVDProject* GetProject() const { return fProject.Get(); }
    TDVDTitleSetList* GetTitleSetList() const;
    // NULL in the main-menu context.
    TDVDTitleSet* GetCurrentTitleSet() const;
    TDVDPageList* GetCurrentPageList() const;
    TDVDPage* GetCurrentPage() const;
    TDVDPage* GetMainPage() const;
    // The current page's "Layers" and "Buttons" groups and its selection.
    Evo::TEvoLayerList* GetCurrentLayers() const;
    Evo::TEvoLayerList* GetCurrentButtons() const;
    Evo::TEvoSelection* GetSelection() const;
    // Only when exactly one layer is selected.
    Evo::TEvoLayer* GetSelectedLayer() const;
    Evo::TEvoContent* GetSelectedContent() const;
    TDVDButton* GetSelectedButton() const;
    Evo::IEvoShareObject* GetCurrentMediaObject() const;
    TMediaFile* GetCurrentMediaFile() const;
    // The current title set's media, or the first-play media in the main-menu context.
    TMediaFileComposite* GetCurrentMediaList() const;
    bool IsMainMenuMode() const;
    // The single selected layer is the current page's "Background".
    bool IsBackgroundSelected() const;

    // The bracket of one undoable step, nestable. The outermost pair records
    // the state before the step as its operation's first action and the state
    // after it, with the refresh flags, as its last. Without a history it
    // only counts.
    void BeginUpdate();
    void EndUpdate();
    void UpdateCommandStates();
    // The history's replay of an action of fHistoryDelegate; undo is true for Undo.
    void OnHistoryRestore(Evo::TEvoAction* action, bool undo);

    // Operations on what is current. Each does nothing without a project
    // unless said, records its model changes in the open operation, marks
    // the views it touched and recomputes the command flags.

    // Works without a project; NULL detaches.
    void SetProject(TDVDProject* project);
    // NULL: the main-menu context.
    void SetCurrentTitleSet(TDVDTitleSet* titleSet);
    // In the main-menu context NULL hides the main page and any page shows it.
    void SetCurrentPage(TDVDPage* page);
    void AddTitleSet(TDVDTitleSet* titleSet);
    // Nothing in the main-menu context.
    void AddPage(TDVDPage* page);
    // To the "Buttons" or the "Layers" group of the current page, selected alone.
    void AddLayer(Evo::TEvoLayer* layer, bool toButtons);
    // To the current media list, as the current object.
    void AddMediaFile(TMediaFile* file);
    // Deletes the selected layers and selects a neighbour; without deletable
    // layers, removes the current media file.
    void RemoveSelection();
    void RemoveTitleSet();
    void RemovePage();
    // -4 to the back, -3 to the front, -2 one back, -1 one forward (while the
    // command flags allow), or an index of the layer's list.
    void MoveLayer(int32_t target);
    // The same codes: first, last, one earlier, one later, or an index.
    void MoveMediaFile(int32_t target);
    // A layer joins or replaces the selection (add), other objects become the
    // current object.
    void SelectObject(Evo::IEvoShareObject* object, bool add);
    void SelectLayer(Evo::TEvoLayer* layer, bool add);
    // Works without a project.
    void ClearSelection();
    // Keeps either the layer selection or the current object.
    void NormalizeSelection();

    // The clipboard, in the format fClipboardFormat: menu objects and styles
    // for this and other running instances. Whatever else the clipboard
    // holds enables nothing and pastes nothing.
    void CheckClipboard();
    void CopyLayers();
    void CutLayers();
    void PasteLayers();
    void CopyStyle();
    void PasteStyle();

    Evo::Ref<TDVDProject> fProject;
    Evo::Ref<TDVDEditorSettings> fSettings;
    TEditorRefreshFlags fRefresh;
    // During an Undo, the state to restore once the step's first action is undone.
    Evo::Ref<TEditorState> fPendingState;
    // The editor-state action of the open bracket.
    Evo::Ref<TEditorAction> fAction;
    // Owns the editor's actions in the history; the editor holds the maker's reference.
    Evo::TEvoHistoryDelegate* fHistoryDelegate = nullptr;
    int32_t fUpdateCount = 0;
    // Main-menu context: no page is current.
    bool fMainPageHidden = false;
    // While a replay restores the state, the operations skip their clean-up.
    bool fRestoring = false;
    const std::string fClipboardFormat = "ORBCBObjectFormat";
    // The content id of the style on the clipboard; 0 for none.
    int32_t fClipboardContentId = 0;

private:
    Evo::Ref<TEditorState> CaptureState() const;
    void RestoreState(const TEditorState& state);
    void SetCurrentMediaObject(Evo::IEvoShareObject* object);
    // The payload on the clipboard up to its zero byte; none without data in our format.
    std::optional<std::string> ReadClipboard() const;
    // Puts the payload on the clipboard with its zero byte, then checks it.
    void WriteClipboard(const std::string& payload);
};
