// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimelineDrawing.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <climits>

#include "platform/GdiShapes.h"
#include "platform/QtColor.h"
#include "platform/skin/SkinImage.h"
#include "timeline/DrawItem.h"
#include "utils/Pictures.h"

using Platform::RECT;
using Platform::TColor;

// Paints the basic pieces of the timeline: gradients, frames, dashed lines, aligned text and
// stretched skin pictures. The functions keep no state between calls and work only on what they
// are given. Skin drawing has two steps: SkinRectOfState picks the source rectangle for an item's
// state, and StretchSkinPart checks a part's geometry before stretching it. The gradient adds a
// fractional step per row, so its last row stops one step short of the second colour: 0 to 100
// over 4 rows gives 0, 25, 50, 75.
void DrawGradient(QPainter& painter, TColor first, TColor second, const RECT& rect) {
    const int rows = rect.bottom - rect.top;
    if (rows == 0) return;
    const TColor from = Platform::ColorToRGB(first);
    const TColor to = Platform::ColorToRGB(second);
    std::array<double, 3> value = {double(Platform::GetRValue(from)), double(Platform::GetGValue(from)),
                                   double(Platform::GetBValue(from))};
    const std::array<double, 3> step = {(Platform::GetRValue(to) - value[0]) / rows,
                                        (Platform::GetGValue(to) - value[1]) / rows,
                                        (Platform::GetBValue(to) - value[2]) / rows};
    for (int y = rect.top; y < rect.bottom; ++y) {
        const TColor row = Platform::RGB(static_cast<uint8_t>(value[0]), static_cast<uint8_t>(value[1]),
                                         static_cast<uint8_t>(value[2]));
        Platform::FillRect(painter, {rect.left, y, rect.right, y + 1}, row);
        for (size_t i = 0; i < value.size(); ++i) value[i] += step[i];
    }
}

// A flat frame uses the given colour on all sides; otherwise that colour is ignored and the
// system's highlight and shadow give the raised look.
void DrawFrame3D(QPainter& painter, TColor color, bool flat, const RECT& rect) {
    const TColor light = flat ? color : Platform::clBtnHighlight;
    const TColor dark = flat ? color : Platform::clBtnShadow;
    Platform::Frame3D(painter, rect, light, dark);
}

TColor ChangeColor(TColor color, int delta) {
    return ZEZEVIVE::ColorChannelsChange(color, delta);
}

void DrawDashedLine(QPainter& painter, TColor color, int x, int top, int bottom, int step) {
    // A step below 1 would keep the loop from moving forward, so it means a solid line.
    if (step < 1) {
        Platform::FillRect(painter, {x, top, x + 1, bottom}, color);
        return;
    }
    // Dash and gap are equally long: step 3 from 0 to 10 fills 0 to 3 and 6 to 9. The 64-bit
    // counter cannot overflow when the bottom lies near the int limit.
    for (int64_t y = top; y < bottom; y += 2 * int64_t{step}) {
        const auto end = static_cast<int32_t>(std::min<int64_t>(y + step, INT32_MAX));
        Platform::FillRect(painter, {x, static_cast<int32_t>(y), x + 1, end}, color);
    }
}

namespace {

// The rect's top moved for the vertical placement: middle rows for 4 to 6,
// bottom rows for 7 to 9.
RECT PlacedVertically(RECT rect, TNCTAlignStyle align, int height) {
    if (align >= alsLeftCenter && align <= alsRightCenter)
        rect.top = rect.top + (rect.bottom - rect.top) / 2 - height / 2 - 2;
    else if (align >= alsLeftBottom && align <= alsRightBottom)
        rect.top = rect.bottom - height - 2;
    // In a rect from 0 to 40 with height 12, the top becomes 12 for the middle row and 26 for the
    // bottom one. Only the top moves, and the other styles leave it alone.
    return rect;
}

// Covers only the horizontal part, as PlacedVertically has already moved the rect; that is why the
// text is drawn with AlignTop.
Qt::Alignment Horizontal(TNCTAlignStyle align) {
    switch (align) {
        case alsCenterTop:
        case alsCenterCenter:
        case alsCenterBottom:
            return Qt::AlignHCenter;
        case alsRightTop:
        case alsRightCenter:
        case alsRightBottom:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace

void DrawAlignedText(QPainter* painter, const std::string& text, const TimelineFont* font, RECT rect,
                     TNCTAlignStyle align) {
    if (painter == nullptr || font == nullptr || text.empty()) return;
    const QRect placed = Platform::ToQRect(PlacedVertically(rect, align, font->PixelSize()));
    painter->save();
    // Intersecting keeps a clip the caller has set in force; save and restore undo the clip, font
    // and pen afterwards.
    painter->setClipRect(placed, Qt::IntersectClip);
    painter->setFont(font->Font);
    painter->setPen(Platform::OpaqueQtColor(font->Color));
    painter->setBrush(Qt::NoBrush);
    painter->drawText(placed, static_cast<int>(Qt::TextSingleLine | Horizontal(align) | Qt::AlignTop),
                      QString::fromStdString(text));
    painter->restore();
}

bool EqualRects(const RECT& a, const RECT& b) {
    return a == b;
}

// A reversed rect counts as empty too, not just one without width or height.
bool IsEmptyRect(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

RECT SkinRectOfState(bool enabled, bool selected, const RECT& disabled, const RECT& selectedRect,
                     const RECT& normal) {
    // Disabled goes before selected, and a state without a picture falls to the next: a disabled,
    // selected item lacking a disabled rect gets the selected one.
    if (!enabled && !IsEmptyRect(disabled)) return disabled;
    if (selected && !IsEmptyRect(selectedRect)) return selectedRect;
    return IsEmptyRect(normal) ? RECT{} : normal;
}

std::optional<QImage> StretchSkinPart(const QImage& picture, const TimelineSkinPart& part, QSize size) {
    // Geometry that fails the check gives no picture at all, so the caller must handle an empty
    // result.
    if (!TORBDrawItem2::CheckCorrectSkinRectParam(part.Source, part.Client, part.LT, part.RT, part.LB,
                                                  part.RB))
        return std::nullopt;
    // The points stay relative to the source: the nine-part stretch keeps the
    // far corners at the target's far edges by itself.
    return Skin::CreateSkinImage(picture, part.Source, part.LT, part.RT, part.LB, part.RB, part.Client, size);
}
