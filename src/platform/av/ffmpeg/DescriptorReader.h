// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

extern "C" {
#include <libavformat/avio.h>
}

// FFmpeg reading a file through a descriptor already open on it, so that
// what it reads is the file that was checked, never what the path names by
// then.
namespace AV::FFmpeg {

// A seekable reader that owns the descriptor; null when it cannot be made
// (the descriptor is closed then).
AVIOContext* OpenDescriptorReader(int descriptor);
// Closes the descriptor and frees the reader; nothing for null.
void CloseDescriptorReader(AVIOContext* reader);

}  // namespace AV::FFmpeg
