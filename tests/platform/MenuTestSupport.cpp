// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "MenuTestSupport.h"

#include <cmath>
#include <cstring>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/BgraImage.h"

namespace MenuTest {

ImageAnswer ScriptedRequests::requestImage(int32_t page, int32_t entry, int32_t frame) {
    log.push_back("image " + std::to_string(page) + " " + std::to_string(entry) + " " +
                  std::to_string(frame));
    return image ? image(page, entry, frame) : ImageAnswer{};
}

AudioAnswer ScriptedRequests::requestAudio(int32_t page, double durationMs) {
    log.push_back("audio " + std::to_string(page) + " " + std::to_string(std::lround(durationMs)));
    return audio ? audio(page, durationMs) : AudioAnswer{};
}

AV::MenuAnswer<AV::MenuVideoInfo> ScriptedRequests::requestVideoInfo(int32_t page, int32_t entry) {
    log.push_back("info " + std::to_string(page) + " " + std::to_string(entry));
    if (cancelVideoInfo) return AV::MenuAnswer<AV::MenuVideoInfo>::Cancel();
    const auto found = videoInfo.find({page, entry});
    if (found == videoInfo.end()) return {};
    return {found->second, false};
}

bool ScriptedRequests::progress(int32_t, int32_t) {
    return ++progressCalls == stopAtProgress;
}

std::shared_ptr<AV::Frame> FrameOf(const QImage& picture) {
    auto frame = std::make_shared<AV::Frame>();
    frame->SetWidth(picture.width());
    frame->SetHeight(picture.height());
    frame->SetAspectRatioX(picture.width());
    frame->SetAspectRatioY(picture.height());
    frame->SetColorSpace(AV::ColorSpaceBGRA);
    const std::vector<uint8_t> rows = Platform::ImageToBottomUpBgra(picture);
    if (!frame->DerivePlanes() || !frame->Allocate(-1) ||
        static_cast<size_t>(frame->BufferSize()) != rows.size())
        return nullptr;
    std::memcpy(frame->Buffer(), rows.data(), rows.size());
    return frame;
}

std::shared_ptr<AV::AudioBuffer> Sine(double milliseconds) {
    auto sound = std::make_shared<AV::AudioBuffer>();
    const auto frames = static_cast<int64_t>(std::lround(milliseconds * 48.0));
    if (!sound->AllocatePcm(48000, 16, 2, frames)) return nullptr;
    auto* samples = reinterpret_cast<int16_t*>(sound->Buffer() + AV::AudioBuffer::kHeaderSize);
    for (int64_t at = 0; at < frames; ++at) {
        const auto value = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440 * at / 48000.0));
        samples[2 * at] = samples[2 * at + 1] = value;
    }
    return sound;
}

AV::MenuButton Button(const std::string& type, int32_t link, int32_t left, int32_t top, int32_t right,
                      int32_t bottom) {
    AV::MenuButton button;
    button.Type = type;
    button.Link = link;
    button.HasRect = true;
    button.Left = left;
    button.Top = top;
    button.Right = right;
    button.Bottom = bottom;
    return button;
}

QImage FirstPicture(const std::string& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return {};
    QImage picture;
    const AVCodec* codec = nullptr;
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
                           ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                           : -1;
    AVCodecContext* decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (decoder != nullptr &&
        avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, nullptr) >= 0) {
        bool got = false;
        while (!got && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0)
                got = avcodec_receive_frame(decoder, frame) >= 0;
            av_packet_unref(packet);
        }
        if (!got && avcodec_send_packet(decoder, nullptr) >= 0)
            got = avcodec_receive_frame(decoder, frame) >= 0;
        if (got) {
            picture = QImage(frame->width, frame->height, QImage::Format_RGB888);
            SwsContext* scale = sws_getContext(
                frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
            uint8_t* planes[1] = {picture.bits()};
            const int strides[1] = {static_cast<int>(picture.bytesPerLine())};
            sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, strides);
            sws_freeContext(scale);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return picture;
}

}  // namespace MenuTest
