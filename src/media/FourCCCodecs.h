// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

namespace QM3 {

// The internal codec type of a video FourCC (first character in the low
// byte), without regard to ASCII case; 0 for a code it does not know.
// Callable from any thread.
uint16_t FourCCToInternalCodec(uint32_t fourCC);

}  // namespace QM3
