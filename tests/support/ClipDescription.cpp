// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/ClipDescription.h"

#include "support/MediaClips.h"

namespace TestSupport {

std::string ClipDescription(const std::string& clip, int32_t duration, bool withSound, int32_t width,
                            int32_t height) {
    return ClipsDescription({{clip, duration}}, withSound, width, height);
}

std::string ClipsDescription(const std::vector<ClipPiece>& clips, bool withSound, int32_t width,
                             int32_t height) {
    std::string sources;
    for (const ClipPiece& clip : clips) {
        sources +=
            "<VideoSource FilePath =\"" + MediaClip(clip.clip) + "\" AudioTrack =\"" +
            (withSound ? "0" : "-1") + "\" StartTime =\"0\" EndTime = \"" + std::to_string(clip.duration) +
            "\" VideoTrack = \"0\" SPTrack = \"-1\" ><VideoTransforms /><AudioTransforms /></VideoSource>";
    }
    return "<MultiSource><SingleSource><VideoSources>" + sources +
           "</VideoSources><DestinationFormat><VideoFormat type=\"video\" codec=\"\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" aspectX=\"4\" aspectY=\"3\" frameRate=\"25\" colorSpace=\"12\" bitrate=\"0\" "
           "maxBitrate=\"0\"/><AudioFormat type=\"audio\" codec=\"\" sampleRate=\"48000\" sampleSize=\"16\" "
           "channels=\"2\" channelsMask=\"0\" bitrate=\"0\"/></DestinationFormat><VideoTransforms "
           "/><AudioTransforms /></SingleSource></MultiSource>";
}

}  // namespace TestSupport
