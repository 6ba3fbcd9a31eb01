// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PresetThumbnails.h"

#include <functional>

#include "designer/MenuThumbnail.h"
#include "dvd/FrameContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/EvoTransform.h"

namespace PresetThumbnails {

namespace {

using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoBitmap;

// Draws the small pictures that stand for presets, and finds the source picture of an image or
// video frame. Each drawing function prepares its bitmap and its pens, brushes or scale first,
// then gives Paint a function that does the drawing. Paint holds the global painter's lock and
// sets the painter up around that call, so the drawing functions must not be used outside it.
// Without a painter the prepared bitmap comes back undrawn.
constexpr int32_t kOpaque = static_cast<int32_t>(0xFF000000);
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kPageLayoutGround = 0x3F3F3F;
constexpr float kFrameWidth = 5.0f;
constexpr float kSampleFontSize = 40.0f;

Ref<TEvoBitmap> Filled(int32_t width, int32_t height, int32_t color) {
    auto bitmap = MakeRef<TEvoBitmap>(width, height);
    // The colour constants carry no alpha, so it is added here: 0x3F3F3F becomes 0xFF3F3F3F.
    bitmap->Fill(kOpaque | color);
    return bitmap;
}

// Paints into the bitmap with the painter locked; the bitmap as it is without a painter.
Ref<TEvoBitmap> Paint(Ref<TEvoBitmap> bitmap, const std::function<void(Evo::TEvoPainter&)>& draw) {
    Evo::TEvoPainter* const painter = Evo::GlobalPainter;
    if (painter == nullptr || bitmap->IsEmpty()) return bitmap;
    const Evo::TEvoPainterLock lock(painter);
    // The painter is shared, so its transform switch is remembered, turned off so that drawing
    // starts in plain bitmap pixels, and put back afterwards.
    const bool transformed = painter->GetUseTransform();
    painter->SetUseTransform(false);
    painter->BeginPaint(bitmap.Get());
    draw(*painter);
    painter->EndPaint();
    painter->SetUseTransform(transformed);
    // The pixels have just changed, so an encoded form made from earlier ones must not be kept.
    bitmap->DropEncoded();
    return bitmap;
}

// Must run before the caller sets its own brush, because it leaves the backdrop as the painter's
// brush.
void DrawBackdrop(Evo::TEvoPainter& painter, const Evo::TEvoBrush& brush, const Evo::TEvoBrush& backdrop) {
    if (brush.fType == Evo::btHatch) return;
    painter.SetBrush(&backdrop);
    painter.DrawRectangle(true, 0, 0, kWidth, kHeight);
}

template <typename T>
Ref<T> Unrecorded() {
    auto object = MakeRef<T>();
    // Turned off before the caller's first setter, so changes to these temporary styles are not
    // recorded.
    object->fHistoryOn = false;
    return object;
}

}  // namespace

// An image is settled in the first branch, with or without a picture; only other content is tried
// as a frame.
Ref<TEvoBitmap> PictureOf(Evo::TEvoContent* content) {
    if (auto* const image = dynamic_cast<Evo::TEvoImage*>(content)) {
        if (image->built_in_bitmap && !image->built_in_bitmap->IsEmpty()) return image->built_in_bitmap;
        if (image->image_path.empty() || Evo::GlobalPainter == nullptr) return {};
        // The painter's image loading needs the same lock as drawing.
        const Evo::TEvoPainterLock lock(Evo::GlobalPainter);
        return Ref<TEvoBitmap>::Share(Evo::GlobalPainter->LoadImage(image->image_path, true, false));
    }
    if (auto* const frame = dynamic_cast<TFrameContent*>(content)) {
        // The frame has to be loaded before its bitmap is asked for.
        frame->LoadFrame();
        TEvoBitmap* const picture = frame->GetFrameBitmap();
        if (picture != nullptr && !picture->IsEmpty()) return Ref<TEvoBitmap>::Share(picture);
    }
    return {};
}

Ref<TEvoBitmap> Button(TEvoBitmap& picture) {
    const double aspect = picture.GetAspect();
    int32_t width = kWidth;
    int32_t height = kHeight;
    // The cell's own aspect is 80 / 60, about 1.33. A picture of aspect 2 keeps the width and gets
    // height 40, from y 10 to 50; one of aspect 0.5 keeps the height and gets width 30, from x 25
    // to 55.
    if (static_cast<double>(kWidth) / kHeight > aspect)
        width = static_cast<int32_t>(kHeight * aspect);
    else
        height = static_cast<int32_t>(kWidth / aspect);
    return Paint(Filled(kWidth, kHeight, kWhite), [&](Evo::TEvoPainter& painter) {
        // Halves are whole numbers, so an odd size loses a pixel but stays centred: width 45 runs
        // from 18 to 62.
        painter.DrawBitmap(&picture, 255, static_cast<float>(kWidth / 2 - width / 2),
                           static_cast<float>(kHeight / 2 - height / 2),
                           static_cast<float>(kWidth / 2 + width / 2),
                           static_cast<float>(kHeight / 2 + height / 2), 0);
    });
}

Ref<TEvoBitmap> Background(TEvoBitmap& picture) {
    const MenuThumbnail::TSize size = MenuThumbnail::SizeFor(static_cast<int32_t>(picture.GetWidth()),
                                                             static_cast<int32_t>(picture.GetHeight()));
    return Paint(Filled(size.width, size.height, kWhite), [&](Evo::TEvoPainter& painter) {
        painter.DrawBitmap(&picture, 255, 0, 0, static_cast<float>(size.width),
                           static_cast<float>(size.height), 0);
    });
}

Ref<TEvoBitmap> PageLayout(int32_t pageWidth, int32_t pageHeight,
                           const std::vector<const Evo::TEvoBaseRect*>& frames) {
    // Also keeps the scale below from dividing by zero.
    if (pageWidth < 1 || pageHeight < 1) return {};
    const MenuThumbnail::TSize size = MenuThumbnail::SizeFor(pageWidth, pageHeight);
    const auto pen = Unrecorded<Evo::TEvoPen>();
    pen->SetColor(kWhite);
    pen->SetWidth(kFrameWidth);
    // One factor serves both axes, so the thumbnail must keep the page's proportions. For a page
    // 720 wide and a thumbnail 80 wide it is about 0.111, and x 360 lands on 40.
    const auto scale = MakeRef<Evo::TEvoTransform>(
        0.0f, 0.0f, static_cast<float>(size.width) / static_cast<float>(pageWidth));
    return Paint(Filled(size.width, size.height, kPageLayoutGround), [&](Evo::TEvoPainter& painter) {
        painter.PushTransform();
        // Paint has turned transforms off, so they are turned on for the frames only and the
        // transform is popped afterwards.
        painter.SetUseTransform(true);
        painter.SetTransform(scale.Get());
        painter.SetPen(pen.Get());
        for (const Evo::TEvoBaseRect* const rect : frames)
            painter.DrawRectangle(false, rect->x1, rect->y1, rect->x2, rect->y2);
        painter.PopTransform();
        painter.SetUseTransform(false);
    });
}

Ref<TEvoBitmap> Brush(const Evo::TEvoBrush& brush, const Evo::TEvoBrush& backdrop) {
    return Paint(MakeRef<TEvoBitmap>(kWidth, kHeight), [&](Evo::TEvoPainter& painter) {
        DrawBackdrop(painter, brush, backdrop);
        painter.SetBrush(&brush);
        // One pixel larger on each side, so the rectangle's edges fall outside the bitmap.
        painter.DrawRectangle(true, -1, -1, kWidth + 1, kHeight + 1);
    });
}

// Works on copies of the content's styles, so the content itself is not changed.
Ref<TEvoBitmap> Text(Evo::TEvoContent& content, const Evo::TEvoBrush& backdrop) {
    const auto settings = Unrecorded<Evo::TEvoTextSettings>();
    const auto brush = Unrecorded<Evo::TEvoBrush>();
    const auto pen = Unrecorded<Evo::TEvoPen>();
    if (auto* const text = dynamic_cast<Evo::IEvoTextContent*>(&content))
        settings->Assign(text->GetTextSettings());
    // Set after the copy, which would otherwise bring the content's own font size.
    settings->SetFontSize(kSampleFontSize);
    if (auto* const vector = dynamic_cast<Evo::IEvoVectorContent*>(&content)) {
        if (const Evo::TEvoBrush* const own = vector->GetBrush())
            brush->Assign(own);
        else
            brush->SetColor1(0);
        // Without a pen of its own the sample gets a fully transparent one, so no outline appears;
        // a missing brush becomes black.
        if (const Evo::TEvoPen* const own = vector->GetPen())
            pen->Assign(own);
        else
            pen->SetAlpha(0);
    }
    return Paint(MakeRef<TEvoBitmap>(kWidth, kHeight), [&](Evo::TEvoPainter& painter) {
        DrawBackdrop(painter, *brush, backdrop);
        painter.SetTextSettings(settings.Get());
        painter.SetBrush(brush.Get());
        painter.SetPen(pen.Get());
        painter.DrawText("Ab", 0, 0, kWidth, kHeight, 0);
    });
}

}  // namespace PresetThumbnails
