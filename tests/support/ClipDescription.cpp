// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/ClipDescription.h"

#include "support/MediaClips.h"

namespace TestSupport {

std::string ClipDescription(const std::string& clip, int32_t duration, bool withSound, int32_t width,
                            int32_t height) {
    const std::string end = std::to_string(duration);
    return "<MultiSource><SingleSource><VideoSources><VideoSource FilePath =\"" + MediaClip(clip) +
           "\" AudioTrack =\"" + (withSound ? "0" : "-1") + "\" StartTime =\"0\" EndTime = \"" + end +
           "\" VideoTrack = \"0\" SPTrack = \"-1\" ><VideoTransforms /><AudioTransforms /></VideoSource>"
           "</VideoSources><DestinationFormat><VideoFormat type=\"video\" codec=\"\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" aspectX=\"4\" aspectY=\"3\" frameRate=\"25\" colorSpace=\"12\" bitrate=\"0\" "
           "maxBitrate=\"0\"/><AudioFormat type=\"audio\" codec=\"\" sampleRate=\"48000\" sampleSize=\"16\" "
           "channels=\"2\" channelsMask=\"0\" bitrate=\"0\"/></DestinationFormat><VideoTransforms "
           "/><AudioTransforms /></SingleSource></MultiSource>";
}

}  // namespace TestSupport
