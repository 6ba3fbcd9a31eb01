// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/av/MediaFormat.h"

// What probing a media file found: its tracks with their formats and
// durations. Made once per file and then only read, so it is shared freely
// between threads.
namespace AV {

struct Track {
    // The container's stream index.
    int32_t stream = -1;
    // From the track's first frame to the end of its last one.
    double durationMs = 0;
    // A VideoFormat or an AudioFormat; null for data tracks.
    std::shared_ptr<const MediaFormat> format;
    // From the file's first frame, of whichever track, to the track's first.
    double startMs = 0;
};

struct VideoTrack : Track {
    // The audio and data tracks of the program that holds this video track,
    // as indices into MediaInfo::audio and MediaInfo::data.
    std::vector<int32_t> audioTracks;
    std::vector<int32_t> dataTracks;
};

struct MediaInfo {
    std::vector<VideoTrack> video;
    std::vector<Track> audio;
    // Subtitle streams.
    std::vector<Track> data;
    bool seekable = false;

    // The audio or data tracks seen while a video track is selected; every
    // one of them when the number is not a video track (-1 = none).
    std::vector<int32_t> AudioTracksOf(int32_t videoTrack) const;
    std::vector<int32_t> DataTracksOf(int32_t videoTrack) const;
};

}  // namespace AV
