// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/av/AudioOutput.h"

// The private PulseAudio daemon that the sound_device script starts for a
// test program (its folder in TESSALY_SOUND_DEVICE).
namespace SoundDevice {

// Points Qt's sound at the daemon; call before anything asks Qt for a
// device. Empty when the daemon runs, else why it does not.
std::string Use();
// The daemon's process id, 0 when unknown.
int DaemonId();

// Writes the whole tone to the output as it makes room, until done says
// so or the time runs out; false on time out.
bool Play(AV::AudioOutput& output, const std::vector<uint8_t>& tone, const std::function<bool()>& done,
          std::chrono::milliseconds most = std::chrono::seconds(10));

}  // namespace SoundDevice
