// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/VideoPackets.h"

namespace TestSupport {

bool VideoPackets::Open(const std::string& path) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return false;
    // The handle owns the context from here on, so a return on a failure below leaves nothing for
    // the caller to close.
    fFormat.reset(opened);
    if (avformat_find_stream_info(fFormat.get(), nullptr) < 0) return false;
    fStream = av_find_best_stream(fFormat.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    return fStream >= 0;
}

bool VideoPackets::Next(AVPacket& packet) {
    for (;;) {
        // Drops the packet of the call before and those of other streams that the loop skips.
        av_packet_unref(&packet);
        if (av_read_frame(fFormat.get(), &packet) < 0) return false;
        if (packet.stream_index == fStream) return true;
    }
}

}  // namespace TestSupport
