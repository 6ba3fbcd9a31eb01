// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegFormatCatalog.h"

#include <vector>

namespace AV::FFmpeg {
namespace {

// Offers the fixed formats for a DVD, one for video and one for audio. SetFileType has to accept
// kDvdFileType first; until then fFileType is 0 and both lookups give null. The lists are shared
// by all catalogues and never change, so a pointer handed out outlives the catalogue it came from.
constexpr int32_t kDvdFileType = 2;

struct DvdFormats {
    std::vector<VideoFormat> video;
    std::vector<AudioFormat> audio;
};

// PAL MPEG-2 at a bitrate that fits about an hour and a half on a single-layer
// disc, with stereo AC-3: what every DVD player plays.
const DvdFormats& Dvd() {
    // Built on the first call, and only once even when several threads make it together.
    static const DvdFormats formats = [] {
        VideoFormat video;
        video.Codec = "mpeg2video";
        video.Width = 720;
        video.Height = 576;
        video.AspectRatioX = 4;
        video.AspectRatioY = 3;
        video.FrameRate = 25.0;
        // With the sound's 192000 this makes 6192000 bits a second, about 4.18 GB for 90 minutes.
        video.Bitrate = 6000000;

        AudioFormat audio;
        audio.Codec = "ac3";
        audio.SampleRate = 48000;
        audio.SampleSize = 16;
        audio.Channels = 2;
        audio.ChannelsMask = 3;
        audio.Bitrate = 192000;
        return DvdFormats{{video}, {audio}};
    }();
    return formats;
}

template <class Format>
const Format* At(const std::vector<Format>& list, int32_t index) {
    // With one entry in the list, index 0 gives the format while -1 and 1 give null.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}

class FFmpegFormatCatalog final : public FormatCatalog {
public:
    int32_t FileType() const override { return fFileType; }

    bool SetFileType(int32_t fileType) override {
        // A refused type leaves the one set before in force.
        if (fileType != kDvdFileType) return false;
        fFileType = fileType;
        return true;
    }

    const VideoFormat* AvailableVideoFormat(int32_t index) const override {
        return fFileType == kDvdFileType ? At(Dvd().video, index) : nullptr;
    }

    const AudioFormat* AvailableAudioFormat(int32_t index) const override {
        return fFileType == kDvdFileType ? At(Dvd().audio, index) : nullptr;
    }

private:
    int32_t fFileType = 0;
};

}  // namespace

std::shared_ptr<FormatCatalog> MakeFormatCatalog() {
    return std::make_shared<FFmpegFormatCatalog>();
}

}  // namespace AV::FFmpeg
