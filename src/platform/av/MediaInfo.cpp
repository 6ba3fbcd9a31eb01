// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaInfo.h"

#include <numeric>

namespace AV {
namespace {

// Lists the audio or data tracks that go with a video track, one helper serving both through a
// member pointer.
std::vector<int32_t> TracksOf(const MediaInfo& info, int32_t videoTrack,
                              std::vector<int32_t> VideoTrack::*list, size_t total) {
    if (videoTrack >= 0 && static_cast<size_t>(videoTrack) < info.video.size())
        return info.video[videoTrack].*list;
    // Without a valid video track the result is every index: a total of 3 gives 0, 1, 2. A valid
    // track with an empty list gives an empty result instead.
    std::vector<int32_t> all(total);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

}  // namespace

std::vector<int32_t> MediaInfo::AudioTracksOf(int32_t videoTrack) const {
    return TracksOf(*this, videoTrack, &VideoTrack::audioTracks, audio.size());
}

std::vector<int32_t> MediaInfo::DataTracksOf(int32_t videoTrack) const {
    return TracksOf(*this, videoTrack, &VideoTrack::dataTracks, data.size());
}

}  // namespace AV
