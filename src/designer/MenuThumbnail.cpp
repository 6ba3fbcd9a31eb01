// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/MenuThumbnail.h"

#include <QImage>
#include <QPainter>

#include "dvd/DVDPages.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoStyles.h"
#include "platform/BgraImage.h"

namespace MenuThumbnail {

namespace {

// Turns a chapters page into a small picture in two passes: the page is drawn at full size into
// one bitmap, then scaled smoothly into a second one over white. Render checks the page size, gets
// the small size from SizeFor and the large picture from DrawPage. DrawPage does its painting
// through the shared global painter, which it locks until the bitmap is finished.
constexpr int32_t kLongerSide = 80;
constexpr float kOutlineWidth = 3.0f;

// The page at full size, transparent where nothing is drawn.
Evo::Ref<Evo::TEvoBitmap> DrawPage(const TDVDPage& page, int32_t width, int32_t height, const TParts& parts) {
    const auto bitmap = Evo::MakeRef<Evo::TEvoBitmap>(width, height);
    Evo::TEvoPainter* const painter = Evo::GlobalPainter;
    if (painter == nullptr) return bitmap;
    const auto pen = Evo::MakeRef<Evo::TEvoPen>();
    // Comes before the setters, so they run on this temporary pen with its history already off.
    pen->fHistoryOn = false;
    pen->SetWidth(kOutlineWidth);
    pen->SetAlpha(255);
    pen->SetColor(parts.maskColor);

    // Held until the function returns, so it covers everything from BeginPaint to EndPaint.
    const Evo::TEvoPainterLock lock(painter);
    painter->SetUseTransform(false);
    painter->BeginPaint(bitmap.Get());
    // The drawing order is back to front: background, layers, navigation, then the slot frames on
    // top.
    if (Evo::TEvoContent* const background = page.fBackground->fContent.Get()) background->Draw();
    page.fLayers->Draw();
    for (Evo::TEvoContent* const content : parts.navigation) content->Draw();
    painter->SetPen(pen.Get());
    for (const Evo::TEvoBaseRect* const rect : parts.slotFrames)
        painter->DrawRectangle(false, rect->x1, rect->y1, rect->x2, rect->y2);
    painter->EndPaint();
    return bitmap;
}

}  // namespace

TSize SizeFor(int32_t pageWidth, int32_t pageHeight) {
    // 720 x 576 has the aspect 1.25 and gives 80 x 64; 576 x 720 has 0.8 and gives 64 x 80.
    const float aspect = static_cast<float>(pageWidth) / static_cast<float>(pageHeight);
    if (aspect >= 1.0f) return {kLongerSide, static_cast<int32_t>(static_cast<float>(kLongerSide) / aspect)};
    return {static_cast<int32_t>(aspect * static_cast<float>(kLongerSide)), kLongerSide};
}

Evo::Ref<Evo::TEvoBitmap> Render(const TDVDPage& chaptersPage, int32_t pageWidth, int32_t pageHeight,
                                 const TParts& parts) {
    // Must precede SizeFor, which divides by the height: 0 by 0 would give NaN, whose cast to an
    // integer is undefined.
    if (pageWidth < 1 || pageHeight < 1) return {};
    const TSize size = SizeFor(pageWidth, pageHeight);
    // A very long page can lose its shorter side to truncation: 8100 x 100 gives 80 / 81, cut to
    // 0.
    if (size.width < 1 || size.height < 1) return {};
    const Evo::Ref<Evo::TEvoBitmap> page = DrawPage(chaptersPage, pageWidth, pageHeight, parts);

    auto thumbnail = Evo::MakeRef<Evo::TEvoBitmap>(size.width, size.height);
    thumbnail->Fill(0xFFFFFF);
    // Both pictures keep the stored row order, so scaling one onto the
    // other keeps the page upright.
    QImage target = Platform::StoredRowsImage(thumbnail->fPixels->Data(), size.width, size.height);
    const QImage source =
        Platform::StoredRowsImage(static_cast<const uint8_t*>(page->fPixels->Data()), pageWidth, pageHeight);
    QPainter drawing(&target);
    drawing.setRenderHint(QPainter::SmoothPixmapTransform);
    drawing.fillRect(target.rect(), Qt::white);
    drawing.drawImage(target.rect(), source);
    // Ends the painting explicitly, so nothing is still drawing on the pixels when the bitmap is
    // handled again below.
    drawing.end();
    thumbnail->DropEncoded();
    return thumbnail;
}

}  // namespace MenuThumbnail
