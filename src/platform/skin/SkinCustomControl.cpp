// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinCustomControl.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/skin/SkinImage.h"

namespace Skin {

// Connects a widget to a skin and paints it from the record found by name. Giving it skin data or
// a name, and each finished load, runs ChangeSkinData, which looks up the record's index and asks
// for a repaint. Painting then turns the index back into a record through KeptRecord and lets one
// of the two Create...Image methods fill the image.
SkinCustomControl::SkinCustomControl(QWidget* parent) : QWidget(parent) {}

SkinCustomControl::~SkinCustomControl() = default;

void SkinCustomControl::SetSkinData(Skin::SkinData* skinData) {
    // Drops all connections from the former skin data, so setting the same one twice does not run
    // the handlers twice per load.
    if (fSkinData != nullptr) disconnect(fSkinData, nullptr, this, nullptr);
    fSkinData = skinData;
    if (skinData != nullptr) {
        // The records go at the start of a load, so the index goes with them.
        connect(skinData, &Skin::SkinData::aboutToChange, this, [this] { fSkinIndex = -1; });
        // The call is virtual, so a subclass's ChangeSkinData runs here.
        connect(skinData, &Skin::SkinData::changed, this, &SkinCustomControl::ChangeSkinData);
        // Only the QObject part is left when this signal comes, so the handler asks the skin data
        // for nothing.
        connect(skinData, &QObject::destroyed, this, [this] {
            fSkinIndex = -1;
            update();
        });
    }
    ChangeSkinData();
}

void SkinCustomControl::SetSkinDataName(std::string name) {
    fSkinDataName = std::move(name);
    ChangeSkinData();
}

void SkinCustomControl::SetAlphaBlend(bool alphaBlend) {
    fAlphaBlend = alphaBlend;
    update();
}

void SkinCustomControl::SetAlphaBlendValue(int value) {
    fAlphaBlendValue = std::clamp(value, 0, 255);
    update();
}

int32_t SkinCustomControl::GetSkinData() {
    fSkinIndex = fSkinData != nullptr && !fSkinData->Empty() ? fSkinData->GetControlIndex(fSkinDataName) : -1;
    return fSkinIndex;
}

void SkinCustomControl::ChangeSkinData() {
    GetSkinData();
    update();
}

const Skin::SkinRecord* SkinCustomControl::KeptRecord() const {
    // Tested at every use, since ClearAll empties the skin without a signal and leaves the index
    // as it was.
    if (fSkinIndex < 0 || fSkinData == nullptr || fSkinData->Empty()) return nullptr;
    const auto& controls = fSkinData->Controls();
    const auto index = static_cast<size_t>(fSkinIndex);
    return index < controls.size() ? controls[index].get() : nullptr;
}

QImage SkinCustomControl::RenderSkinImage() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    // A control with no width or height gives a null image, which cannot be painted on.
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    if (KeptRecord() != nullptr) {
        CreateControlSkinImage(image);
    } else {
        CreateControlDefaultImage(image);
    }
    if (!fAlphaBlend || !AlphaBlendsWholeImage()) return image;
    QImage blended(image.size(), QImage::Format_ARGB32_Premultiplied);
    blended.fill(Qt::transparent);
    QPainter painter(&blended);
    // Drawing onto a second, transparent image scales every pixel's alpha: a value of 51 gives an
    // opacity of 0.2.
    painter.setOpacity(fAlphaBlendValue / 255.0);
    painter.drawImage(0, 0, image);
    return blended;
}

void SkinCustomControl::CreateControlSkinImage(QImage& image) const {
    const Skin::SkinRecord* record = KeptRecord();
    if (record == nullptr) return;
    const QImage picture = fSkinData->Picture(record->PictureIndex);
    const Platform::RECT& rect = record->SkinRect;
    if (const auto* custom = dynamic_cast<const SkinCustomRecord*>(record)) {
        image = CreateSkinImage(picture, rect, custom->LTPoint, custom->RTPoint, custom->LBPoint,
                                custom->RBPoint, custom->ClRect, image.size());
    } else {
        // No corners: the right-bottom point at the far corner leaves the
        // whole rect to the stretched middle.
        const Platform::POINT farCorner{rect.right - rect.left, rect.bottom - rect.top};
        // The corner is relative to the rect: one from (10, 10) to (60, 30) gives (50, 20).
        image = CreateSkinImage(picture, rect, {}, {}, {}, farCorner, {}, image.size());
    }
}

void SkinCustomControl::CreateControlDefaultImage(QImage& /*image*/) const {}

void SkinCustomControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, RenderSkinImage());
}

}  // namespace Skin
