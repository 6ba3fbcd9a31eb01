// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/ImageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/av/FrameImage.h"

// Paints one picture centred on a plain background and turns mouse events into callbacks in
// picture pixels. Painting and ToPicture both go through PictureRect, so a reported point matches
// what is drawn there. The zoom is stored, not derived on each paint: a new picture, a new aspect
// or a resize leaves it as it was until ZoomToFit is called again.
ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
}

void ImageView::SetMediaData(std::shared_ptr<const AV::Frame> frame) {
    fPicture = frame != nullptr ? FrameImage(*frame, fTransform) : QImage();
    update();
}

void ImageView::ZoomToFit() {
    // Without a picture the shown size is zero, and the division below would have no meaning.
    if (fPicture.isNull() || width() < 1 || height() < 1) {
        fZoom = 1;
    } else {
        const QSizeF shown = ShownSize();
        // The smaller ratio wins so that both sides fit: 1920x1080 in an 800x600 view gives
        // min(0.417, 0.556), shown as 800x450.
        fZoom = std::min(width() / shown.width(), height() / shown.height());
    }
    update();
}

void ImageView::SetBackgroundColor(const QColor& color) {
    fBackground = color;
    update();
}

void ImageView::SetPictureAspect(double aspect) {
    fAspect = aspect > 0 ? aspect : 0;
    update();
}

QSizeF ImageView::ShownSize() const {
    const double height = fPicture.height();
    // The height is kept and the width follows the aspect: 720x576 at 16:9 is shown as 1024x576.
    return {fAspect > 0 ? height * fAspect : fPicture.width(), height};
}

QRectF ImageView::PictureRect() const {
    const QSizeF size = ShownSize() * fZoom;
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QPointF ImageView::ToPicture(const QPointF& point) const {
    const QRectF area = PictureRect();
    if (area.isEmpty()) return (point - area.topLeft()) / fZoom;
    const QPointF inside = point - area.topLeft();
    // Each axis has its own scale because the aspect may stretch only the width: with 720 pixels
    // shown 1024 wide, 512 maps to 360.
    return {inside.x() * fPicture.width() / area.width(), inside.y() * fPicture.height() / area.height()};
}

int32_t ImageView::ButtonCode(Qt::MouseButtons buttons) {
    int32_t code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int32_t ImageView::ShiftCode(Qt::KeyboardModifiers modifiers) {
    int32_t code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fBackground);
    if (fPicture.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), fPicture);
}

void ImageView::mousePressEvent(QMouseEvent* event) {
    Report(OnMouseDown, event, ButtonCode(event->button()));
}
void ImageView::mouseMoveEvent(QMouseEvent* event) {
    // A move has no button of its own in Qt, so the held buttons are reported instead.
    Report(OnMouseMove, event, ButtonCode(event->buttons()));
}
void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    Report(OnMouseUp, event, ButtonCode(event->button()));
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event) {
    Report(OnMouseDblClick, event, ButtonCode(event->button()));
}

// Keys belong to the frame and its host (their shortcuts), not to the view.
void ImageView::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

void ImageView::Report(const MouseEvent& handler, QMouseEvent* event, int32_t button) {
    // Calling an empty std::function would throw.
    if (!handler) return;
    const QPointF point = ToPicture(event->position());
    handler(button, ShiftCode(event->modifiers()), point.x(), point.y());
}
