// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

#include "platform/GdiShapes.h"
#include "platform/QtColor.h"
#include "platform/skin/SkinData.h"
#include "platform/skin/SkinImage.h"
#include "platform/skin/TransparentBlt.h"
#include "skinned/ControlSkinRecords.h"
#include "skinned/MultyTrim.h"

using Platform::ClampToFarPixel;
using Platform::POINT;
using Platform::RECT;
using Platform::TColor;

namespace {

// The default thumb's fill while it is dragged and while the bar has the focus.
constexpr TColor kDraggedThumbFill = Platform::RGB(0x85, 0x93, 0xB5);
constexpr TColor kFocusedThumbFill = Platform::RGB(0xB6, 0xBD, 0xD2);
// The outline of the default shapes that name no pen of their own: a fresh
// canvas's pen.
constexpr TColor kShapePen = Platform::clBlack;

// A rect from coordinates that skin values or far values may have pushed
// beyond any widget; held at the far pixel, drawing them cannot overflow.
RECT Box(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    // ClampToFarPixel is applied to each side on its own, so a rect that lies wholly beyond the
    // far pixel collapses to an empty one instead of wrapping round to a visible place.
    return {ClampToFarPixel(left), ClampToFarPixel(top), ClampToFarPixel(right), ClampToFarPixel(bottom)};
}

POINT At(int64_t x, int64_t y) {
    return {ClampToFarPixel(x), ClampToFarPixel(y)};
}

// Adds in 32 bits without a clamp, so it is meant for laid-out widget rects and not for
// coordinates that come from far values.
RECT Moved(RECT rect, int32_t dy) {
    rect.top += dy;
    rect.bottom += dy;
    return rect;
}

// A rect of the size of source, left at left and centred vertically on middle.
RECT ImageAt(const RECT& source, int64_t left, int64_t middle) {
    // The sides are widened before subtracting, so extreme skin values cannot overflow here. An
    // odd height puts the spare row below the middle: a source 5 rows high on middle 10 runs from
    // 8 to 13.
    const int64_t width = int64_t{source.right} - source.left;
    const int64_t height = int64_t{source.bottom} - source.top;
    const int64_t top = middle - height / 2;
    return Box(left, top, left + width, top + height);
}

// The same rect ending at x (before) or beginning at x.
RECT ImageBeside(const RECT& source, int64_t x, bool before, int64_t middle) {
    // With a source 6 wide and x at 100, before gives 94 to 100, and otherwise 100 to 106. The
    // image touches x but does not cover pixels on the other side of it.
    return ImageAt(source, before ? x - (int64_t{source.right} - source.left) : x, middle);
}

// X(v) on a scale, through the track.
int32_t PixelOf(const TNCTMultyTrim& bar, int64_t value, bool upper, bool clamp = false) {
    return ClampToFarPixel(bar.ValueToPixel(value, upper, clamp, true));
}

// The rect the default drawing centres a scale's selection bar, hover line
// and markers in: the upper scale's, and on the lower scale the same moved
// into the band hit testing uses there.
RECT DefaultBarScale(const TNCTMultyTrim& bar, bool upper) {
    const RECT& scale = bar.UpperScaleRect();
    return upper ? scale : Moved(scale, bar.LowerBandShift());
}

// A handle of the default drawing beside x, half wide toward dir (-1 left,
// +1 right), from top to top + height.
RECT HandleRect(int64_t x, int dir, int64_t half, int64_t top, int64_t height) {
    // For x 50, dir -1 and half 4 the outer side is 46. Taking min and max keeps left below right
    // for both directions, giving 46 to 50.
    const int64_t outer = x + dir * half;
    return Box(std::min(x, outer), top, std::max(x, outer), top + height);
}

// The handle's outline: its outer side cut diagonally from half height to x,
// above (cutAbove) or below.
std::vector<POINT> HandleOutline(int64_t x, int dir, int64_t half, int64_t top, int64_t height,
                                 bool cutAbove) {
    // With x 50, dir 1, half 4, top 0, height 20 and no cutAbove, the corners are (50,0), (54,0),
    // (54,10) and (50,20). The first point is repeated at the end to close the outline. All of
    // them lie within the box HandleRect gives for the same arguments.
    const int64_t outer = x + dir * half;
    const int64_t middle = top + height / 2;
    const int64_t bottom = top + height;
    if (cutAbove) return {At(x, top), At(outer, middle), At(outer, bottom), At(x, bottom), At(x, top)};
    return {At(x, top), At(outer, top), At(outer, middle), At(x, bottom), At(x, top)};
}

// An image of the skin picture stretched into target, the key colour left out.
void Blit(QPainter& painter, const TNCTMultyTrimSkinData& record, const QImage& picture, const RECT& source,
          const RECT& target) {
    Skin::TransparentBlt(painter, Platform::ToQRect(target), picture, source, record.TransparentColor);
}

// A skin image that ends at x (before) or begins there: a boundary thumb or
// a view handle.
struct ImageBesideX {
    MTTypeDraw type;
    RECT source;
    int32_t x;
    bool before;
};

// Each image centred vertically on middle, blitted when offer lets the bar
// draw it.
void BlitBesideX(QPainter& painter, const TNCTMultyTrimSkinData& record, const QImage& picture,
                 std::span<const ImageBesideX> images, int64_t middle,
                 const std::function<bool(MTTypeDraw, const RECT&)>& offer) {
    // The owner is offered the placed target rect, not the source, and a refusal skips just that
    // one image.
    for (const ImageBesideX& image : images) {
        const RECT target = ImageBeside(image.source, image.x, image.before, middle);
        if (offer(image.type, target)) Blit(painter, record, picture, image.source, target);
    }
}

}  // namespace

// Builds the same picture as CreateControlDefaultImage: whether the skin is used is decided later,
// part by part, through SkinDrawn and SelectionsSkinDrawn.
void TNCTMultyTrim::CreateControlSkinImage(QImage& image) const {
    DrawScales(image);
}

void TNCTMultyTrim::CreateControlDefaultImage(QImage& image) const {
    DrawScales(image);
}

// The order of the calls is the stacking order. Ranges belong to the background step, the zoom
// handles go over the upper ranges, and the lower scale follows the funnel that ends at its top.
// Markers come after both backgrounds, and each scale's thumb after its markers, so the thumb
// stays on top.
void TNCTMultyTrim::DrawScales(QImage& image) const {
    // The image starts transparent, so the gap between the scales shows the parent.
    QPainter Cnv(&image);
    DrawScaleBackground(Cnv, true);
    if (fShowZoom) {
        DrawZoomLink(Cnv);
        DrawScaleBackground(Cnv, false);
    }
    DrawMarkers(Cnv, true);
    DrawThumb(Cnv, true);
    if (fShowZoom) {
        DrawMarkers(Cnv, false);
        DrawThumb(Cnv, false);
    }
}

// CustomDraw offers a part to the owner, and a true result means the bar still has to draw it. The
// same convention holds for each CustomDraw call in the drawing code.
void TNCTMultyTrim::DrawScaleBackground(QPainter& Cnv, bool upper) const {
    const RECT& scale = upper ? fUpperScale : fLowerScale;
    const bool defaultDraw = CustomDraw(tdScale, 0, upper, Cnv, scale);
    if (defaultDraw) {
        if (SkinDrawn()) {
            DrawSkinBackground(Cnv, upper);
        } else {
            DrawDefaultBackground(Cnv, scale);
        }
    }
    // An owner that draws the scale itself still gets the ranges.
    DrawSelections(Cnv, upper);
    // The hover line goes over the ranges, and it is left out when the owner has drawn the scale.
    if (defaultDraw) DrawHoverLine(Cnv, upper);
}

void TNCTMultyTrim::DrawDefaultBackground(QPainter& Cnv, const RECT& r) const {
    Platform::Rectangle(Cnv, r, Platform::clBtnShadow, Platform::clBtnFace);
    // The groove is two rows high around the middle and keeps 4 pixels clear of the widget's left
    // and right sides. A scale from 0 to 20 gets it in rows 9 and 10.
    const int64_t middle = int64_t{r.top} + Platform::RectHeight(r) / 2;
    const RECT groove = Box(4, middle - 1, int64_t{width()} - 4, middle + 1);
    Platform::Frame3D(Cnv, groove, Platform::clBtnShadow, Platform::clBtnHighlight);
}

void TNCTMultyTrim::DrawSkinBackground(QPainter& Cnv, bool upper) const {
    // SkinRecord is dereferenced unchecked, here and in the other skin methods, so they may be
    // called only after SkinDrawn or SelectionsSkinDrawn has said yes. DrawZoomFunnel serves both
    // styles and so tests for null.
    const TNCTMultyTrimSkinData& record = *SkinRecord();
    const int32_t skinHeight = Platform::RectHeight(record.SkinRect);
    // The stretched background is kept between paints. Nothing here compares it with the current
    // width, skin or fShowZoom, so whatever changes one of those has to empty fBackground or the
    // old picture is drawn again.
    if (fBackground.isNull()) {
        // With two scales each takes its own rows of the whole skin image.
        const int32_t height = fShowZoom ? skinHeight : Platform::RectHeight(fUpperScale);
        fBackground =
            Skin::CreateSkinImage(SkinPicture(), record.SkinRect, record.LTPoint, record.RTPoint,
                                  record.LBPoint, record.RBPoint, record.ClRect, QSize(width(), height));
    }
    if (!fShowZoom) {
        Cnv.drawImage(0, fUpperScale.top, fBackground);
    } else if (upper) {
        // The upper scale takes the skin rows from 0 down to the bottom of the track area.
        Cnv.drawImage(QPoint(0, 0), fBackground, QRect(0, 0, width(), record.TrackArea.bottom));
    } else {
        // The lower scale takes the rows from the top of the track area to the end of the skin, so
        // skin row y lands at fLowerScale.top + y - TrackArea.top. With a skin 60 high and a track
        // area starting at 20 that is 40 rows. Anything placed by skin rows on the lower scale has
        // to subtract the same offset.
        const int32_t rows = ClampToFarPixel(int64_t{skinHeight} - record.TrackArea.top);
        Cnv.drawImage(QPoint(0, fLowerScale.top), fBackground, QRect(0, record.TrackArea.top, width(), rows));
    }
}

void TNCTMultyTrim::DrawSelections(QPainter& Cnv, bool upper) const {
    if (fSelections->GetCount() == 0) return;
    if (SelectionsSkinDrawn()) {
        DrawSkinSelections(Cnv, upper);
    } else {
        DrawDefaultSelections(Cnv, upper);
    }
}

void TNCTMultyTrim::DrawDefaultSelections(QPainter& Cnv, bool upper) const {
    // The bars are fSizeSelectBar high and centred in the scale: with h 20 and s 8 they run from 6
    // to 14 below its top.
    const RECT scale = DefaultBarScale(*this, upper);
    const int64_t h = Platform::RectHeight(scale);
    const int64_t s = fSizeSelectBar;
    const int64_t top = scale.top + (h - s) / 2;
    const int64_t bottom = scale.top + (h + s) / 2;
    for (int i = 0; i < fSelections->GetCount(); ++i) {
        const TNCTMTSelection& selection = *fSelections->GetSelection(i);
        const auto part = [&](MTTypeDraw type, int32_t from, int32_t to, TColor brush) {
            // Positions are not clamped to the scale here, unlike in DrawSkinSelections, which
            // passes clamp as true. A part may therefore reach past the widget, and Box bounds its
            // coordinates.
            const RECT rc = Box(PixelOf(*this, from, upper), top, PixelOf(*this, to, upper), bottom);
            if (CustomDraw(type, i, upper, Cnv, rc)) Platform::Rectangle(Cnv, rc, kShapePen, brush);
        };
        // A range without fades is red whatever the range before it was:
        // it never takes over the green body or the face-coloured boundary
        // thumbs of its neighbour.
        if (selection.UseFade) {
            // A selection with start 10, fade-in 20, fade-out 80 and end 100 becomes red from 10
            // to 20, red from 80 to 100 and green from 20 to 80. Each part is offered to the owner
            // separately, with the selection's index.
            part(tdFadeIn, selection.Start(), selection.FadeIn(), Platform::clRed);
            part(tdFadeOut, selection.FadeOut(), selection.End(), Platform::clRed);
            part(tdSelection, selection.FadeIn(), selection.FadeOut(), Platform::clGreen);
        } else {
            part(tdSelection, selection.Start(), selection.End(), Platform::clRed);
        }
        // Boundary thumbs follow their own selection directly, so where neighbours meet, the later
        // selection's parts cover the earlier one's thumb.
        if (fShowBoundaryThumb)
            DrawDefaultBoundaries(Cnv, i, PixelOf(*this, selection.Start(), upper),
                                  PixelOf(*this, selection.End(), upper), upper, scale.top,
                                  Platform::RectHeight(scale));
    }
}

void TNCTMultyTrim::DrawSkinSelections(QPainter& Cnv, bool upper) const {
    const TNCTMultyTrimSkinData& record = *SkinRecord();
    const RECT& scale = upper ? fUpperScale : fLowerScale;
    // The lower scale's parts lie in the upper scale's band, moved down.
    const int64_t top = upper ? scale.top : int64_t{scale.top} - fTrack.top;
    const RECT& area = record.TrackArea;
    // One centre line serves fades, body and boundary thumbs, whatever their image heights. For an
    // upper scale at 0 and a track area from 8 to 24 it is row 16. On a lower scale at 60 with
    // fTrack.top 8 it is 60 - 8 + 16 = 68.
    const int64_t middle = top + area.top + (int64_t{area.bottom} - area.top) / 2;
    const int64_t fadeHeight = int64_t{record.FadeRect.bottom} - record.FadeRect.top;
    const int64_t bodyHeight = int64_t{record.SelectionRect.bottom} - record.SelectionRect.top;
    const ImageGroup fadeImages = SelectionGroup();
    const ImageGroup bodyImages = FadeGroup();
    // On the lower scale a part is open where it runs out of the view.
    const auto leftShown = [&](int32_t v) { return upper || v >= fStartView; };
    // These two tests look at the value and not at the pixel, because x clamps: a cut-off end
    // lands on the scale's edge and could not be told from one that really ends there.
    const auto rightShown = [&](int32_t v) { return upper || v <= fEndView; };
    const auto x = [&](int32_t v) { return PixelOf(*this, v, upper, true); };
    for (int j = 0; j < fSelections->GetCount(); ++j) {
        const TNCTMTSelection& selection = *fSelections->GetSelection(j);
        const auto part = [&](MTTypeDraw type, int64_t from, int64_t to, int64_t height,
                              const ImageGroup& images, bool left, bool right) {
            // The bottom is derived from the top plus height, so an odd height is kept whole:
            // middle 40 and height 9 give 36 to 45.
            const RECT target = Box(from, middle - height / 2, to, middle - height / 2 + height);
            if (CustomDraw(type, j, upper, Cnv, target))
                DrawSkinSelectionPart(Cnv, target, images, left, right);
        };
        const int32_t start = selection.Start();
        const int32_t end = selection.End();
        if (selection.UseFade) {
            const int32_t fadeIn = selection.FadeIn();
            const int32_t fadeOut = selection.FadeOut();
            part(tdFadeIn, x(start), x(fadeIn), fadeHeight, fadeImages, leftShown(start), rightShown(fadeIn));
            part(tdFadeOut, x(fadeOut), x(end), fadeHeight, fadeImages, leftShown(fadeOut), rightShown(end));
            // With fades the body has no ends of its own. Passing false twice drops its corner
            // images, so its middle runs right up to both fades.
            part(tdSelection, x(fadeIn), x(fadeOut), bodyHeight, bodyImages, false, false);
        } else {
            // Without fades the body carries the selection's ends, and each is shown unless the
            // view cuts it off.
            part(tdSelection, x(start), x(end), bodyHeight, bodyImages, leftShown(start), rightShown(end));
        }
        if (fShowBoundaryThumb) DrawSkinBoundaries(Cnv, j, x(start), x(end), upper, ClampToFarPixel(middle));
    }
}

void TNCTMultyTrim::DrawDefaultBoundaries(QPainter& Cnv, int index, int32_t xs, int32_t xe, bool upper,
                                          int32_t yTop, int32_t h) const {
    // Each thumb is half a thumb width wide and lies outside the range: the left one ends at xs
    // and the right one begins at xe. The range itself stays uncovered.
    const int64_t half = GetThumbWidth() / 2;
    const struct {
        MTTypeDraw type;
        int32_t x;
        int dir;
    } thumbs[] = {{tdLeftBoundary, xs, -1}, {tdRightBoundary, xe, 1}};
    for (const auto& thumb : thumbs) {
        // The owner gets the full bounding rect, although the default shape has its lower outer
        // corner cut away.
        if (CustomDraw(thumb.type, index, upper, Cnv, HandleRect(thumb.x, thumb.dir, half, yTop, h)))
            Platform::Polygon(Cnv, HandleOutline(thumb.x, thumb.dir, half, yTop, h, false), kShapePen,
                              Platform::clBtnFace);
    }
}

void TNCTMultyTrim::DrawSkinBoundaries(QPainter& Cnv, int index, int32_t xs, int32_t xe, bool upper,
                                       int32_t yCentre) const {
    const TNCTMultyTrimSkinData& record = *SkinRecord();
    // As in the default drawing, the thumbs sit outside the range, the left one ending at xs and
    // the right one starting at xe. Their widths come from the skin rects and not from
    // GetThumbWidth.
    const ImageBesideX thumbs[] = {{tdLeftBoundary, record.LeftBoundaryRect, xs, true},
                                   {tdRightBoundary, record.RightBoundaryRect, xe, false}};
    BlitBesideX(Cnv, record, SkinPicture(), thumbs, yCentre, [&](MTTypeDraw type, const RECT& target) {
        return CustomDraw(type, index, upper, Cnv, target);
    });
}

void TNCTMultyTrim::DrawSkinSelectionPart(QPainter& Cnv, const RECT& target, const ImageGroup& group,
                                          bool leftShown, bool rightShown) const {
    // Parts outside the widget or without area are dropped before the costly stretch. Neighbouring
    // values can share one pixel, which makes such an empty target quite normal.
    if (target.right <= 0 || target.left > width() || Platform::IsRectEmpty(target)) return;
    // The builder keeps the corners at the target's edges itself. An end not
    // shown loses its corner images: the middle runs on to that edge.
    RECT source = group.Source;
    POINT lt = group.LT;
    POINT rt = group.RT;
    POINT lb = group.LB;
    POINT rb = group.RB;
    RECT client = group.Client;
    if (!leftShown) {
        // The corner points are relative to source, so moving source.left to the right means
        // shifting rt, rb and client back by the same amount. With a source from 0 to 30, lt.x 5
        // and rb.x 25, the source becomes 5 to 30 and rb.x 20. The clamp keeps a bad skin value
        // from turning the source inside out.
        const int32_t corner = std::clamp(lt.x, 0, std::max(Platform::RectWidth(source), 0));
        source.left += corner;
        rt.x -= corner;
        rb.x -= corner;
        client.right -= corner;
        lt.x = 0;
        lb.x = 0;
        client.left = 0;
    }
    if (!rightShown) {
        // Reads rb.x after the left end may have shifted it, so this step has to stay second.
        // Continuing the example, middleEnd is 20 and the source becomes 5 to 25, which is the
        // middle alone.
        const int32_t middleEnd = std::clamp(rb.x, 0, std::max(Platform::RectWidth(source), 0));
        source.right = source.left + middleEnd;
        rt.x = middleEnd;
        rb.x = middleEnd;
        client.right = middleEnd;
    }
    const QImage part =
        Skin::CreateSkinImage(SkinPicture(), source, lt, rt, lb, rb, client,
                              QSize(Platform::RectWidth(target), Platform::RectHeight(target)));
    Cnv.drawImage(target.left, target.top, part);
}

void TNCTMultyTrim::DrawHoverLine(QPainter& Cnv, bool upper) const {
    // A hover value of fMinValue - 1 stands for no hover and fails the test on the upper scale. On
    // the lower scale a value left of the view is skipped too.
    if (fHoverValue < (upper ? fMinValue : fStartView)) return;
    const int64_t x = PixelOf(*this, fHoverValue, upper);
    if (SkinDrawn()) {
        const TNCTMultyTrimSkinData& record = *SkinRecord();
        const RECT& scale = upper ? fUpperScale : fLowerScale;
        // The lower scale starts directly with the track rows, as DrawSkinBackground copies them,
        // so just the upper one adds fTrack.top.
        const int64_t top = int64_t{scale.top} + (upper ? fTrack.top : 0);
        Blit(Cnv, record, SkinPicture(), record.ResizeBorderRect,
             Box(x - 1, top, x + 1, top + Platform::RectHeight(fTrack)));
        return;
    }
    // A two-pixel pen at x covers x - 1 and x.
    const RECT scale = DefaultBarScale(*this, upper);
    // The line stays inside the selection bar's height: with middle 20 and s 8 it fills rows 17 to
    // 23.
    const int64_t middle = int64_t{scale.top} + Platform::RectHeight(scale) / 2;
    const int64_t s = fSizeSelectBar;
    Platform::FillRect(Cnv, Box(x - 1, middle - s / 2 + 1, x + 1, middle + s / 2), Platform::clRed);
}

void TNCTMultyTrim::DrawZoomLink(QPainter& Cnv) const {
    // The rect offered for the funnel spans the whole track width, since its lower side is that
    // wide. The handles and the zoom area are drawn afterwards and cover its upper part.
    const RECT funnel{fTrack.left, fZoomArea.top, fTrack.right, fLowerScale.top};
    if (CustomDraw(tdZoomLink, 0, true, Cnv, funnel)) DrawZoomFunnel(Cnv);
    if (SkinDrawn()) {
        DrawSkinZoomHandles(Cnv);
        DrawSkinZoomArea(Cnv);
    } else {
        DrawDefaultZoomHandles(Cnv);
    }
}

void TNCTMultyTrim::DrawZoomFunnel(QPainter& Cnv) const {
    // Without a skin record fill and border are the same colour, so the slanted sides do not stand
    // out.
    const TNCTMultyTrimSkinData* record = SkinRecord();
    const TColor fill = record != nullptr ? record->TriangleColor : Platform::clBtnFace;
    const TColor border = record != nullptr ? record->TriangleBorderColor : Platform::clBtnFace;
    // The points run from the zoom area's top left, down to the track's left, across to its right
    // and up to the area's top right. Points 0 to 1 and 2 to 3 are thus the slanted sides drawn
    // below, so their order must not change.
    const QPointF points[] = {
        {static_cast<qreal>(fZoomArea.left), static_cast<qreal>(fZoomArea.top)},
        {static_cast<qreal>(fTrack.left), static_cast<qreal>(fLowerScale.top)},
        {static_cast<qreal>(fTrack.right), static_cast<qreal>(fLowerScale.top)},
        {static_cast<qreal>(fZoomArea.right), static_cast<qreal>(fZoomArea.top)},
        {static_cast<qreal>(fZoomArea.left), static_cast<qreal>(fZoomArea.top)},
    };
    // Antialiasing, pen and brush are set on the shared painter, and the restore keeps them from
    // reaching the parts drawn after the funnel.
    Cnv.save();
    Cnv.setRenderHint(QPainter::Antialiasing, true);
    Cnv.setPen(Qt::NoPen);
    Cnv.setBrush(Platform::OpaqueQtColor(fill));
    Cnv.drawPolygon(points, static_cast<int>(std::size(points)), Qt::OddEvenFill);
    // Only the two slanted sides get the border.
    Cnv.setPen(QPen(Platform::OpaqueQtColor(border), 1.0));
    Cnv.drawLine(points[0], points[1]);
    Cnv.drawLine(points[2], points[3]);
    Cnv.restore();
}

void TNCTMultyTrim::DrawDefaultZoomHandles(QPainter& Cnv) const {
    // The handles stand outside the view, the start handle to the left of its pixel and the end
    // handle to the right, over the full height from row 0.
    const int64_t half = GetThumbWidth() / 2;
    const int32_t h = Platform::RectHeight(fUpperScale);
    const TColor face = FaceColor();
    const struct {
        MTTypeDraw type;
        int32_t x;
        int dir;
    } handles[] = {{tdZoomStart, PixelOf(*this, fStartView, true), -1},
                   {tdZoomEnd, PixelOf(*this, fEndView, true), 1}};
    for (const auto& handle : handles) {
        if (CustomDraw(handle.type, 0, true, Cnv, HandleRect(handle.x, handle.dir, half, 0, h)))
            Platform::Polygon(Cnv, HandleOutline(handle.x, handle.dir, half, 0, h, true), kShapePen, face);
    }
    // In the face colour also when an owner drew the handles.
    if (CustomDraw(tdZoomArea, 0, true, Cnv, fZoomArea)) Platform::FillRect(Cnv, fZoomArea, face);
}

void TNCTMultyTrim::DrawSkinZoomHandles(QPainter& Cnv) const {
    const TNCTMultyTrimSkinData& record = *SkinRecord();
    const ImageBesideX handles[] = {
        {tdZoomStart, record.ZoomRectLeft, PixelOf(*this, fStartView, true), true},
        {tdZoomEnd, record.ZoomRectRight, PixelOf(*this, fEndView, true), false}};
    // The handles are centred on the skin's own row for them, not on the track's middle that the
    // selections use.
    BlitBesideX(Cnv, record, SkinPicture(), handles, record.YForChangeZoomArea,
                [&](MTTypeDraw type, const RECT& target) { return CustomDraw(type, 0, true, Cnv, target); });
}

void TNCTMultyTrim::DrawSkinZoomArea(QPainter& Cnv) const {
    // CustomDraw comes first in the test, so the owner is asked even when the area is empty.
    // Swapping the operands would silence that event.
    if (!CustomDraw(tdZoomArea, 0, true, Cnv, fZoomArea) || Platform::IsRectEmpty(fZoomArea)) return;
    const TNCTMultyTrimSkinData& record = *SkinRecord();
    const QImage picture = SkinPicture();
    const RECT& source = record.ZoomMoveRect;
    const RECT& area = fZoomArea;
    const int64_t areaWidth = Platform::RectWidth(area);
    // This is the width both ends need: the left corner is LTZMPoint.x wide and the right one
    // RectWidth(source) - RTZMPoint.x. For a source 20 wide with points at 6 and 14 it is 12.
    const int64_t corners = int64_t{Platform::RectWidth(source)} + record.LTZMPoint.x - record.RTZMPoint.x;
    if (areaWidth < corners) {
        // Too narrow for both ends: the left half of the image and the right
        // half, each as wide as it is drawn.
        const int64_t leftHalf = areaWidth / 2;
        // The right half takes the odd pixel, so no column stays open: an area 9 wide is drawn as
        // the first 4 and the last 5 columns of the source. Source and target pieces are equally
        // wide, so nothing is stretched sideways.
        const int64_t rightHalf = areaWidth - leftHalf;
        const int64_t split = area.left + leftHalf;
        Blit(Cnv, record, picture, Box(source.left, source.top, source.left + leftHalf, source.bottom),
             Box(area.left, area.top, split, area.bottom));
        Blit(Cnv, record, picture, Box(source.right - rightHalf, source.top, source.right, source.bottom),
             Box(split, area.top, area.right, area.bottom));
        return;
    }
    const QSize size(Platform::RectWidth(area), Platform::RectHeight(area));
    const QImage image = Skin::CreateSkinImage(picture, source, record.LTZMPoint, record.RTZMPoint,
                                               record.LBZMPoint, record.RBZMPoint, record.ClZMRect, size);
    // The key colour is removed after stretching, from the finished image, while the narrow case
    // above leaves it to TransparentBlt.
    Cnv.drawImage(area.left, area.top,
                  Skin::KeyedCutOut(image, {0, 0, size.width(), size.height()}, record.TransparentColor));
}

void TNCTMultyTrim::DrawThumb(QPainter& Cnv, bool upper) const {
    if (!fShowThumb) return;
    if (!upper && (fValue < fMinValue || fValue > fMaxValue)) return;
    const int64_t w = GetThumbWidth();
    // The thumb is centred on the value's pixel, with the odd column on the right: w 11 at pixel
    // 50 covers 45 to 56.
    const int64_t left = PixelOf(*this, fValue, upper) - w / 2;
    const int64_t shift = upper ? 0 : LowerBandShift();
    const RECT rc = Box(left, fThumbBand.Top + shift, left + w, fThumbBand.Bottom + shift);
    // Focus counts just for a bar that may take it, while a drag makes the thumb active with or
    // without focus.
    const bool active = fThumbDragged || (fCanFocused && hasFocus());
    // The skin branch does not ask the owner here, because DrawSkinThumb raises tdThumb itself
    // with another painter and rect. Asking here as well would raise the event twice.
    if (SkinDrawn()) {
        DrawSkinThumb(Cnv, rc, active, upper);
    } else if (CustomDraw(tdThumb, 0, upper, Cnv, rc)) {
        DrawDefaultThumb(Cnv, rc, active);
    }
}

void TNCTMultyTrim::DrawDefaultThumb(QPainter& Cnv, const RECT& rc, bool active) const {
    if (!active) {
        Platform::Rectangle(Cnv, rc, Platform::clBtnShadow, Platform::clBtnFace);
        return;
    }
    // Dragging wins over focus, since a dragged thumb usually has the focus as well.
    Platform::Rectangle(Cnv, rc, Platform::clNavy, fThumbDragged ? kDraggedThumbFill : kFocusedThumbFill);
}

void TNCTMultyTrim::DrawSkinThumb(QPainter& Cnv, const RECT& rc, bool active, bool upper) const {
    const TNCTMultyTrimSkinData& record = *SkinRecord();
    const int32_t w = Platform::RectWidth(rc);
    const int32_t h = Platform::RectHeight(rc);
    // An image without width or height is null, and a painter cannot be opened on it.
    if (w <= 0 || h <= 0) return;
    // The thumb is drawn on an image of its own, which an owner may draw on.
    QImage thumb(w, h, QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is used below. The owner is given
        // this painter and a rect starting at 0, 0, not the thumb's place in the widget.
        QPainter painter(&thumb);
        if (CustomDraw(tdThumb, 0, upper, painter, {0, 0, w, h})) {
            const bool centre = fThumbType == ttCenter;
            const RECT& source = active ? (centre ? record.ActiveButtonRect : record.ActiveSmallButtonRect)
                                        : (centre ? record.ButtonRect : record.SmallButtonRect);
            // Source mode replaces pixels instead of blending them. An owner that paints and still
            // returns true has its drawing overwritten.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QRect(0, 0, w, h), SkinPicture(), Platform::ToQRect(source));
        }
    }
    if (AlphaBlend()) {
        // Blended over what lies under it, and so without the key colour.
        Cnv.save();
        // A blend value of 51 gives an opacity of 0.2. The save and restore around it keep later
        // parts opaque.
        Cnv.setOpacity(AlphaBlendValue() / 255.0);
        Cnv.drawImage(rc.left, rc.top, thumb);
        Cnv.restore();
        return;
    }
    // The whole thumb image goes through the cut-out, including what an owner has painted on it.
    Cnv.drawImage(rc.left, rc.top, Skin::KeyedCutOut(thumb, {0, 0, w, h}, record.TransparentColor));
}

void TNCTMultyTrim::DrawMarkers(QPainter& Cnv, bool upper) const {
    const bool skinDrawn = SkinDrawn();
    // The default drawing uses the band that hit testing knows on the lower scale, while the skin
    // drawing starts from the real scale rect and places markers by skin rows.
    const RECT scale = skinDrawn ? (upper ? fUpperScale : fLowerScale) : DefaultBarScale(*this, upper);
    for (int i = 0; i < fMarkers->GetCount(); ++i) {
        const int32_t value = fMarkers->GetMarker(i)->Value();
        if (!upper && (value < fMinValue || value > fMaxValue)) continue;
        const int32_t x = PixelOf(*this, value, upper);
        if (skinDrawn) {
            DrawSkinMarker(Cnv, i, x, scale, upper);
        } else {
            DrawDefaultMarker(Cnv, i, x, scale, upper);
        }
    }
}

void TNCTMultyTrim::DrawDefaultMarker(QPainter& Cnv, int index, int32_t x, const RECT& r, bool upper) const {
    const int64_t s = fSizeSelectBar;
    const int64_t h = Platform::RectHeight(r);
    // The marker is a diamond as high and as wide as the selection bar. With x 50, s 8 and a scale
    // from 0 to 20 its corners are (50,6), (46,10), (50,14) and (54,10).
    const int64_t top = r.top + (h - s) / 2;
    const int64_t bottom = r.top + (h + s) / 2;
    const int64_t middle = r.top + h / 2;
    if (!CustomDraw(tdMarker, index, upper, Cnv, Box(x - s / 2, top, x + s / 2, bottom))) return;
    // Fixed and selected markers look the same here.
    const TColor face = FaceColor();
    Platform::Polygon(Cnv,
                      {At(x, top), At(x - s / 2, middle), At(x, bottom), At(x + s / 2, middle), At(x, top)},
                      face, face);
}

void TNCTMultyTrim::DrawSkinMarker(QPainter& Cnv, int index, int32_t x, const RECT& r, bool upper) const {
    const TNCTMultyTrimSkinData& record = *SkinRecord();
    // YForMarker counts rows of the whole skin image. The lower scale shows that image from
    // TrackArea.top on, so this offset is subtracted there.
    const int64_t middle = int64_t{r.top} + record.YForMarker - (upper ? 0 : record.TrackArea.top);
    // Fixed is tested first, so a fixed marker keeps its own image even while it is the selected
    // one.
    const RECT& source = fMarkers->GetMarker(index)->Fixed() ? record.FixedMarkerRect
                         : index == fSelectedMarker          ? record.ActiveMarkerRect
                                                             : record.MarkerRect;
    // The image is centred on x by its own width, so the three marker images may differ in size
    // without shifting the marked place.
    const RECT target = ImageAt(source, int64_t{x} - Platform::RectWidth(source) / 2, middle);
    if (CustomDraw(tdMarker, index, upper, Cnv, target)) Blit(Cnv, record, SkinPicture(), source, target);
}
