// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Descriptions of video and audio formats: what a file holds, what a profile
// asks for, what a frame transform should produce. Plain values; a format
// travels as a shared pointer, and Duplicate gives an independent copy. One
// thread at a time per object.
namespace AV {

// Colour-space codes of uncompressed video. BGRA and the bitmap form hold the
// same bytes (B, G, R, A; stride width × 4; stored row 0 is the bottom line);
// the top bit only records that the bitmap form was asked for. I420 is planar
// 8-bit YUV 4:2:0 with rows top-down, the form decoded video travels in.
constexpr uint32_t ColorSpaceI420 = 12;
constexpr uint32_t ColorSpaceBGRA = 0x40;
constexpr uint32_t ColorSpaceBitmap = 0x80000040;

// A FourCC from its four characters, the first in the low byte.
constexpr uint32_t MakeFourCC(const char (&text)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(text[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

class MediaFormat {
public:
    virtual ~MediaFormat() = default;

    // Every number 0 and no codec.
    virtual void Reset() = 0;
    virtual std::shared_ptr<MediaFormat> Duplicate() const = 0;

    // libavcodec's short codec name ("mpeg2video", "ac3", …); empty = uncompressed.
    std::string Codec;
    int32_t Bitrate = 0;

    // libavcodec's descriptive name of the codec; empty when it has none.
    std::string CodecName() const;

    bool operator==(const MediaFormat&) const = default;

protected:
    MediaFormat() = default;
    MediaFormat(const MediaFormat&) = default;
    MediaFormat& operator=(const MediaFormat&) = default;
};

class VideoFormat final : public MediaFormat {
public:
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t AspectRatioX = 0;
    int32_t AspectRatioY = 0;
    double FrameRate = 0;
    uint32_t ColorSpace = 0;
    int32_t MaxBitrate = 0;
    // The FourCC a probed file gave for the codec; 0 when none.
    uint32_t CodecTag = 0;

    void Reset() override { *this = VideoFormat(); }
    std::shared_ptr<MediaFormat> Duplicate() const override { return std::make_shared<VideoFormat>(*this); }
    bool operator==(const VideoFormat&) const = default;

    // "MPG2" or "MPG1" for MPEG video, else the file's codec tag.
    uint32_t fccHandler() const;
    // 21 for MPEG-1/2 video, 257 for H.264, else 0.
    int32_t InternalCodecType() const;
};

class AudioFormat final : public MediaFormat {
public:
    int32_t SampleRate = 0;
    int32_t SampleSize = 0;
    int32_t Channels = 0;
    uint32_t ChannelsMask = 0;

    void Reset() override { *this = AudioFormat(); }
    std::shared_ptr<MediaFormat> Duplicate() const override { return std::make_shared<AudioFormat>(*this); }
    bool operator==(const AudioFormat&) const = default;

    // The WAVE format tag: 1 PCM, 0x50 MPEG audio layer 2, 0x2000 AC-3, else 0.
    int32_t FormatTag() const;
};

// True for a form integer PCM can take: a sample rate above 0, 8, 16, 24 or
// 32 bits, 1 to 8 channels, and a channel mask of 0 (the usual layout for the
// channel count) or of one bit per channel.
bool IsPcmOutputFormat(const AudioFormat& format);

// Kind tests; a null format is of no kind.
bool IsMPEG2VideoFormat(const MediaFormat* format);
bool IsMPEGsVideoFormat(const MediaFormat* format);
bool IsRMAudioFormat(const MediaFormat* format);

}  // namespace AV
