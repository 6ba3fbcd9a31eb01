// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/skin/UpDown.h"

#include <QToolButton>
#include <algorithm>

namespace Skin {

namespace {

// Turns clicks on two stacked arrow buttons into steps of a bounded integer. Each click goes
// through Click, which steps the position and then calls that button's callback. The limit setters
// end in SetPosition as well, so clamping and OnChange have one place.
QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // Held down, a spinner keeps stepping.
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), fUp(ArrowButton(this, Qt::UpArrow)), fDown(ArrowButton(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    connect(fUp, &QToolButton::clicked, this, [this] { Click(1, OnUpClick); });
    connect(fDown, &QToolButton::clicked, this, [this] { Click(-1, OnDownClick); });
}

UpDown::~UpDown() = default;

void UpDown::SetMin(int32_t value) {
    fMin = value;
    // SetMin(150) on 0..100 gives 150..150; std::clamp needs its low bound not above the high one.
    fMax = std::max(fMax, fMin);
    SetPosition(fPosition);
}

void UpDown::SetMax(int32_t value) {
    fMax = value;
    fMin = std::min(fMin, fMax);
    SetPosition(fPosition);
}

void UpDown::SetPosition(int64_t value) {
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(value, fMin, fMax));
    if (clamped == fPosition) return;
    fPosition = clamped;
    if (OnChange) OnChange();
}

void UpDown::Click(int step, const std::function<void()>& clicked) {
    // Widened before adding, so a step beyond the int32_t range is clamped instead of overflowing.
    SetPosition(int64_t{fPosition} + step);
    if (clicked) clicked();
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The lower button takes the odd pixel: a height of 21 gives 10 and 11.
    const int upHeight = height() / 2;
    fUp->setGeometry(0, 0, width(), upHeight);
    fDown->setGeometry(0, upHeight, width(), height() - upHeight);
}

}  // namespace Skin
