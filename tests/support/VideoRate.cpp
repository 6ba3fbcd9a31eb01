// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/VideoRate.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/av/ffmpeg/Handles.h"

namespace TestSupport {
namespace {

// The video pictures of the file in decoding order, in the stream's time base.
std::optional<AV::VideoRateMeter> ReadPictures(const std::string& path) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    const AV::FFmpeg::FormatContextPtr format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return std::nullopt;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) return std::nullopt;
    const AVRational timeBase = format->streams[stream]->time_base;
    const AVRational frameRate = av_guess_frame_rate(format.get(), format->streams[stream], nullptr);
    if (frameRate.num <= 0 || frameRate.den <= 0) return std::nullopt;
    const int64_t frameTicks = av_rescale_q(1, av_inv_q(frameRate), timeBase);
    AV::VideoRateMeter meter(timeBase.num, timeBase.den, frameTicks);
    const AV::FFmpeg::PacketPtr packet(av_packet_alloc());
    int64_t last = 0;
    bool first = true;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) {
            const int64_t decodeTime =
                packet->dts != AV_NOPTS_VALUE ? packet->dts : (first ? 0 : last + frameTicks);
            meter.Add(decodeTime, packet->data, static_cast<size_t>(packet->size));
            last = decodeTime;
            first = false;
        }
        av_packet_unref(packet.get());
    }
    return meter;
}

}  // namespace

VideoRate MeasureVideoRate(const std::string& path) {
    const std::optional<AV::VideoRateMeter> pictures = ReadPictures(path);
    return pictures ? pictures->Measure() : VideoRate{};
}

VideoRate MeasureVideoRateAt(const std::string& path, int64_t bitsPerSecond, int64_t bufferBits) {
    const std::optional<AV::VideoRateMeter> pictures = ReadPictures(path);
    return pictures ? pictures->MeasureAt(bitsPerSecond, bufferBits) : VideoRate{};
}

void ExpectWithinDvdLimits(const VideoRate& rate, const std::string& what) {
    EXPECT_GT(rate.pictures, 0) << what;
    EXPECT_LE(rate.peakBitsInOneSecond, AV::kDvdPeakBitsPerSecond) << what;
    EXPECT_GT(rate.declaredMaxBitsPerSecond, 0) << what;
    EXPECT_LE(rate.declaredMaxBitsPerSecond, AV::kDvdPeakBitsPerSecond) << what;
    EXPECT_GT(rate.declaredBufferBits, 0) << what;
    EXPECT_LE(rate.declaredBufferBits, AV::kDvdVbvBits) << what;
    EXPECT_EQ(rate.underflows, 0) << what << ": lowest fill " << rate.lowestBufferBits << " bits";
}

}  // namespace TestSupport
