// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/DvdFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "platform/NumberText.h"

namespace AV {
namespace {

constexpr double kRateTolerance = 0.2;
// Video and sound together stay below this, leaving room for the packs' headers.
constexpr int32_t kHighestTotal = 9500000;
// A sequence header states the peak rate in units of this many bit/s.
constexpr int32_t kRateUnit = 400;
constexpr std::array<int32_t, 6> kAc3Rates = {192000, 224000, 256000, 320000, 384000, 448000};

bool IsDvdSize(int32_t width, int32_t height, bool ntsc) {
    const int32_t full = ntsc ? 480 : 576;
    return (height == full && (width == 720 || width == 704 || width == 352)) ||
           (height == full / 2 && width == 352);
}

int32_t NearestAc3Rate(int32_t bitrate) {
    return *std::min_element(kAc3Rates.begin(), kAc3Rates.end(), [bitrate](int32_t a, int32_t b) {
        return std::abs(int64_t{a} - bitrate) < std::abs(int64_t{b} - bitrate);
    });
}

// The highest peak rate, in whole units a sequence header states, at which
// a second's pictures, which take at most what a full buffer held before
// the first of them and what flowed in until the last, stay within what a
// player reads in one second.
int32_t OneSecondPeak(const DvdFormat& format) {
    const double inflows = (format.PicturesInOneSecond() - 1) / format.FrameRate();
    const double rate = (kDvdPeakBitsPerSecond - kDvdVbvBits) / inflows;
    return static_cast<int32_t>(std::floor(rate / kRateUnit)) * kRateUnit;
}

}  // namespace

std::optional<DvdFormat> DvdFormatOf(const VideoFormat& video, const AudioFormat& audio, std::string& why) {
    DvdFormat format;
    if (video.Codec != "mpeg2video" || audio.Codec != "ac3") {
        why = "a DVD title is MPEG-2 video with AC-3 sound, not " + video.Codec + " with " + audio.Codec;
        return std::nullopt;
    }
    if (std::abs(video.FrameRate - 25.0) < kRateTolerance) {
        format.ntsc = false;
    } else if (std::abs(video.FrameRate - 30.0) < kRateTolerance) {
        format.ntsc = true;
    } else {
        why = "a DVD title runs at 25 (PAL) or 29.97 (NTSC) frames per second, not " +
              Platform::NumberText(video.FrameRate);
        return std::nullopt;
    }
    if (!IsDvdSize(video.Width, video.Height, format.ntsc)) {
        why = "the picture size " + std::to_string(video.Width) + " x " + std::to_string(video.Height) +
              " is not a DVD size of " + (format.ntsc ? "NTSC" : "PAL");
        return std::nullopt;
    }
    const int32_t divisor = std::gcd(video.AspectRatioX, video.AspectRatioY);
    const int32_t aspectX = divisor > 0 ? video.AspectRatioX / divisor : 0;
    const int32_t aspectY = divisor > 0 ? video.AspectRatioY / divisor : 0;
    if (!((aspectX == 4 && aspectY == 3) || (aspectX == 16 && aspectY == 9))) {
        why = "a DVD picture is shown at 4:3 or 16:9, not " + std::to_string(video.AspectRatioX) + ":" +
              std::to_string(video.AspectRatioY);
        return std::nullopt;
    }
    if (video.Bitrate <= 0) {
        why = "the profile gives no video bitrate";
        return std::nullopt;
    }
    format.wide = aspectX == 16;
    format.width = video.Width;
    format.height = video.Height;
    if (format.wide && format.width == 352) {
        format.width = 704;
        format.height = format.ntsc ? 480 : 576;
    }
    format.audioChannels =
        audio.Channels == 1 || audio.Channels == 2 || audio.Channels == 6 ? audio.Channels : 2;
    format.audioBitrate = NearestAc3Rate(audio.Bitrate);
    int32_t peak = std::min(OneSecondPeak(format), kHighestTotal - format.audioBitrate);
    if (video.MaxBitrate > 0) peak = std::min(peak, video.MaxBitrate);
    format.videoMaxBitrate = peak;
    format.videoBitrate = std::min(video.Bitrate, peak);
    return format;
}

}  // namespace AV
