// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "platform/av/ImageTextStatic.h"
#include "platform/av/qt/PagePainter.h"
#include "platform/av/qt/QtBrush.h"
#include "platform/av/qt/TextLayerCache.h"
#include "platform/av/qt/TextLayoutCache.h"

namespace AV::QtGui {

// ImageTextStatic over QTextLayout and glyph outlines. The text is wrapped at
// the rectangle's width, aligned in it and not clipped; drawn as its shadow,
// then its edge, then its glyphs filled with the brush, an opaque colour
// over opaque pixels as opaqueFills says. Keeps the glyph outlines of the
// texts it laid out and the shadows and edges it drew. Makes no font before
// the first Draw, so it may be made before the application object; drawing
// needs a QGuiApplication. One thread at a time.
class QtImageTextStatic : public WithBrushState<ImageTextStatic> {
public:
    explicit QtImageTextStatic(OpaqueFills opaqueFills = OpaqueFills::Premultiplied)
        : fOpaqueFills(opaqueFills) {}

    void SetEdgeColor(Platform::TColor color) override { fEdgeColor = color; }
    void SetEdgeAlpha(uint8_t alpha) override { fEdgeAlpha = alpha; }
    void SetEdgeVisible(bool visible) override { fEdgeVisible = visible; }
    void SetEdgeDistance(int32_t pixels) override { fEdgeDistance = pixels; }

    void SetFontName(const std::string& name) override { fFontName = name; }
    void SetFontSize(double size) override { fFontSize = size; }
    void SetFontBold(bool on) override { fBold = on; }
    void SetFontItalic(bool on) override { fItalic = on; }
    void SetFontUnderline(bool on) override { fUnderline = on; }
    void SetFontStrikeout(bool on) override { fStrikeout = on; }
    void SetFormatAlignHorizontal(int32_t align) override { fAlignH = align; }
    void SetFormatAlignVertical(int32_t align) override { fAlignV = align; }
    void SetFormatRotate(int32_t degrees) override { fRotate = degrees; }

    void SetShadowVisible(bool visible) override { fShadowVisible = visible; }
    void SetShadowColor(Platform::TColor color) override { fShadowColor = color; }
    void SetShadowAlpha(uint8_t alpha) override { fShadowAlpha = alpha; }
    void SetShadowBlur(int32_t pixels) override { fShadowBlur = pixels; }
    void SetShadowDistanceX(int32_t pixels) override { fShadowX = pixels; }
    void SetShadowDistanceY(int32_t pixels) override { fShadowY = pixels; }

    void Draw(Platform::SafeArray* target, const std::string& text, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2) override;

private:
    const OpaqueFills fOpaqueFills;
    TextLayoutCache fLayouts;
    TextLayerCache fLayers;
    Platform::TColor fEdgeColor = 0;
    uint8_t fEdgeAlpha = 255;
    bool fEdgeVisible = false;
    int32_t fEdgeDistance = 0;
    std::string fFontName = "Arial";
    double fFontSize = 24;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fStrikeout = false;
    int32_t fAlignH = 1;
    int32_t fAlignV = 1;
    int32_t fRotate = 0;
    bool fShadowVisible = false;
    Platform::TColor fShadowColor = 0;
    uint8_t fShadowAlpha = 255;
    int32_t fShadowBlur = 0;
    int32_t fShadowX = 0;
    int32_t fShadowY = 0;
};

}  // namespace AV::QtGui
