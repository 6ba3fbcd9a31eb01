// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Thread.h"

#include <QMetaObject>
#include <QObject>

namespace Platform {

TThread::TThread() : fReceiver(std::make_unique<QObject>()) {}

TThread::~TThread() {
    Halt();
}

void TThread::Resume() {
    if (fThread.joinable()) return;
    fThread = std::thread([this] {
        Execute();
        // Set before the call is posted, so whichever of the queued call and WaitFor comes first
        // finds it; the exchange in RunOnTerminate lets just that one run the handler.
        fTerminatePending = true;
        QMetaObject::invokeMethod(
            fReceiver.get(), [this] { RunOnTerminate(); }, Qt::QueuedConnection);
    });
}

void TThread::WaitFor() {
    if (fThread.joinable()) fThread.join();
    RunOnTerminate();
}

void TThread::Halt() {
    Terminate();
    if (fThread.joinable()) fThread.join();
    // Only after the join, as the worker sets the flag when Execute ends.
    fTerminatePending = false;
}

void TThread::RunOnTerminate() {
    if (fTerminatePending.exchange(false) && OnTerminate) OnTerminate();
}

}  // namespace Platform
