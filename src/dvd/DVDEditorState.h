// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "dvd/DVDTitleSets.h"
#include "evo/EvoActions.h"
#include "evo/EvoLayerSystem.h"

// Which views of the main window are stale. Editor operations set flags; the
// main window redraws each view whose flag is set and clears it. Copied as a
// whole into the undo history, so Undo and Redo mark the same views.
struct TEditorRefreshFlags {
    // The flags by index, in the order of the fields.
    enum TFlag : int32_t {
        DiscUsage,
        TitleSetList,
        CurrentTitleSet,
        MediaList,
        PageList,
        CurrentPage,
        PageObjects,
        PageImage,
        Selection,
    };

    bool IsClear() const;
    void Clear();
    void Set(std::initializer_list<TFlag> flags);
    void SetAll();

    // The disc-usage estimate and the output profile shown.
    bool fDiscUsageChanged = false;
    // The tabs of the title sets.
    bool fTitleSetListChanged = false;
    // Which title set is current.
    bool fCurrentTitleSetChanged = false;
    // The media files of the current title set.
    bool fMediaListChanged = false;
    // The tabs of the pages of the current title set.
    bool fPageListChanged = false;
    // Which page is current, and its property panels.
    bool fCurrentPageChanged = false;
    // The objects of the current page in the structure tree.
    bool fPageObjectsChanged = false;
    // The drawn image of the current page.
    bool fPageImageChanged = false;
    // The selection and the current object.
    bool fSelectionChanged = false;
};

// Where the user was: the current title set, page, selected layers and
// current object, each referenced while the snapshot lives. Shared by the
// editor-state action and, during an Undo, the editor. Main thread only.
class TEditorState : public virtual Evo::IEvoShareObject {
public:
    // Empties the stored layers and stores the selected ones in order.
    void StoreSelection(Evo::TEvoSelection* selection);
    // Clears the selection and selects the stored layers in stored order.
    void RestoreSelection(Evo::TEvoSelection* selection) const;

    Evo::Ref<TDVDTitleSet> fTitleSet;
    Evo::Ref<TDVDPage> fPage;
    std::vector<Evo::Ref<Evo::TEvoLayer>> fSelectedLayers;
    Evo::Ref<Evo::IEvoShareObject> fMediaObject;
};

// The editor's record of one undoable step: the state before and after it and
// the views it made stale. Owned by the editor's history delegate, which
// hands its replays to the editor.
class TEditorAction : public Evo::TEvoAction {
public:
    using TEvoAction::TEvoAction;

    // Stores the state at the step's start; a second call fails the model check.
    void BeginUpdate(Evo::Ref<TEditorState> state);
    // Stores the state at the step's end and the refresh flags; a second call
    // fails the model check.
    void EndUpdate(Evo::Ref<TEditorState> state, std::unique_ptr<TEditorRefreshFlags> flags);

    std::unique_ptr<TEditorRefreshFlags> fUpdateState;
    Evo::Ref<TEditorState> fOldEditorState;
    Evo::Ref<TEditorState> fNewEditorState;
};
