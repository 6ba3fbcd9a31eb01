// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/ClipDescription.h"

#include "platform/av/MediaFormat.h"
#include "support/MediaClips.h"

namespace TestSupport {
namespace {

// Builds the XML of a media source description by joining strings. The public functions make one
// VideoSource element for each piece and wrap them in a single SingleSource with one destination
// format. Clip names are resolved through MediaClip, while FileDescription takes its path as
// given. Paths go into the attributes unescaped, so they must not hold quotes or ampersands.
std::string Source(const std::string& path, int32_t duration, bool withSound) {
    return "<VideoSource FilePath =\"" + path + "\" AudioTrack =\"" + (withSound ? "0" : "-1") +
           "\" StartTime =\"0\" EndTime = \"" + std::to_string(duration) +
           "\" VideoTrack = \"0\" SPTrack = \"-1\" ><VideoTransforms /><AudioTransforms /></VideoSource>";
}

// The audio format is written even for silent sources; what turns sound off is the AudioTrack of
// -1 in each source. The 4:3 aspect is fixed and does not follow from width and height.
std::string Description(const std::string& sources, int32_t width, int32_t height, uint32_t colorSpace) {
    return "<MultiSource><SingleSource><VideoSources>" + sources +
           "</VideoSources><DestinationFormat><VideoFormat type=\"video\" codec=\"\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" aspectX=\"4\" aspectY=\"3\" frameRate=\"25\" colorSpace=\"" + std::to_string(colorSpace) +
           "\" bitrate=\"0\" maxBitrate=\"0\"/><AudioFormat type=\"audio\" codec=\"\" sampleRate=\"48000\" "
           "sampleSize=\"16\" channels=\"2\" channelsMask=\"0\" bitrate=\"0\"/></DestinationFormat>"
           "<VideoTransforms /><AudioTransforms /></SingleSource></MultiSource>";
}

}  // namespace

std::string ClipDescription(const std::string& clip, int32_t duration, bool withSound, int32_t width,
                            int32_t height) {
    return ClipsDescription({{clip, duration}}, withSound, width, height);
}

std::string ClipsDescription(const std::vector<ClipPiece>& clips, bool withSound, int32_t width,
                             int32_t height) {
    std::string sources;
    // Times count from the start of each clip: pieces of 1000 and 500 ms get the end times 1000
    // and 500, not 1500.
    for (const ClipPiece& clip : clips) sources += Source(MediaClip(clip.clip), clip.duration, withSound);
    return Description(sources, width, height, AV::ColorSpaceI420);
}

std::string FileDescription(const std::string& path, int32_t duration, int32_t width, int32_t height,
                            uint32_t colorSpace) {
    return Description(Source(path, duration, false), width, height, colorSpace);
}

}  // namespace TestSupport
