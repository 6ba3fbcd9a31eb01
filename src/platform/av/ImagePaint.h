// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Types.h"
#include "platform/av/Frame.h"
#include "platform/av/ImageBrush.h"

namespace AV {

// Values of the DrawImageScaleType property.
constexpr int32_t kScaleStretch = 0;
// The whole image inside the rectangle, proportions kept, centred.
constexpr int32_t kScaleFit = 256;
// The rectangle covered, proportions kept, centred, the overflow cut.
constexpr int32_t kScaleCover = 4352;

// Value of the settingsAlphMode property: an image's pixel alpha times brushAlpha1 / 255.
constexpr int32_t kAlphaModeImageTimesBrush = 2;

// The shape and image drawing component. It draws into one picture array at a
// time, between Start and Stop, in page coordinates: x to the right, y down
// from the top line of the picture. Angles are degrees from +x toward +y.
// One thread at a time.
class ImagePaint : public ImageBrush {
public:
    virtual void SetPenColor(Platform::TColor color) = 0;
    virtual void SetPenAlpha(uint8_t alpha) = 0;
    // Outline width in target pixels, centred on the outline.
    virtual void SetPenSize(double size) = 0;
    virtual void SetSettingsAlphMode(int32_t mode) = 0;
    // Colour under the parts of the rectangle an image leaves free; -1 for none.
    virtual void SetDrawImageScaleBackColor(int32_t color) = 0;
    virtual void SetDrawImageScaleType(int32_t type) = 0;

    // The target stays alive and unmoved until Stop.
    virtual void Start(Platform::SafeArray* target) = 0;
    // Starts on a video frame, which stays alive until Stop. Returns the frame
    // drawn on when the component drew on one of its own, else null.
    virtual std::shared_ptr<Frame> StartMedia(const std::shared_ptr<Frame>& frame) = 0;
    virtual void Stop() = 0;

    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    // fill true: the brush inside; false: the pen along the outline.
    virtual void DrawRectangle(double x1, double y1, double x2, double y2, bool fill) = 0;
    // The ellipse inscribed in the rectangle.
    virtual void DrawEllipse(double x1, double y1, double x2, double y2, bool fill) = 0;
    virtual void DrawPie(double x1, double y1, double x2, double y2, double start, double sweep,
                         bool fill) = 0;
    // The pie less the same ellipse scaled by ratio about its centre.
    virtual void DrawSector(double x1, double y1, double x2, double y2, double start, double sweep,
                            double ratio, bool fill) = 0;
    // The picture array scaled into the rectangle as DrawImageScaleType says.
    virtual void DrawImageScale(double x1, double y1, double x2, double y2,
                                const Platform::SafeArray* image) = 0;
    // The picture array stretched into the rectangle (x1, y1)-(x2, y2) and
    // drawn only inside the clip rectangle: a part cut from a picture, where
    // it lies in the whole, drawn as DrawImageScale draws the whole.
    virtual void DrawImageClipped(double x1, double y1, double x2, double y2, double clipX1, double clipY1,
                                  double clipX2, double clipY2, const Platform::SafeArray* image) = 0;
};

}  // namespace AV
