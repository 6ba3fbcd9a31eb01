// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QTreeWidget>

#include "app/MainForm.h"
#include "app/MediaListView.h"
#include "app/RefreshGuards.h"
#include "app/ViewModes.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "media/MediaSources.h"
#include "timeline/Line.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

namespace {

// A selected chapter whose marker is off view is shown this many frames either side.
constexpr int64_t kChapterViewMargin = 1000;

// Compares the layer with the pointer kept in each row's user data. A layer without a row gives
// -1, which ShowActiveChapter takes as no current chapter.
int32_t ChapterRowOf(const QTreeWidget& chapters, const Evo::TEvoLayer* layer) {
    for (int i = 0; i < chapters.topLevelItemCount(); ++i)
        if (chapters.topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == layer) return i;
    return -1;
}

// RefreshTimeline puts the file pointer in each clip's UserData, and the clip is found by that.
// The loop does not stop at the first match, and a timeline without a first line selects nothing.
void SelectClipOf(const TORBTimeLine2& timeline, const TMediaFile* file) {
    TORBLine2* const line = timeline.GetLines(0);
    for (int i = 0; line != nullptr && i < line->GetSelectionCount(); ++i)
        if (TORBSelection2* const clip = line->GetSelection(i); clip->UserData == file)
            clip->SetSelected(true);
}

}  // namespace

// Rebuilds the selection shown in the tree, strip, lists and ruler from the editor's state.
// Everything is first put back to nothing selected, then the page's layers, the current media
// object and the active chapter are added in turn, so the helpers called here select and do not
// have to deselect.
void TFrmMain::RefreshSelection() {
    TEditorRefreshFlags& flags = fEditor->fRefresh;
    if (!flags.fSelectionChanged) return;
    {
        // Handlers such as TlMainSelectItem return at once while this is in force. Without it,
        // changes made to the views here could be read back as choices of the user and start
        // another update.
        const TSuppressEvents suppress(fSuppressEvents);
        int32_t activeChapter = -1;
        // In a custom project the marker goes unless ShowButtonChapter finds a place for it and
        // resets this to false. In other projects the markers stay, since they stand for the
        // chapters.
        bool clearMarkers = fEditor->GetProject()->fCustomMode;
        TvTreeView->clearSelection();
        // Single selection without dragging is the starting point; SelectLayerNodes and
        // SelectCurrentObjectNodes widen it when the selection calls for that.
        TvTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
        TvTreeView->setDragEnabled(false);
        TlMain->BeginUpdate();
        if (TORBSelection2* const clip = TlMain->GetSelectSelection()) clip->SetSelected(false);
        // Zero stands for an empty list and remains when ShowCurrentObjectCells finds nothing to
        // show.
        fListContent = 0;
        TDVDPage* const page = fEditor->GetCurrentPage();
        if (page != nullptr && page->fSelection.Get() != nullptr && page->fSelection->GetCount() > 0)
            ShowPageSelection(*page, activeChapter, clearMarkers);
        SelectCurrentObjectNodes();
        ShowCurrentObjectCells();
        if (clearMarkers) MkMarkers->Clear();
        ClearRefreshFlag(flags.fSelectionChanged);
        // Has to follow the clearing of the markers, because it looks at how many are left before
        // it makes one active.
        ShowActiveChapter(activeChapter);
        TlMain->EndUpdate();
    }
    // These calls stand outside the block, so the event guard and the strip's update bracket have
    // ended before they run.
    BeginTrackSelection();
    UpdatePropertyRollouts();
}

void TFrmMain::ShowPageSelection(TDVDPage& page, int32_t& activeChapter, bool& clearMarkers) {
    Evo::TEvoLayer* const layer = fEditor->GetSelectedLayer();
    SetCommandState({"MiVisible"}, CommandState::Checked, layer != nullptr && layer->fEnabled);
    if (TDVDButton* const button = fEditor->GetSelectedButton()) {
        ShowButtonChapter(*button, layer, activeChapter, clearMarkers);
        FillNeighbourButtonLists();
    }
    // With the background selected its node is the one to mark, and the early return keeps the
    // tree in single selection.
    if (fEditor->IsBackgroundSelected()) {
        if (QTreeWidgetItem* const node = FindCurrentPageChildNode(page.fBackground.Get()))
            node->setSelected(true);
        return;
    }
    SelectLayerNodes(page);
}

// In a custom project the ruler's one marker shows where the button plays from.
void TFrmMain::ShowButtonChapter(TDVDButton& button, const Evo::TEvoLayer* layer, int32_t& activeChapter,
                                 bool& clearMarkers) {
    // A button with another kind of action, or none, leaves both results as the caller set them:
    // no active chapter, and in a custom project no marker.
    auto* const action = dynamic_cast<TPlayAction*>(button.fAction.Get());
    if (action == nullptr) return;
    const TMediaFileComposite* const files = fEditor->GetCurrentMediaList();
    // Without a video the timeline has nothing for the marker to point into, so clearMarkers stays
    // true and the ruler is emptied.
    if (fEditor->GetProject()->fCustomMode && files != nullptr && files->GetCount() > 0) {
        const int64_t frame = TimeToFrame(GetChapterTime(action));
        clearMarkers = false;
        if (MkMarkers->GetCount() == 0)
            MkMarkers->Add(frame);
        else
            MkMarkers->SetMarker(0, frame);
    }
    // For other button types activeChapter keeps the caller's -1.
    if (button.fType == ButtonTypes::kChapterButton) activeChapter = ChapterRowOf(*LvChapters, layer);
}

void TFrmMain::SelectLayerNodes(TDVDPage& page) {
    // Several layers can be selected at once, which the single selection set by RefreshSelection
    // does not provide for.
    TvTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Dragging in the tree is offered when the editor can move the selection backward or forward.
    TvTreeView->setDragEnabled(fEditor->fCanSendBackward || fEditor->fCanBringForward);
    for (const Evo::TEvoLayerList* const list : {page.fLayers, page.fButtons}) {
        // A missing list, or one without a node in the tree, gives a null group, and the inner
        // loop is then skipped.
        QTreeWidgetItem* const group = list != nullptr ? FindCurrentPageChildNode(list) : nullptr;
        for (int i = 0; group != nullptr && i < group->childCount(); ++i) {
            QTreeWidgetItem* const node = group->child(i);
            const auto* const layer = dynamic_cast<const Evo::TEvoLayer*>(NodeData(node));
            if (layer == nullptr || !layer->fSelected) continue;
            node->setSelected(true);
            // The scroll is repeated for each selected node, so the view ends at the last one in
            // the buttons, or in the layers if no button is selected.
            TvTreeView->scrollToItem(node);
        }
    }
}

void TFrmMain::SelectCurrentObjectNodes() {
    Evo::IEvoShareObject* const object = fEditor->GetCurrentMediaObject();
    QTreeWidgetItem* const node = object != nullptr ? FindTitleSetChildNode(object) : nullptr;
    if (node == nullptr) return;
    node->setSelected(true);
    if (const auto* const file = dynamic_cast<TMediaFile*>(object)) {
        TvTreeView->scrollToItem(node);
        TvTreeView->setDragEnabled(true);
        SelectClipOf(*TlMain, file);
    } else if (dynamic_cast<TMediaFileComposite*>(object) != nullptr) {
        // The list itself has no clip to select, so its node is opened to show the files below it.
        node->setExpanded(true);
    }
}

// The file list shows the current object's list: the videos with the import
// cell, dragging on for a video, or the pages, dragging off for a page.
void TFrmMain::ShowCurrentObjectCells() {
    Evo::IEvoShareObject* const object = fEditor->GetCurrentMediaObject();
    TMediaFileComposite* const files = fEditor->GetCurrentMediaList();
    TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (auto* const file = dynamic_cast<TMediaFile*>(object); file != nullptr && files != nullptr) {
        fListContent = ViewModes::kListMediaFiles;
        LvListView->setDragEnabled(true);
        // The extra row is the import cell: three videos give four rows, with the current video's
        // row marked.
        ShowListRows(files->GetCount() + 1, files->IndexOf(file));
    } else if (object != nullptr && object == files) {
        // Here the list itself is the current object, so its rows are shown with -1, meaning that
        // none is marked.
        fListContent = ViewModes::kListMediaFiles;
        ShowListRows(files->GetCount() + 1, -1);
    } else if (auto* const page = dynamic_cast<TDVDPage*>(object); page != nullptr && pages != nullptr) {
        fListContent = ViewModes::kListPages;
        LvListView->setDragEnabled(false);
        ShowListRows(pages->GetCount(), pages->IndexOf(page));
    } else if (object != nullptr && object == pages) {
        fListContent = ViewModes::kListPages;
        ShowListRows(pages->GetCount(), -1);
    } else {
        ShowListRows(0, -1);
    }
}

// In an ordinary project marker i belongs to chapter row i, so the row number serves for both, and
// -1 leaves no marker active. A custom project has a single marker, which becomes active whatever
// the row.
void TFrmMain::ShowActiveChapter(int32_t activeChapter) {
    LvChapters->setCurrentItem(activeChapter >= 0 ? LvChapters->topLevelItem(activeChapter) : nullptr);
    if (!fEditor->GetProject()->fCustomMode)
        MkMarkers->SetActivedMarker(activeChapter);
    else if (MkMarkers->GetCount() > 0)
        MkMarkers->SetActivedMarker(0);
    const int marker = MkMarkers->ActivedMarker();
    // Covers both no active marker and an index beyond the markers that are there.
    if (marker < 0 || marker >= MkMarkers->GetCount()) return;
    const int64_t frame = MkMarkers->GetMarker(marker);
    // The view moves only when the marker is outside it. With frames 0 to 500 in view, a marker at
    // 3000 changes the view to 2000 to 4000, while one at 400 leaves the scroll position alone.
    if (frame < SsMain->StartView() || frame > SsMain->EndView())
        SsMain->SetViewRange(frame - kChapterViewMargin, frame + kChapterViewMargin);
}
