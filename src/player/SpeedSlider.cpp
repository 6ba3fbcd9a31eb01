// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/SpeedSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

// Sets the value from the click, then lets QSlider handle the same press, by which time the handle
// has moved.
SpeedSlider::SpeedSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void SpeedSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // The handle's left edge can only travel this far. Width 110, handle 10 and a click at 55
        // give position 50 of 100, the middle value.
        const int span = width() - handle.width();
        const int x = static_cast<int>(event->position().x()) - handle.width() / 2;
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span, option.upsideDown));
    }
    QSlider::mousePressEvent(event);
}
