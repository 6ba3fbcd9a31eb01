// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "platform/av/CodecCatalog.h"

namespace AV {
namespace {

// Derives codes and kinds from a format's libavcodec codec name. The kind tests cast to the
// concrete type first, so a null format, or an audio format where video is asked for, gives false.
// IsPcmOutputFormat looks at the numbers alone and ignores the codec.
bool IsVideoCodec(const MediaFormat* format, std::string_view codec) {
    const auto* video = dynamic_cast<const VideoFormat*>(format);
    return video != nullptr && video->Codec == codec;
}

}  // namespace

std::string MediaFormat::CodecName() const {
    // An empty name means uncompressed, so the catalog is not asked.
    return Codec.empty() ? std::string() : CodecLongName(Codec);
}

uint32_t VideoFormat::fccHandler() const {
    if (Codec == "mpeg2video") return MakeFourCC("MPG2");
    if (Codec == "mpeg1video") return MakeFourCC("MPG1");
    return CodecTag;
}

int32_t VideoFormat::InternalCodecType() const {
    if (Codec == "mpeg2video" || Codec == "mpeg1video") return 21;
    if (Codec == "h264") return 257;
    return 0;
}

int32_t AudioFormat::FormatTag() const {
    if (Codec.empty() || Codec.starts_with("pcm_")) return 1;
    if (Codec == "mp2") return 0x50;
    if (Codec == "ac3") return 0x2000;
    return 0;
}

bool IsPcmOutputFormat(const AudioFormat& format) {
    const int bits = format.SampleSize;
    // A mask other than 0 must have one bit per channel: 0x3 has two bits, so it passes with 2
    // channels and fails with 6.
    return format.SampleRate > 0 && (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
           format.Channels >= 1 && format.Channels <= 8 &&
           (format.ChannelsMask == 0 || std::popcount(format.ChannelsMask) == format.Channels);
}

bool IsMPEG2VideoFormat(const MediaFormat* format) {
    return IsVideoCodec(format, "mpeg2video");
}

// MPEG-1 only; an MPEG-2 format gives false here.
bool IsMPEGsVideoFormat(const MediaFormat* format) {
    return IsVideoCodec(format, "mpeg1video");
}

bool IsRMAudioFormat(const MediaFormat* format) {
    static constexpr std::array<std::string_view, 4> kRealAudio = {"cook", "ra_144", "ra_288", "sipr"};
    const auto* audio = dynamic_cast<const AudioFormat*>(format);
    return audio != nullptr &&
           std::find(kRealAudio.begin(), kRealAudio.end(), audio->Codec) != kRealAudio.end();
}

}  // namespace AV
