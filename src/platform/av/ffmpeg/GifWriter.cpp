// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/GifWriter.h"

#include <cstring>
#include <memory>

#include "platform/av/ffmpeg/Handles.h"

namespace AV::FFmpeg {

namespace {

// Turns one palette picture into the bytes of a GIF file, built in memory. EncodeGif checks the
// picture, opens the encoder, copies the picture into an FFmpeg frame, encodes that to a packet
// and muxes it, each step running only when the one before gave something. Null or false stands
// for failure throughout, and the owning handles free what was made.
CodecContextPtr OpenEncoder(const PalettePicture& picture) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_GIF);
    if (codec == nullptr) return nullptr;
    CodecContextPtr context(avcodec_alloc_context3(codec));
    if (context == nullptr) return nullptr;
    context->width = picture.width;
    context->height = picture.height;
    context->pix_fmt = AV_PIX_FMT_PAL8;
    context->time_base = AVRational{1, 25};
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
    return context;
}

FramePtr PaletteFrame(const PalettePicture& picture) {
    FramePtr frame(av_frame_alloc());
    if (frame == nullptr) return nullptr;
    frame->format = AV_PIX_FMT_PAL8;
    frame->width = picture.width;
    frame->height = picture.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    for (int32_t row = 0; row < picture.height; ++row) {
        // Row by row, because FFmpeg may pad its rows, so linesize and the picture's stride can
        // both differ from the width.
        std::memcpy(frame->data[0] + static_cast<ptrdiff_t>(row) * frame->linesize[0],
                    picture.indexes + static_cast<ptrdiff_t>(row) * picture.stride,
                    static_cast<size_t>(picture.width));
    }
    // The second plane of a PAL8 frame is its palette: 256 entries of 4 bytes, 1024 in all.
    std::memcpy(frame->data[1], picture.palette.data(), sizeof(picture.palette));
    frame->pts = 0;
    return frame;
}

PacketPtr Encode(AVCodecContext* context, const AVFrame* frame) {
    PacketPtr packet(av_packet_alloc());
    // The null frame ends the input, so that the encoder hands out what it has. The context takes
    // no further picture after that.
    if (packet == nullptr || avcodec_send_frame(context, frame) < 0 ||
        avcodec_send_frame(context, nullptr) < 0 || avcodec_receive_packet(context, packet.get()) < 0) {
        return nullptr;
    }
    return packet;
}

bool Mux(const AVCodecContext* context, AVPacket* packet, std::string& bytes) {
    AVFormatContext* made = nullptr;
    if (avformat_alloc_output_context2(&made, nullptr, "gif", nullptr) < 0 || made == nullptr) return false;
    const OutputContextPtr output(made);
    AVStream* stream = avformat_new_stream(made, nullptr);
    if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, context) < 0) return false;
    stream->time_base = context->time_base;
    if (avio_open_dyn_buf(&made->pb) < 0) return false;
    bool muxed = avformat_write_header(made, nullptr) >= 0;
    if (muxed) {
        packet->stream_index = stream->index;
        // Writing the header may change the stream's time base, so the packet's times are
        // converted only after it.
        av_packet_rescale_ts(packet, context->time_base, stream->time_base);
        muxed = av_write_frame(made, packet) >= 0 && av_write_trailer(made) >= 0;
    }
    // A memory buffer is closed by its own call, never by the closer's avio_closep.
    uint8_t* buffer = nullptr;
    // This runs after a failed write too, since the buffer has to be freed either way.
    const int size = avio_close_dyn_buf(made->pb, &buffer);
    made->pb = nullptr;
    // On failure the caller's bytes stay as they were.
    if (muxed && buffer != nullptr)
        bytes.assign(reinterpret_cast<const char*>(buffer), static_cast<size_t>(size));
    av_free(buffer);
    return muxed && buffer != nullptr;
}

}  // namespace

bool EncodeGif(const PalettePicture& picture, std::string& bytes) {
    if (picture.width < 1 || picture.height < 1 || picture.indexes == nullptr) return false;
    const CodecContextPtr context = OpenEncoder(picture);
    const FramePtr frame = context != nullptr ? PaletteFrame(picture) : nullptr;
    const PacketPtr packet = frame != nullptr ? Encode(context.get(), frame.get()) : nullptr;
    return packet != nullptr && Mux(context.get(), packet.get(), bytes);
}

}  // namespace AV::FFmpeg
