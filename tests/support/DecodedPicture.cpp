// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/DecodedPicture.h"

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace TestSupport {

// Opens a media file with libavformat, decodes packets of its best video stream until one picture
// comes out, and converts that to an RGB QImage with its display aspect. Failures after the file
// is opened fall through to the common clean-up at the end and leave the image null.
DecodedPicture FirstPicture(const std::string& path) {
    AVFormatContext* format = nullptr;
    // On failure avformat_open_input frees the context itself, so returning here leaks nothing.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return {};
    DecodedPicture picture;
    const AVCodec* codec = nullptr;
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
                           ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                           : -1;
    // May stay null; the free functions below accept that.
    AVCodecContext* decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (decoder != nullptr &&
        avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, nullptr) >= 0) {
        bool got = false;
        while (!got && av_read_frame(format, packet) >= 0) {
            // A decoder may want several packets before it gives a picture; until then receiving
            // fails and the loop reads on.
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0)
                got = avcodec_receive_frame(decoder, frame) >= 0;
            av_packet_unref(packet);
        }
        // A null packet starts draining, which brings out a picture the decoder still holds back
        // at the end of a short stream.
        if (!got && avcodec_send_packet(decoder, nullptr) >= 0)
            got = avcodec_receive_frame(decoder, frame) >= 0;
        if (got) {
            picture.image = QImage(frame->width, frame->height, QImage::Format_RGB888);
            SwsContext* scale = sws_getContext(
                frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
            uint8_t* planes[1] = {picture.image.bits()};
            // QImage pads its rows to 4 bytes: at a width of 719 a row takes 2160 bytes, not 2157.
            const int strides[1] = {static_cast<int>(picture.image.bytesPerLine())};
            sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
            sws_freeContext(scale);
            // An unknown sample aspect (0/1) means square pixels.
            const AVRational sample =
                frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
            // For 720 × 576 with a sample aspect of 16:15 this gives 1.333, that is 4:3.
            picture.displayAspect = av_q2d(sample) * frame->width / frame->height;
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return picture;
}

}  // namespace TestSupport
