// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/SystemAudioOutput.h"

#include <QCoreApplication>
#include <QMediaDevices>

#include "platform/av/NullAudioOutput.h"
#include "platform/av/qt/QtAudioOutput.h"

namespace AV {

std::unique_ptr<AudioOutput> MakeSystemAudioOutput() {
    if (QCoreApplication::instance() != nullptr) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!device.isNull()) return std::make_unique<QtAudioOutput>(device);
    }
    return std::make_unique<NullAudioOutput>(SteadyClock());
}

}  // namespace AV
