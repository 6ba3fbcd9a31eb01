// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/SamplePage.h"

#include <cstring>

namespace EvoTest {

using namespace Evo;
using namespace SampleLayout;

Ref<TEvoBitmap> SamplePicture() {
    Ref<TEvoBitmap> picture = MakeRef<TEvoBitmap>(16, 8);
    for (uint32_t row = 0; row < 8; ++row) {
        for (uint32_t x = 0; x < 16; ++x) {
            // Rows are stored from the bottom up, so rows 4 to 7 are the upper half. The picture
            // shows red and green above blue and yellow; with four different quarters, a flip or a
            // mirrored copy is visible at once.
            const bool top = row >= 4;
            const bool left = x < 8;
            const uint32_t argb = top ? (left ? 0xFFFF0000 : 0xFF00C000) : (left ? 0xFF0000FF : 0xFFFFFF00);
            // A pixel takes 4 bytes and a row 16 pixels: x = 8 in row 4 starts at byte 4 * (8 +
            // 64) = 288.
            std::memcpy(picture->fPixels->Data() + 4 * (x + 16 * row), &argb, 4);
        }
    }
    return picture;
}

namespace {

Ref<TEvoBrush> MakeBrush(TEvoBrushType type, int32_t color1, int32_t color2) {
    Ref<TEvoBrush> brush = MakeRef<TEvoBrush>();
    // History goes off before the fields are set, so that filling in a throwaway brush is not
    // treated as an edit. MakePen follows the same order.
    brush->fHistoryOn = false;
    brush->fType = type;
    brush->fColor1 = color1;
    brush->fColor2 = color2;
    return brush;
}

Ref<TEvoPen> MakePen(int32_t color, float width) {
    Ref<TEvoPen> pen = MakeRef<TEvoPen>();
    pen->fHistoryOn = false;
    pen->fColor = color;
    pen->fWidth = width;
    return pen;
}

}  // namespace

// Paints from top to bottom, with coordinates meant for a page of kWidth by kHeight. The brush,
// pen and text settings stay in force until they are set again, so moving a block can change the
// look of the ones after it.
void PaintSamplePage(TEvoPainter& painter, TEvoBitmap& page, const std::string& texturePath) {
    // Held until the function returns, so it covers everything from BeginPaint to EndPaint.
    const TEvoPainterLock lock(&painter);
    painter.SetUseTransform(false);
    painter.BeginPaint(&page);
    // The reference MakeBrush returns ends with this statement, before anything is drawn, so the
    // drawing relies on what SetBrush took over.
    painter.SetBrush(MakeBrush(btSolid, 0xF0F0F0, 0).Get());
    painter.DrawRectangle(true, 0, 0, kWidth, kHeight);

    const Ref<TEvoPen> outline = MakePen(0x404040, 1);
    painter.SetPen(outline.Get());
    for (int hatch = 0; hatch < 50; ++hatch) {
        const Ref<TEvoBrush> brush = MakeBrush(btHatch, 0x802000, 0xFFFFFF);
        brush->fHatch = static_cast<uint8_t>(hatch);
        painter.SetBrush(brush.Get());
        // Ten hatches to a row: hatch 37 lands in column 7 of row 3. The division below has to
        // stay in integers, before the cast, or the rows would drift downwards.
        const float x = kHatchLeft + static_cast<float>(hatch % 10) * (kHatchWidth + 8);
        const float y = kHatchTop + static_cast<float>(hatch / 10) * (kHatchHeight + 4);
        // Filled first and outlined second, so that the fill does not cover the inner half of the
        // line.
        painter.DrawRectangle(true, x, y, x + kHatchWidth, y + kHatchHeight);
        painter.DrawRectangle(false, x, y, x + kHatchWidth, y + kHatchHeight);
    }

    for (int gradient = 0; gradient < 5; ++gradient) {
        const Ref<TEvoBrush> brush = MakeBrush(btGradient, 0x0000FF, 0xFF8000);
        brush->fGradient = static_cast<uint8_t>(gradient);
        painter.SetBrush(brush.Get());
        // The boxes start at 20, 130, 240, 350 and 460. The last one ends at 560, just left of the
        // first ellipse at 570.
        const float x = 20 + 110 * static_cast<float>(gradient);
        painter.DrawRectangle(true, x, kGradientTop, x + 100, kGradientTop + 60);
    }
    // Two ways to supply a texture: this brush carries its picture, the next one names a file and
    // is drawn with a lower alpha.
    const Ref<TEvoBrush> builtIn = MakeBrush(btTexture, 0, 0);
    builtIn->fBuiltInTexture = SamplePicture();
    painter.SetBrush(builtIn.Get());
    painter.DrawEllipse(true, 570, kGradientTop, 630, kGradientTop + 60);
    const Ref<TEvoBrush> fromFile = MakeBrush(btTexture, 0, 0);
    fromFile->fTexturePath = texturePath;
    fromFile->fAlpha1 = 160;
    painter.SetBrush(fromFile.Get());
    painter.DrawEllipse(true, 640, kGradientTop, 700, kGradientTop + 60);

    const Ref<TEvoBitmap> picture = SamplePicture();
    // The picture is twice as wide as it is high and the target is square, so the scale types give
    // different results. The white box shows what a type leaves uncovered, and the outline, still
    // drawn with the pen set before the hatches, shows where the target ends.
    for (uint8_t scaleType = 0; scaleType < 3; ++scaleType) {
        const float x = 20 + 130 * static_cast<float>(scaleType);
        painter.SetBrush(MakeBrush(btSolid, 0xFFFFFF, 0).Get());
        painter.DrawRectangle(true, x, kImageTop, x + kImageSide, kImageTop + kImageSide);
        painter.DrawBitmap(picture.Get(), 255, x, kImageTop, x + kImageSide, kImageTop + kImageSide,
                           scaleType);
        painter.DrawRectangle(false, x, kImageTop, x + kImageSide, kImageTop + kImageSide);
    }

    painter.SetPen(MakePen(0x000000, 2).Get());
    painter.SetBrush(MakeBrush(btSolid, 0x00C0FF, 0).Get());
    painter.DrawPie(true, 420, kImageTop, 530, kImageTop + 110, 45, 270);
    // The same numbers as the filled pie, so the outline has to follow its edge exactly; the
    // sector below is drawn in the same way.
    painter.DrawPie(false, 420, kImageTop, 530, kImageTop + 110, 45, 270);
    painter.SetBrush(MakeBrush(btGradient, 0x00FF00, 0x006000).Get());
    painter.DrawSector(true, 560, kImageTop, 700, kImageTop + 110, 300, 240, 0.5f);
    painter.DrawSector(false, 560, kImageTop, 700, kImageTop + 110, 300, 240, 0.5f);
    painter.DrawLine(20, 380, 700, 380);

    // One object serves all three texts and is changed between them, so whatever is not touched
    // carries over: the second text is still bold and has the shadow of the first. After each
    // round of changes it is handed to the painter again.
    const Ref<TEvoTextSettings> settings = MakeRef<TEvoTextSettings>();
    settings->fHistoryOn = false;
    settings->fFontSize = 40;
    settings->fBold = true;
    settings->fShadowOn = true;
    settings->fShadowX = 4;
    settings->fShadowY = 4;
    settings->fShadowBlur = 3;
    settings->fShadowColor = 0x404040;
    settings->fShadowAlpha = 160;
    painter.SetTextSettings(settings.Get());
    painter.SetPen(MakePen(0xFFFFFF, 2).Get());
    painter.SetBrush(MakeBrush(btGradient, 0x0000C0, 0xC00000).Get());
    painter.DrawText("Tessaly menu", 20, 400, 360, 460, 0);
    settings->fFontSize = 28;
    settings->fItalic = true;
    settings->fAlignH = 0;
    painter.SetTextSettings(settings.Get());
    painter.SetBrush(MakeBrush(btHatch, 0x006000, 0xE0FFE0).Get());
    painter.DrawText("Turned by 15 degrees", 380, 400, 700, 460, 15);
    // Switches off what the earlier texts turned on, leaving the last one with only an underline.
    // The shadow's offsets and colour keep their values but no longer count.
    settings->fShadowOn = false;
    settings->fItalic = false;
    settings->fBold = false;
    settings->fUnderline = true;
    settings->fFontSize = 20;
    settings->fAlignH = 1;
    painter.SetTextSettings(settings.Get());
    painter.SetPen(MakePen(0x000000, 1).Get());
    painter.SetBrush(MakeBrush(btSolid, 0x202020, 0).Get());
    // The line breaks test a text of several lines in one call, aligned as a block within the
    // rectangle.
    painter.DrawText("Play all\nChapters\nSettings", 20, 480, 700, 570, 0);
    // Closes the BeginPaint above while the lock is still held.
    painter.EndPaint();
}

}  // namespace EvoTest
