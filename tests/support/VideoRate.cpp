// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/VideoRate.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/ffmpeg/Handles.h"

namespace TestSupport {
namespace {

// MPEG-2 states rates in units of 400 bit/s and buffers in units of 16 Kibit.
constexpr int64_t kRateUnit = 400;
constexpr int64_t kBufferUnit = 16 * 1024;
constexpr int64_t kDvdPeak = 9800000;
constexpr int64_t kDvdBuffer = 1835008;
// A decoding time this much later than the next picture's, or any earlier
// one, starts a new stream.
constexpr double kStreamGap = 1.0;

struct Picture {
    double decodeTime = 0;
    int64_t bits = 0;
};

class BitReader {
public:
    BitReader(const uint8_t* bytes, size_t size) : fBytes(bytes), fSize(size) {}
    int64_t Read(int count) {
        int64_t value = 0;
        for (int bit = 0; bit < count; ++bit, ++fAt) {
            const size_t byte = fAt / 8;
            const int set = byte < fSize ? (fBytes[byte] >> (7 - fAt % 8)) & 1 : 0;
            value = (value << 1) | set;
        }
        return value;
    }

private:
    const uint8_t* fBytes;
    size_t fSize;
    size_t fAt = 0;
};

const uint8_t* FindStartCode(const uint8_t* from, const uint8_t* end, uint8_t code) {
    for (const uint8_t* at = from; at + 4 <= end; ++at)
        if (at[0] == 0 && at[1] == 0 && at[2] == 1 && at[3] == code) return at + 4;
    return nullptr;
}

// Reads the maximum rate and buffer size of the sequence header (and its
// MPEG-2 extension) in the packet, when it holds one.
bool ReadSequenceHeader(const AVPacket& packet, VideoRate& rate) {
    const uint8_t* end = packet.data + packet.size;
    const uint8_t* header = FindStartCode(packet.data, end, 0xB3);
    if (header == nullptr) return false;
    BitReader sequence(header, static_cast<size_t>(end - header));
    sequence.Read(12 + 12 + 4 + 4);  // size, aspect, frame rate
    int64_t rateValue = sequence.Read(18);
    sequence.Read(1);
    int64_t bufferValue = sequence.Read(10);
    if (const uint8_t* extension = FindStartCode(header, end, 0xB5)) {
        BitReader more(extension, static_cast<size_t>(end - extension));
        if (more.Read(4) == 1) {  // the sequence extension
            more.Read(8 + 1 + 2 + 2 + 2);
            rateValue |= more.Read(12) << 18;
            more.Read(1);
            bufferValue |= more.Read(8) << 10;
        }
    }
    rate.declaredMaxBitsPerSecond = rateValue * kRateUnit;
    rate.declaredBufferBits = bufferValue * kBufferUnit;
    return true;
}

// The video pictures in decoding order, with their times in seconds.
std::vector<Picture> ReadPictures(const std::string& path, VideoRate& rate, double& frameTime) {
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return {};
    const AV::FFmpeg::FormatContextPtr format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return {};
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) return {};
    const AVStream& video = *format->streams[stream];
    const AVRational frameRate = av_guess_frame_rate(format.get(), format->streams[stream], nullptr);
    if (frameRate.num <= 0 || frameRate.den <= 0) return {};
    frameTime = av_q2d(av_inv_q(frameRate));
    const AV::FFmpeg::PacketPtr packet(av_packet_alloc());
    std::vector<Picture> pictures;
    bool headerRead = false;
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) {
            if (!headerRead) headerRead = ReadSequenceHeader(*packet, rate);
            Picture picture;
            picture.bits = int64_t{packet->size} * 8;
            picture.decodeTime = packet->dts != AV_NOPTS_VALUE
                                     ? static_cast<double>(packet->dts) * av_q2d(video.time_base)
                                     : (pictures.empty() ? 0.0 : pictures.back().decodeTime + frameTime);
            pictures.push_back(picture);
        }
        av_packet_unref(packet.get());
    }
    return pictures;
}

void ModelBuffer(const std::vector<Picture>& pictures, double frameTime, VideoRate& rate) {
    const auto size = static_cast<double>(rate.declaredBufferBits);
    const auto fill = static_cast<double>(rate.declaredMaxBitsPerSecond);
    double level = size;
    double lowest = size;
    for (size_t at = 0; at < pictures.size(); ++at) {
        const double step = at == 0 ? 0.0 : pictures[at].decodeTime - pictures[at - 1].decodeTime;
        const bool restarts = at == 0 || step <= 0 || step - frameTime > kStreamGap;
        if (restarts) {
            level = size;
            ++rate.streams;
        } else {
            level = std::min(size, level + fill * step);
        }
        level -= static_cast<double>(pictures[at].bits);
        if (level < 0) {
            ++rate.underflows;
            // A player waits for the rest; the buffer goes on from empty.
            level = 0;
        }
        lowest = std::min(lowest, level);
    }
    rate.lowestBufferBits = static_cast<int64_t>(lowest);
}

int64_t PeakInOneSecond(const std::vector<Picture>& pictures) {
    int64_t peak = 0;
    int64_t inWindow = 0;
    std::deque<Picture> window;
    for (const Picture& picture : pictures) {
        window.push_back(picture);
        inWindow += picture.bits;
        while (window.front().decodeTime <= picture.decodeTime - 1.0 ||
               window.front().decodeTime > picture.decodeTime) {
            inWindow -= window.front().bits;
            window.pop_front();
        }
        peak = std::max(peak, inWindow);
    }
    return peak;
}

}  // namespace

VideoRate MeasureVideoRate(const std::string& path) {
    VideoRate rate;
    double frameTime = 0;
    const std::vector<Picture> pictures = ReadPictures(path, rate, frameTime);
    if (pictures.empty()) return rate;
    rate.pictures = static_cast<int64_t>(pictures.size());
    rate.seconds = static_cast<double>(pictures.size()) * frameTime;
    int64_t bits = 0;
    for (const Picture& picture : pictures) bits += picture.bits;
    rate.averageBitsPerSecond = static_cast<double>(bits) / rate.seconds;
    rate.peakBitsInOneSecond = PeakInOneSecond(pictures);
    ModelBuffer(pictures, frameTime, rate);
    return rate;
}

void ExpectWithinDvdLimits(const VideoRate& rate, const std::string& what) {
    EXPECT_GT(rate.pictures, 0) << what;
    EXPECT_LE(rate.peakBitsInOneSecond, kDvdPeak) << what;
    EXPECT_GT(rate.declaredMaxBitsPerSecond, 0) << what;
    EXPECT_LE(rate.declaredMaxBitsPerSecond, kDvdPeak) << what;
    EXPECT_GT(rate.declaredBufferBits, 0) << what;
    EXPECT_LE(rate.declaredBufferBits, kDvdBuffer) << what;
    EXPECT_EQ(rate.underflows, 0) << what << ": lowest fill " << rate.lowestBufferBits << " bits";
}

}  // namespace TestSupport
