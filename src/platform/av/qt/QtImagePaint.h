// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include <QImage>

#include "platform/av/ImagePaint.h"
#include "platform/av/qt/PagePainter.h"
#include "platform/av/qt/QtBrush.h"

namespace AV::QtGui {

// ImagePaint with a QPainter on an image over the target array's bytes: no
// copy, straight alpha kept; opaque colours over opaque pixels as
// opaqueFills says. Makes no Qt paint resources before Start, so it may be
// made before the application object. One thread at a time.
class QtImagePaint : public WithBrushState<ImagePaint> {
public:
    explicit QtImagePaint(OpaqueFills opaqueFills = OpaqueFills::Premultiplied) : fPage(opaqueFills) {}
    ~QtImagePaint() override;

    void SetPenColor(Platform::TColor color) override { fPenColor = color; }
    void SetPenAlpha(uint8_t alpha) override { fPenAlpha = alpha; }
    void SetPenSize(double size) override { fPenSize = size; }
    void SetSettingsAlphMode(int32_t mode) override { fAlphaMode = mode; }
    void SetDrawImageScaleBackColor(int32_t color) override { fBackColor = color; }
    void SetDrawImageScaleType(int32_t type) override { fScaleType = type; }

    void Start(Platform::SafeArray* target) override;
    // Draws on the frame itself when it holds a picture array's layout, else
    // on nothing; never returns a frame of its own.
    std::shared_ptr<Frame> StartMedia(const std::shared_ptr<Frame>& frame) override;
    void Stop() override;

    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawRectangle(double x1, double y1, double x2, double y2, bool fill) override;
    void DrawEllipse(double x1, double y1, double x2, double y2, bool fill) override;
    void DrawPie(double x1, double y1, double x2, double y2, double start, double sweep, bool fill) override;
    void DrawSector(double x1, double y1, double x2, double y2, double start, double sweep, double ratio,
                    bool fill) override;
    void DrawImageScale(double x1, double y1, double x2, double y2,
                        const Platform::SafeArray* image) override;
    void DrawImageClipped(double x1, double y1, double x2, double y2, double clipX1, double clipY1,
                          double clipX2, double clipY2, const Platform::SafeArray* image) override;

private:
    // The filled shape with the brush over bounds, or its outline with the pen.
    void DrawShape(const QPainterPath& shape, const QRectF& bounds, bool fill);
    // The picture array of width × height stretched into placed, inside clip.
    void DrawPlaced(const QRectF& placed, const QRectF& clip, const Platform::SafeArray* image, int32_t width,
                    int32_t height);

    Platform::TColor fPenColor = 0;
    uint8_t fPenAlpha = 255;
    double fPenSize = 1;
    int32_t fAlphaMode = 0;
    int32_t fBackColor = -1;
    int32_t fScaleType = kScaleStretch;
    // The frame drawn on, and the array over its buffer, until Stop.
    std::shared_ptr<Frame> fFrame;
    std::unique_ptr<Platform::SafeArray> fFrameArray;
    QImage fTarget;
    PagePainter fPage;
};

}  // namespace AV::QtGui
