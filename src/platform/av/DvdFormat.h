// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/av/MediaFormat.h"

// The form of a DVD-Video stream: MPEG-2 pictures of one of the DVD sizes,
// 4:3 or 16:9, and one AC-3 track at 48 kHz, muxed into 2048-byte packs.
// Values only; any thread.
namespace AV {

constexpr int32_t kDvdSampleRate = 48000;
constexpr int32_t kDvdMuxRate = 10080000;
constexpr int32_t kDvdPackSize = 2048;
// The video buffer a DVD player has, in bits.
constexpr int32_t kDvdVbvBits = 1835008;
// The most bits of video a DVD player reads in one second.
constexpr int32_t kDvdPeakBitsPerSecond = 9800000;
constexpr int32_t kDvdMaxBFrames = 2;

struct DvdFormat {
    // NTSC: 30000/1001 frames per second at 480 or 240 lines; PAL: 25 at 576 or 288.
    bool ntsc = false;
    int32_t width = 720;
    int32_t height = 576;
    // 16:9, else 4:3.
    bool wide = false;
    // Bits per second: the average and the peak of the pictures.
    int32_t videoBitrate = 0;
    int32_t videoMaxBitrate = 0;
    // 1, 2 or 6 (5.1).
    int32_t audioChannels = 2;
    int32_t audioBitrate = 0;

    int32_t FrameRateNumerator() const { return ntsc ? 30000 : 25; }
    int32_t FrameRateDenominator() const { return ntsc ? 1001 : 1; }
    double FrameRate() const { return static_cast<double>(FrameRateNumerator()) / FrameRateDenominator(); }
    // The longest group of pictures a player accepts.
    int32_t GopSize() const { return ntsc ? 18 : 15; }
    // A VOBU lasts at least 0.4 s, so a group of pictures starts one only
    // this many frames after the last VOBU began: 10 (PAL) or 12 (NTSC).
    int32_t MinVobuFrames() const { return ntsc ? 12 : 10; }
    // The pictures whose decoding times lie within one second.
    int32_t PicturesInOneSecond() const { return ntsc ? 30 : 25; }
};

// The DVD form of a profile's formats: the frame rate within 0.2 of 25 or
// 30, a DVD size of that system (a 16:9 picture 352 wide becomes 704 wide
// and full height, since 16:9 exists only at 720 and 704), a display aspect
// of exactly 4:3 or 16:9, MPEG-2 with an average bitrate above 0 and AC-3.
// The peak is the profile's (when set), at most 9.5 Mbit/s less the sound
// and at most what keeps every second of pictures within 9.8 Mbit even when
// they start from a full player's buffer (8.2968 Mbit/s PAL, 8.2312 NTSC),
// and the average at most the peak. Sound keeps 1 or 2
// channels, 6 become 5.1, any other count stereo, at the AC-3 rate from 192
// to 448 kbit/s nearest the profile's. None, with the reason in why, for
// formats that cannot be made into a DVD stream.
std::optional<DvdFormat> DvdFormatOf(const VideoFormat& video, const AudioFormat& audio, std::string& why);

}  // namespace AV
