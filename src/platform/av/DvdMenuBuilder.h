// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/av/Frame.h"

// The DVD menus of a disc: the pages described as values and rendered into
// menu streams with their buttons in the staging folder beside the output
// folder, where the title-set finaliser authors them with the staged title
// sets.
namespace AV {

// One entry of a menu page: entry 0 is the page's background, every further
// entry a button. Colours are colour values with red in the low byte.
struct MenuButton {
    // "Button::Design" (the background), "Button::Video" (plays a chapter),
    // "Button::Page" (opens a page); empty: does nothing.
    std::string Type;
    // The page index for "Button::Page"; for "Button::Video" the builder
    // asks which title and chapter; -1: none.
    int32_t Link = -1;
    // Entry index of the neighbour the arrow keys move to; -1: itself.
    int32_t ActionLeft = -1;
    int32_t ActionUp = -1;
    int32_t ActionRight = -1;
    int32_t ActionDown = -1;
    // The button's number key, 1 and up; others are ignored.
    int32_t ActionKey = 0;
    // The rectangle in menu pixels; without one, an empty rectangle at 0, 0.
    bool HasRect = false;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    // Pictures asked for: 0 none (text), 1 one picture kept, else one per frame.
    int32_t Frames = 0;
    // The button's text; "VIDEO" marks a picture from video, never drawn as text.
    std::string Text;
    // How a picture fits the rectangle: "stretch", "shrink" or "crop".
    std::string ImageResize = "stretch";

    std::string TextFontName;
    double TextFontSize = 0;
    bool TextFontBold = false;
    bool TextFontItalic = false;
    bool TextFontUnderline = false;
    bool TextFontStrikeout = false;
    // Horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre, 2 bottom.
    int32_t TextAlignHorizontal = 1;
    int32_t TextAlignVertical = 1;
    // Degrees, counter-clockwise as in the page editor.
    double TextAngle = 0;
    bool TextShadowVisible = false;
    uint32_t TextShadowColor = 0;
    int32_t TextShadowAlpha = 255;
    int32_t TextShadowBlur = 0;
    int32_t TextShadowDistanceX = 0;
    int32_t TextShadowDistanceY = 0;
    // 1000 solid; 2001 + gradient kind; 4009 + hatch style; 3008 texture; 0 none.
    int32_t TextBrushType = 0;
    uint32_t TextBrushColor1 = 0;
    int32_t TextBrushAlpha1 = 255;
    uint32_t TextBrushColor2 = 0;
    int32_t TextBrushAlpha2 = 255;
    std::string TextBrushTexturePath;
    int32_t TextBrushTextureAlpha = 255;
    bool TextEdgeVisible = false;
    uint32_t TextEdgeColor = 0;
    int32_t TextEdgeAlpha = 255;
    int32_t TextEdgeDistance = 0;

    bool operator==(const MenuButton&) const = default;
};

// One menu page.
struct MenuPage {
    // Frames of its video; 1: a still menu that waits.
    int32_t Frames = 1;
    // The first-play title set (1) when the disc shows this page after it; 0: not.
    int32_t Introduction = 0;
    // 0: the main page (the disc's own menu); else the disc number of its title set.
    int32_t Domain = 0;
    // 0 user page, 1 main page, 2 title-set menu, 3 chapters page.
    int32_t Type = 0;
    // Entry index of the button selected first; -1: the first button.
    int32_t FirstSelectedButton = -1;
    // Entry 0 the background, then the buttons.
    std::vector<MenuButton> Buttons;

    bool operator==(const MenuPage&) const = default;
};

// What is common to every menu of the disc.
struct MenuSetup {
    // The highlight of the selected button.
    uint32_t MaskColor = 0;
    int32_t MaskAlpha = 255;
    int32_t MaskType = 0;
    double MaskSize = 1;
    // The display aspect of the disc: 16:9, else 4:3.
    bool Wide = false;
    // Page units to menu pixels, for the highlight width.
    double ScaleX = 1;
    double ScaleY = 1;
    // 1 when the disc starts with a first-play title set, else 0.
    int32_t FirstPlayTitleset = 0;

    bool operator==(const MenuSetup&) const = default;
};

// An answer to a request of the menu build: a value, nothing, or cancel,
// which ends the build.
template <typename T>
struct MenuAnswer {
    std::optional<T> value;
    bool cancel = false;

    static MenuAnswer Cancel() { return {std::nullopt, true}; }
};

// Where a "Button::Video" button leads: the title set's disc number - 1 and
// the task's chapter index.
struct MenuVideoInfo {
    int32_t titleset = 0;
    int32_t chapter = 0;
};

// The build's questions, asked one at a time on the thread that called
// build, page by page and frames in order.
class MenuRequests {
public:
    virtual ~MenuRequests() = default;
    // The picture of an entry at a frame of its page (BGRA).
    virtual MenuAnswer<std::shared_ptr<Frame>> requestImage(int32_t page, int32_t entry, int32_t frame) = 0;
    // The next part of the page's background sound, at most durationMs long.
    virtual MenuAnswer<std::shared_ptr<AudioBuffer>> requestAudio(int32_t page, double durationMs) = 0;
    virtual MenuAnswer<MenuVideoInfo> requestVideoInfo(int32_t page, int32_t entry) = 0;
    // Progress within a page; true asks the build to stop.
    virtual bool progress(int32_t page, int32_t percent) = 0;
};

// Builds the menus of a disc. Made by the backend and owned by its user; one
// thread at a time.
class DvdMenuBuilder {
public:
    virtual ~DvdMenuBuilder() = default;

    // "PAL" or "NTSC": sets the menus' frame rate and size; false for others.
    virtual bool setStandard(const std::string& standard) = 0;
    // The frame rate in the C locale: "25" or "29.97002997002997".
    virtual std::string frameRateText() const = 0;
    virtual int32_t videoWidth() const = 0;
    virtual int32_t videoHeight() const = 0;
    virtual void setVideoWidth(int32_t width) = 0;
    virtual void setVideoHeight(int32_t height) = 0;

    // Renders every page into the staging folder beside outputFolder, with
    // a manifest of the menus for the finaliser. False, with lastErrorText,
    // on failure or cancel; nothing of the menus is left staged then.
    virtual bool build(const std::string& outputFolder, const MenuSetup& setup,
                       const std::vector<MenuPage>& pages, MenuRequests& requests) = 0;
    virtual std::string lastErrorText() const = 0;
};

}  // namespace AV
