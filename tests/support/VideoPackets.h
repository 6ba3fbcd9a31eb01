// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "platform/av/ffmpeg/Handles.h"

// The packets of a file's best video stream, as libavformat reads them, for
// the tests' own readers of what the program wrote. One thread at a time.
namespace TestSupport {

class VideoPackets {
public:
    // False when the file or its video stream cannot be read.
    bool Open(const std::string& path);
    AVFormatContext& Format() const { return *fFormat; }
    AVStream& Stream() const { return *fFormat->streams[fStream]; }
    // The stream's next packet into packet, unreferenced before; false at the end.
    bool Next(AVPacket& packet);

private:
    AV::FFmpeg::FormatContextPtr fFormat;
    int fStream = -1;
};

}  // namespace TestSupport
