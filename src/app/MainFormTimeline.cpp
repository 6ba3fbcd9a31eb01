// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include "app/MainForm.h"
#include "app/MediaListView.h"
#include "app/RefreshGuards.h"
#include "app/ViewModes.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "media/MediaSources.h"
#include "media/TimeConversions.h"
#include "player/FramePlayer.h"
#include "skinned/DragFiles.h"
#include "timeline/Line.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

namespace {

using Flag = TEditorRefreshFlags;

constexpr int32_t kHeadWidth = 74;
constexpr int32_t kLineHeight = 50;
constexpr Platform::TColor kFullLineCursorColor = 27129;
constexpr float kCrossSelectionTransparency = 0.5f;
// The ruler's length in frames while there is nothing on the timeline, so that its range is not
// empty.
constexpr int64_t kEmptyRulerEnd = 100;
constexpr double kFramesPerSecond = 25;
// The tree's image of a media file node.
constexpr int32_t kMediaFileImage = 4;
// A click on the ruler this near to a marker picks its chapter.
constexpr int64_t kMarkerPickDistance = 15;

// Gives the file's name with its extension but without the folder, for both the clip and the tree
// node.
std::string FileCaption(const TMediaFile& file) {
    return std::filesystem::path(file.GetFilePath()).filename().string();
}

// Removes from the end, so the first count nodes keep their places. takeChild detaches a node
// without freeing it, hence the delete.
void DeleteChildrenFrom(QTreeWidgetItem* node, int count) {
    while (node->childCount() > count) delete node->takeChild(node->childCount() - 1);
}

// Trimming or fading a clip would change the file, which the strip cannot.
bool ChangesTheClip(TORBTLTryChangeCursor zone) {
    return zone == tccSelectionStart || zone == tccSelectionEnd || zone == tccFadeIn || zone == tccFadeOut;
}

}  // namespace

void TFrmMain::SetTimelineProperties() {
    // The strip takes its scale from the ruler, which is why range, view and zoom are set on
    // SsMain throughout.
    TlMain->SetScale(SsMain);
    TlMain->SetHeadWidth(kHeadWidth);
    TlMain->SetHeadStyle(lhtAuto);
    TlMain->SetLineHeight(kLineHeight);
    TlMain->SetSuperposition(spInsertAndMove);
    TlMain->SetReindexSelection(true);
    TlMain->SetResizeLine(false);
    TlMain->SetMoveOnlySelectedObject(false);
    TlMain->SetCopySelectionByMouse(false);
    TlMain->SetShowVScrol(svHide);
    TlMain->SetShowHScrol(svAlways);
    TlMain->SetColorBack(Platform::clBlack);
    TlMain->SetColorFullLineCursor(kFullLineCursorColor);
    TlMain->SetTransparentCrossSelection(kCrossSelectionTransparency);
    SsMain->SetSkinDataName("ORBScaleSlider");
    SsMain->SetMaxPos(kEmptyRulerEnd);
    SsMain->SetEndView(kEmptyRulerEnd);
    SsMain->SetStyle(sFlatRect);
    SsMain->SetMainScaleTicks(true);
    SsMain->SetZoomScaleTicks(true);
    SsMain->SetWantSelectArea(false);
}

// Routes the events of the strip and the ruler to the form's methods. The handlers hold a plain
// this, so the form must still exist whenever a control calls them.
void TFrmMain::ConnectTimeline() {
    // Kept as a function so that the cursor's source can be replaced. TlMainMoveSelDrag calls it
    // without a test, so it must be set before a drag begins.
    fTimelineCursorPos = [this] { return TlMain->mapFromGlobal(QCursor::pos()); };
    TlMain->SetOnSelectItem([this](QObject* sender, TORBDrawItem2* item) { TlMainSelectItem(sender, item); });
    TlMain->SetOnMoveSelDrag(
        [this](QObject* sender, TORBSelection2* selection, TORBLine2* newLine, int64_t& start, int64_t& end,
               bool& accept) { TlMainMoveSelDrag(sender, selection, newLine, start, end, accept); });
    TlMain->SetOnEndSelDrag(
        [this](QObject* sender, TORBLine2* line, TORBSelection2* selection, TORBLine2* oldLine) {
            TlMainEndSelDrag(sender, line, selection, oldLine);
        });
    TlMain->SetOnMouseUp([this](QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                int y,
                                TORBDrawItem2* item) { TlMainMouseUp(sender, button, shift, x, y, item); });
    TlMain->SetOnMouseDown(
        [this](QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
               TORBDrawItem2* item) { TlMainMouseDown(sender, button, shift, x, y, item); });
    TlMain->SetOnDragOver([this](QObject* sender, QObject* source, int x, int y, TDragState state,
                                 bool& accept) { TlMainDragOver(sender, source, x, y, state, accept); });
    TlMain->SetOnTryChangeCursor([this](QObject* sender, TORBDrawItem2* item, TORBTLTryChangeCursor zone,
                                        bool& accept) { TlMainTryChangeCursor(sender, item, zone, accept); });
    TlMain->SetOnContextPopup(
        [this](QObject* sender, Platform::POINT& mousePos) { TlMainContextPopup(sender, mousePos); });
    SsMain->SetOnMouseDown([this](QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y) { SsMainMouseDown(sender, button, shift, x, y); });
    SsMain->SetOnMarkerPosChanging([this](QObject* sender, int index, int32_t& newValue) {
        SsMainMarkerPosChanging(sender, index, newValue);
    });
    SsMain->SetOnMarkerPosChange(
        [this](QObject* sender, int x, int y) { SsMainMarkerPosChange(sender, x, y); });
    SsMain->SetOnPosChanging([this](QObject* sender, int64_t changeType, int64_t left, int64_t top) {
        SsMainPosChanging(sender, changeType, left, top);
    });
    CreateTimelineZoomItems();
    CreateFileDropTargets();
}

void TFrmMain::CreateTimelineZoomItems() {
    MiTlZoomIn = AddMenuItem(MiTimeline, "MiTlZoomIn", "Zoom In", &TFrmMain::MiTlZoomInClick);
    MiTlZoomOut = AddMenuItem(MiTimeline, "MiTlZoomOut", "Zoom Out", &TFrmMain::MiTlZoomOutClick);
    MiTlZoom100 = AddMenuItem(MiTimeline, "MiTlZoom100", "Zoom 100%", &TFrmMain::MiTlZoom100Click);
}

void TFrmMain::CreateFileDropTargets() {
    const auto target = [this](const char* name, QWidget* control) {
        auto* drop = new TNCTDragFiles(this);
        drop->setObjectName(name);
        drop->SetDADComponent(control);
        // The strip, the file list and the tree share one handler, which ignores the sender, so a
        // drop on any of the three imports in the same way.
        drop->OnDragFinish = [this](TNCTDragFiles* sender, const QStringList& str) {
            DfTimeLineDragFinish(sender, str);
        };
        return drop;
    };
    DfTimeLine = target("DfTimeLine", TlMain);
    DfListView = target("DfListView", LvListView);
    DfTreeView = target("DfTreeView", TvTreeView);
}

// Clips and file nodes are reused in place, so a refresh after a small
// change keeps the tree's expansion and the strip's scroll position.
void TFrmMain::RefreshTimeline() {
    TEditorRefreshFlags& flags = fEditor->fRefresh;
    if (!flags.fMediaListChanged) return;
    // Declared outside the inner block, so events are still suppressed while LoadTitlePreview runs
    // at the end.
    const TSuppressEvents suppress(fSuppressEvents);
    {
        const TUpdatesOff tree(TvTreeView);
        TlMain->BeginUpdate();
        TMediaFileComposite* const files = fEditor->GetCurrentMediaList();
        // The node may be missing, in which case the strip is still filled and just the tree is
        // skipped.
        QTreeWidgetItem* const node = files != nullptr ? FindTitleSetChildNode(files) : nullptr;
        TORBLine2* const line = TlMain->GetLines(0);
        const int32_t count = files != nullptr ? files->GetCount() : 0;
        // Clips are laid end to end, each starting where the one before it ended. Videos of 50 and
        // 75 frames take 0 to 50 and 50 to 125, and start finishes as the total, 125.
        int64_t start = 0;
        for (int32_t i = 0; i < count; ++i) {
            TMediaFile* const file = files->GetFile(i);
            const std::string caption = FileCaption(*file);
            const int64_t end = start + TimeToFrame(file->GetDuration());
            // Clip i is reused if it exists and added otherwise. Clips beyond the number of files
            // are deleted after the loop.
            TORBSelection2* const clip =
                i < line->GetSelectionCount() ? line->GetSelection(i) : line->AddSimpleSelection();
            clip->SetCaption(caption);
            clip->SetPos(start, end);
            // This link back to the file is what selecting and dropping a clip rely on. It has to
            // be written on each pass, because a reused clip may have stood for another file
            // before.
            clip->UserData = file;
            if (node != nullptr)
                SetNode(i < node->childCount() ? node->child(i) : new QTreeWidgetItem(node), caption,
                        kMediaFileImage, file);
            start = end;
        }
        if (node != nullptr) DeleteChildrenFrom(node, count);
        while (line->GetSelectionCount() > count) line->DeleteSelection(line->GetSelectionCount() - 1);
        // With no videos, or with durations that add up to zero frames, the ruler falls back to
        // its empty length.
        const int64_t total = start == 0 ? kEmptyRulerEnd : start;
        SsMain->SetMinPos(0);
        SsMain->SetMaxPos(total);
        // The request to keep the view holds for one refresh: TlMainEndSelDrag sets it and it is
        // used up here. Other changes of the media list show the whole range again.
        if (fKeepTimelineView)
            fKeepTimelineView = false;
        else
            SsMain->SetViewRange(0, total);
        SsMain->SetRecalcFramerate(kFramesPerSecond);
        ClearRefreshFlag(flags.fMediaListChanged);
        TlMain->EndUpdate();
    }
    LoadTitlePreview(false);
}

void TFrmMain::TlMainSelectItem(QObject*, TORBDrawItem2* item) {
    if (fSuppressEvents) return;
    StopPreview();
    const auto* const clip = dynamic_cast<TORBSelection2*>(item);
    // The preview has been stopped by now, even if the click was on something other than a clip
    // with a file.
    if (clip == nullptr || clip->UserData == nullptr) return;
    // RefreshTimeline stored a TMediaFile pointer in UserData, and the cast back from void* has to
    // name that same type.
    fEditor->SelectObject(static_cast<TMediaFile*>(clip->UserData), false);
    UpdateViews(false);
}

void TFrmMain::TlMainMoveSelDrag(QObject*, TORBSelection2* selection, TORBLine2* newLine, int64_t&, int64_t&,
                                 bool& accept) {
    if (fSuppressEvents) return;
    // Any value but -1 here marks a drag in progress; TlMainEndSelDrag and TlMainMouseUp set it
    // back.
    fTimelineDragX = fTimelineCursorPos().x();
    // Without a new line under the pointer the clip's own line is redrawn instead.
    TORBDrawItem2* const line = newLine != nullptr ? newLine : selection->OwnerItem;
    if (line != nullptr) line->RedrawMe();
    accept = true;
}

// The control has already shown the clips in the new order: a refused drop
// rebuilds the strip at once rather than leave an order the disc will not have.
void TFrmMain::TlMainEndSelDrag(QObject*, TORBLine2*, TORBSelection2* selection, TORBLine2*) {
    if (fSuppressEvents) return;
    StopPreview();
    // The refresh that follows would otherwise zoom out to the whole timeline after each drop.
    fKeepTimelineView = true;
    // MoveMediaFile is given just the new index, so the dropped clip must be the one that stands
    // for the current file. If it is not, nothing is moved.
    if (selection != nullptr && selection->UserData != nullptr &&
        selection->UserData == static_cast<void*>(fEditor->GetCurrentMediaFile())) {
        // The move and the sorting of the chapter buttons that goes with it are recorded as one
        // history step, so they are undone together.
        BeginHistoryStep();
        fEditor->MoveMediaFile(selection->Index);
        SortChapterButtons(false, 4);
        EndHistoryStep();
    } else {
        // Marking the media list as changed makes RefreshTimeline lay the clips out again in the
        // project's order.
        fEditor->fRefresh.Set({Flag::MediaList});
    }
    UpdateViews(false);
    fTimelineDragX = -1;
}

void TFrmMain::TlMainMouseUp(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, TORBDrawItem2*) {
    // After a completed drop the position is already -1 and nothing is left to do. Otherwise the
    // drag ends here and the line is redrawn once more.
    if (fSuppressEvents || fTimelineDragX == -1) return;
    fTimelineDragX = -1;
    if (TORBLine2* const line = TlMain->GetLines(0)) line->RedrawMe();
}

void TFrmMain::TlMainMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, TORBDrawItem2*) {
    ShowTitlePreview();
}

// Files from the file manager come through DfTimeLine, not as the control's own drags.
void TFrmMain::TlMainDragOver(QObject*, QObject*, int, int, TDragState, bool& accept) {
    if (fSuppressEvents) return;
    accept = false;
}

void TFrmMain::TlMainTryChangeCursor(QObject*, TORBDrawItem2*, TORBTLTryChangeCursor zone, bool& accept) {
    if (fSuppressEvents) return;
    // Other zones are accepted, so a clip can still be picked and moved.
    accept = !ChangesTheClip(zone);
}

void TFrmMain::TlMainContextPopup(QObject*, Platform::POINT& mousePos) {
    if (fSuppressEvents) return;
    ContextPopup(TlMain, QPoint(mousePos.x, mousePos.y));
}

// When several markers are near the click, the last one wins.
void TFrmMain::SsMainMouseDown(QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    ShowTitlePreview();
    // In a custom project the marker shows a button's start and not a chapter, so a click does not
    // pick anything.
    if (!fEditor->GetProject()->fCustomMode) {
        // With markers at x 100 and 110 a click at 104 is near both, and the second is picked
        // although the first is closer. A marker exactly 15 away is not near.
        int picked = -1;
        for (int i = 0; i < MkMarkers->GetCount(); ++i)
            if (std::abs(SsMain->FrameToX(MkMarkers->GetMarker(i), true) - x) < kMarkerPickDistance)
                picked = i;
        // The marker's index is also the chapter's row, so clicking near the current chapter's
        // marker does not select it again.
        if (picked >= 0 && LvChapters->indexOfTopLevelItem(LvChapters->currentItem()) != picked) {
            SelectChapter(picked);
            UpdateViews(false);
        }
    }
    // The menu opens after the chapter has been picked, so it applies to the chapter under a right
    // click.
    if (button == Qt::RightButton) ContextPopup(SsMain, QPoint(x, y));
}

void TFrmMain::SsMainMarkerPosChanging(QObject*, int index, int32_t& newValue) {
    if (fSuppressEvents) return;
    // Dragging a marker first makes its chapter current. SsMainMarkerPosChange depends on this, as
    // it passes MoveChapter a time and no chapter.
    if (!fEditor->GetProject()->fCustomMode &&
        LvChapters->indexOfTopLevelItem(LvChapters->currentItem()) != index) {
        SelectChapter(index);
        UpdateViews(false);
    }
    ClosePreview();
    // While the marker moves, its time is just shown in the field and on the ruler; the project is
    // changed by SsMainMarkerPosChange.
    EdBtnPlayStartTime->setText(QString::fromStdString(FormatTimeText(FrameToTime(newValue), true)));
    // Equal start and end collapse the ruler's selection to the marker's frame.
    SsMain->SelectionRange(newValue, newValue);
}

void TFrmMain::SsMainMarkerPosChange(QObject*, int, int y) {
    // Here y carries the marker's index and not a coordinate, hence the check against the number
    // of markers.
    if (fSuppressEvents || y < 0 || y >= MkMarkers->GetCount()) return;
    const double time = FrameToTime(MkMarkers->GetMarker(y));
    // The history step is opened here and not during the drag, so one finished move is one step
    // however many positions it passed through.
    BeginHistoryStep();
    MoveChapter(time);
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::SsMainPosChanging(QObject*, int64_t, int64_t, int64_t) {
    // Outside the title preview the player is left where it is when the ruler's position changes.
    if (fSuppressEvents || fViewMode != ViewModes::kTitlePreview) return;
    FramePlayer->Seek(FrameToTime(SsMain->SelectPos()));
}

void TFrmMain::MiTlZoomInClick() {
    SsMain->ZoomIn();
}

void TFrmMain::MiTlZoomOutClick() {
    SsMain->ZoomOut();
}

void TFrmMain::MiTlZoom100Click() {
    SsMain->ZoomFull();
}

void TFrmMain::DfTimeLineDragFinish(TNCTDragFiles*, const QStringList& str) {
    if (fSuppressEvents) return;
    StopPreview();
    // The paths are gathered first and imported in a single call, so files dropped together are
    // handled as one step.
    std::vector<std::string> paths;
    paths.reserve(static_cast<size_t>(str.size()));
    for (const QString& path : str) paths.push_back(path.toStdString());
    ImportInOneStep(paths);
}
