// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/av/Frame.h"
#include "platform/av/FrameTransform.h"

// Shows one picture of the player (a still frame, a searched frame) on a
// plain background, zoomed to fit or at its own size, and reports the mouse
// in picture pixels. GUI thread only.
class ImageView : public QWidget {
public:
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt.
    using MouseEvent = std::function<void(int32_t button, int32_t shift, double x, double y)>;

    explicit ImageView(QWidget* parent = nullptr);

    // Null clears the picture.
    void SetMediaData(std::shared_ptr<const AV::Frame> frame);
    // Scales the picture to the largest size that fits, keeping its shape.
    void ZoomToFit();
    void SetBackgroundColor(const QColor& color);
    // The shape the picture is shown in, width over height, as a video's
    // display aspect asks; 0 keeps the shape of its pixels.
    void SetPictureAspect(double aspect);
    const QImage& Picture() const { return fPicture; }
    double Zoom() const { return fZoom; }
    // Where the picture lies in the view, in view pixels.
    QRectF PictureRect() const;
    // A view point in picture pixels.
    QPointF ToPicture(const QPointF& point) const;

    MouseEvent OnMouseDown;
    MouseEvent OnMouseMove;
    MouseEvent OnMouseUp;
    MouseEvent OnMouseDblClick;

    static int32_t ButtonCode(Qt::MouseButtons buttons);
    static int32_t ShiftCode(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Report(const MouseEvent& handler, QMouseEvent* event, int32_t button);
    // The picture's size at zoom 1.
    QSizeF ShownSize() const;

    QImage fPicture;
    QColor fBackground{50, 50, 50};
    double fZoom = 1;
    double fAspect = 0;
    AV::FrameTransform fTransform;
};
