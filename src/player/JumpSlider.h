// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QSlider>

// A slider whose handle jumps to the click. GUI thread only.
class JumpSlider : public QSlider {
public:
    explicit JumpSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
