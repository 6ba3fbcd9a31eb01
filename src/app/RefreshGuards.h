// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <utility>

#include <QWidget>

// Sets the window's fSuppressEvents while a refresher writes into controls
// and gives back the value it found, so that a refresher called inside
// another one leaves the outer one's guard in place.
class TSuppressEvents {
public:
    explicit TSuppressEvents(bool& suppress) : fSuppress(suppress), fOld(std::exchange(suppress, true)) {}
    ~TSuppressEvents() { fSuppress = fOld; }
    TSuppressEvents(const TSuppressEvents&) = delete;
    TSuppressEvents& operator=(const TSuppressEvents&) = delete;

private:
    bool& fSuppress;
    bool fOld;
};

// A control's update bracket: no painting until the outermost bracket ends.
class TUpdatesOff {
public:
    explicit TUpdatesOff(QWidget* widget) : fWidget(widget), fOld(widget->updatesEnabled()) {
        widget->setUpdatesEnabled(false);
    }
    ~TUpdatesOff() { fWidget->setUpdatesEnabled(fOld); }
    TUpdatesOff(const TUpdatesOff&) = delete;
    TUpdatesOff& operator=(const TUpdatesOff&) = delete;

private:
    QWidget* fWidget;
    bool fOld;
};
