// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A line group's lines, state, colours, height and mouse answers.
#include "timeline/LineGroup.h"

#include "platform/skin/ScreenCursors.h"
#include "platform/skin/SkinData.h"
#include "timeline/Line.h"
#include "timeline/TimelineDrawing.h"

using Platform::POINT;
using Platform::RECT;
using Platform::TColor;

namespace {

// The left strip of a group answers HitTest up to this column.
constexpr int32_t kStripRight = 25;
// How much lighter the skin's face is behind the button.
constexpr int kSkinButtonLighten = 30;

// The right and bottom edges are outside: a rectangle from 0 to 25 holds column 24 but not 25.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

TORBLineGroup2::TORBLineGroup2()
    : TORBBaseLine2(ikLineGroup, "LineGroup", "ORBGroupLine"),
      fImageBackColor(Platform::clWhite),
      fImageSelectColor(ChangeColor(Platform::clWhite, -30)),
      fImageColor(ChangeColor(Platform::clBtnFace, -60)) {
    // MouseDown uses this width as the border between toggling the group and an ordinary press.
    HeadWidth = 20;
    fBorderColor = Platform::clBtnShadow;
    fBackColor = fSelectedColor = fDisabledColor = Platform::clBtnFace;
    fEndBackColor = fEndSelectedColor = fEndDisabledColor = Platform::clBtnFace;
    // The skin is read after the plain colours are set. A virtual call in a constructor goes no
    // further than this class, and the qualified name says so.
    TORBLineGroup2::GetSkinData();
}

TORBLineGroup2::~TORBLineGroup2() = default;

// Lines of the group.

TORBLine2* TORBLineGroup2::GetLine(int indexInGroup) const {
    if (RowList == nullptr || indexInGroup < 0 || indexInGroup >= fLineCount) return nullptr;
    // A stale LineCount must not lead past the list.
    const int64_t place = int64_t{GlobalIndex} + indexInGroup + 1;
    if (place < 0 || place >= static_cast<int64_t>(RowList->size())) return nullptr;
    // The cast gives null when the row at this place is not a line, such as another group, so
    // callers must check the result.
    return dynamic_cast<TORBLine2*>((*RowList)[static_cast<size_t>(place)].get());
}

// Only the number is stored; no rows are added or removed here. Going from 0 to 2 lines asks for a
// redraw, going from 2 to 3 does not.
void TORBLineGroup2::SetLineCount(int32_t count) {
    if (count == fLineCount) return;
    // The button comes or goes.
    if ((fLineCount == 0) != (count == 0)) NeedRedraw = true;
    fLineCount = count;
}

void TORBLineGroup2::SetEnabled(bool enabled) {
    // The state is pushed down to each line, so a line that was enabled or disabled on its own
    // loses that setting.
    for (int k = 0; k < fLineCount; ++k)
        if (TORBLine2* line = GetLine(k)) line->SetEnabled(enabled);
    TORBBaseLine2::SetEnabled(enabled);
}

// State.

void TORBLineGroup2::SelectHeader(bool selected) {
    if (selected == HeaderSelected) return;
    // The flag is kept for a disabled group too, but only an enabled one is redrawn for it.
    HeaderSelected = selected;
    if (Enabled()) NeedRedraw = true;
}

void TORBLineGroup2::SetHideLineIfHideGroup(bool hide) {
    if (hide == fHideLineIfHideGroup) return;
    fHideLineIfHideGroup = hide;
    // Out and back, so that the container applies the new rule to the lines.
    SetVisible(!Visible());
    // Visible() is read again here, so this call undoes the one before: a visible group is hidden
    // and then shown.
    SetVisible(!Visible());
}

void TORBLineGroup2::ExpandCollapse(bool expanded) {
    if (expanded == Expanded) return;
    // The handler receives the row and the wanted state; Expanded itself is not written in this
    // method.
    if (OnExpandCollapse) OnExpandCollapse(GlobalIndex, expanded);
    RedrawMe();
}

void TORBLineGroup2::SetHeight(int32_t height) {
    if (height == DrawHeight()) return;
    // A handler takes over the whole change, and the rectangle is left alone here. Without one the
    // top stays and the bottom moves: top 100 and height 40 give bottom 140.
    if (OnHeightChange) {
        OnHeightChange(nullptr, this, height);
        return;
    }
    RECT rect = DrawRect();
    rect.bottom = rect.top + height;
    SetDrawRect(rect, true);
    RedrawMe();
}

// Colours.

TColor TORBLineGroup2::GetSelectedColor() const {
    // Parent and skin data are used unchecked, here and in the getters below, so UsesSkinColors
    // may be true only when both exist.
    return UsesSkinColors() ? Parent()->SkinData()->cBtnFace : fSelectedColor;
}

TColor TORBLineGroup2::GetImageBackColor() const {
    return UsesSkinColors() ? ChangeColor(Parent()->SkinData()->cBtnFace, kSkinButtonLighten)
                            : fImageBackColor;
}

TColor TORBLineGroup2::GetImageSelectColor() const {
    // With skin colours this equals the back colour, so the button's fill does not show selection.
    return UsesSkinColors() ? ChangeColor(Parent()->SkinData()->cBtnFace, kSkinButtonLighten)
                            : fImageSelectColor;
}

TColor TORBLineGroup2::GetImageColor() const {
    return UsesSkinColors() ? Parent()->SkinData()->cBtnShadow : fImageColor;
}

void TORBLineGroup2::StoreImageColor(TColor& field, TColor color, uint32_t bit) {
    // The comparison is with the stored field, not with the skin colour a getter may return.
    // Setting the value already stored neither marks the bit nor redraws.
    if (color == field) return;
    field = color;
    MarkColor(bit);
    RedrawMe();
}

void TORBLineGroup2::SetImageBackColor(TColor color) {
    StoreImageColor(fImageBackColor, color, kImageBackColorBit);
}

void TORBLineGroup2::SetImageSelectColor(TColor color) {
    StoreImageColor(fImageSelectColor, color, kImageSelectColorBit);
}

void TORBLineGroup2::SetImageColor(TColor color) {
    StoreImageColor(fImageColor, color, kImageColorBit);
}

void TORBLineGroup2::AssignColors(const TORBLineGroupColor2& colors) {
    TORBDrawItem2::AssignColors(colors);
    // These fields are written directly, without StoreImageColor, so no bit is marked for them and
    // no redraw is asked for here.
    fImageBackColor = colors.ColorImageBack;
    fImageSelectColor = colors.ColorImageSelect;
    fImageColor = colors.ColorImage;
}

// Mouse.

int TORBLineGroup2::HitTest(POINT point, TORBDrawItem2* /*item*/) {
    const RECT& rect = DrawRect();
    // The button's rectangle is kept relative to the group's corner. In a group whose top is 200,
    // a button top of 5 becomes 205.
    const RECT button = {fExpandButtonRect.left + rect.left, fExpandButtonRect.top + rect.top,
                         fExpandButtonRect.right + rect.left, fExpandButtonRect.bottom + rect.top};
    // The button is tested before the strip because the two can overlap, and the first match wins.
    if (Contains(button, point)) return kHitButton;
    if (Contains({rect.left, rect.top, kStripRight, rect.bottom}, point)) return kHitStrip;
    return kHitElsewhere;
}

int TORBLineGroup2::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    // Column 19 flips the state and never reaches the base class; column 20 is handled there as an
    // ordinary press.
    if (x < HeadWidth)
        Expanded = !Expanded;
    else
        TORBBaseLine2::MouseDown(button, modifiers, x, y);
    return kMouseAnswer;
}

int TORBLineGroup2::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
    TORBBaseLine2::MouseUp(button, modifiers, x, y);
    // The cursor is reset after the base class has finished, and only with a parent, which the
    // call needs. The base's own answer is dropped, as in the other mouse methods.
    if (Parent() != nullptr) Skin::SetScreenCursor(*Parent(), Skin::crDefault);
    return kMouseAnswer;
}

int TORBLineGroup2::MouseMove(Qt::KeyboardModifiers modifiers, int x, int y,
                              const TORBTLTryChangeCursorEvent& tryChangeCursor) {
    TORBBaseLine2::MouseMove(modifiers, x, y, tryChangeCursor);
    return kMouseAnswer;
}
