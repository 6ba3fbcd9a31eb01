// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/BrushPreviews.h"

#include <QImage>
#include <QPixmap>

#include "evo/EvoPainter.h"

namespace BrushPreviews {

namespace {

// The two colours every preview shows.
constexpr int32_t kPreviewColor1 = 53503;
constexpr int32_t kPreviewColor2 = 576;

template <typename T>
Evo::Ref<T> Unrecorded() {
    // The flag is cleared before the object is handed out, so it is already off when Draw calls
    // the setters.
    auto object = Evo::MakeRef<T>();
    object->fHistoryOn = false;
    return object;
}

void SetPattern(Evo::TEvoBrush& brush, int index) {
    // Every type other than btGradient is handled as a hatch. The index is narrowed to 8 bits, so
    // it must stay below 256.
    if (brush.fType == Evo::btGradient)
        brush.SetGradient(static_cast<uint8_t>(index));
    else
        brush.SetHatch(static_cast<uint8_t>(index));
}

QIcon Blank(QSize size) {
    QPixmap pixmap(size);
    // A new QPixmap has undefined content, so it has to be filled even to be empty.
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

}  // namespace

QList<QIcon> Draw(Evo::TEvoBrushType kind, int count, QSize size) {
    QList<QIcon> pictures;
    Evo::TEvoPainter* const painter = Evo::GlobalPainter;
    if (painter == nullptr) {
        // The list still gets count entries, so an index into it remains valid for each pattern.
        for (int index = 0; index < count; ++index) pictures.append(Blank(size));
        return pictures;
    }
    const auto pen = Unrecorded<Evo::TEvoPen>();
    pen->SetColor(0);
    pen->SetWidth(1.0f);
    pen->SetAlpha(255);
    const auto brush = Unrecorded<Evo::TEvoBrush>();
    brush->SetColor1(kPreviewColor1);
    brush->SetColor2(kPreviewColor2);
    brush->SetType(kind);
    const auto bitmap = Evo::MakeRef<Evo::TEvoBitmap>(size.width(), size.height());
    const auto width = static_cast<float>(size.width());
    const auto height = static_cast<float>(size.height());

    // Held until the function returns, so it also covers the restoring of the transform at the
    // end.
    const Evo::TEvoPainterLock lock(painter);
    // The painter is shared, so its setting is remembered here and put back after EndPaint. With
    // the transform off, the rectangles are given in the bitmap's own pixels.
    const bool transformed = painter->GetUseTransform();
    painter->SetUseTransform(false);
    painter->SetPen(pen.Get());
    painter->BeginPaint(bitmap.Get());
    for (int index = 0; index < count; ++index) {
        // The one brush changes its pattern on every turn and is then set on the painter again
        // before drawing.
        SetPattern(*brush, index);
        painter->SetBrush(brush.Get());
        painter->DrawRectangle(true, 0, 0, width, height);
        painter->DrawRectangle(false, 0, 0, width, height);
        QImage picture;
        // One bitmap serves all patterns, so its content is copied into a fresh QImage before the
        // next turn draws over it.
        bitmap->AssignToBitmap(&picture);
        pictures.append(QIcon(QPixmap::fromImage(picture)));
    }
    painter->EndPaint();
    painter->SetUseTransform(transformed);
    return pictures;
}

}  // namespace BrushPreviews
