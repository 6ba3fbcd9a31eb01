// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The animated button bar at rest, with a button halfway through each kind
// of animation, and with a button down.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <string>

#include "Screenshot.h"
#include "platform/ImageList.h"
#include "skinned/AnimateButtons.h"

namespace {

// A round badge with a white play triangle, square or dot on it.
QImage Badge(int size, const QColor& colour, int glyph) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QRadialGradient shade(size * 0.35, size * 0.3, size * 0.7);
    shade.setColorAt(0, colour.lighter(160));
    shade.setColorAt(1, colour.darker(140));
    painter.setBrush(shade);
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    painter.setBrush(Qt::white);
    const double s = size;
    if (glyph == 0) {
        QPainterPath play;
        play.moveTo(s * 0.4, s * 0.3);
        play.lineTo(s * 0.72, s * 0.5);
        play.lineTo(s * 0.4, s * 0.7);
        play.closeSubpath();
        painter.drawPath(play);
    } else if (glyph == 1) {
        painter.drawRect(QRectF(s * 0.33, s * 0.33, s * 0.34, s * 0.34));
    } else {
        painter.drawEllipse(QRectF(s * 0.38, s * 0.38, s * 0.24, s * 0.24));
    }
    return image;
}

class BarStates : public ::testing::Test {
protected:
    BarStates() {
        const QColor colours[] = {QColor(40, 110, 200), QColor(60, 160, 80), QColor(200, 90, 40)};
        for (int i = 0; i < 3; ++i) {
            fSmall.Add(Badge(32, colours[i], i));
            fSelect.Add(Badge(48, colours[i].lighter(115), i));
            fDown.Add(Badge(40, colours[i].darker(130), i));
        }
        fBar.resize(120, 216);
        fBar.SetBtnInterval(40);
        fBar.SetTextOffset(20);
        fBar.SetAnimationStep(2);
        fBar.SetDownImage(&fDown);
        fBar.SetSelectImage(&fSelect);
        fBar.SetSmallImage(&fSmall);
        const char* captions[] = {"Play", "Menu", "Burn"};
        for (int i = 0; i < 3; ++i) fBar.GetButton(i)->ButtonCaption = captions[i];
        // The first paint only builds the buttons. Later pictures are drawn
        // without a grab: Qt sends a hidden widget a resize at every grab, and
        // its layout would move the animation on.
        (void)fBar.grab();
    }

    void Send(QEvent::Type type, int y) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(60, y), fBar.mapToGlobal(QPointF(60, y)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(&fBar, &event);
    }

    Platform::ImageList fSmall{32, 32};
    Platform::ImageList fSelect{48, 48};
    Platform::ImageList fDown{40, 40};
    TNCTAnimateButtons fBar;
};

TEST_F(BarStates, AtRest) {
    Screenshots::Save(fBar.RenderSkinImage(), "button-bar-rest");
}

TEST_F(BarStates, OneButtonHalfwayThroughEachAnimation) {
    for (const TNCTTypeAnimation type : {abTransparent, abStretch}) {
        fBar.SetAnimationType(type);
        Send(QEvent::MouseMove, 108);
        fBar.ArrangeButtons();
        ASSERT_EQ(fBar.GetButton(1)->AnimationPos, 0.5);
        Screenshots::Save(fBar.RenderSkinImage(),
                          type == abTransparent ? "button-bar-fading" : "button-bar-growing");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&fBar, &leave);
        // Leaving drops the button to rest but keeps its position.
        fBar.GetButton(1)->AnimationPos = 0.0;
    }
}

TEST_F(BarStates, OneButtonDown) {
    Send(QEvent::MouseButtonPress, 180);
    ASSERT_EQ(fBar.DownIndex(), 2);
    Screenshots::Save(fBar.RenderSkinImage(), "button-bar-down");
}

}  // namespace
