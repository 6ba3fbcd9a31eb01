// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The form shadow as a compositor would blend it under a form.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Screenshot.h"
#include "platform/skin/SkinData.h"
#include "skinned/FormShadow.h"
#include "support/TempFolder.h"

namespace {

// Renders a shadow from a skin record written on the spot and lays it under a picture of a form on
// a plain desktop. SoftMask supplies the alpha and a one-colour picture the tint; both are saved
// beside skin.ini before the skin loads, since the record names them as files. The value of
// kFalloff is repeated as a literal 12 in the record's spacings and in the margins around the
// form, so these change together.
constexpr int kMaskSize = 48;
constexpr int kFalloff = 12;

// A mask whose blue is the shadow's alpha: opaque where the form covers it,
// fading out over kFalloff pixels around that.
QImage SoftMask() {
    QImage mask(kMaskSize, kMaskSize, QImage::Format_ARGB32);
    for (int y = 0; y < kMaskSize; ++y) {
        for (int x = 0; x < kMaskSize; ++x) {
            // The distance outside the opaque core, which spans 12 to 35 on each axis: x = 6 gives
            // 6, x = 24 gives 0 and x = 47 gives 12.
            const int dx = std::max({kFalloff - x, 0, x - (kMaskSize - 1 - kFalloff)});
            const int dy = std::max({kFalloff - y, 0, y - (kMaskSize - 1 - kFalloff)});
            const double d = std::hypot(dx, dy) / kFalloff;
            // At 6 pixels out d is 0.5 and the alpha 170 * 0.25, cut to 42. From 12 pixels on, as
            // in the corners, it is 0.
            const int a = d == 0 ? 255 : d >= 1 ? 0 : static_cast<int>(170 * (1 - d) * (1 - d));
            mask.setPixel(x, y, qRgb(0, 0, a));
        }
    }
    return mask;
}

TEST(FormShadow, AShadowRenderedFromASyntheticRecord) {
    const TestSupport::TempFolder folder;
    ASSERT_TRUE(SoftMask().save(QString::fromStdString((folder.Path() / "mask.png").string())));
    QImage colour(kMaskSize, kMaskSize, QImage::Format_ARGB32);
    colour.fill(QColor(20, 28, 48));
    ASSERT_TRUE(colour.save(QString::fromStdString((folder.Path() / "colour.png").string())));
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile(
        "skin.ini",
        "[PICTURES]\ncount=2\n0=mask.png\n1=colour.png\n"
        "[SKINCONTROLS]\ncount=1\n0=Shadow:formshadow\n"
        "[Shadow]\npictureindex=0\nskinrect=0,0,48,48\nlefttoppoint=13,13\nrightbottompoint=35,35\n"
        "FormImageIndex=1\nLeftSpacing=12\nTopSpacing=12\nRightSpacing=12\nBottomSpacing=12\n")));
    TNCTFormShadow shadow(nullptr, std::make_unique<NullShadowSurface>());
    shadow.SetSkinDataName("Shadow");
    shadow.SetSkinData(&skin);

    QWidget form;
    form.resize(260, 150);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel("A form with its shadow"));
    layout->addWidget(new QLabel("from a synthetic skin record"));
    // Grabbed first: the grab lays the form out, which may widen it.
    const QPixmap formPicture = form.grab();
    const QRect formRect(QPoint(50, 40), formPicture.size());
    const QRect shadowRect = formRect.marginsAdded(QMargins(12, 12, 12, 12));
    const QImage picture = shadow.RenderShadow(shadowRect);
    ASSERT_EQ(picture.size(), shadowRect.size());

    // The form sits 50 pixels in and 40 down, so this leaves the same space on the right and at
    // the bottom.
    QImage desktop(formRect.width() + 100, formRect.height() + 80, QImage::Format_ARGB32_Premultiplied);
    desktop.fill(QColor(214, 224, 236));
    {
        // The shadow goes first so that the form covers its middle. The block ends the painter
        // before the desktop is converted to a pixmap.
        QPainter painter(&desktop);
        painter.drawImage(shadowRect.topLeft(), picture);
        painter.drawPixmap(formRect.topLeft(), formPicture);
    }
    QLabel screen;
    screen.setPixmap(QPixmap::fromImage(desktop));
    screen.resize(desktop.size());
    Screenshots::Save(screen, "form-shadow");
}

}  // namespace
