// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <optional>

#include "platform/skin/SkinData.h"
#include "skinned/TimelineSkinRecords.h"
#include "timeline/Line.h"
#include "timeline/TimelineDrawing.h"

using Platform::RECT;
using Platform::TColor;

namespace {

// The line's record, while it has one at SkinIndex.
const TORBLineSkinData* LineRecord(const TORBDrawItem2& line) {
    // An index of -1 means the line draws without a skin, and a line without a parent has no skin
    // data to search. The record is then looked up by SkinName, so a null result is still possible
    // with a valid index, and callers must check for it.
    if (line.SkinIndex() == -1 || line.Parent() == nullptr) return nullptr;
    return Skin::FindSkinRecord<TORBLineSkinData>(line.Parent()->SkinData(), line.SkinName());
}

// What the item shows in its state: disabled wins over selected.
TColor OfState(const TORBDrawItem2& item, TColor disabled, TColor selected, TColor normal) {
    if (!item.Enabled()) return disabled;
    return item.Selected() ? selected : normal;
}

// The header part for the state, the record's plain part when the header has none.
RECT HeaderSource(const TORBDrawItem2& item, const TORBLineSkinData& record) {
    const RECT header = SkinRectOfState(item.Enabled(), item.Selected(), record.HeaderDisabledRect,
                                        record.HeaderSelectedRect, record.HeaderRect);
    // A record may leave the header rectangles empty; its SkinRect then serves as the header's
    // source, whatever the state.
    return IsEmptyRect(header) ? record.SkinRect : header;
}

}  // namespace

// The base class settles the index first, then the check drops an index whose name leads to no
// line record, so DrawItem goes straight to the plain drawing. The selections come last and
// refresh their own skin data.
void TORBLine2::GetSkinData() {
    TORBDrawItem2::GetSkinData();
    if (SkinIndex() != -1 && LineRecord(*this) == nullptr) ClearSkinIndex();
    for (const auto& selection : fSelections) selection->GetSkinData();
}

// The result is dropped here: when the skin cannot be drawn, nothing is painted and no plain row
// takes its place, unlike in DrawItem.
void TORBLine2::DrawSkinImageRect(QImage* image, const RECT& rect) {
    DrawSkinned(image, rect);
}

// False is returned only before anything is painted, so DrawItem can still draw the plain row.
// With DrawAccepted off the skin parts are left out, but the text and selections are drawn and the
// answer is true.
bool TORBLine2::DrawSkinned(QImage* image, const RECT& rect) {
    const TORBLineSkinData* record = LineRecord(*this);
    if (image == nullptr || record == nullptr) return false;
    if (DrawAccepted) {
        const RECT source = SkinRectOfState(Enabled(), Selected(), record->DisabledRect, record->ActivedRect,
                                            record->SkinRect);
        if (IsEmptyRect(source)) return false;
        // The track is painted from HeadWidth - Indent on. With a DrawWidth of 500, a HeadWidth of
        // 100 and an Indent of 10 it is 400 wide, starts at 90 and ends at 490, the width Draw
        // gives the row picture.
        const std::optional<QImage> track = StretchSkinPart(
            SkinPicture(),
            {source, record->ClRect, record->LTPoint, record->RTPoint, record->LBPoint, record->RBPoint},
            QSize(DrawWidth() - HeadWidth, DrawHeight()));
        if (!track) return false;
        const std::optional<QImage> header =
            StretchSkinPart(SkinPicture(),
                            {HeaderSource(*this, *record), record->HeaderClientRect, record->LTHPoint,
                             record->RTHPoint, record->LBHPoint, record->RBHPoint},
                            QSize(HeadWidth - Indent, DrawHeight()));
        {
            // The block ends this painter before DrawPlainHeader opens its own, since a QImage
            // takes one active painter at a time.
            QPainter painter(image);
            painter.drawImage(QPoint(HeadWidth - Indent, 0), *track);
            if (header) painter.drawImage(QPoint(0, 0), *header);
        }
        // A header part that does not fit its own corners cannot be built.
        if (!header) DrawPlainHeader(image);
    }
    DrawInternalArea(image, rect);
    return true;
}

void TORBLine2::DrawItem(QImage* image) {
    if (image == nullptr) return;
    if (SkinIndex() != -1 && DrawSkinned(image, {0, 0, DrawWidth(), DrawHeight()})) return;
    DrawPlainHeader(image);
    DrawPlainTrack(image);
}

void TORBLine2::DrawPlainHeader(QImage* image) {
    RECT header{0, 0, HeadWidth - Indent, DrawHeight()};
    DrawItemRect(image, header, OfState(*this, fDisabledHeadColor, fSelectedHeadColor, fHeaderColor),
                 OfState(*this, fEndDisabledHeadColor, fEndSelectedHeadColor, fEndHeaderColor), 0);
    const bool flat = Style() != sRect3D;
    // The fill above used the full height; only the flat frame gets the rectangle that is one
    // pixel shorter, 39 instead of 40 for instance.
    if (flat) --header.bottom;
    QPainter painter(image);
    DrawFrame3D(painter, OfState(*this, fDisabledBorderColor, fSelectedBorderColor, fBorderColor), flat,
                header);
}

void TORBLine2::DrawPlainTrack(QImage* image) {
    RECT track{HeadWidth - Indent, 0, DrawWidth(), DrawHeight()};
    DrawItemRect(image, track, OfState(*this, GetDisabledColor(), GetSelectedColor(), GetBackColor()),
                 OfState(*this, GetEndDisabledColor(), GetEndSelectedColor(), GetEndBackColor()), 0);
    QPainter painter(image);
    if (Style() == sRect3D) {
        // In the 3D style the frame starts one pixel lower and keeps the shadow colour in every
        // state.
        ++track.top;
        DrawFrame3D(painter, Platform::clBtnShadow, true, track);
        return;
    }
    --track.bottom;
    DrawFrame3D(painter, OfState(*this, fDisabledBorderColor, fSelectedBorderColor, fBorderColor), true,
                track);
}

void TORBLine2::DrawInternalArea(QImage* image, const RECT& rect) {
    // The header's own fill calls here too; only the track holds anything.
    if (image == nullptr || rect.right == HeadWidth - Indent) return;
    {
        // This painter must be gone before the selections draw on the same image.
        QPainter painter(image);
        DrawAlignedText(&painter, Caption(), GetFont(), rect, TLTextAlign());
    }
    const bool crossing = Superposition == spInsertIn;
    for (const auto& selection : fSelections) selection->Draw(image, crossing ? 1 : 0);
    if (!crossing) return;
    // The selected selection's see-through pass comes last, so it lies on top.
    TORBSelection2* onTop = Selected() ? fSelectedSelection : nullptr;
    // With selections A, B and C, where B is the selected one, the first pass draws A, B, C in
    // mode 1 and this one A, C, then B in mode 2. If the line itself is not selected, the list
    // order holds.
    for (const auto& selection : fSelections)
        if (selection.get() != onTop) selection->Draw(image, 2);
    if (onTop != nullptr) onTop->Draw(image, 2);
}

// The row is painted into RowPicture only when NeedRedraw is set; other calls just copy the
// picture, so a change in looks must set the flag. A hidden row returns early and keeps its
// pending redraw.
void TORBLine2::Draw(QImage* image, int mode) {
    if (image == nullptr || !IsVisible()) return;
    if (NeedRedraw) {
        CreateBitmap(DrawWidth() - Indent, DrawHeight());
        TORBDrawItem2::Draw(&RowPicture, mode);
    }
    QPainter painter(image);
    painter.drawImage(QPoint(DrawRect().left + Indent, DrawRect().top), RowPicture);
    NeedRedraw = false;
}
