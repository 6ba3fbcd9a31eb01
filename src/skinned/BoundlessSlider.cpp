// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/BoundlessSlider.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GdiShapes.h"
#include "platform/skin/SkinImage.h"
#include "skinned/ControlSkinRecords.h"

using Platform::TColor;

namespace {

// Shows either a thumb that runs endlessly from left to right or a bar filled up to a progress
// value. Both modes share fPosition, so turning one on through SetRun or SetProgress turns the
// other off. A timer tick adds fInterval to fPosition, lets the skinned or the default move method
// wrap it, and requests a repaint; the paint methods only read that state. Without a skin record
// the thumb is drawn directly as gradients. With one it is copied from fThumbBitmap, which
// CreateThumbBitmap must rebuild whenever the record, the thumb's size or the filled length
// changes.
constexpr int kTickMs = 30;
// Shared by the clipping mask and the drawn border, so that the outline follows the clipped
// corners.
constexpr int kRoundCorner = 5;

bool IsEmpty(const Platform::RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// One channel of from + t × (to − from), truncated.
uint8_t Mix(uint8_t from, uint8_t to, double t) {
    // The difference is taken as int, so a falling channel works too: from 10 to 0 at t = 0.25
    // gives 7.5, stored as 7.
    return static_cast<uint8_t>(std::trunc(from + t * (to - from)));
}

// The colour at t of the way from from to to, both already resolved.
TColor Mix(TColor from, TColor to, double t) {
    return Platform::RGB(Mix(Platform::GetRValue(from), Platform::GetRValue(to), t),
                         Mix(Platform::GetGValue(from), Platform::GetGValue(to), t),
                         Mix(Platform::GetBValue(from), Platform::GetBValue(to), t));
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

TNCTBoundlessSlider::TNCTBoundlessSlider(QWidget* parent) : SkinCustomControl(parent) {
    // Only the pace is set here; the timer starts in SetRun. With the default fInterval of 2
    // pixels the thumb covers roughly 67 pixels a second.
    fTimer.setInterval(kTickMs);
    connect(&fTimer, &QTimer::timeout, this, &TNCTBoundlessSlider::Timer1Timer);
    SetSkinDataName("VUZBoundlessSlider");
}

TNCTBoundlessSlider::~TNCTBoundlessSlider() = default;

void TNCTBoundlessSlider::SetCaption(const QString& caption) {
    fCaption = caption;
    update();
}

void TNCTBoundlessSlider::SetBorderStyle(TNCTBorderStyle style) {
    fBorderStyle = style;
    UpdateRegion();
    update();
}

// The automatic length applies to bsThumbs only, so entering that style may resize the blocks.
// Returning to bsGradient keeps the length last set.
void TNCTBoundlessSlider::SetSliderStyle(TNCTBlsSliderStyle style) {
    fSliderStyle = style;
    ResizeThumb();
    update();
}

void TNCTBoundlessSlider::SetAutoThumbLength(bool autoLength) {
    fAutoThumbLength = autoLength;
    ResizeThumb();
    update();
}

// With automatic length on in the bsThumbs style, ResizeThumb replaces the requested length at
// once.
void TNCTBoundlessSlider::SetThumbLength(int32_t length) {
    fThumbLength = std::min(length, width() - 2);
    fSegment2 = {fPosition - fThumbLength, fPosition};
    ResizeThumb();
    // In progress mode the bitmap's width comes from the filled length, not from fThumbLength, so
    // it stays valid.
    if (!fProgress) CreateThumbBitmap();
    update();
}

void TNCTBoundlessSlider::SetThumbCount(int32_t count) {
    fThumbCount = count;
    update();
}

void TNCTBoundlessSlider::SetDivideThumb(bool divide) {
    fDivideThumb = divide;
}

// At a width of 100, steps of 1 to 49 are accepted; other values leave the old step in place.
void TNCTBoundlessSlider::SetInterval(int32_t interval) {
    if (interval < 1 || interval >= width() / 2) return;
    fInterval = interval;
}

void TNCTBoundlessSlider::SetProgress(bool progress) {
    // An unchanged value must not go on, since turning progress on again would reset the position
    // to fMin.
    if (progress == fProgress) return;
    fProgress = progress;
    if (progress) {
        // SetRun(false) does not call back into SetProgress, so the two setters cannot recurse
        // endlessly.
        SetRun(false);
        fPosition = fMin;
    }
    CreateThumbBitmap();
    update();
}

void TNCTBoundlessSlider::SetMin(int32_t min) {
    if (min >= fMax) return;
    fMin = min;
    if (fProgress) {
        fPosition = std::max(fPosition, min);
        // The filled length depends on Min as well.
        CreateThumbBitmap();
    }
    update();
}

void TNCTBoundlessSlider::SetMax(int32_t max) {
    if (max <= fMin) return;
    fMax = max;
    if (fProgress) {
        fPosition = std::min(fPosition, max);
        CreateThumbBitmap();
    }
    update();
}

// A value outside the range is dropped, not clamped, and the old position stays.
void TNCTBoundlessSlider::SetPosition(int32_t position) {
    if (!fProgress || position < fMin || position > fMax) return;
    fPosition = position;
    CreateThumbBitmap();
    update();
}

void TNCTBoundlessSlider::SetRun(bool run) {
    fRun = run;
    if (run) {
        fTimer.start();
        // Leaving progress mode also rebuilds the bitmap at thumb length. The position is reset
        // only afterwards, because until then it still holds the progress value.
        SetProgress(false);
        fPosition = 0;
    } else {
        fTimer.stop();
    }
    update();
}

void TNCTBoundlessSlider::SetColorBorder(TColor color) {
    fColorBorder = color;
    update();
}

void TNCTBoundlessSlider::SetColorBack(TColor color) {
    fColorBack = color;
    update();
}

void TNCTBoundlessSlider::SetColorThumb(TColor color) {
    fColorThumb = color;
    update();
}

void TNCTBoundlessSlider::SetColorThumbEnd(TColor color) {
    fColorThumbEnd = color;
    update();
}

void TNCTBoundlessSlider::Clear() {
    fTimer.stop();
    fThumbVisible = false;
    fPosition = 0;
    update();
}

int32_t TNCTBoundlessSlider::GetSkinData() {
    return GetSkinDataOf<TNCTBoundlessSliderSkinData>();
}

void TNCTBoundlessSlider::ChangeSkinData() {
    // The base class handles the change first; the bitmap is then rebuilt, since it is derived
    // from the record.
    SkinCustomControl::ChangeSkinData();
    CreateThumbBitmap();
    update();
}

void TNCTBoundlessSlider::Timer1Timer() {
    fThumbVisible = true;
    // The step comes before the wrap, so the move methods see the overshoot and can carry it over
    // to the left side.
    fPosition += fInterval;
    if (const auto* record = SkinRecordAs<TNCTBoundlessSliderSkinData>()) {
        MoveSkinThumb(*record);
    } else {
        MoveDefaultThumb();
    }
    update();
}

void TNCTBoundlessSlider::MoveDefaultThumb() {
    const int32_t w = width();
    fSegment1 = {fPosition - fThumbLength, fPosition};
    // The second segment is the same thumb shifted left by one control width. With w = 200, a
    // length of 30 and a position of 210, the segments are 180..210 and -20..10. Until the edge is
    // passed it waits at -30..0, out of view.
    fSegment2 = fPosition > w ? TNCTBlsSegment{fPosition - w - fThumbLength, fPosition - w}
                              : TNCTBlsSegment{-fThumbLength, 0};
    if (fSliderStyle == bsGradient) {
        // By now the wrapped copy has entered at the left; it goes on from there.
        if (fPosition > w + fThumbLength) fPosition = fThumbLength;
    } else if (fPosition > w) {
        // The row starts again wholly left of the control.
        const int64_t row = (int64_t{fThumbLength} + BlsGeometry::ThumbsGap(height())) * fThumbCount;
        // The product is computed in 64 bits because length and count are not bounded here; the
        // result is then limited to what fPosition can hold.
        fPosition = ClampToInt32(2 - row);
    }
}

void TNCTBoundlessSlider::MoveSkinThumb(const TNCTBoundlessSliderSkinData& record) {
    const Margins margins = MarginsOf(record);
    const int32_t right = width() - margins.right;
    if (fDivideThumb) {
        // Here fPosition is the thumb's centre. With an area of 5..195, a centre at 197 moves to
        // 7. The jump does not show, because DrawSkinThumb already paints the part beyond one end
        // at the other.
        if (fPosition > right) fPosition = fPosition - right + margins.left;
    } else if (fPosition > right + fThumbLength / 2) {
        // An undivided thumb must leave completely before it returns. With an area of 5..195 and a
        // length of 30, the centre wraps at 211 to -9, where the thumb's right edge at 6 has just
        // entered the area.
        fPosition = fPosition - right + margins.left - fThumbLength;
    }
}

TNCTBoundlessSlider::Margins TNCTBoundlessSlider::MarginsOf(const TNCTBoundlessSliderSkinData& record) const {
    const Platform::RECT& area = record.ProgressArea;
    const Platform::RECT& skin = record.SkinRect;
    // ProgressArea holds coordinates, so the right and bottom margins are distances from the
    // skin's far edges: a skin 100 wide with an area of 4..96 has 4 pixels on either side.
    return {area.left, area.top, skin.right - skin.left - area.right, skin.bottom - skin.top - area.bottom};
}

void TNCTBoundlessSlider::ResizeThumb() {
    // A control 24 pixels high gets blocks 10 pixels long.
    if (fAutoThumbLength && fSliderStyle == bsThumbs) fThumbLength = (height() - 4) / 2;
}

void TNCTBoundlessSlider::UpdateRegion() {
    if (fBorderStyle == sFlatRoundRect) {
        // One pixel beyond the control, so that the right and bottom edges stay.
        setMask(Platform::RoundRectRegion({0, 0, width() + 1, height() + 1}, kRoundCorner));
    } else {
        clearMask();
    }
}

void TNCTBoundlessSlider::resizeEvent(QResizeEvent* event) {
    SkinCustomControl::resizeEvent(event);
    // The length must be settled before CreateThumbBitmap reads it, and the mask depends on the
    // new size as well.
    ResizeThumb();
    UpdateRegion();
    CreateThumbBitmap();
    update();
}

void TNCTBoundlessSlider::CreateThumbBitmap() {
    // Dropping the old bitmap first means that each early return below leaves a null image, which
    // DrawSkinThumb skips.
    fThumbBitmap = QImage();
    const auto* record = SkinRecordAs<TNCTBoundlessSliderSkinData>();
    if (record == nullptr) return;
    const Margins margins = MarginsOf(*record);
    const int32_t area = width() - margins.left - margins.right;
    const int32_t w = fProgress ? BlsGeometry::ProgressLength(area, fPosition, fMin, fMax) : fThumbLength;
    const int32_t h = height() - margins.top - margins.bottom;
    if (w <= 0 || h <= 0) return;
    const Platform::RECT middle{record->ThumbLT.x, record->ThumbLT.y, record->ThumbRB.x, record->ThumbRB.y};
    // A record without a usable thumb picture or middle part still gets a bitmap of the right
    // size, but a transparent one.
    if (IsEmpty(record->ThumbRect) || IsEmpty(middle)) {
        fThumbBitmap = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        fThumbBitmap.fill(Qt::transparent);
        return;
    }
    fThumbBitmap = Skin::CreateSkinImage(SkinData()->Picture(record->PictureIndex), record->ThumbRect,
                                         record->ThumbLT, {}, {}, record->ThumbRB, {}, QSize(w, h));
}

void TNCTBoundlessSlider::DrawGradient(QPainter& painter, TColor colorFrom, TColor colorTo, int32_t X,
                                       int32_t Y, int32_t W, int32_t H) const {
    if (W == 0 || H == 0) return;
    // System colours such as clBtnShadow must be resolved before their channels can be mixed.
    const TColor from = Platform::ColorToRGB(colorFrom);
    const TColor to = Platform::ColorToRGB(colorTo);
    if (fSliderStyle == bsGradient) {
        // Both halves start at the middle with colorFrom. For W = 10, n is 5 and the columns X + 1
        // to X + 9 are painted, the outermost at t = 0.8. A W of 1 or below leaves the loop empty,
        // so there is no division by zero.
        const int32_t n = W / 2;
        for (int32_t i = 0; i < n; ++i) {
            const TColor colour = Mix(from, to, static_cast<double>(i) / n);
            Platform::FillRect(painter, {X + n - i, Y, X + n - i + 1, H}, colour);
            Platform::FillRect(painter, {X + n + i, Y, X + n + i + 1, H}, colour);
        }
    } else {
        for (int32_t i = 0; i < H; ++i)
            Platform::FillRect(painter, {X, Y + i, X + W, Y + i + 1},
                               Mix(from, to, static_cast<double>(i) / H));
    }
}

void TNCTBoundlessSlider::CreateControlDefaultImage(QImage& image) const {
    const Skin::SkinData* skin = SkinData();
    // A loaded skin overrides the control's own back and thumb colours even without a record for
    // this control; the border keeps its own.
    const TColor back = skin != nullptr ? skin->cWindow : fColorBack;
    const TColor thumb = skin != nullptr ? skin->cBtnShadow : fColorThumb;
    const TColor thumbEnd = skin != nullptr ? skin->cWindow : fColorThumbEnd;
    QPainter painter(&image);
    Platform::FillRect(painter, {0, 0, width(), height()}, back);
    if (fSliderStyle == bsGradient) {
        DrawGradientThumb(painter, thumb, thumbEnd);
    } else {
        DrawThumbBlocks(painter, thumb, thumbEnd);
    }
    // The border comes last so that it covers fills that reach the edge.
    DrawBorder(painter);
}

void TNCTBoundlessSlider::DrawGradientThumb(QPainter& painter, TColor thumb, TColor thumbEnd) const {
    if (fThumbVisible) {
        if (fProgress) {
            DrawGradient(painter, thumb, thumbEnd, 1, 1,
                         BlsGeometry::ProgressLength(width(), fPosition, fMin, fMax), height() - 1);
        } else {
            // Both copies are drawn without checking which one is in view; a segment outside the
            // control is simply cut off by the image. One pixel is left free at either end of the
            // segment.
            for (const TNCTBlsSegment& segment : {fSegment1, fSegment2})
                DrawGradient(painter, thumb, thumbEnd, segment.left + 1, 1, fThumbLength - 2, height() - 1);
        }
    }
    if (fCaption.isEmpty()) return;
    const QFontMetrics metrics(font());
    const int32_t x = (width() - metrics.horizontalAdvance(fCaption)) / 2;
    const int32_t y = (height() - metrics.height()) / 2;
    // The grey depends on where the thumb lies relative to the caption; with the thumb hidden the
    // caption is black.
    const int grey = fThumbVisible ? BlsGeometry::CaptionGrey(x, fThumbLength, fSegment1, fSegment2) : 0;
    DrawCaption(painter, x, y, QColor(grey, grey, grey));
}

void TNCTBoundlessSlider::DrawThumbBlocks(QPainter& painter, TColor thumb, TColor thumbEnd) const {
    // Blocks without width draw nothing, and a step below 1 would never end.
    if (fThumbLength <= 0) return;
    const int64_t step = int64_t{fThumbLength} + BlsGeometry::ThumbsGap(height());
    if (fProgress) {
        const int32_t filled = BlsGeometry::ProgressLength(width(), fPosition, fMin, fMax);
        // The last block is cut to the filled length: with blocks of 10, a step of 12 and 30
        // pixels filled, they start at 0, 12 and 24, and the last is 6 wide.
        for (int64_t x = 0; x < filled; x += step) {
            const auto left = static_cast<int32_t>(x);
            DrawGradient(painter, thumb, thumbEnd, left, 2, std::min(fThumbLength, filled - left),
                         height() - 2);
        }
        return;
    }
    for (int32_t i = 0; i < fThumbCount; ++i) {
        const int64_t x = step * i + fPosition + 2;
        // Later blocks lie further right, so the loop can end here. It also keeps x below the
        // width, so the cast to 32 bits loses nothing.
        if (x >= width()) break;
        DrawGradient(painter, thumb, thumbEnd, static_cast<int32_t>(x), 2, fThumbLength, height() - 4);
    }
}

void TNCTBoundlessSlider::DrawBorder(QPainter& painter) const {
    const Platform::RECT all{0, 0, width(), height()};
    switch (fBorderStyle) {
        case sRect3D:
            Platform::Frame3D(painter, all, Platform::clBtnShadow, Platform::clBtnHighlight);
            break;
        case sFlatRect:
            Platform::Frame3D(painter, all, fColorBorder, fColorBorder);
            break;
        case sFlatRoundRect:
            Platform::RoundRect(painter, all, kRoundCorner, fColorBorder);
            break;
    }
}

void TNCTBoundlessSlider::DrawCaption(QPainter& painter, int32_t x, int32_t y, const QColor& color) const {
    painter.setFont(font());
    painter.setPen(color);
    // drawText expects the baseline, so the ascent is added to the top edge.
    painter.drawText(x, y + QFontMetrics(font()).ascent(), fCaption);
}

void TNCTBoundlessSlider::CreateControlSkinImage(QImage& image) const {
    // The base image must be there first, since the thumb and then the caption are painted over
    // it.
    SkinCustomControl::CreateControlSkinImage(image);
    const auto* record = SkinRecordAs<TNCTBoundlessSliderSkinData>();
    if (record == nullptr || image.isNull()) return;
    QPainter painter(&image);
    DrawSkinThumb(painter, *record);
    if (fCaption.isEmpty()) return;
    const Margins margins = MarginsOf(*record);
    const QFontMetrics metrics(font());
    const int32_t x =
        margins.left + (width() - margins.left - margins.right - metrics.horizontalAdvance(fCaption)) / 2;
    const int32_t y = margins.top + (height() - margins.top - margins.bottom - metrics.height()) / 2;
    DrawCaption(painter, x, y, palette().color(QPalette::WindowText));
}

void TNCTBoundlessSlider::DrawSkinThumb(QPainter& painter, const TNCTBoundlessSliderSkinData& record) const {
    if (fThumbBitmap.isNull()) return;
    const Margins margins = MarginsOf(record);
    const int32_t w = fThumbBitmap.width();
    const int32_t top = margins.top;
    const int32_t areaLeft = margins.left;
    const int32_t areaRight = width() - margins.right;
    // Copies columns from..from+count-1 of the bitmap to x.
    const auto copy = [&](int32_t x, int32_t from, int32_t count) {
        // Limiting the count and ignoring empty ranges lets the callers below pass positions where
        // the thumb is partly or wholly outside the area.
        count = std::min(count, w - from);
        if (from < 0 || count <= 0) return;
        painter.drawImage(QPoint(x, top), fThumbBitmap, QRect(from, 0, count, fThumbBitmap.height()));
    };
    if (fProgress) {
        copy(areaLeft, 0, w);
        return;
    }
    const int32_t left = fPosition - w / 2;
    // With an area of 5..195, a bitmap 30 wide and a centre at 190, left is 175: 20 columns fit,
    // and the remaining 10 go to x = 5 if the thumb is divided.
    if (fPosition + w / 2 > areaRight) {
        const int32_t shown = areaRight - left;
        copy(left, 0, shown);
        if (fDivideThumb) copy(areaLeft, shown, w - shown);
    } else if (left < areaLeft) {
        // The mirrored case at the left: in the same area a centre at 10 hides the first 10
        // columns. A divided thumb shows them at 185, and the other 20 start at 5.
        const int32_t hidden = areaLeft - left;
        if (fDivideThumb) copy(areaRight - hidden, 0, hidden);
        copy(areaLeft, hidden, w - hidden);
    } else {
        copy(left, 0, w);
    }
}
