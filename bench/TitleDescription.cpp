// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "TitleDescription.h"

// Pastes the path and the duration into fixed XML that describes one source without transforms.
// The duration becomes EndTime beside a StartTime of 0, so 60000 covers the first minute. The path
// goes in as it stands and must already be valid inside an XML attribute.
std::string TitleDescription(const std::string& path, int32_t duration) {
    return "<MultiSource><SingleSource><VideoSources><VideoSource FilePath =\"" + path +
           "\" AudioTrack =\"-1\" StartTime =\"0\" EndTime = \"" + std::to_string(duration) +
           "\" VideoTrack = \"0\" SPTrack = \"-1\" "
           "><VideoTransforms /><AudioTransforms "
           "/></VideoSource></VideoSources><DestinationFormat><VideoFormat "
           "type=\"video\" codec=\"\" width=\"720\" height=\"576\" aspectX=\"4\" aspectY=\"3\" "
           "frameRate=\"25\" colorSpace=\"64\" bitrate=\"0\" maxBitrate=\"0\"/><AudioFormat type=\"audio\" "
           "codec=\"\" sampleRate=\"48000\" sampleSize=\"16\" channels=\"2\" channelsMask=\"0\" "
           "bitrate=\"0\"/></DestinationFormat><VideoTransforms /><AudioTransforms "
           "/></SingleSource></MultiSource>";
}
