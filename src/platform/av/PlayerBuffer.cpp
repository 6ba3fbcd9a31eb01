// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/PlayerBuffer.h"

#include <algorithm>

namespace AV {

// Keeps a buffer's level in bits, between empty and its size, as time fills it and pictures drain
// it.
PlayerBuffer::PlayerBuffer(double bitsPerSecond, double sizeBits, double levelBits)
    : fRate(bitsPerSecond), fSize(sizeBits), fLevel(std::min(levelBits, sizeBits)) {}

void PlayerBuffer::Fill(double seconds) {
    fLevel = std::min(fSize, fLevel + fRate * seconds);
}

double PlayerBuffer::Take(int64_t bits) {
    fLevel -= static_cast<double>(bits);
    if (fLevel >= 0) return 0;
    // Taking 150 bits at a level of 100 returns 50 and leaves 0.
    const double missing = -fLevel;
    fLevel = 0;
    return missing;
}

}  // namespace AV
