// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include "timeline/Line.h"

void TORBLine2::ReadAudio(int64_t, int64_t, std::unique_ptr<Platform::SafeArray>&, int) {}
void TORBLine2::ReadAudioDouble(int64_t, int64_t, std::unique_ptr<Platform::SafeArray>&, int) {}
void TORBLine2::SilentBuffer(int64_t, int64_t, std::unique_ptr<Platform::SafeArray>&) const {}
