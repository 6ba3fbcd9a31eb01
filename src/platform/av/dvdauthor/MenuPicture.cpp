// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/dvdauthor/MenuPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <QImage>

#include "platform/av/FramePicture.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/ImagePaint.h"

namespace AV::Dvdauthor {
namespace {

// Draws the frames of a DVD menu page into one BGRA picture, and works out the button rectangles
// and the highlight image that go with it. A frame starts with Background, which overwrites
// whatever was drawn before; Picture and Text then paint over it in the order they are called, and
// Drawn hands out the result. ButtonAreas and WriteHighlight both start from OutlineOuter, so the
// selectable areas and the visible outline stay in step.
int32_t ScaleTypeOf(const std::string& resize) {
    if (resize == "shrink") return kScaleFit;
    if (resize == "crop") return kScaleCover;
    // Any other value, an empty one included, stretches.
    return kScaleStretch;
}

// Pixels of the outline across an edge, for page units at a scale.
int32_t OutlineWidth(double size, double scale) {
    // Never below one pixel, so a thin outline survives a small scale: 3 units at 0.5 round to 2
    // pixels, 1 unit at 0.2 rounds to 0 and becomes 1.
    return std::max(1, static_cast<int32_t>(std::lround(size * scale)));
}

// The rectangle of the button's outline: its rectangle grown by the outer
// half of the outline.
PixelRect OutlineOuter(const MenuButton& button, const MenuSetup& setup) {
    const int32_t across = OutlineWidth(setup.MaskSize, setup.ScaleX);
    const int32_t down = OutlineWidth(setup.MaskSize, setup.ScaleY);
    // Edges given in reverse order still make a rectangle with left before right and top before
    // bottom.
    const int32_t left = std::min(button.Left, button.Right);
    const int32_t top = std::min(button.Top, button.Bottom);
    const int32_t right = std::max(button.Left, button.Right);
    const int32_t bottom = std::max(button.Top, button.Bottom);
    // An odd width puts its spare pixel outside on the right and bottom: 3 pixels across on a
    // button from 100 to 200 give 99 to 202, one pixel outside on the left and two on the right.
    return {left - across / 2, top - down / 2, right + (across - across / 2), bottom + (down - down / 2)};
}

}  // namespace

MenuCanvas::MenuCanvas(int32_t width, int32_t height, std::shared_ptr<ImagePaint> paint,
                       std::shared_ptr<ImageTextStatic> text)
    : fPaint(std::move(paint)), fText(std::move(text)) {
    // Size and colour space must be set before the planes are derived and the memory allocated. If
    // either step fails, fArray stays null and the drawing methods do nothing.
    fFrame.SetWidth(width);
    fFrame.SetHeight(height);
    fFrame.SetAspectRatioX(width);
    fFrame.SetAspectRatioY(height);
    fFrame.SetColorSpace(ColorSpaceBGRA);
    if (fFrame.DerivePlanes() && fFrame.Allocate(-1)) fArray = PictureArrayOver(fFrame);
    fPaint->SetDrawImageScaleBackColor(-1);
}

// Gives a converted copy only when no array can be laid over the picture as it is. Null means that
// the picture can be used directly.
std::shared_ptr<Frame> MenuCanvas::AsBgra(Frame& picture) {
    if (PictureArrayOver(picture)) return {};
    VideoFormat bgra;
    bgra.Width = picture.Width();
    bgra.Height = picture.Height();
    bgra.ColorSpace = ColorSpaceBGRA;
    FrameTransform transform;
    transform.SetTargetFormat(bgra);
    return transform.Transform(picture);
}

void MenuCanvas::DrawScaled(double x1, double y1, double x2, double y2, int32_t scaleType, Frame& picture) {
    // Holds the converted copy until the end of the drawing, because the image array below lies
    // over its memory.
    const std::shared_ptr<Frame> converted = AsBgra(picture);
    Frame& bgra = converted ? *converted : picture;
    const std::unique_ptr<Platform::SafeArray> image = PictureArrayOver(bgra);
    if (!fArray || !image) return;
    fPaint->SetDrawImageScaleType(scaleType);
    fPaint->Start(fArray.get());
    fPaint->DrawImageScale(x1, y1, x2, y2, image.get());
    fPaint->Stop();
}

void MenuCanvas::Background(Frame* picture) {
    uint8_t* pixels = fFrame.Buffer();
    if (pixels == nullptr) return;
    // Opaque black.
    for (int32_t at = 0; at < fFrame.BufferSize(); at += 4) {
        // Four bytes per pixel: blue, green and red become 0, then alpha 255.
        std::memset(pixels + at, 0, 3);
        pixels[at + 3] = 255;
    }
    // The black beneath means that a picture that cannot be drawn leaves a black frame, not the
    // one before.
    if (picture != nullptr) DrawScaled(0, 0, fFrame.Width(), fFrame.Height(), kScaleStretch, *picture);
}

void MenuCanvas::Picture(const MenuButton& button, Frame& picture) {
    DrawScaled(button.Left, button.Top, button.Right, button.Bottom, ScaleTypeOf(button.ImageResize),
               picture);
}

void MenuCanvas::Text(const MenuButton& button) {
    if (!fArray) return;
    // The text component is used for button after button and keeps its settings, so every property
    // is set anew each time. A property left out here would carry over from the button drawn
    // before.
    fText->SetFontName(button.TextFontName);
    fText->SetFontSize(button.TextFontSize);
    fText->SetFontBold(button.TextFontBold);
    fText->SetFontItalic(button.TextFontItalic);
    fText->SetFontUnderline(button.TextFontUnderline);
    fText->SetFontStrikeout(button.TextFontStrikeout);
    fText->SetFormatAlignHorizontal(button.TextAlignHorizontal);
    fText->SetFormatAlignVertical(button.TextAlignVertical);
    // The editor turns text counter-clockwise; the component from +x toward +y.
    fText->SetFormatRotate(-static_cast<int32_t>(std::lround(button.TextAngle)));
    fText->SetShadowVisible(button.TextShadowVisible);
    fText->SetShadowColor(static_cast<Platform::TColor>(button.TextShadowColor));
    // Clamped before the cast, which would otherwise wrap: 300 becomes 255, not 44.
    fText->SetShadowAlpha(static_cast<uint8_t>(std::clamp(button.TextShadowAlpha, 0, 255)));
    fText->SetShadowBlur(button.TextShadowBlur);
    fText->SetShadowDistanceX(button.TextShadowDistanceX);
    fText->SetShadowDistanceY(button.TextShadowDistanceY);
    fText->SetBrushType(button.TextBrushType);
    fText->SetBrushColor1(static_cast<Platform::TColor>(button.TextBrushColor1));
    fText->SetBrushAlpha1(static_cast<uint8_t>(std::clamp(button.TextBrushAlpha1, 0, 255)));
    fText->SetBrushColor2(static_cast<Platform::TColor>(button.TextBrushColor2));
    fText->SetBrushAlpha2(static_cast<uint8_t>(std::clamp(button.TextBrushAlpha2, 0, 255)));
    fText->SetBrushTexturePath(button.TextBrushTexturePath);
    fText->SetBrushTextureAlpha(static_cast<uint8_t>(std::clamp(button.TextBrushTextureAlpha, 0, 255)));
    fText->SetEdgeVisible(button.TextEdgeVisible);
    fText->SetEdgeColor(static_cast<Platform::TColor>(button.TextEdgeColor));
    fText->SetEdgeAlpha(static_cast<uint8_t>(std::clamp(button.TextEdgeAlpha, 0, 255)));
    fText->SetEdgeDistance(button.TextEdgeDistance);
    fText->Draw(fArray.get(), button.Text, button.Left, button.Top, button.Right, button.Bottom);
}

std::vector<PixelRect> ButtonAreas(const MenuPage& page, const MenuSetup& setup, int32_t width,
                                   int32_t height) {
    std::vector<PixelRect> areas;
    // Entry 0 is passed over, so the result is one shorter than the page's list: areas[0] belongs
    // to Buttons[1].
    for (size_t entry = 1; entry < page.Buttons.size(); ++entry) {
        const PixelRect outer = OutlineOuter(page.Buttons[entry], setup);
        PixelRect area;
        // Keeps at least one pixel inside the frame, even for a button wholly beyond it: at width
        // 720, 800 to 850 becomes 719 to 720. The clamps need a width of at least 1 and a height
        // of at least 2.
        area.left = std::clamp(outer.left, 0, width - 1);
        area.right = std::clamp(outer.right, area.left + 1, width);
        // Top rounds down and bottom up to even lines, so the area grows but does not shrink: 101
        // to 151 becomes 100 to 152.
        area.top = std::clamp(outer.top, 0, height - 2) & ~1;
        area.bottom = std::clamp((outer.bottom + 1) & ~1, area.top + 2, height);
        areas.push_back(area);
    }
    return areas;
}

bool WriteHighlight(const std::string& path, const MenuPage& page, const MenuSetup& setup, int32_t width,
                    int32_t height, std::string& why) {
    QImage highlight(width, height, QImage::Format_ARGB32);
    highlight.fill(Qt::transparent);
    const uint32_t colour = setup.MaskColor;
    // The mask colour has red in its lowest byte, so 0xFF8000 means red 0, green 128 and blue 255.
    const QRgb ink = qRgba(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                           static_cast<int>((colour >> 16) & 0xFF), std::clamp(setup.MaskAlpha, 0, 255));
    // The same widths OutlineOuter uses, so the band painted inward from its rectangle is centred
    // on the button's edge.
    const int32_t across = OutlineWidth(setup.MaskSize, setup.ScaleX);
    const int32_t down = OutlineWidth(setup.MaskSize, setup.ScaleY);
    for (size_t entry = 1; entry < page.Buttons.size(); ++entry) {
        const PixelRect outer = OutlineOuter(page.Buttons[entry], setup);
        // Only the loops are clipped to the frame; the edge tests use the unclipped rectangle. A
        // button that runs off the frame therefore gets no false edge along the frame's border.
        for (int32_t y = std::max(0, outer.top); y < std::min(height, outer.bottom); ++y) {
            const bool edgeRow = y < outer.top + down || y >= outer.bottom - down;
            for (int32_t x = std::max(0, outer.left); x < std::min(width, outer.right); ++x) {
                // Rows within the top or bottom band are inked across, the others only in the side
                // bands. A button too small for a gap between the bands comes out solid.
                if (edgeRow || x < outer.left + across || x >= outer.right - across)
                    highlight.setPixel(x, y, ink);
            }
        }
    }
    if (highlight.save(QString::fromStdString(path), "PNG")) return true;
    why = "the highlight " + path + " cannot be written";
    return false;
}

}  // namespace AV::Dvdauthor
