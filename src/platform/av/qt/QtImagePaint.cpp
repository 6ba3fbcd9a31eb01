// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtImagePaint.h"

#include <algorithm>
#include <cmath>

#include <QPainterPath>

#include "platform/BgraImage.h"
#include "platform/QtColor.h"
#include "platform/av/FramePicture.h"
#include "platform/av/ImagePlacement.h"
#include "platform/av/qt/QtDrawing.h"

namespace AV::QtGui {
namespace {

// The pie (ratio below 0) or ring sector of the ellipse in bounds. Angles run
// from +x toward +y, where Qt's run toward -y.
QPainterPath SectorPath(const QRectF& bounds, double start, double sweep, double ratio) {
    // More than a full turn adds nothing, so sweeps beyond it are cut to it: 400 becomes 360, -400
    // becomes -360.
    sweep = std::clamp(sweep, -360.0, 360.0);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QPointF centre = bounds.center();
    if (ratio < 0) {
        path.moveTo(centre);
        // Both angles are negated for Qt's direction. arcTo first joins the centre to the arc's
        // start with a line, and closing the path adds the other straight edge.
        path.arcTo(bounds, -start, -sweep);
        path.closeSubpath();
        return path;
    }
    // The hole shares the centre and is scaled by ratio: 0.5 in bounds of 100 × 60 gives 50 × 30.
    const QRectF hole(centre.x() - bounds.width() * ratio / 2, centre.y() - bounds.height() * ratio / 2,
                      bounds.width() * ratio, bounds.height() * ratio);
    // A full ring is two separate ellipses, and the odd-even rule leaves the inner one empty.
    // Built from arcs as below, its outline would also show a radial seam.
    if (std::abs(sweep) >= 360) {
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(bounds);
        path.addEllipse(hole);
        return path;
    }
    // Unlike the pie, the path must start on the arc itself, with no line from elsewhere.
    path.arcMoveTo(bounds, -start);
    path.arcTo(bounds, -start, -sweep);
    // The hole's arc runs backwards from where the outer one ended. With start 0 and sweep 90, the
    // outer arc goes from 0 to -90 in Qt's angles and this one from -90 back to 0; closing then
    // draws the second radial edge.
    path.arcTo(hole, -(start + sweep), sweep);
    path.closeSubpath();
    return path;
}

QRectF RectOf(const Area& area) {
    return QRectF(QPointF(area.left, area.top), QPointF(area.right, area.bottom));
}

}  // namespace

QtImagePaint::~QtImagePaint() {
    Stop();
}

// A painting still open is ended first. If the array gives no image, the page is not begun and the
// draw calls return without effect.
void QtImagePaint::Start(Platform::SafeArray* target) {
    Stop();
    fTarget = ArrayImage(target);
    if (!fTarget.isNull()) fPage.Begin(fTarget);
}

std::shared_ptr<Frame> QtImagePaint::StartMedia(const std::shared_ptr<Frame>& frame) {
    Stop();
    if (frame == nullptr) return nullptr;
    fFrameArray = PictureArrayOver(*frame);
    if (fFrameArray == nullptr) return nullptr;
    // Held until Stop, because the array and the image lie over this frame's buffer.
    fFrame = frame;
    fTarget = ArrayImage(fFrameArray.get());
    fPage.Begin(fTarget);
    return nullptr;
}

void QtImagePaint::Stop() {
    // The order matters: the painter must end before its image goes, and the image and array must
    // go before the frame whose bytes they use.
    fPage.End();
    fTarget = QImage();
    fFrameArray.reset();
    fFrame.reset();
}

void QtImagePaint::DrawLine(double x1, double y1, double x2, double y2) {
    QPainterPath line(QPointF(x1, y1));
    line.lineTo(x2, y2);
    // The bounds serve only a fill, so for a line they have no effect.
    DrawShape(line, line.boundingRect(), false);
}

void QtImagePaint::DrawRectangle(double x1, double y1, double x2, double y2, bool fill) {
    const QRectF bounds = Corners(x1, y1, x2, y2);
    QPainterPath shape;
    shape.addRect(bounds);
    DrawShape(shape, bounds, fill);
}

void QtImagePaint::DrawEllipse(double x1, double y1, double x2, double y2, bool fill) {
    const QRectF bounds = Corners(x1, y1, x2, y2);
    QPainterPath shape;
    shape.addEllipse(bounds);
    DrawShape(shape, bounds, fill);
}

void QtImagePaint::DrawPie(double x1, double y1, double x2, double y2, double start, double sweep,
                           bool fill) {
    const QRectF bounds = Corners(x1, y1, x2, y2);
    // The brush gets the whole ellipse's bounds, not the wedge's own box, so its placement does
    // not shift with start or sweep. The -1 selects the pie in SectorPath.
    DrawShape(SectorPath(bounds, start, sweep, -1), bounds, fill);
}

void QtImagePaint::DrawSector(double x1, double y1, double x2, double y2, double start, double sweep,
                              double ratio, bool fill) {
    const QRectF bounds = Corners(x1, y1, x2, y2);
    // A negative ratio is raised to 0, as SectorPath would otherwise take it for a pie.
    DrawShape(SectorPath(bounds, start, sweep, std::max(ratio, 0.0)), bounds, fill);
}

void QtImagePaint::DrawShape(const QPainterPath& shape, const QRectF& bounds, bool fill) {
    if (!fPage.IsActive()) return;
    if (fill) {
        fPage.FillPath(shape, fBrush.Make(bounds));
        return;
    }
    fPage.StrokePath(shape, QPen(Platform::QtColor(fPenColor, fPenAlpha), StrokeWidth(fPenSize),
                                 Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void QtImagePaint::DrawImageScale(double x1, double y1, double x2, double y2,
                                  const Platform::SafeArray* image) {
    int32_t width = 0;
    int32_t height = 0;
    // Checked before anything is painted, so a rejected image leaves the background unfilled too.
    if (!fPage.IsActive() || !Platform::GetWholeImageSize(image, width, height)) return;
    const QRectF rect = Corners(x1, y1, x2, y2);
    const QRectF placed =
        RectOf(PlaceImage({rect.left(), rect.top(), rect.right(), rect.bottom()}, width, height, fScaleType));
    // -1 stands for no back colour. The rectangle and the placed picture go into one odd-even
    // path, so the area in both is left out. If the picture took rows 25 to 75 of a rectangle 100
    // high, only the bars above and below would be filled, and transparent parts of the picture
    // would still show the page.
    if (fBackColor != -1 && fScaleType == kScaleFit) {
        QPainterPath free;
        free.addRect(rect);
        free.addRect(placed);
        free.setFillRule(Qt::OddEvenFill);
        fPage.Straight().fillPath(free, Platform::QtColor(fBackColor, 255));
    }
    DrawPlaced(placed, rect, image, width, height);
}

void QtImagePaint::DrawImageClipped(double x1, double y1, double x2, double y2, double clipX1, double clipY1,
                                    double clipX2, double clipY2, const Platform::SafeArray* image) {
    int32_t width = 0;
    int32_t height = 0;
    if (!fPage.IsActive() || !Platform::GetWholeImageSize(image, width, height)) return;
    DrawPlaced(Corners(x1, y1, x2, y2), Corners(clipX1, clipY1, clipX2, clipY2), image, width, height);
}

void QtImagePaint::DrawPlaced(const QRectF& placed, const QRectF& clip, const Platform::SafeArray* image,
                              int32_t width, int32_t height) {
    // This painter also serves other drawing, so the clip, transform, hint and opacity set here
    // must be undone by restore.
    QPainter& painter = fPage.Straight();
    painter.save();
    // Set while the page's transform still applies, since clip is in page coordinates; after the
    // reset below it would be read as stored rows.
    painter.setClipRect(clip);
    // Image and target both keep their bottom line first, so the image is
    // drawn into the rows as they are stored, without the page's flip.
    const QTransform toRows = painter.worldTransform();
    painter.resetTransform();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (fAlphaMode == kAlphaModeImageTimesBrush) painter.setOpacity(fBrush.Alpha1() / 255.0);
    // mapRect returns an upright rectangle even through a flip: on a page 100 high, 10 to 30 from
    // the top becomes 70 to 90 in rows, so the picture is not mirrored.
    painter.drawImage(toRows.mapRect(placed), Platform::StoredRowsImage(image->Data(), width, height));
    painter.restore();
}

}  // namespace AV::QtGui
