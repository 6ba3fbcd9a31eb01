// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The rolling document view on its own, after the text has left at the top
// and come in again from the bottom edge.
#include <gtest/gtest.h>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "Screenshot.h"
#include "skinned/DocumentView.h"

namespace {

// A light picture of our own: a pale gradient with a few soft bands.
QImage LightBackground(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(225, 236, 248));
    gradient.setColorAt(1, QColor(246, 232, 214));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    for (int band = 0; band < 4; ++band) {
        painter.setBrush(QColor(200, 215, 235, 90));
        painter.drawEllipse(QPoint(band * size.width() / 3, size.height() - 20 * band), 70, 40);
    }
    return image;
}

TEST(DocumentView, RollingTextWrappedAround) {
    TNCTDocumentView view;
    view.resize(300, 160);
    view.SetBackground(LightBackground(view.size()));
    view.SetFileName(TESSALY_SKINNED_TEST_DATA "/rolling.rtf");
    view.SetScrollSpeed(400);
    view.show();
    view.Execute();
    // Out at the top, then back in from below until the bottom half shows
    // the beginning again.
    double previous = view.ScrollPosition();
    bool wrapped = false;
    while (!wrapped || view.ScrollPosition() < -view.height() / 2) {
        view.TimerEvent();
        wrapped = wrapped || view.ScrollPosition() < previous;
        previous = view.ScrollPosition();
    }
    Screenshots::Save(view, "document-view-wrapped");
}

}  // namespace
