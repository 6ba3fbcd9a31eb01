// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QSlider>

// A horizontal slider whose handle jumps to the click. GUI thread only.
class SpeedSlider : public QSlider {
public:
    explicit SpeedSlider(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
