// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/DiskInfoView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/GdiShapes.h"
#include "platform/Types.h"
#include "skinned/ControlSkinRecords.h"

namespace {

// The canvas colours the bars are drawn in.
constexpr Platform::TColor kUsedColour = Platform::RGB(0, 128, 0);
constexpr Platform::TColor kFreeColour = Platform::RGB(255, 0, 0);

// The part of picture of the given size at from's top-left corner; what lies
// outside the picture stays transparent.
QImage Cut(const QImage& picture, const Platform::RECT& from, QSize size, QImage::Format format) {
    QImage part(size, format);
    // A new QImage holds undefined pixels, and the draw below leaves those outside the picture
    // untouched, so they must be cleared first.
    part.fill(Qt::transparent);
    QPainter painter(&part);
    // Source mode copies the alpha along with the colour instead of blending it onto the cleared
    // image.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture, QRect(QPoint(from.left, from.top), size));
    return part;
}

}  // namespace

TNCTDiskInfoView::TNCTDiskInfoView(QWidget* parent) : SkinCustomControl(parent) {
    SetSkinDataName("VUZDiskInfoView");
}

TNCTDiskInfoView::~TNCTDiskInfoView() = default;

void TNCTDiskInfoView::SetValue(double value) {
    // A NaN would pass both clamps and reach the truncation.
    if (std::isnan(value)) value = 0.0;
    if (value == fValue) return;
    // Both builders count on 0..100: beyond it the used bar would outgrow the control and the pie
    // would pass a full turn.
    fValue = std::clamp(value, 0.0, 100.0);
    UpdateImage();
    update();
}

int32_t TNCTDiskInfoView::GetSkinData() {
    // The type named here must stay the one BuildSkinImage casts the kept record to.
    return GetSkinDataOf<TNCTDiskInfoViewSkinData>();
}

void TNCTDiskInfoView::ChangeSkinData() {
    SkinCustomControl::ChangeSkinData();
    UpdateImage();
    update();
}

void TNCTDiskInfoView::resizeEvent(QResizeEvent* event) {
    SkinCustomControl::resizeEvent(event);
    UpdateImage();
    update();
}

void TNCTDiskInfoView::UpdateImage() {
    // Looks the record up first, because BuildImage and the flag below both go by KeptRecord. The
    // flag lets DrawGauge notice later that the record has come or gone.
    GetSkinData();
    fImage = BuildImage();
    fImageFromSkin = KeptRecord() != nullptr;
}

QImage TNCTDiskInfoView::BuildImage() const {
    return KeptRecord() != nullptr ? BuildSkinImage() : BuildDefaultImage();
}

QImage TNCTDiskInfoView::BuildDefaultImage() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    // A control without width or height gives a null image, which cannot be painted on.
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    // The fraction is dropped before scaling: a width of 200 at 33.7 percent gives 200 * 33 / 100
    // = 66 pixels of used bar.
    const int32_t used = Platform::MulDiv(width(), static_cast<int32_t>(std::trunc(fValue)), 100);
    QPainter painter(&image);
    Platform::Rectangle(painter, {0, 0, used, height()}, Platform::clBlack, kUsedColour);
    Platform::Rectangle(painter, {used, 0, width(), height()}, Platform::clBlack, kFreeColour);
    return image;
}

QImage TNCTDiskInfoView::BuildSkinImage() const {
    const auto* record = SkinRecordAs<TNCTDiskInfoViewSkinData>();
    const QSize size(record->FreeRect.right - record->FreeRect.left,
                     record->FreeRect.bottom - record->FreeRect.top);
    if (size.isEmpty()) return {};
    const QImage picture = SkinData()->Picture(record->PictureIndex);

    // Only the used rect's corner counts: the used disc has the free disc's size.
    const QImage used = Cut(picture, record->UsedRect, size, QImage::Format_ARGB32);
    QImage mask(size, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        // The block ends the painter before the mask's pixels are read. Angles count in sixteenths
        // of a degree and one percent is 3.6 degrees, so 25 gives -1440, a quarter turn from 9 to
        // 12 o'clock.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        // An outline would widen the pie beyond its angle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // Qt counts counter-clockwise, so the negative span runs clockwise.
        painter.drawPie(QRectF(QPointF(0, 0), size), 180 * 16,
                        static_cast<int>(std::lround(-fValue * 3.6 * 16)));
    }
    // Takes its colours from the used disc and its alpha from the mask alone. The straight ARGB32
    // format matters: premultiplied colours would have to be scaled by the new alpha. No fill is
    // needed, as the loop writes every pixel.
    QImage sector(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        const auto* colours = reinterpret_cast<const QRgb*>(used.constScanLine(y));
        const auto* alphas = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(sector.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            out[x] = qRgba(qRed(colours[x]), qGreen(colours[x]), qBlue(colours[x]), qAlpha(alphas[x]));
    }

    QImage gauge = Cut(picture, record->FreeRect, size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&gauge);
    painter.setRenderHint(QPainter::Antialiasing);
    // Blended over the free disc: where the mask is empty that disc stays, and the pie's smoothed
    // edge mixes the two.
    painter.drawImage(0, 0, sector);
    return gauge;
}

void TNCTDiskInfoView::DrawGauge(QImage& image) const {
    // The skin image has the record's size, not the control's, so only the default bars are
    // compared with size().
    const bool fromSkin = KeptRecord() != nullptr;
    // A hidden widget is resized without a resize event.
    if (fImage.isNull() || fImageFromSkin != fromSkin || (!fromSkin && fImage.size() != size())) {
        fImage = BuildImage();
        fImageFromSkin = fromSkin;
    }
    QPainter painter(&image);
    painter.drawImage(0, 0, fImage);
}

void TNCTDiskInfoView::CreateControlSkinImage(QImage& image) const {
    SkinCustomControl::CreateControlSkinImage(image);
    DrawGauge(image);
}

void TNCTDiskInfoView::CreateControlDefaultImage(QImage& image) const {
    SkinCustomControl::CreateControlDefaultImage(image);
    // DrawGauge chooses its image by the kept record, not by which of these two methods called it.
    DrawGauge(image);
}
