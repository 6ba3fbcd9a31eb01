// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <utility>

#include <QEvent>
#include <QObject>

// Calls back on one kind of event of the watched object, which owns the
// hook; the event passes on unless the hook takes it. GUI thread only.
class EventHook : public QObject {
public:
    enum Pass { LetPass, Take };

    EventHook(QObject* watched, QEvent::Type type, std::function<void(QEvent*)> call, Pass pass = LetPass)
        : QObject(watched), fType(type), fCall(std::move(call)), fPass(pass) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != fType) return false;
        fCall(event);
        return fPass == Take;
    }

private:
    QEvent::Type fType;
    std::function<void(QEvent*)> fCall;
    Pass fPass;
};
