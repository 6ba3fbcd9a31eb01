// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "platform/av/ImageBrush.h"

namespace AV {

// The text drawing component: text laid out in a rectangle of page
// coordinates (as ImagePaint's), filled with the brush, with an edge in
// the edge colour and a shadow under it. One thread at a time.
class ImageTextStatic : public ImageBrush {
public:
    virtual void SetEdgeColor(Platform::TColor color) = 0;
    virtual void SetEdgeAlpha(uint8_t alpha) = 0;
    virtual void SetEdgeVisible(bool visible) = 0;
    // Pixels beyond the glyph outline.
    virtual void SetEdgeDistance(int32_t pixels) = 0;

    virtual void SetFontName(const std::string& name) = 0;
    // The em height in pixels.
    virtual void SetFontSize(double size) = 0;
    virtual void SetFontBold(bool on) = 0;
    virtual void SetFontItalic(bool on) = 0;
    virtual void SetFontUnderline(bool on) = 0;
    virtual void SetFontStrikeout(bool on) = 0;
    // 0 left, 1 centre, 2 right; 0 top, 1 centre, 2 bottom.
    virtual void SetFormatAlignHorizontal(int32_t align) = 0;
    virtual void SetFormatAlignVertical(int32_t align) = 0;
    // Degrees about the rectangle's centre, from +x toward +y.
    virtual void SetFormatRotate(int32_t degrees) = 0;

    virtual void SetShadowVisible(bool visible) = 0;
    virtual void SetShadowColor(Platform::TColor color) = 0;
    virtual void SetShadowAlpha(uint8_t alpha) = 0;
    // Pixels of box blur.
    virtual void SetShadowBlur(int32_t pixels) = 0;
    virtual void SetShadowDistanceX(int32_t pixels) = 0;
    virtual void SetShadowDistanceY(int32_t pixels) = 0;

    // The UTF-8 text into the picture array.
    virtual void Draw(Platform::SafeArray* target, const std::string& text, int32_t x1, int32_t y1,
                      int32_t x2, int32_t y2) = 0;
};

}  // namespace AV
