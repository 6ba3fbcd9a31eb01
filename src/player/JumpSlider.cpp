// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/JumpSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

// Moves the handle under a left click before QSlider sees the press, so that the base class finds
// the handle there and can start a drag at once.
JumpSlider::JumpSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

void JumpSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const bool horizontal = orientation() == Qt::Horizontal;
        const int handleLength = horizontal ? handle.width() : handle.height();
        // The handle's leading edge travels the length less the handle: at width 200 and handle 20
        // the span is 180, and a click at 100 gives position 90, the middle.
        const int span = (horizontal ? width() : height()) - handleLength;
        const qreal along = horizontal ? event->position().x() : event->position().y();
        const int position = static_cast<int>(along) - handleLength / 2;
        setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), position, span, option.upsideDown));
    }
    QSlider::mousePressEvent(event);
}
