// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/av/DvdMenuBuilder.h"
#include "platform/av/Frame.h"
#include "platform/av/ImagePaint.h"
#include "platform/av/ImageTextStatic.h"

// The pictures of a menu page: its frames, drawn from the background, the
// buttons' pictures and texts, and the highlight of its buttons. One
// thread at a time.
namespace AV::Dvdauthor {

// A rectangle in menu pixels: left and top inside, right and bottom not.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Draws the frames of a page, one at a time, into one BGRA picture of the
// menu's size, with the drawing components it is given.
class MenuCanvas {
public:
    MenuCanvas(int32_t width, int32_t height, std::shared_ptr<ImagePaint> paint,
               std::shared_ptr<ImageTextStatic> text);

    // Starts a frame: the picture stretched over all of it, or black.
    void Background(Frame* picture);
    // The picture in the button's rectangle, fitted as its ImageResize says.
    void Picture(const MenuButton& button, Frame& picture);
    // The button's text in its rectangle, as its Text... values say.
    void Text(const MenuButton& button);
    // The frame drawn so far.
    const Frame& Drawn() const { return fFrame; }

private:
    // The picture as an array of BGRA rows, or null when it is none.
    std::shared_ptr<Frame> AsBgra(Frame& picture);
    void DrawScaled(double x1, double y1, double x2, double y2, int32_t scaleType, Frame& picture);

    Frame fFrame;
    std::unique_ptr<Platform::SafeArray> fArray;
    std::shared_ptr<ImagePaint> fPaint;
    std::shared_ptr<ImageTextStatic> fText;
};

// The rectangles of a page's buttons (entries 1 and up) as DVD buttons:
// widened by the outer half of the highlight's outline, clamped to the
// frame, top and bottom on even lines.
std::vector<PixelRect> ButtonAreas(const MenuPage& page, const MenuSetup& setup, int32_t width,
                                   int32_t height);

// Writes the highlight of the page's buttons as a PNG of the menu's size:
// a hard-edged outline of the mask colour and alpha, MaskSize page units
// wide (at least one pixel), centred on each button's rectangle, the rest
// transparent. False, with the reason in why, when it cannot be written.
bool WriteHighlight(const std::string& path, const MenuPage& page, const MenuSetup& setup, int32_t width,
                    int32_t height, std::string& why);

}  // namespace AV::Dvdauthor
