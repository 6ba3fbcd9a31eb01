// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A line group's picture: the bar, the open/close button and the caption,
// from colours or from the skin's group record.
#include <QPainter>
#include <initializer_list>
#include <utility>

#include "platform/GdiShapes.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinImage.h"
#include "skinned/TimelineSkinRecords.h"
#include "timeline/LineGroup.h"
#include "timeline/TimelineDrawing.h"

using Platform::RECT;
using Platform::TColor;

namespace {

// Both count pixels in the row picture. A button taken from the skin starts at the same left edge
// but gets its size from the skin's part.
constexpr int32_t kButtonLeft = 5;
constexpr int32_t kButtonSize = 9;

bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The first rect that is not empty; an empty rect when all are.
RECT FirstPart(std::initializer_list<std::pair<bool, const RECT*>> choices) {
    // A wanted choice that is empty is passed over, so the list order is the order of preference
    // and a last entry that is always wanted serves as the fallback.
    for (const auto& [wanted, part] : choices)
        if (wanted && !IsEmpty(*part)) return *part;
    return {};
}

}  // namespace

// The index left by the base call may belong to a record of another kind, or lie outside the list.
// Clearing it sends DrawItem straight to the colour path.
void TORBLineGroup2::GetSkinData() {
    TORBDrawItem2::GetSkinData();
    if (SkinIndex() != -1 && GroupSkinRecord() == nullptr) ClearSkinIndex();
}

const TORBGroupLineSkinData* TORBLineGroup2::GroupSkinRecord() const {
    if (SkinIndex() == -1 || !UsesSkinColors()) return nullptr;
    const auto& controls = Parent()->SkinData()->Controls();
    // The cast turns a negative index into a huge number, so this one test refuses both ends of
    // the range.
    if (static_cast<size_t>(SkinIndex()) >= controls.size()) return nullptr;
    return dynamic_cast<const TORBGroupLineSkinData*>(controls[static_cast<size_t>(SkinIndex())].get());
}

TColor TORBLineGroup2::StateBorderColor() const {
    if (!Enabled()) return fDisabledBorderColor;
    return Selected() ? fSelectedBorderColor : fBorderColor;
}

// Disabled outranks selected, in the same order as StateBorderColor, so that fill and border show
// the same state.
std::pair<TColor, TColor> TORBLineGroup2::StateFill() const {
    if (!Enabled()) return {GetDisabledColor(), GetEndDisabledColor()};
    if (Selected()) return {GetSelectedColor(), GetEndSelectedColor()};
    return {GetBackColor(), GetEndBackColor()};
}

// Left equals right, so the rect has no width until DrawButton or DrawSkinned widens it. With a
// row height of 20 it runs from 6 to 15. DrawInternalArea also places the caption from these two
// edges.
void TORBLineGroup2::ResetButtonRect() {
    const int32_t top = DrawHeight() / 2 - 4;
    fExpandButtonRect = {kButtonLeft, top, kButtonLeft, top + kButtonSize};
}

// A hidden group returns with NeedRedraw still set, so the stale picture is rebuilt at the next
// draw after it is shown.
void TORBLineGroup2::Draw(QImage* image, int mode) {
    if (image == nullptr || !IsVisible()) return;
    if (NeedRedraw) {
        CreateBitmap(DrawWidth() - Indent, DrawHeight());
        TORBDrawItem2::Draw(&RowPicture, mode);
    }
    if (DrawAccepted) {
        QPainter painter(image);
        painter.drawImage(QPoint(DrawRect().left, DrawRect().top), RowPicture);
    }
    NeedRedraw = false;
}

void TORBLineGroup2::DrawItem(QImage* image) {
    if (!DrawAccepted || image == nullptr) return;
    // A false answer means that nothing has been painted yet, so the colour path below can start
    // from the beginning.
    if (SkinIndex() != -1 && DrawSkinned(image, DrawRect())) return;
    const RECT rect = {0, 0, RowPicture.width(), RowPicture.height()};
    const auto [first, second] = StateFill();
    DrawItemRect(image, rect, first, Gradient() ? second : 0, 0);
    QPainter painter(image);
    DrawFrame3D(painter, StateBorderColor(), Style() != sRect3D, rect);
}

// The rect is reset before the null test, so the hit area is brought up to date even without an
// image. The button comes before the caption because DrawButton widens the rect: the caption
// starts at 5 + 5 = 10 without a button and at 5 + 14 = 19 with one.
void TORBLineGroup2::DrawInternalArea(QImage* image, const RECT& /*rect*/) {
    ResetButtonRect();
    if (image == nullptr) return;
    QPainter painter(image);
    if (fLineCount > 0) DrawButton(painter);
    DrawCaption(painter,
                {fExpandButtonRect.left + fExpandButtonRect.right, 1, DrawWidth() - 1, DrawHeight() - 1});
}

void TORBLineGroup2::DrawButton(QPainter& painter) {
    RECT& button = fExpandButtonRect;
    button.right = button.left + kButtonSize;
    Platform::Rectangle(painter, button, fImageColor, HeaderSelected ? fImageSelectColor : fImageBackColor);
    const TColor sign = StateBorderColor();
    // A bar five pixels wide and one high on the middle row of the nine-pixel button: a minus. The
    // upright bar added for a closed group makes it a plus.
    Platform::FillRect(painter, {button.left + 2, button.top + 4, button.left + 7, button.top + 5}, sign);
    if (!Expanded)
        Platform::FillRect(painter, {button.left + 4, button.top + 2, button.left + 5, button.top + 7}, sign);
}

void TORBLineGroup2::DrawCaption(QPainter& painter, const RECT& rect) {
    DrawAlignedText(&painter, Caption(), GetFont(), rect, TLTextAlign());
}

void TORBLineGroup2::DrawSkinImageRect(QImage* image, const RECT& rect) {
    DrawSkinned(image, rect);
}

// The states are tried as disabled, highlighted, plain. A disabled and selected group whose
// disabled part is empty therefore shows the selected part. The drop-target highlight counts like
// a selection.
RECT TORBLineGroup2::SkinButtonPart(const TORBGroupLineSkinData& record) const {
    const bool highlighted = HeaderSelected || Selected();
    if (Expanded)
        return FirstPart({{!Enabled(), &record.OpenHeaderDisabledRect},
                          {highlighted, &record.OpenHeaderSelectedRect},
                          {true, &record.OpenHeaderRect}});
    return FirstPart({{!Enabled(), &record.HeaderDisabledRect},
                      {highlighted, &record.HeaderSelectedRect},
                      {true, &record.HeaderRect}});
}

bool TORBLineGroup2::DrawSkinned(QImage* image, const RECT& rect) {
    const TORBGroupLineSkinData* record = GroupSkinRecord();
    if (image == nullptr || record == nullptr) return false;
    const RECT part = FirstPart(
        {{!Enabled(), &record->DisabledRect}, {Selected(), &record->ActivedRect}, {true, &record->SkinRect}});
    // Tested before anything is painted, since the caller draws the whole row itself after a false
    // answer.
    if (IsEmpty(part) || !CheckCorrectSkinRectParam(part, record->ClRect, record->LTPoint, record->RTPoint,
                                                    record->LBPoint, record->RBPoint))
        return false;
    // The stretch works from the record's own points in the part and
    // places the far corners at the target's edges itself.
    const QImage body =
        Skin::CreateSkinImage(SkinPicture(), part, record->LTPoint, record->RTPoint, record->LBPoint,
                              record->RBPoint, record->ClRect, QSize(DrawWidth(), DrawHeight()));
    {
        // The scope ends this painter before another is opened on the same image; Qt allows one
        // active painter per paint device.
        QPainter painter(image);
        painter.drawImage(QPoint(0, 0), body);
    }
    RECT caption = rect;
    // Without lines no button is shown, and none may be hit.
    ResetButtonRect();
    if (fLineCount > 0) {
        const RECT button = SkinButtonPart(*record);
        // The skin has a body but no button for this state. The plain button and caption go on top
        // of the skinned body, and the answer is still true because the body is already painted.
        if (IsEmpty(button)) {
            DrawInternalArea(image, rect);
            return true;
        }
        const int32_t height = button.bottom - button.top;
        const int32_t top = DrawHeight() / 2;
        // Centred on the row: with a row height of 24 and a part 9 high, the top is 12 - 4 = 8 and
        // the bottom 17. Adding the full height to the top, not half to the middle, keeps odd
        // heights exact.
        fExpandButtonRect = {kButtonLeft, top - height / 2, kButtonLeft + button.right - button.left,
                             top - height / 2 + height};
        QPainter painter(image);
        painter.drawImage(Platform::ToQRect(fExpandButtonRect), SkinPicture(), Platform::ToQRect(button));
        caption.left += fExpandButtonRect.right;
        caption.right += fExpandButtonRect.right;
    }
    caption.left += record->LTPoint.x + 2;
    caption.right += record->LTPoint.x + 2;
    // DrawItem passes the row's rect in the container, while the picture starts at 0. A row from
    // 60 to 84 becomes 0 to 24.
    caption.top -= DrawRect().top;
    caption.bottom -= DrawRect().top;
    QPainter painter(image);
    DrawCaption(painter, caption);
    return true;
}
