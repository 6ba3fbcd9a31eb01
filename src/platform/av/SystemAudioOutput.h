// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/AudioOutput.h"

namespace AV {

// The output the program plays sound through: the default sound device, or
// the null output over the monotonic clock when there is no device or no
// QCoreApplication (Qt's sound needs one). Any thread.
std::unique_ptr<AudioOutput> MakeSystemAudioOutput();

}  // namespace AV
