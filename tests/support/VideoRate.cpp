// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/VideoRate.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/ffmpeg/Handles.h"
#include "support/VideoPackets.h"

namespace TestSupport {
namespace {

constexpr int64_t kDvdPeak = 9800000;
constexpr int64_t kDvdBuffer = 1835008;
// A decoding time this much later than the next picture's, or any earlier
// one, starts a new stream.
constexpr double kStreamGap = 1.0;
constexpr double kTimeSlack = 1e-6;

struct Picture {
    double decodeTime = 0;
    int64_t bits = 0;
};

// The peak rate and buffer size the stream declares, as libavcodec's MPEG-2
// decoder reads them from the first sequence header: it gives them as
// coded-picture-buffer properties in its coded side data once it has set
// itself up from one. A reader other than the program's, so that a
// misreading of the header is not shared by what writes and what checks.
class DeclaredLimits {
public:
    explicit DeclaredLimits(const AVCodecParameters& stream) : fPicture(av_frame_alloc()) {
        const AVCodec* codec = avcodec_find_decoder(stream.codec_id);
        if (codec == nullptr) return;
        fDecoder.reset(avcodec_alloc_context3(codec));
        if (fDecoder == nullptr) return;
        // One thread, so that what the decoder has read shows at once.
        fDecoder->thread_count = 1;
        if (avcodec_parameters_to_context(fDecoder.get(), &stream) < 0 ||
            avcodec_open2(fDecoder.get(), codec, nullptr) < 0)
            fDecoder.reset();
    }

    // Decodes the packet while the limits are not yet known.
    void Read(const AVPacket& packet, VideoRate& rate) {
        if (fDecoder == nullptr) return;
        bool pictureOut = false;
        if (avcodec_send_packet(fDecoder.get(), &packet) >= 0) {
            while (avcodec_receive_frame(fDecoder.get(), fPicture.get()) >= 0) {
                pictureOut = true;
                av_frame_unref(fPicture.get());
            }
        }
        // The decoder reads a sequence header before the pictures it leads:
        // after a picture without the limits, later ones bring none.
        if (Take(rate) || pictureOut) fDecoder.reset();
    }

private:
    bool Take(VideoRate& rate) const {
        for (int at = 0; at < fDecoder->nb_coded_side_data; ++at) {
            const AVPacketSideData& data = fDecoder->coded_side_data[at];
            if (data.type != AV_PKT_DATA_CPB_PROPERTIES || data.size < sizeof(AVCPBProperties)) continue;
            const auto& properties = *reinterpret_cast<const AVCPBProperties*>(data.data);
            rate.declaredMaxBitsPerSecond = properties.max_bitrate;
            rate.declaredBufferBits = properties.buffer_size;
            return true;
        }
        return false;
    }

    AV::FFmpeg::CodecContextPtr fDecoder;
    const AV::FFmpeg::FramePtr fPicture;
};

// The video pictures in decoding order, with their times in seconds.
std::vector<Picture> ReadPictures(const std::string& path, VideoRate& rate, double& frameTime) {
    VideoPackets packets;
    if (!packets.Open(path)) return {};
    AVStream& video = packets.Stream();
    const AVRational frameRate = av_guess_frame_rate(&packets.Format(), &video, nullptr);
    if (frameRate.num <= 0 || frameRate.den <= 0) return {};
    frameTime = av_q2d(av_inv_q(frameRate));
    DeclaredLimits declared(*video.codecpar);
    const AV::FFmpeg::PacketPtr packet(av_packet_alloc());
    std::vector<Picture> pictures;
    while (packets.Next(*packet)) {
        declared.Read(*packet, rate);
        Picture picture;
        picture.bits = int64_t{packet->size} * 8;
        picture.decodeTime = packet->dts != AV_NOPTS_VALUE
                                 ? static_cast<double>(packet->dts) * av_q2d(video.time_base)
                                 : (pictures.empty() ? 0.0 : pictures.back().decodeTime + frameTime);
        pictures.push_back(picture);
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
        // Times a whole second apart, read as fractions of seconds, may part by a rounding.
        while (window.front().decodeTime <= picture.decodeTime - 1.0 + kTimeSlack ||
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
