// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>

#include <QAction>

#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "designer/TrackerChoice.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "evo/EvoTransform.h"

using namespace Evo;

namespace {

// Rectangles hold whole pixels: the canvas's page positions are cut towards zero.
float Whole(double position) {
    // 12.9 becomes 12 and -3.7 becomes -3, so positions on both sides of the page's origin move
    // towards it.
    return static_cast<float>(std::trunc(position));
}

void SetWholeRect(TEvoBaseRect& rect, double x1, double y1, double x2, double y2) {
    rect.SetRect(Whole(x1), Whole(y1), Whole(x2), Whole(y2));
}

}  // namespace

void TFrmMain::ConnectCanvasTrackers() {
    connect(IvMain, &PageCanvas::TrackLine, this, &TFrmMain::IvMainTrackLine);
    connect(IvMain, &PageCanvas::TrackRectangle, this, &TFrmMain::IvMainTrackRectangle);
    connect(IvMain, &PageCanvas::TrackRectangleFixedAspect, this, &TFrmMain::IvMainTrackRectangleFixedAspect);
    connect(IvMain, &PageCanvas::TrackRectangleFixedSize, this, &TFrmMain::IvMainTrackRectangleFixedSize);
    connect(IvMain, &PageCanvas::TrackEllipseInRectangle, this, &TFrmMain::IvMainTrackEllipseInRectangle);
    connect(IvMain, &PageCanvas::TrackPie, this, &TFrmMain::IvMainTrackPie);
    connect(IvMain, &PageCanvas::TrackSector, this, &TFrmMain::IvMainTrackSector);
    connect(IvMain, &PageCanvas::TrackText, this, &TFrmMain::IvMainTrackText);
    connect(IvMain, &PageCanvas::TrackTextRotatable, this, &TFrmMain::IvMainTrackTextRotatable);
}

// A running in-place edit ends first: its words may change the new tracker's.
void TFrmMain::BeginTrackSelection() {
    EndInPlaceTextEdit();
    TDVDPage* const page = fEditor->GetCurrentPage();
    // StartTracker is called on either path; without a page it gets a default TrackerChoice.
    IvMain->StartTracker(page == nullptr ? TrackerChoice{} : ChooseTracker(*page));
}

// Gives null unless exactly one item is selected, so the handlers built on it ignore an empty or
// multiple selection. The item's content passes through EditedContent, so the result can differ
// from the content the selection itself holds.
TEvoContent* TFrmMain::TrackedContent() const {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr || page->fSelection.Get() == nullptr || page->fSelection->GetCount() != 1)
        return nullptr;
    return EditedContent(page->fSelection->GetItem(0)->fContent.Get());
}

// Call this for each tracker event, not just the last: a move also drops the pending click. Only
// the end event returns true, so the handlers leave the page's objects alone while the drag is
// still running.
bool TFrmMain::TrackEnds(int type) {
    if (type == PageCanvas::kTrackMove) fPendingClick = 0;
    return type == PageCanvas::kTrackEnd;
}

// The change runs at once, between the start and end of one history step, so callers may pass
// lambdas that capture their locals by reference. Callers check their target first, because a step
// is opened here even if the change does nothing.
void TFrmMain::CommitTrack(const std::function<void()>& change, bool refreshViews) {
    BeginHistoryStep();
    change();
    if (TDVDPage* const page = fEditor->GetCurrentPage()) page->Invalidate();
    // The flags are set inside the step and before UpdateViews, so they are already in place when
    // the views update, now or at a later call.
    fEditor->fRefresh.Set({TEditorRefreshFlags::PageImage, TEditorRefreshFlags::Selection});
    EndHistoryStep();
    if (refreshViews) UpdateViews(false);
}

// Shared by the line, rectangle, fixed aspect and ellipse trackers. The corners go to SetRect in
// the order reported, without sorting.
void TFrmMain::TrackRect(int type, double x1, double y1, double x2, double y2) {
    if (!TrackEnds(type)) return;
    TEvoBaseRect* const rect = RectOf(TrackedContent());
    // Content without a rectangle ends here, before a history step is opened.
    if (rect != nullptr) CommitTrack([&] { SetWholeRect(*rect, x1, y1, x2, y2); }, true);
}

void TFrmMain::IvMainTrackLine(int type, double x1, double y1, double x2, double y2) {
    TrackRect(type, x1, y1, x2, y2);
}

void TFrmMain::IvMainTrackRectangle(int type, double x1, double y1, double x2, double y2) {
    TrackRect(type, x1, y1, x2, y2);
}

void TFrmMain::IvMainTrackRectangleFixedAspect(int type, double x1, double y1, double x2, double y2) {
    TrackRect(type, x1, y1, x2, y2);
}

void TFrmMain::IvMainTrackEllipseInRectangle(int type, double x1, double y1, double x2, double y2) {
    TrackRect(type, x1, y1, x2, y2);
}

// Several layers move together from the point where the drag began.
void TFrmMain::IvMainTrackRectangleFixedSize(int type, double x, double y) {
    // The start is cut to whole pixels like the end, so the distance is whole too: a drag from x
    // 10.6 to 25.2 moves the layers by 25 - 10 = 15.
    if (type == PageCanvas::kTrackBegin) {
        fCanvasPointX = Whole(x);
        fCanvasPointY = Whole(y);
    }
    if (!TrackEnds(type)) return;
    TDVDPage* const page = fEditor->GetCurrentPage();
    // TrackedContent is not used here, since it gives null for more than one selected item.
    if (page == nullptr || page->fSelection.Get() == nullptr) return;
    CommitTrack(
        [&] {
            const Ref<TEvoTransform> move = MakeRef<TEvoTransform>();
            move->Translate(Whole(x) - fCanvasPointX, Whole(y) - fCanvasPointY);
            // The end becomes the new start, so a further end event at the same point would move
            // the layers by 0 and not by the whole distance again.
            fCanvasPointX = Whole(x);
            fCanvasPointY = Whole(y);
            page->fSelection->ApplyTransform(move.Get());
        },
        true);
}

void TFrmMain::IvMainTrackPie(int type, double left, double top, double right, double bottom,
                              double startAngle, double sweepAngle) {
    TrackSectorShape(type, {left, top, right, bottom}, startAngle, sweepAngle, std::nullopt);
}

void TFrmMain::IvMainTrackSector(int type, double left, double top, double right, double bottom,
                                 double startAngle, double sweepAngle, double ratio) {
    TrackSectorShape(type, {left, top, right, bottom}, startAngle, sweepAngle, ratio);
}

// The pie tracker reports no ratio: a pie keeps its own.
void TFrmMain::TrackSectorShape(int type, const std::array<double, 4>& box, double startAngle,
                                double sweepAngle, std::optional<double> ratio) {
    if (!TrackEnds(type)) return;
    auto* const sector = dynamic_cast<TEvoSector*>(TrackedContent());
    if (sector == nullptr) return;
    CommitTrack(
        [&] {
            // Only the box is cut to whole pixels; the angles and the ratio go on as the tracker
            // reports them.
            SetWholeRect(*sector->fRect, box[0], box[1], box[2], box[3]);
            sector->SetStartAngle(startAngle);
            sector->SetSweepAngle(sweepAngle);
            if (ratio) sector->SetRatio(*ratio);
        },
        true);
}

// While the words are edited in place the views wait for the edit to end.
void TFrmMain::IvMainTrackText(int type, double left, double top, double right, double bottom,
                               const QString& words) {
    // An edit event hands over its words here and then leaves at the TrackEnds test, so it does
    // not touch the rectangle.
    if (type == PageCanvas::kTrackTextEdited) TrackTextEdited(words);
    if (!TrackEnds(type)) return;
    auto* const text = dynamic_cast<TEvoText*>(TrackedContent());
    if (text == nullptr) return;
    CommitTrack([&] { SetWholeRect(*text->fRect, left, top, right, bottom); }, !fInPlaceTextEdit);
}

void TFrmMain::IvMainTrackTextRotatable(int type, double left, double top, double right, double bottom,
                                        double angle, const QString& words) {
    if (type == PageCanvas::kTrackTextEdited) TrackTextEdited(words);
    if (!TrackEnds(type)) return;
    TDVDPage* const page = fEditor->GetCurrentPage();
    auto* const text = dynamic_cast<TEvoText*>(TrackedContent());
    // The test looks at the content the selection holds, not at the text TrackedContent found
    // through it, so a button's text is left unchanged. Page and selection need no null check: a
    // text that is not null proves that TrackedContent found both.
    if (text == nullptr || dynamic_cast<TDVDButton*>(page->fSelection->GetItem(0)->fContent.Get()) != nullptr)
        return;
    CommitTrack(
        [&] {
            // Box and angle change within one step, so they are undone together.
            SetWholeRect(*text->fRect, left, top, right, bottom);
            text->SetAngle(angle);
        },
        !fInPlaceTextEdit);
}
