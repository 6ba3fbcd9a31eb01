// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/PlayerImages.h"

#include <array>

namespace {

// Turns a button index into an icon from the application's Qt resources. The names stand in
// PlayerImageIndex order because the index goes straight into the table: 3 loads
// :/player/PreviousFrame.png.
constexpr std::array<const char*, kPlayerImageCount> kNames{
    "Play",           "Pause",    "Stop", "PreviousFrame", "NextFrame", "NextScene", "FullScreen",
    "ExitFullScreen", "Snapshot", "Mute", "SoundNone",     "SoundMin",  "SoundMax",  "Volume",
};

}  // namespace

QIcon PlayerImage(int index) {
    if (index < 0 || index >= kPlayerImageCount) return {};
    return QIcon(QStringLiteral(":/player/%1.png").arg(QLatin1String(kNames[static_cast<size_t>(index)])));
}
