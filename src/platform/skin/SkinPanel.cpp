// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/SkinPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/QtColor.h"

namespace Skin {
namespace {

// Draws a panel as a background image with a caption on top, and folds it to its caption bar on a
// click. Both image methods end in DrawCaption, so the text lies over whatever background was
// made. ColorsOf picks the colours again at each drawing, so the result follows the skin data
// present at that time. The setters store a value and ask for a repaint; SetRollUpState instead
// works through the widget's height, which it keeps in fUnrolledHeight while the panel is rolled
// up.
struct PanelColors {
    QColor face;
    QColor shadow;
    QColor text;
};

// The skin's colours, or the system's without skin data.
PanelColors ColorsOf(const Skin::SkinData* skin) {
    constexpr Platform::TColor kBtnText = Platform::SystemColor(18);
    if (skin == nullptr)
        return {Platform::OpaqueQtColor(Platform::clBtnFace), Platform::OpaqueQtColor(Platform::clBtnShadow),
                Platform::OpaqueQtColor(kBtnText)};
    return {Platform::OpaqueQtColor(skin->cBtnFace), Platform::OpaqueQtColor(skin->cBtnShadow),
            Platform::OpaqueQtColor(skin->cBtnText)};
}

}  // namespace

SkinPanel::SkinPanel(QWidget* parent) : SkinCustomControl(parent) {}

SkinPanel::~SkinPanel() = default;

void SkinPanel::SetCaption(const QString& caption) {
    fCaption = caption;
    update();
}

void SkinPanel::SetCaptionBold(bool bold) {
    fCaptionBold = bold;
    update();
}

void SkinPanel::SetCaptionMode(bool captionMode) {
    fCaptionMode = captionMode;
    update();
}

void SkinPanel::SetRollUpState(bool rolledUp) {
    // A second roll-up must stop here, or it would store the bar's 18 as the unrolled height. A
    // panel 120 high stores 120, shrinks to 18 and later returns to 120.
    if (rolledUp == fRollUpState) return;
    // The flag goes first: a resize handler may ask for the unrolled height.
    fRollUpState = rolledUp;
    if (rolledUp) {
        fUnrolledHeight = height();
        resize(width(), kCaptionHeight);
    } else {
        resize(width(), fUnrolledHeight);
    }
}

void SkinPanel::CreateControlSkinImage(QImage& image) const {
    SkinCustomControl::CreateControlSkinImage(image);
    DrawCaption(image);
}

void SkinPanel::CreateControlDefaultImage(QImage& image) const {
    const PanelColors colors = ColorsOf(SkinData());
    QPainter painter(&image);
    painter.fillRect(image.rect(), colors.face);
    if (fCaptionMode) painter.fillRect(0, 0, image.width(), kCaptionHeight, colors.shadow);
    painter.setPen(colors.shadow);
    // The one-pixel pen draws the outline one past the rect's size, so a 100 wide image needs a 99
    // wide rect to show its right edge.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    // DrawCaption opens its own painter on the image, and an image takes one active painter at a
    // time.
    painter.end();
    DrawCaption(image);
}

void SkinPanel::DrawCaption(QImage& image) const {
    if (!fCaptionMode) return;
    QPainter painter(&image);
    QFont captionFont = font();
    captionFont.setBold(fCaptionBold);
    painter.setFont(captionFont);
    painter.setPen(ColorsOf(SkinData()).text);
    painter.drawText(QRect(4, 0, image.width() - 8, kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     fCaption);
}

void SkinPanel::mousePressEvent(QMouseEvent* event) {
    // Rows 0 to 17 count as the bar. The click ends here; others go on to the base class.
    if (fCaptionMode && event->button() == Qt::LeftButton && event->position().y() < kCaptionHeight) {
        SetRollUpState(!fRollUpState);
        event->accept();
        return;
    }
    SkinCustomControl::mousePressEvent(event);
}

}  // namespace Skin
