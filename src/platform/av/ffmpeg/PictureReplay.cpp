// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/PictureReplay.h"

#include <cerrno>

namespace AV::FFmpeg {

// Decodes a queue of MPEG-2 packets again, one picture per call of Next. The decoder is opened at
// the first call and fed only when it asks for more, and each packet is released once sent. fLeft
// starts at the number of packets, which relies on fPackets being declared before it.
PictureReplay::PictureReplay(std::deque<PacketPtr> packets)
    : fPackets(std::move(packets)), fLeft(static_cast<int64_t>(fPackets.size())) {}

bool PictureReplay::Open() {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MPEG2VIDEO);
    if (codec == nullptr) return false;
    CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder) return false;
    decoder->thread_count = 1;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) return false;
    fDecoder = std::move(decoder);
    return true;
}

FramePtr PictureReplay::Next() {
    if (fLeft <= 0 || (!fDecoder && !Open())) return nullptr;
    FramePtr picture(av_frame_alloc());
    if (!picture) return nullptr;
    for (;;) {
        const int received = avcodec_receive_frame(fDecoder.get(), picture.get());
        if (received >= 0) {
            // Only delivered pictures count, so after a null a Left above 0 means that decoding
            // fell short.
            --fLeft;
            return picture;
        }
        if (received != AVERROR(EAGAIN) || fDrained) return nullptr;
        if (fPackets.empty()) {
            // The null packet makes the decoder give out the pictures it still holds back for
            // reordering. It is sent once.
            fDrained = true;
            if (avcodec_send_packet(fDecoder.get(), nullptr) < 0) return nullptr;
        } else {
            if (avcodec_send_packet(fDecoder.get(), fPackets.front().get()) < 0) return nullptr;
            fPackets.pop_front();
        }
    }
}

}  // namespace AV::FFmpeg
