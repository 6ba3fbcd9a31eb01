// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>

#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"

using namespace Evo;
using Flag = TEditorRefreshFlags::TFlag;

namespace {

// The index a move code or index gives an item at index of a list of count
// items: -4 first, -3 last, -2 one back, -1 one forward, the codes only while
// allowed; an index of the list as it is. -1 when nothing moves.
int32_t MoveTarget(int32_t target, int32_t index, int32_t count, bool canBack, bool canForward) {
    // Stays -1 for a code that is not allowed and for an index outside the list. The default case
    // checks its range itself, while the one-step codes rely on the flags: at index 1 of 3, code
    // -1 gives 2 if canForward is set.
    int32_t moved = -1;
    switch (target) {
        case -4:
            if (canBack) moved = 0;
            break;
        case -3:
            if (canForward) moved = count - 1;
            break;
        case -2:
            if (canBack) moved = index - 1;
            break;
        case -1:
            if (canForward) moved = index + 1;
            break;
        default:
            if (target >= 0 && target < count) moved = target;
            break;
    }
    // A move onto its own place counts as no move: code -4 at index 0 gives 0, which becomes -1
    // here, so callers skip the move and the refresh.
    return moved == index ? -1 : moved;
}

}  // namespace

void TDVDEditor::SetProject(TDVDProject* project) {
    fProject = Ref<TDVDProject>::Share(project);
    // The main page starts hidden unless the project has fCustomMode set; SetCurrentPage changes
    // this later.
    fMainPageHidden = project == nullptr || !project->fCustomMode;
    // While fRestoring is set, the selection and the command states are left alone here and in the
    // two setters below. The refresh flags are set regardless.
    if (!fRestoring) {
        NormalizeSelection();
        UpdateCommandStates();
    }
    fRefresh.SetAll();
}

void TDVDEditor::SetCurrentTitleSet(TDVDTitleSet* titleSet) {
    if (!fProject || GetCurrentTitleSet() == titleSet) return;
    // The new title set is stored before the selection and the command states are worked out, as
    // both are to reflect it.
    fProject->fTitleSets->fCurrent = titleSet;
    if (!fRestoring) {
        NormalizeSelection();
        UpdateCommandStates();
    }
    fRefresh.Set({Flag::CurrentTitleSet, Flag::MediaList, Flag::PageList, Flag::CurrentPage,
                  Flag::PageObjects, Flag::PageImage, Flag::Selection});
}

void TDVDEditor::SetCurrentPage(TDVDPage* page) {
    if (!fProject || GetCurrentPage() == page) return;
    TDVDPageList* const pages = GetCurrentPageList();
    // Without a page list, the page passed in is not stored: null hides the main page, and a page
    // shows it again. With a list, page becomes its current one, and null is accepted there too,
    // as RemovePage needs.
    if (pages == nullptr && page == nullptr) {
        fMainPageHidden = true;
        fRefresh.Set({Flag::CurrentPage, Flag::Selection});
        if (!fRestoring) {
            ClearSelection();
            UpdateCommandStates();
        }
        return;
    }
    if (pages == nullptr)
        fMainPageHidden = false;
    else
        pages->fCurrent = page;
    fRefresh.Set({Flag::CurrentPage, Flag::PageObjects, Flag::PageImage, Flag::Selection});
    if (!fRestoring) {
        NormalizeSelection();
        UpdateCommandStates();
    }
}

void TDVDEditor::AddTitleSet(TDVDTitleSet* titleSet) {
    if (!fProject) return;
    fProject->fTitleSets->Add(titleSet);
    SetCurrentTitleSet(titleSet);
    // Called again here because SetCurrentTitleSet leaves it out while restoring, and returns
    // early if the title set is already current.
    UpdateCommandStates();
    fRefresh.SetAll();
}

void TDVDEditor::AddPage(TDVDPage* page) {
    TDVDPageList* const pages = GetCurrentPageList();
    if (pages == nullptr) return;
    pages->Add(page);
    // The page is in the list before it becomes current. The calls below cover what SetCurrentPage
    // may skip, and add the disc usage and the page list to the refresh.
    SetCurrentPage(page);
    UpdateCommandStates();
    fRefresh.Set({Flag::DiscUsage, Flag::PageList, Flag::CurrentPage, Flag::PageObjects, Flag::PageImage,
                  Flag::Selection});
}

void TDVDEditor::AddLayer(TEvoLayer* layer, bool toButtons) {
    TDVDPage* const page = GetCurrentPage();
    if (page == nullptr) return;
    (toButtons ? page->fButtons : page->fLayers)->Add(layer);
    // With add false the new layer replaces the selection, and a current media object is let go.
    SelectObject(layer, false);
    UpdateCommandStates();
    page->Invalidate();
    fRefresh.Set({Flag::PageObjects, Flag::PageImage});
}

void TDVDEditor::AddMediaFile(TMediaFile* file) {
    TMediaFileComposite* const files = GetCurrentMediaList();
    if (files == nullptr) return;
    files->Add(file);
    // Makes the file the current media object, which also clears a layer selection.
    SelectObject(file, false);
    UpdateCommandStates();
    fRefresh.Set({Flag::DiscUsage, Flag::MediaList});
}

void TDVDEditor::RemoveSelection() {
    if (!fProject) return;
    TEvoSelection* const selection = GetSelection();
    // Layers come first. The media file further down has its turn when there is no selection
    // object or fCanDelete is off; an empty selection ends the call.
    if (selection != nullptr && fCanDelete) {
        if (selection->IsEmpty()) return;
        TEvoLayer* const first = selection->GetItem(0);
        TEvoLayerList* const list = first->fOwner;
        // Taken before the removal, while the index still holds. A single layer at index 3 hands
        // the selection to item 2. A layer at index 0, or several layers at once, hand it to the
        // first item left, if there is one.
        const int32_t index = selection->GetCount() == 1 ? first->GetIndex() : -1;
        for (int32_t i = 0; i < selection->GetCount(); ++i) {
            // Holds a reference over Extract, because the layer's content is still needed for the
            // link below.
            const Ref<TEvoLayer> layer = Ref<TEvoLayer>::Share(selection->GetItem(i));
            if (layer->fOwner != nullptr) layer->fOwner->Extract(layer.Get());
            if (auto* const button = dynamic_cast<TDVDButton*>(layer->fContent.Get()))
                button->UnregisterLink();
        }
        if (index > 0)
            SelectObject(list->GetItem(index - 1), false);
        else if (list == nullptr || list->IsEmpty())
            ClearSelection();
        else
            SelectObject(list->GetItem(0), false);
        UpdateCommandStates();
        fRefresh.Set({Flag::PageObjects, Flag::PageImage});
        GetCurrentPage()->Invalidate();
        return;
    }
    TMediaFile* const file = GetCurrentMediaFile();
    if (file == nullptr || !fCanRemoveMedia || file->fOwner == nullptr) return;
    TMediaFileComposite* const files = file->fOwner;
    const int32_t index = files->IndexOf(file);
    // Keeps the file alive after the list lets go of it, so that its link target can be
    // invalidated.
    const Ref<TMediaFile> removed = Ref<TMediaFile>::Share(file);
    files->Remove(file);
    removed->InvalidateLinkTarget();
    // The file before the removed one is selected: index 2 leads to 1, and index 0 to the new
    // first file. An emptied list is selected itself.
    if (files->GetCount() > 0)
        SelectObject(files->GetFile(std::max(index - 1, 0)), false);
    else
        SelectObject(files, false);
    UpdateCommandStates();
    fRefresh.Set({Flag::DiscUsage, Flag::MediaList});
}

void TDVDEditor::RemoveTitleSet() {
    TDVDTitleSet* const titleSet = GetCurrentTitleSet();
    if (!fProject || !fCanRemoveTitleSet || titleSet == nullptr) return;
    TDVDTitleSetList& titleSets = *fProject->fTitleSets;
    const int32_t index = titleSets.IndexOf(titleSet);
    // The pages' links are unregistered before the title set leaves the list, while the pages are
    // sure to exist.
    TDVDPageList& pages = *titleSet->fPageList;
    for (int32_t i = 0; i < pages.GetCount(); ++i)
        if (pages.GetPage(i)->fType == 2) pages.GetPage(i)->UnregisterLink();
    titleSets.Remove(titleSet);
    // The title set before the removed one becomes current, or the new first one when index was 0.
    SetCurrentTitleSet(titleSets.GetTitleSet(std::max(index - 1, 0)));
    UpdateCommandStates();
    fRefresh.SetAll();
}

void TDVDEditor::RemovePage() {
    TDVDPage* const page = GetCurrentPage();
    TDVDPageList* const pages = GetCurrentPageList();
    if (!fProject || !fCanRemovePage || page == nullptr || pages == nullptr) return;
    const int32_t index = page->GetIndex();
    const bool wasCurrentObject = GetCurrentMediaObject() == page;
    // The page is let go as current media object before it is removed, so nothing selected refers
    // to a page outside the list. Its successor takes over that role below, once it is the current
    // page.
    if (wasCurrentObject) SelectObject(nullptr, false);
    // The reference keeps the page alive until its link is unregistered.
    const Ref<TDVDPage> removed = Ref<TDVDPage>::Share(page);
    pages->Remove(page);
    removed->UnregisterLink();
    // A title set read from a file may hold no page that stays.
    TDVDPage* const next = pages->GetCount() > 0 ? pages->GetPage(std::max(index - 1, 0)) : nullptr;
    SetCurrentPage(next);
    if (wasCurrentObject) SelectObject(next, false);
    UpdateCommandStates();
    fRefresh.Set({Flag::DiscUsage, Flag::MediaList, Flag::PageList, Flag::CurrentPage, Flag::PageObjects,
                  Flag::PageImage, Flag::Selection});
}

void TDVDEditor::MoveLayer(int32_t target) {
    TEvoLayer* const layer = GetSelectedLayer();
    if (!fProject || layer == nullptr || layer->fOwner == nullptr) return;
    TEvoLayerList& list = *layer->fOwner;
    const int32_t index = layer->GetIndex();
    // The flags were worked out for the layer's present place, so UpdateCommandStates must follow
    // the move. Code -3 at index 1 of 4 moves the layer from 1 to 3.
    const int32_t moved = MoveTarget(target, index, list.GetCount(), fCanSendBackward, fCanBringForward);
    if (moved < 0) return;
    list.Move(index, moved);
    UpdateCommandStates();
    fRefresh.Set({Flag::PageObjects, Flag::PageImage, Flag::Selection});
    GetCurrentPage()->Invalidate();
}

void TDVDEditor::MoveMediaFile(int32_t target) {
    TMediaFile* const file = GetCurrentMediaFile();
    if (!fProject || file == nullptr || file->fOwner == nullptr) return;
    TMediaFileComposite& files = *file->fOwner;
    const int32_t index = files.IndexOf(file);
    // Up means towards index 0, so fCanMoveMediaUp stands for back and fCanMoveMediaDown for
    // forward.
    const int32_t moved = MoveTarget(target, index, files.GetCount(), fCanMoveMediaUp, fCanMoveMediaDown);
    if (moved < 0) return;
    files.Move(index, moved);
    UpdateCommandStates();
    fRefresh.Set({Flag::MediaList, Flag::PageImage, Flag::Selection});
}

void TDVDEditor::SelectObject(IEvoShareObject* object, bool add) {
    if (!fProject) return;
    // Layers and a media object exclude each other: choosing a layer drops the media object, and
    // choosing a media object clears the layers.
    if (auto* const layer = dynamic_cast<TEvoLayer*>(object)) {
        SelectLayer(layer, add);
        SetCurrentMediaObject(nullptr);
        return;
    }
    if (object == GetCurrentMediaObject()) return;
    SetCurrentMediaObject(object);
    // Null drops the media object but leaves the selected layers, which NormalizeSelection relies
    // on.
    if (object != nullptr) SelectLayer(nullptr, false);
    UpdateCommandStates();
    fRefresh.Set({Flag::Selection});
}

void TDVDEditor::SelectLayer(TEvoLayer* layer, bool add) {
    TEvoSelection* const selection = GetSelection();
    if (selection == nullptr) return;
    if (layer == nullptr) {
        // Adding nothing keeps the selection, while null without add empties it.
        if (add) return;
        selection->Clear();
    } else {
        // The background is always selected alone.
        if (IsBackgroundSelected() || layer == GetCurrentPage()->fBackground.Get()) add = false;
        if (!add) {
            selection->Clear();
            selection->Add(layer);
        } else if (layer->fSelected) {
            selection->Remove(layer);
        } else {
            selection->Add(layer);
        }
    }
    UpdateCommandStates();
    fRefresh.Set({Flag::Selection});
}

void TDVDEditor::ClearSelection() {
    if (TEvoSelection* selection = GetSelection()) selection->Clear();
    // Sets the media object directly, as SelectObject would not touch the layers for null.
    if (fProject) SetCurrentMediaObject(nullptr);
    UpdateCommandStates();
    fRefresh.Set({Flag::Selection});
}

void TDVDEditor::NormalizeSelection() {
    IEvoShareObject* const current = GetCurrentMediaObject();
    if (GetSelection() == nullptr || current == nullptr) return;
    // Restores the rule of SelectObject after the title set, page or project has changed. A media
    // file or file list stays current and the layers are deselected; another object, such as a
    // page, gives way to the layer selection.
    if (dynamic_cast<TMediaFile*>(current) != nullptr ||
        dynamic_cast<TMediaFileComposite*>(current) != nullptr)
        SelectLayer(nullptr, false);
    else
        SelectObject(nullptr, false);
}
