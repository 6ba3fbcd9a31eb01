// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The container's picture: one back buffer holding the caption, the rows,
// the drag and drop feedback and the ruler's full-height lines, which every
// paint copies to the screen; and the move cursor, drawn over that copy only.
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "platform/GdiShapes.h"
#include "platform/QtColor.h"
#include "timeline/LineContainer.h"
#include "timeline/Marker.h"
#include "timeline/RowKinds.h"
#include "timeline/TimelineDrawing.h"

using Platform::RECT;
using Platform::TColor;

namespace {

// The drop feedback's insert mark shows at a clip's edge; this many columns
// of arrow point at it.
constexpr int kInsertArrowColumns = 5;

// A buffer of another size than the control's is as good as none: copying it
// would leave pixels unpainted.
bool Fits(const QImage& buffer, QSize size) {
    return !buffer.isNull() && buffer.size() == size;
}

// The point argument picks which ruler value ipScalePoint returns. DrawFullHeightLines also passes
// a marker's number negated, which asks for that marker's dash instead of its position.
int64_t RulerPointOf(const TORBTLGetParentParametr& hook, int64_t point) {
    return AskParent(hook, ipScalePoint, point);
}

// Rows lower in the list are drawn first, so that a closed group covers the
// lines that share its rectangle.
void DrawRows(const TORBRowList& rows, QImage& image) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        RECT rect = (*row)->DrawRect();
        // Skipped rows also miss the widening below, so a row outside the picture keeps its old
        // right edge until it comes into view.
        if (rect.top > image.height() || rect.bottom < 0) continue;
        // After the control has grown, the stored rectangle is widened as well as the drawing, so
        // that later readers of DrawRect see the full width. A row wider than the picture is left
        // as it is.
        if (rect.right - rect.left < image.width()) {
            rect.right = image.width();
            (*row)->SetDrawRect(rect, true);
        }
        (*row)->Draw(&image, 0);
    }
}

// A flat frame one clip edge wide across the line, and an arrowhead beside
// it on the side the dragged clip goes to.
void DrawInsertMark(QPainter& painter, const TORBLine2& line, int insertIndex, int32_t headWidth,
                    TColor color) {
    // The sign of insertIndex carries the side. A positive n means after clip n - 1, so 2 uses the
    // right edge of clip 1; a negative n means before clip -n - 1, so -1 uses the left edge of
    // clip 0.
    const bool after = insertIndex > 0;
    const TORBSelection2* neighbour = line.GetSelection(after ? insertIndex - 1 : -insertIndex - 1);
    if (neighbour == nullptr) return;
    const int32_t x = headWidth + (after ? neighbour->DrawRect().right : neighbour->DrawRect().left);
    const RECT& row = line.DrawRect();
    DrawFrame3D(painter, color, true, {x - 2, row.top, x + 2, row.bottom});
    const int32_t middle = row.top + (row.bottom - row.top) / 2;
    // Column k is 2k + 1 pixels high, so the tip touches the frame and the arrow widens away from
    // it. With x = 100, the columns run from 102 to 106 after a clip and from 97 down to 93 before
    // one.
    for (int k = 0; k < kInsertArrowColumns; ++k) {
        const int32_t column = after ? x + 2 + k : x - 3 - k;
        Platform::FillRect(painter, {column, middle - k, column + 1, middle + k + 1}, color);
    }
}

}  // namespace

// Qt events.

void TORBLineContainer2::paintEvent(QPaintEvent* /*event*/) {
    // With no update open, every paint builds the picture anew, so update() is enough to show a
    // change. During an update the old picture is copied, unless its size no longer fits.
    if (fUpdateCount == 0 || !Fits(fBackBuffer, size())) RedrawContainer();
    QPainter painter(this);
    painter.drawImage(0, 0, fBackBuffer);
    if (MoveCursorActive) PaintMoveCursor(painter);
}

// The redraw comes after Resize. It takes effect even during an open update if the size has
// changed, because the old buffer then fails Fits.
void TORBLineContainer2::resizeEvent(QResizeEvent* event) {
    SkinCustomControl::resizeEvent(event);
    Resize();
    RedrawLines();
}

// Redraw requests.

void TORBLineContainer2::DrawLine(TORBDrawItem2* /*item*/) {
    // The item is ignored: the request covers the whole control, and the next paint outside an
    // update redraws all rows.
    update();
}

// While an update is open, the paint that follows copies the old buffer, so the flags wait for the
// next rebuild.
void TORBLineContainer2::InvalidateTL() {
    for (const auto& row : fRows) row->NeedRedraw = true;
    update();
}

// Rebuilds the buffer at once instead of leaving it to the paint. During an open update
// RedrawContainer may return early, and then the old picture is shown again.
void TORBLineContainer2::RedrawLines() {
    RedrawContainer();
    update();
}

void TORBLineContainer2::ChangeSkinData() {
    SkinCustomControl::GetSkinData();
    for (const auto& row : fRows) row->GetSkinData();
    InvalidateTL();
}

// The back buffer.

void TORBLineContainer2::RedrawContainer() {
    // The move cursor holds an update open itself, so MoveCursorWanted lets an explicit redraw
    // through while it shows. Without that, RedrawLines would change nothing until the cursor
    // ended.
    if (fUpdateCount > 0 && Fits(fBackBuffer, size()) && !MoveCursorWanted) return;
    fBackBuffer = QImage(size(), QImage::Format_RGB32);
    // QImage is null for an empty size or when the memory cannot be had, and a painter cannot work
    // on it.
    if (fBackBuffer.isNull()) return;
    {
        // This painter must end with the block: an image takes one active painter at a time, and
        // the steps below open their own.
        const Skin::SkinData* skin = SkinData();
        const TColor back = skin != nullptr && !skin->Empty() ? skin->cBtnFace : BackColor;
        QPainter painter(&fBackBuffer);
        painter.fillRect(fBackBuffer.rect(), Platform::OpaqueQtColor(back));
        DrawAlignedText(&painter, fCaption, &fFont, {0, 0, width(), height()}, TLTextAlign);
    }
    // The order matters twice. Later steps draw over earlier ones, and DrawMoveSelectionRect
    // renews fEditMarks, which DrawFullHeightLines reads at the end of the same pass.
    DrawRows(fRows, fBackBuffer);
    if (MouseState == msRowDrag)
        DrawMoveLineRect(fBackBuffer);
    else if (MouseState == msSelectionDrag)
        DrawMoveSelectionRect(fBackBuffer);
    if (DropShown) DrawDropSelectionRect(fBackBuffer);
    // DrawFullHeightLines calls the colour hook without testing it, so the test has to stay here.
    if (OnGetParentColor) DrawFullHeightLines(fBackBuffer);
}

void TORBLineContainer2::DrawFullHeightLines(QImage& image) const {
    QPainter painter(&image);
    const auto point = [this](int64_t n) { return RulerPointOf(OnGetParentParametr, n); };
    const auto ask = [this](TORBTLIntParam code, int64_t value) {
        return AskParent(OnGetParentParametr, code, value);
    };
    const auto line = [&](int64_t x, int64_t dash, TColor color) {
        // Positions count from the right edge of the row headers. With HeadWidth 100, a position
        // of -5 would land at 95, inside the headers, so negative ones are dropped.
        if (x < 0) return;
        DrawDashedLine(painter, color, static_cast<int>(x + HeadWidth), 0, image.height(),
                       static_cast<int>(dash));
    };
    const int64_t cursorDash = point(RulerPoint::CursorStyle);
    for (int k = 0; k < fEditMarks->GetCount(); ++k)
        line(fEditMarks->GetMarker(k), cursorDash, OnGetParentColor(icpFullLineCursor, 0));
    if (point(RulerPoint::Visible) != 0 && point(RulerPoint::Enabled) != 0) {
        const int64_t fixedCount = ask(ipFixedMarkCount, 0);
        // The position is asked with j and the dash with -j - 1. The shift by one keeps the two
        // apart for j = 0, which asks with 0 and -1.
        for (int64_t j = 0; j < fixedCount; ++j)
            line(ask(ipFixedMarker, j), ask(ipFixedMarker, -j - 1), OnGetParentColor(icpFixedMarker, j));
        const int64_t pointCount = ask(ipScalePointCount, 0);
        // Here k is negated without a shift, while the colours are numbered from 0, hence the
        // subtraction of FirstMarker.
        for (int64_t k = RulerPoint::FirstMarker; k < pointCount; ++k)
            line(point(k), point(-k), OnGetParentColor(icpMarker, k - RulerPoint::FirstMarker));
    }
    // A disabled control still shows the edit marks and the markers, but neither the cursor nor
    // the edges of the selected range.
    if (isEnabled()) {
        line(point(RulerPoint::SelectPosPixel), cursorDash, OnGetParentColor(icpCursor, 0));
        const TColor edge = OnGetParentColor(icpSelectionEdge, 0);
        line(point(RulerPoint::StartSelectPixel), cursorDash, edge);
        line(point(RulerPoint::EndSelectPixel), cursorDash, edge);
    }
}

// Drag and drop feedback.

void TORBLineContainer2::DrawMoveLineRect(QImage& image) {
    if (!DropAccepted || fRows.empty() || DropIndex < 0) return;
    RECT bar;
    // A drop below the last row is pulled back to the row count, and the member itself is changed,
    // so later readers see the limited index too.
    if (DropIndex >= GetRowCount()) {
        DropIndex = GetRowCount();
        const RECT& last = fRows.back()->DrawRect();
        bar = {last.left, last.bottom - 1, last.right, last.bottom + 1};
    } else {
        const RECT& at = GetRow(DropIndex)->DrawRect();
        // The bar straddles the border between two rows: for a row starting at 60 it covers 59 to
        // 61.
        bar = {at.left, at.top - 1, at.right, at.top + 1};
    }
    QPainter painter(&image);
    Platform::FillRect(painter, bar, ColorMoveRect);
}

void TORBLineContainer2::DrawMoveSelectionRect(QImage& image) {
    if (PressedItem == nullptr || SelectedSelection == nullptr) return;
    const bool mouseOperation = MouseState != msIdle;
    if (!DropAccepted) {
        // While the drop is refused no frame is drawn, and the edit marks go back to the edges of
        // the pressed clip. Its rectangle already counts from the headers' edge, so HeadWidth is
        // not subtracted.
        if (mouseOperation && PressedSelection != nullptr) {
            fEditMarks->Clear();
            fEditMarks->Add(PressedSelection->DrawRect().left);
            fEditMarks->Add(PressedSelection->DrawRect().right);
        }
        return;
    }
    const TORBLine2* target = AsLine(GetRow(std::min(DropIndex, GetRowCount() - 1)));
    // A group row gives no target. The second test drops a DragRect that does not start at this
    // line's top margin, and so was not laid out for the line as it now stands.
    if (target == nullptr || DragRect.top != target->DrawRect().top + target->TopParagraph()) return;
    QPainter painter(&image);
    if (Placement == 4) {
        DrawInsertMark(painter, *target, InsertIndex, HeadWidth, ColorMoveRect);
        return;
    }
    // The frame is cut at the headers, but the marks below are not. With HeadWidth 100 and a
    // DragRect from 80 to 140, the frame runs from 100 to 140 and the marks are -20 and 39;
    // DrawFullHeightLines then skips the negative one.
    const RECT frame{std::max(DragRect.left, HeadWidth), DragRect.top, std::max(DragRect.right, HeadWidth),
                     DragRect.bottom};
    DrawFrame3D(painter, ColorMoveRect, true, frame);
    if (mouseOperation) {
        fEditMarks->Clear();
        fEditMarks->Add(DragRect.left - HeadWidth);
        fEditMarks->Add(DragRect.right - HeadWidth - 1);
    }
}

void TORBLineContainer2::DrawDropSelectionRect(QImage& image) {
    // DrawDropRect tested this when it stored the line, but the line may have been hidden or its
    // group closed since then.
    if (DropLine == nullptr || !DropLine->IsLineVisible() || !ItemIsVisible(DropLine)) return;
    const auto pixel = [this](int32_t position) {
        const int64_t x = AskParent(OnGetParentParametr, ipPosToPixel, int64_t{position}) + HeadWidth;
        // A position left of the view ends at the headers' edge, so the frame does not run into
        // them.
        return static_cast<int32_t>(std::max<int64_t>(x, HeadWidth));
    };
    const RECT& row = DropLine->DrawRect();
    QPainter painter(&image);
    DrawFrame3D(painter, ColorMoveRect, true,
                {pixel(DropFrom), row.top + DropLine->TopParagraph(), pixel(DropTo),
                 row.bottom - DropLine->BottomParagraph()});
}

// A null or hidden line takes the feedback away; the old range stays stored but is not drawn while
// DropShown is false.
void TORBLineContainer2::DrawDropRect(TORBLine2* line, int32_t from, int32_t to) {
    DropShown = line != nullptr && line->IsLineVisible() && ItemIsVisible(line);
    DropLine = DropShown ? line : nullptr;
    if (DropShown) {
        DropFrom = from;
        DropTo = to;
    }
    RedrawLines();
}

bool TORBLineContainer2::WMGetBkgrnd(const TORBBaseLine2* row, QImage& image, int32_t& indent,
                                     int32_t& top) const {
    // The lookup by the row's own index confirms that the row is in this container. On false the
    // output arguments are left untouched.
    if (row == nullptr || GetRow(row->GlobalIndex) != row || row->RowPicture.isNull()) return false;
    image = row->RowPicture.copy(0, 0, row->HeadWidth - row->Indent, row->DrawHeight());
    indent = row->Indent;
    top = row->DrawRect().top;
    return true;
}

// The move cursor. An update stays open while it shows, so that the buffer
// keeps the rows as they were; the paint draws the cursor over the copy.

void TORBLineContainer2::BeginMoveCursor() {
    MoveCursorWanted = true;
    // A repeated call must not open a second update, since EndMoveCursor closes just one.
    if (MoveCursorActive) return;
    BeginUpdate();
    MoveCursorActive = true;
}

void TORBLineContainer2::DrawMoveCursor(int64_t position) {
    // Moving the cursor needs no rebuild: the paint copies the kept buffer over the old cursor and
    // draws the new one on top.
    if (MoveCursorActive) MoveCursorPos = position;
    update();
}

void TORBLineContainer2::EndMoveCursor() {
    MoveCursorWanted = false;
    if (!MoveCursorActive) return;
    MoveCursorActive = false;
    EndUpdate();
    if (fUpdateCount == 0) return;
    // An outer update still holds the picture: open it for one redraw.
    const int outer = fUpdateCount;
    // With two outer updates open, the count goes to 1 so that EndUpdate closes the last one,
    // RedrawLines passes the guard in RedrawContainer, BeginUpdate opens again and the count
    // returns to 2.
    fUpdateCount = 1;
    EndUpdate();
    RedrawLines();
    BeginUpdate();
    fUpdateCount = outer;
}

void TORBLineContainer2::PaintMoveCursor(QPainter& painter) const {
    if (MoveCursorPos < RulerPointOf(OnGetParentParametr, RulerPoint::StartView)) return;
    const int64_t x = AskParent(OnGetParentParametr, ipPosToPixel, MoveCursorPos) + HeadWidth;
    // The pixel test is made in 64 bits before the cast below, so a far-off position is dropped
    // instead of being cut to a wrong column.
    if (x < HeadWidth || x > width() + 1) return;
    const TColor color = OnGetParentColor ? OnGetParentColor(icpMoveCursor, 0) : MarkerColor;
    DrawDashedLine(painter, color, static_cast<int>(x), 0, height(),
                   static_cast<int>(RulerPointOf(OnGetParentParametr, RulerPoint::CursorStyle)));
}
