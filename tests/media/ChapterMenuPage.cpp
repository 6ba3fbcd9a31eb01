// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/ChapterMenuPage.h"

#include <cstring>
#include <string>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "evo/EvoImage.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"

namespace MediaTest {
namespace {

using namespace Evo;

// Builds a chapter menu page in memory for the media tests. MakeShape, MakeText and Thumbnail make
// the contents, ChapterMenuPage places and styles them, and Append wraps each one in a layer and
// adds it to the page. The order of the Append calls is the order of the layers, so the background
// comes first and each label comes after the shape it lies on. Apart from the background picture,
// which WriteBackground saves to disk, nothing is written to a file.
constexpr int kWidth = 720;
constexpr int kHeight = 576;

// The list's history is switched off only around Add, so that building the page leaves no steps to
// undo, while the layer's own history stays off. The name takes the count before the layer is
// added, so the first one is "Object 1".
void Append(TEvoLayerSystem& system, TEvoContent* content) {
    TEvoLayerList& list = *system.fLayerList;
    const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->fHistoryOn = false;
    layer->fName = "Object " + std::to_string(list.GetCount() + 1);
    layer->SetContent(content);
    list.fHistoryOn = false;
    list.Add(layer.Get());
    list.fHistoryOn = true;
}

// Works for a shape class that has fRect and fBrush. The pen keeps its defaults, so each caller
// sets its colour and width or makes it transparent.
template <class Shape>
Ref<Shape> MakeShape(float x1, float y1, float x2, float y2, int32_t fill, uint8_t fillAlpha) {
    Ref<Shape> shape = MakeRef<Shape>();
    shape->fRect->SetRect(x1, y1, x2, y2);
    shape->fBrush->fColor1 = fill;
    shape->fBrush->fAlpha1 = fillAlpha;
    return shape;
}

// Centred bold text with a transparent pen.
Ref<TEvoText> MakeText(float x1, float y1, float x2, float y2, const std::string& words, float size) {
    Ref<TEvoText> text = MakeRef<TEvoText>();
    text->fRect->SetRect(x1, y1, x2, y2);
    text->text = words;
    text->fPen->fAlpha = 0;
    text->fTextSettings->fFontName = "Liberation Sans";
    text->fTextSettings->fFontSize = size;
    text->fTextSettings->fBold = true;
    return text;
}

// A 160 × 90 still of a chapter: a diagonal ramp in that chapter's hue.
Ref<TEvoBitmap> Thumbnail(int chapter) {
    constexpr int kSide = 160;
    constexpr int kTall = 90;
    Ref<TEvoBitmap> still = MakeRef<TEvoBitmap>(kSide, kTall);
    for (int y = 0; y < kTall; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The sum x + y ends at 159 + 89 = 248, which gives 248 * 255 / 250 = 252, so the ramp
            // stays within one byte and no channel spills into the next.
            const auto ramp = static_cast<uint32_t>((x + y) * 255 / (kSide + kTall));
            // Red is none, half or all of the ramp by chapter % 3, so only three different
            // pictures exist and chapters 0, 3, 6 and 9 share one. At a ramp of 252 red is 0, 126
            // or 252, green 252 and blue 3.
            const uint32_t argb = 0xFF000000u | ((ramp * static_cast<uint32_t>(chapter % 3)) / 2) << 16 |
                                  ramp << 8 | (255 - ramp);
            // Rows follow each other without padding: a row takes 4 * 160 = 640 bytes, so pixel
            // (0, 1) starts at byte 640.
            std::memcpy(still->fPixels->Data() + 4 * (x + kSide * y), &argb, 4);
        }
    }
    return still;
}

std::string WriteBackground(const std::filesystem::path& folder) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient ramp(0, 0, kWidth, kHeight);
    ramp.setColorAt(0, QColor(20, 30, 90));
    ramp.setColorAt(1, QColor(120, 20, 60));
    painter.fillRect(picture.rect(), ramp);
    // Painting has to be finished before the picture is saved.
    painter.end();
    const std::string path = (folder / "background.png").string();
    picture.save(QString::fromStdString(path));
    return path;
}

}  // namespace

// Adds 1 background, 2 bars, 1 title, 12 * 3 chapter layers, 4 * 2 button layers and 2 sectors,
// which is 50. kChapterMenuObjects in the header states the same number, so change both together.
Ref<TEvoLayerSystem> ChapterMenuPage(const std::filesystem::path& folder) {
    Ref<TEvoLayerSystem> system = MakeRef<TEvoLayerSystem>();
    system->SetSize(kWidth, kHeight);
    TEvoLayerSystem& page = *system;

    const auto background = MakeRef<TEvoImage>();
    background->fRect->SetRect(0, 0, kWidth, kHeight);
    background->image_path = WriteBackground(folder);
    Append(page, background.Get());
    // The second bar spans 500 to 576 and so ends exactly at the bottom of the page.
    for (const float top : {0.0f, 500.0f}) {
        const auto bar = MakeShape<TEvoRect>(0, top, kWidth, top + 76, 0x000000, 140);
        bar->fPen->fAlpha = 0;
        Append(page, bar.Get());
    }

    const auto title = MakeText(40, 8, 680, 68, "Chapters", 44);
    title->fPen->fColor = 0x301000;
    // MakeText leaves the pen transparent, so the title's edge would not show without this.
    title->fPen->fAlpha = 255;
    title->fPen->fWidth = 2;
    title->fBrush->fType = btGradient;
    title->fBrush->fColor1 = 0xFFFFFF;
    title->fBrush->fColor2 = 0x80D0FF;
    title->fTextSettings->fShadowOn = true;
    title->fTextSettings->fShadowBlur = 3;
    title->fTextSettings->fShadowAlpha = 160;
    Append(page, title.Get());

    for (int chapter = 0; chapter < 12; ++chapter) {
        // Four columns 172 apart and three rows 138 apart. Chapter 5 is in column 1 and row 1, at
        // x = 196 and y = 224. The division must stay an integer one, or the rows would slope.
        const float x = 24 + static_cast<float>(chapter % 4) * 172;
        const float y = 86 + static_cast<float>(chapter / 4) * 138;
        // The frame reaches 4 units beyond the still on each side. It is added first, so that the
        // still does not end up behind its filled rectangle.
        const auto frame = MakeShape<TEvoRect>(x - 4, y - 4, x + 148, y + 89, 0x202020, 255);
        frame->fPen->fColor = 0xFFFFFF;
        frame->fPen->fWidth = 2;
        Append(page, frame.Get());
        const auto still = MakeRef<TEvoImage>();
        still->fRect->SetRect(x, y, x + 144, y + 85);
        still->built_in_bitmap = Thumbnail(chapter);
        still->inscribe_type = 1;
        Append(page, still.Get());
        Append(
            page,
            MakeText(x - 10, y + 92, x + 154, y + 124, "Chapter " + std::to_string(chapter + 1), 20).Get());
    }

    const char* const buttons[] = {"Play all", "Previous", "Next", "Main menu"};
    for (int button = 0; button < 4; ++button) {
        const float x = 30 + static_cast<float>(button) * 170;
        const auto oval = MakeShape<TEvoEllipse>(x, 512, x + 150, 564, 0x804010, 200);
        oval->fPen->fColor = 0xFFD080;
        oval->fPen->fWidth = 2;
        Append(page, oval.Get());
        const auto label = MakeText(x, 512, x + 150, 564, buttons[button], 22);
        label->fTextSettings->fShadowOn = true;
        label->fTextSettings->fShadowBlur = 2;
        label->fTextSettings->fShadowAlpha = 128;
        Append(page, label.Get());
    }
    for (const float x : {4.0f, 684.0f}) {
        const auto arrow = MakeShape<TEvoSector>(x, 508, x + 32, 540, 0xFFFFFF, 220);
        arrow->fPen->fAlpha = 0;
        // The left sector runs from 150 to 210 degrees and the right one from -30 to 30, so they
        // are centred on 180 and 0 and mirror each other.
        arrow->start_angle = x < kWidth / 2 ? 150 : -30;
        arrow->sweep_angle = 60;
        arrow->ratio = -1;
        Append(page, arrow.Get());
    }
    return system;
}

}  // namespace MediaTest
