// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/VideoRate.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/DvdFormat.h"
#include "platform/av/MediaFormat.h"

namespace {

constexpr int64_t kRate = 9308000;
constexpr int64_t kBuffer = 851968;
// PAL: a picture lasts one tick of 1/25 s; a picture of this size takes out what one tick brings in.
constexpr int64_t kInflowBytes = kRate / 25 / 8;

class BitWriter {
public:
    void Write(int64_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            if (fUsed % 8 == 0) fBytes.push_back(0);
            if ((value >> bit) & 1) fBytes.back() |= static_cast<uint8_t>(0x80 >> (fUsed % 8));
            ++fUsed;
        }
    }
    std::vector<uint8_t> Bytes() const { return fBytes; }

private:
    std::vector<uint8_t> fBytes;
    int fUsed = 0;
};

// A sequence header with its MPEG-2 extension declaring the rate (bit/s)
// and the buffer (bits), padded with zeros to the picture's size in bytes.
std::vector<uint8_t> HeaderPicture(int64_t rate, int64_t buffer, size_t size) {
    const int64_t rateValue = rate / 400;
    const int64_t bufferValue = buffer / (16 * 1024);
    BitWriter bits;
    bits.Write(0x000001B3, 32);
    bits.Write(720, 12);
    bits.Write(576, 12);
    bits.Write(3, 4);  // 16:9
    bits.Write(3, 4);  // 25 fps
    bits.Write(rateValue & 0x3FFFF, 18);
    bits.Write(1, 1);
    bits.Write(bufferValue & 0x3FF, 10);
    bits.Write(0, 3);
    bits.Write(0x000001B5, 32);
    bits.Write(1, 4);     // the sequence extension
    bits.Write(0x48, 8);  // main profile at main level
    bits.Write(0, 1 + 2 + 2 + 2);
    bits.Write(rateValue >> 18, 12);
    bits.Write(1, 1);
    bits.Write(bufferValue >> 10, 8);
    std::vector<uint8_t> bytes = bits.Bytes();
    bytes.resize(std::max(bytes.size(), size));
    return bytes;
}

// Pictures of the given sizes in bytes, one a tick from tick `first`, the
// first with the header.
AV::VideoRateMeter Pictures(const std::vector<size_t>& sizes, int64_t rate = kRate, int64_t buffer = kBuffer,
                            int64_t first = 0) {
    AV::VideoRateMeter meter(1, 25, 1);
    for (size_t at = 0; at < sizes.size(); ++at) {
        const std::vector<uint8_t> bytes =
            at == 0 ? HeaderPicture(rate, buffer, sizes[at]) : std::vector<uint8_t>(sizes[at]);
        meter.Add(first + static_cast<int64_t>(at), bytes.data(), bytes.size());
    }
    return meter;
}

std::vector<size_t> Repeated(size_t size, size_t count) {
    return std::vector<size_t>(count, size);
}

std::vector<size_t> Joined(std::vector<size_t> first, const std::vector<size_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(VideoRate, MeasuresTheStreamAgainstWhatItDeclares) {
    // Two seconds at exactly the inflow: the buffer stays full.
    const AV::VideoRate rate = Pictures(Repeated(kInflowBytes, 50)).Measure();
    EXPECT_EQ(rate.pictures, 50);
    EXPECT_DOUBLE_EQ(rate.seconds, 2.0);
    EXPECT_NEAR(rate.averageBitsPerSecond, kRate, 25 * 8);
    EXPECT_EQ(rate.declaredMaxBitsPerSecond, kRate);
    EXPECT_EQ(rate.declaredBufferBits, kBuffer);
    EXPECT_EQ(rate.peakBitsInOneSecond, 25 * kInflowBytes * 8);
    EXPECT_EQ(rate.underflows, 0);
    EXPECT_EQ(rate.lowestBufferBits, kBuffer - kInflowBytes * 8);
    EXPECT_EQ(rate.streams, 1);
    EXPECT_EQ(AV::DvdRateBreach(rate), "");
}

TEST(VideoRate, NamesTheSecondAndTheShortfallOfABreach) {
    const size_t buffer = kBuffer / 8;
    const struct {
        const char* name;
        AV::VideoRateMeter pictures;
        std::string breach;
    } cases[] = {
        // The buffer, then 2 KiB more than one tick brings in, at 0.04 s.
        {"buffer runs dry",
         Pictures(Joined(Joined(Repeated(kInflowBytes, 10), {buffer}), {kInflowBytes + 2048, 100})),
         "at 0.44 s the video buffer runs 2.0 KiB short"},
        {"dry twice", Pictures(Joined(Repeated(kInflowBytes, 10), {buffer, kInflowBytes + 1024, buffer})),
         "at 0.44 s the video buffer runs 1.0 KiB short (2 pictures late in all)"},
        // With a player's whole buffer full, and each tick's inflow after it: 10.77 Mbit in one second.
        {"second above the peak",
         Pictures(Joined(Joined(Repeated(100, 24), {AV::kDvdVbvBits / 8}), Repeated(kInflowBytes, 24)), kRate,
                  AV::kDvdVbvBits),
         "the second up to 1.92 s carries 10.77 Mbit of video, more than 9.8"},
        {"declared rate beyond a player's", Pictures(Repeated(100, 5), 10000000),
         "it declares 10.000 Mbit/s and a buffer of 104 KiB, beyond 9.8 Mbit/s and 224 KiB"},
        {"declared buffer beyond a player's", Pictures(Repeated(100, 5), kRate, 2 * AV::kDvdVbvBits),
         "it declares 9.308 Mbit/s and a buffer of 448 KiB, beyond 9.8 Mbit/s and 224 KiB"},
        {"no pictures", Pictures({}), "it holds no pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AV::DvdRateBreach(c.pictures.Measure()), c.breach);
    }
}

TEST(VideoRate, AStreamThatStartsAgainFindsTheBufferFull) {
    // Menus follow one another in a VOB, each from its own first decoding time.
    AV::VideoRateMeter meter(1, 25, 1);
    for (const int64_t first : {int64_t{0}, int64_t{0}, int64_t{100}}) {
        const std::vector<uint8_t> picture = HeaderPicture(kRate, kBuffer, kBuffer / 8);
        meter.Add(first, picture.data(), picture.size());
    }
    const AV::VideoRate rate = meter.Measure();
    EXPECT_EQ(rate.streams, 3);
    EXPECT_EQ(rate.underflows, 0);
    EXPECT_EQ(rate.lowestBufferBits, 0);
}

// Whatever the profile asks, a second's pictures, starting from a full
// player's buffer, stay within 9.8 Mbit at the peak rate of the DVD form.
TEST(VideoRate, TheDvdPeakRateKeepsEverySecondWithinWhatAPlayerReads) {
    for (const double frameRate : {25.0, 29.97}) {
        for (const int32_t asked : {0, 9800000, 8000000, 5000000}) {
            SCOPED_TRACE(std::to_string(frameRate) + " fps, asked " + std::to_string(asked));
            AV::VideoFormat video;
            video.Codec = "mpeg2video";
            video.Width = 720;
            video.Height = frameRate < 26 ? 576 : 480;
            video.AspectRatioX = 16;
            video.AspectRatioY = 9;
            video.FrameRate = frameRate;
            video.Bitrate = 8000000;
            video.MaxBitrate = asked;
            AV::AudioFormat audio;
            audio.Codec = "ac3";
            audio.Channels = 2;
            audio.Bitrate = 192000;
            std::string why;
            const std::optional<AV::DvdFormat> format = AV::DvdFormatOf(video, audio, why);
            ASSERT_TRUE(format) << why;
            const int32_t peak = format->videoMaxBitrate;
            const auto mostInOneSecond = [&](int32_t rate) {
                return AV::kDvdVbvBits +
                       static_cast<double>(rate) * (format->PicturesInOneSecond() - 1) / format->FrameRate();
            };
            EXPECT_EQ(peak % 400, 0);
            EXPECT_LE(mostInOneSecond(peak), AV::kDvdPeakBitsPerSecond);
            if (asked == 0 || asked > peak) {
                EXPECT_EQ(peak, frameRate < 26 ? 8296800 : 8231200);
                EXPECT_GT(mostInOneSecond(peak + 400), AV::kDvdPeakBitsPerSecond);
            } else {
                EXPECT_EQ(peak, asked);
            }
            EXPECT_EQ(format->videoBitrate, std::min(8000000, peak));
        }
    }
}

}  // namespace
