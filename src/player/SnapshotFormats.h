// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include "platform/av/ImageFile.h"

// A format the snapshot dialog offers: the image file's code for it and
// the extension a typed name gets.
struct SnapshotFormat {
    int32_t code;
    const char* extension;
};

// The format of the dialog's 1-based filter; BMP for any other index.
SnapshotFormat SnapshotFormatOfFilter(int filterIndex);
// The chosen path, with the filter's extension when it has none.
std::string SnapshotPath(const std::string& chosen, int filterIndex);
// The format a path is written in: that of its extension when it names one
// of the offered formats, in any case, else that of the filter.
SnapshotFormat SnapshotFormatOf(const std::string& path, int filterIndex);
