// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/DrawItem.h"

#include <QPainter>

#include "platform/GdiShapes.h"
#include "timeline/TimelineDrawing.h"

using Platform::POINT;
using Platform::RECT;
using Platform::TColor;

namespace {

// How much lighter the skin's face is for a selected item.
constexpr int kSkinSelectedLighten = 30;

// The picture at index into picture; false when the skin has none there.
bool TakePicture(const Skin::SkinData& skin, int32_t index, QImage& picture) {
    // The target is overwritten on failure as well, so no picture of an earlier skin stays in it.
    picture = index == -1 ? QImage() : skin.Picture(index);
    return !picture.isNull();
}

bool WithinPart(POINT point, int32_t width, int32_t height) {
    // Both edges count as inside: in a part 40 wide, x may be 40 but not 41.
    return point.x >= 0 && point.x <= width && point.y >= 0 && point.y <= height;
}

}  // namespace

TORBDrawItem2::TORBDrawItem2(TORBTLItemKind kind, std::string xmlName, std::string skinName)
    : fXMLName(std::move(xmlName)), fItemKind(kind), fSkinName(std::move(skinName)) {}

// The tooltip goes with its unique_ptr, the parameters with their vector.
TORBDrawItem2::~TORBDrawItem2() = default;

// Draw calls this before each drawing of the item, so a changed skin is picked up without notice.
// An fSkinIndex of -1 means unskinned; the early exits can leave old pictures in place, so the
// index has to be checked before the pictures are used.
void TORBDrawItem2::GetSkinData() {
    if (!UsesSkinColors()) {
        fSkinIndex = -1;
        return;
    }
    const Skin::SkinData& skin = *fParent->SkinData();
    fSkinIndex = skin.GetControlIndex(fSkinName);
    if (fSkinIndex == -1) return;
    const Skin::SkinRecord& record = *skin.Controls()[static_cast<size_t>(fSkinIndex)];
    // A picture the skin does not list, or cannot read, leaves the item
    // unskinned rather than drawing nothing.
    if (!TakePicture(skin, record.PictureIndex, fSkinPicture)) {
        fSkinIndex = -1;
        return;
    }
    // The mask is optional: without one the item stays skinned and the mask picture is null.
    TakePicture(skin, record.MaskPictureIndex, fSkinMaskPicture);
}

void TORBDrawItem2::SetSkinName(const std::string& name) {
    if (name == fSkinName) return;
    fSkinName = name;
    GetSkinData();
    RedrawMe();
}

bool TORBDrawItem2::CheckCorrectSkinRectParam(const RECT& part, const RECT& client, POINT lt, POINT rt,
                                              POINT lb, POINT rb) {
    // Only the size of the part matters, as the points are relative to its top left corner. A part
    // from 100 to 140 across is 40 wide, so a client right of 40 passes and one of 120 fails.
    const int32_t width = part.right - part.left;
    const int32_t height = part.bottom - part.top;
    for (const POINT point :
         {POINT{client.left, client.top}, POINT{client.right, client.bottom}, lt, rt, lb, rb})
        if (!WithinPart(point, width, height)) return false;
    return true;
}

// A tooltip that already exists is moved to the new control and its tool 1 registered again with
// the current rectangle and hint.
void TORBDrawItem2::SetParent(Skin::SkinCustomControl* control) {
    fParent = control;
    if (!fTooltip) return;
    fTooltip->SetParent(control);
    fTooltip->SetVisible(fShowHint);
    fTooltip->AddTool(1, fDrawRect, fHint);
}

bool TORBDrawItem2::UsesSkinColors() const {
    return fParent && fParent->SkinData() != nullptr && !fParent->SkinData()->Empty();
}

// A skin overrides the item's own colours in all the getters without touching the fields, so the
// stored colours show again once the skin is gone. The three border getters give the same colour
// under a skin.
TColor TORBDrawItem2::GetBorderColor() const {
    return UsesSkinColors() ? fParent->SkinData()->cBtnShadow : fBorderColor;
}

TColor TORBDrawItem2::GetDisabledBorderColor() const {
    return UsesSkinColors() ? fParent->SkinData()->cBtnShadow : fDisabledBorderColor;
}

TColor TORBDrawItem2::GetSelectedBorderColor() const {
    return UsesSkinColors() ? fParent->SkinData()->cBtnShadow : fSelectedBorderColor;
}

TColor TORBDrawItem2::GetBackColor() const {
    return UsesSkinColors() ? fParent->SkinData()->cBtnFace : fBackColor;
}

// Equal to GetBackColor under a skin, so a gradient between the two comes out as a plain fill.
TColor TORBDrawItem2::GetEndBackColor() const {
    return UsesSkinColors() ? fParent->SkinData()->cBtnFace : fEndBackColor;
}

TColor TORBDrawItem2::GetDisabledColor() const {
    return UsesSkinColors() ? fParent->SkinData()->cBtnFace : fDisabledColor;
}

TColor TORBDrawItem2::GetEndDisabledColor() const {
    return UsesSkinColors() ? fParent->SkinData()->cBtnFace : fEndDisabledColor;
}

TColor TORBDrawItem2::GetSelectedColor() const {
    return UsesSkinColors() ? ChangeColor(fParent->SkinData()->cBtnFace, kSkinSelectedLighten)
                            : fSelectedColor;
}

TColor TORBDrawItem2::GetEndSelectedColor() const {
    return UsesSkinColors() ? ChangeColor(fParent->SkinData()->cBtnFace, kSkinSelectedLighten)
                            : fEndSelectedColor;
}

// Stores a colour, marks it in fColorMask as set and redraws only if the item's present state
// shows it. An end colour shows only in a gradient: SetEndBackColor on an item without one changes
// the field and the mask but asks for no redraw.
void TORBDrawItem2::StoreColor(TColor& field, TColor color, uint32_t bit, ColorRedraw when, bool end) {
    if (color == field) return;
    field = color;
    fColorMask |= bit;
    bool shows = false;
    switch (when) {
        case ColorRedraw::Always:
            // Used for the border colours, which redraw in any state and also set
            // AppearanceChanged.
            AppearanceChanged = true;
            shows = true;
            break;
        case ColorRedraw::Enabled:
            shows = fEnabled && !fSelected;
            break;
        case ColorRedraw::Disabled:
            shows = !fEnabled;
            break;
        case ColorRedraw::Selected:
            shows = fSelected;
            break;
    }
    if (shows && (!end || fGradient)) RedrawMe();
}

void TORBDrawItem2::SetBorderColor(TColor color) {
    StoreColor(fBorderColor, color, ItemColorBit::Border, ColorRedraw::Always, false);
}

void TORBDrawItem2::SetDisabledBorderColor(TColor color) {
    StoreColor(fDisabledBorderColor, color, ItemColorBit::DisabledBorder, ColorRedraw::Always, false);
}

void TORBDrawItem2::SetSelectedBorderColor(TColor color) {
    StoreColor(fSelectedBorderColor, color, ItemColorBit::SelectedBorder, ColorRedraw::Always, false);
}

void TORBDrawItem2::SetBackColor(TColor color) {
    StoreColor(fBackColor, color, ItemColorBit::Back, ColorRedraw::Enabled, false);
}

void TORBDrawItem2::SetEndBackColor(TColor color) {
    StoreColor(fEndBackColor, color, ItemColorBit::EndBack, ColorRedraw::Enabled, true);
}

void TORBDrawItem2::SetDisabledColor(TColor color) {
    StoreColor(fDisabledColor, color, ItemColorBit::Disabled, ColorRedraw::Disabled, false);
}

void TORBDrawItem2::SetEndDisabledColor(TColor color) {
    StoreColor(fEndDisabledColor, color, ItemColorBit::EndDisabled, ColorRedraw::Disabled, true);
}

void TORBDrawItem2::SetSelectedColor(TColor color) {
    StoreColor(fSelectedColor, color, ItemColorBit::Selected, ColorRedraw::Selected, false);
}

void TORBDrawItem2::SetEndSelectedColor(TColor color) {
    StoreColor(fEndSelectedColor, color, ItemColorBit::EndSelected, ColorRedraw::Selected, true);
}

// Copies the whole set without marking fColorMask or asking for a redraw, so the colours do not
// count as set one by one and the caller has to see to the drawing.
void TORBDrawItem2::AssignColors(const TORBDrawItemColor2& colors) {
    fBorderColor = colors.ColorBorder;
    fDisabledBorderColor = colors.ColorBorderDisabled;
    fSelectedBorderColor = colors.ColorBorderSelected;
    fBackColor = colors.ColorBack;
    fSelectedColor = colors.ColorSelected;
    fDisabledColor = colors.ColorDisabled;
    fEndBackColor = colors.ColorBackEnd;
    fEndSelectedColor = colors.ColorSelectedEnd;
    fEndDisabledColor = colors.ColorDisabledEnd;
}

TimelineFont* TORBDrawItem2::GetFont() {
    return &fFont;
}

void TORBDrawItem2::SetFont(const TimelineFont* font) {
    // GetFont hands out the address of fFont itself, so passing that back returns here without a
    // redraw.
    if (font == nullptr || font == &fFont) return;
    fFont = *font;
    RedrawMe();
}

void TORBDrawItem2::SetSelected(bool selected) {
    // A disabled item refuses to be selected but can still lose its selection; that happens
    // silently, without redraw or event.
    if ((!fEnabled && selected) || selected == fSelected) return;
    fSelected = selected;
    if (!fEnabled) return;
    AppearanceChanged = true;
    RedrawMe();
    // Raised only when the item becomes selected, not when it loses the selection, and with a null
    // sender.
    if (selected && OnItemSelect) OnItemSelect(nullptr, this);
}

void TORBDrawItem2::SetVisible(bool visible) {
    if (visible == fVisible) return;
    if (fTooltip) fTooltip->SetVisible(visible && fShowHint);
    fVisible = visible;
    if (visible) AppearanceChanged = true;
    // A handler takes the place of the redraw, so it has to bring about any drawing itself;
    // fVisible already holds the new value when it runs.
    if (OnItemVisibleChange)
        OnItemVisibleChange(this);
    else
        RedrawMe();
}

void TORBDrawItem2::SetEnabled(bool enabled) {
    if (enabled == fEnabled) return;
    // The selection is left as it is, so an item disabled while selected is still selected when
    // enabled again.
    fEnabled = enabled;
    AppearanceChanged = true;
    RedrawMe();
}

void TORBDrawItem2::SetGradient(bool gradient) {
    if (gradient == fGradient) return;
    fGradient = gradient;
    AppearanceChanged = true;
    RedrawMe();
}

void TORBDrawItem2::SetStyle(TNCTBorderStyle style) {
    if (style == fStyle) return;
    fStyle = style;
    RedrawMe();
}

void TORBDrawItem2::SetTLTextAlign(TNCTAlignStyle align) {
    if (align == fTLTextAlign) return;
    fTLTextAlign = align;
    RedrawMe();
}

void TORBDrawItem2::SetCaption(const std::string& caption) {
    if (caption == fCaption) return;
    fCaption = caption;
    RedrawMe();
}

void TORBDrawItem2::SetHint(const std::string& hint) {
    fHint = hint;
    if (fTooltip) fTooltip->SetToolText(1, fHint);
}

void TORBDrawItem2::SetShowHint(bool showHint) {
    if (showHint == fShowHint) return;
    fShowHint = showHint;
    // Turning hints off destroys the tooltip, which is why the other methods test fTooltip before
    // using it.
    if (!showHint) {
        fTooltip.reset();
        return;
    }
    fTooltip = std::make_unique<TTooltipWnd>(0, fParent.data());
    fTooltip->SetVisible(true);
    fTooltip->AddTool(1, fDrawRect, fHint);
    // Virtual, so a derived item can replace the rectangle just registered with one of its own.
    SetToolRect();
}

void TORBDrawItem2::SetDrawRect(const RECT& rect, bool /*flag*/) {
    // Only a new size makes the drawn picture stale. Moving from 0..100 to 50..150 across keeps
    // the width of 100 and leaves NeedRedraw as it was.
    if (rect.right - rect.left != fDrawRect.right - fDrawRect.left ||
        rect.bottom - rect.top != fDrawRect.bottom - fDrawRect.top)
        NeedRedraw = true;
    fDrawRect = rect;
    fLastDrawRect = rect;
    fDrawHeight = rect.bottom - rect.top;
    fDrawWidth = rect.right - rect.left;
    if (fTooltip) fTooltip->SetToolRect(1, rect);
}

bool TORBDrawItem2::IsVisible() const {
    // Touching an edge still counts as visible: a bottom of 0 passes and -1 does not. Without a
    // parent there is no lower or right limit.
    if (!fVisible || fDrawRect.bottom < 0 || fDrawRect.right < 0) return false;
    return !fParent || (fDrawRect.top <= fParent->height() && fDrawRect.left <= fParent->width());
}

int32_t TORBDrawItem2::SampleToPixel(int64_t length) const {
    // The low 32 bits, as the pixel counts of a row never need more.
    return static_cast<int32_t>(AskParent<int64_t>(OnGetParentParametr, ipLenToPixel, length));
}

bool TORBDrawItem2::DblClick(POINT point) {
    // Right and bottom are excluded, so two items that share an edge do not both claim the point.
    // The answer tells whether the point was inside, even with no handler set.
    const bool inside = point.x >= fDrawRect.left && point.x < fDrawRect.right && point.y >= fDrawRect.top &&
                        point.y < fDrawRect.bottom;
    if (inside && OnDblClick) OnDblClick(EventSender, this, 0);
    return inside;
}

// Mode 0 does the whole drawing. Mode 1 stops short of the end event and mode 2 adds only
// DrawTransparent and that event, so a mode 2 pass relies on the DrawAccepted that an earlier pass
// left and does nothing after a refusal.
void TORBDrawItem2::Draw(QImage* image, int mode) {
    if (image == nullptr || !IsVisible() || (mode == 2 && !DrawAccepted)) return;
    const RECT rc = GetRectForPaint();
    if (mode == 0 || mode == 1) {
        // Set afresh each time so that an earlier refusal does not stick; the handler gets it by
        // reference and may clear it.
        DrawAccepted = true;
        if (OnBeginDraw) {
            // Closed before the item draws: an image takes one painter at a time.
            QPainter canvas(image);
            OnBeginDraw(EventSender, this, &canvas, rc, DrawAccepted);
        }
        GetSkinData();
        DrawItem(image);
    }
    DrawTransparent(image, mode);
    if ((mode == 0 || mode == 2) && DrawAccepted && OnEndDraw) {
        QPainter canvas(image);
        OnEndDraw(EventSender, this, &canvas, rc);
    }
    // Not reached by an item that is out of sight, which therefore keeps its mark until it is
    // really drawn.
    NeedRedraw = false;
}

// Draws nothing itself: it sets the mark and leaves the drawing to the handler. Without a handler
// the mark waits for the next Draw.
void TORBDrawItem2::RedrawMe() {
    NeedRedraw = true;
    if (OnRedrawItem) OnRedrawItem(this);
}

void TORBDrawItem2::DrawItemRect(QImage* image, const RECT& rect, TColor first, TColor second,
                                 int /*unused*/) {
    // The painter ends with this block, so DrawInternalArea can open its own on the same image.
    // That call is made even after a refusal or with a null image, so an override has to allow for
    // both.
    if (DrawAccepted && image != nullptr) {
        QPainter painter(image);
        if (fGradient)
            DrawGradient(painter, first, second, rect);
        else
            Platform::FillRect(painter, rect, first);
    }
    DrawInternalArea(image, rect);
}

void TORBDrawItem2::DrawInternalArea(QImage* /*image*/, const RECT& /*rect*/) {}

void TORBDrawItem2::DrawTransparent(QImage* /*image*/, int /*mode*/) {}

int TORBDrawItem2::AddParam(const Platform::Variant& value) {
    fParams.push_back(value);
    return ParamCount() - 1;
}

Platform::Variant TORBDrawItem2::GetParam(int index) const {
    // An index out of range gives an empty Variant, while SetParam and RemoveParam ignore one.
    return index >= 0 && index < ParamCount() ? fParams[static_cast<size_t>(index)] : Platform::Variant();
}

void TORBDrawItem2::SetParam(int index, const Platform::Variant& value) {
    if (index >= 0 && index < ParamCount()) fParams[static_cast<size_t>(index)] = value;
}

void TORBDrawItem2::RemoveParam(int index) {
    // Later parameters move down by one, so indexes from AddParam go stale: after removing 1, the
    // former 2 is found at 1.
    if (index >= 0 && index < ParamCount()) fParams.erase(fParams.begin() + index);
}

void TORBDrawItem2::ClearParams() {
    fParams.clear();
}
