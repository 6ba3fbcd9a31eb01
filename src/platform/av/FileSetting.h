// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/av/MediaFormat.h"
#include "platform/av/MediaInfo.h"

// Answers questions about one media file from the cache's probe of it. It
// reads an immutable snapshot, so it stays valid after the cache is unlocked
// and may move between threads; one thread at a time per object.
namespace AV {

class FileSetting {
public:
    explicit FileSetting(std::shared_ptr<const MediaInfo> info) : fInfo(std::move(info)) {}

    int32_t videoTracksCount() const { return static_cast<int32_t>(fInfo->video.size()); }
    // Audio and data tracks are those of the selected video track's program.
    int32_t audioTracksCount() const;
    int32_t dataTracksCount() const;
    // Milliseconds; 0 for a track that does not exist.
    double videoDuration(int32_t track) const;
    double audioDuration(int32_t track) const;
    // A copy of the track's format; null for a track that does not exist.
    std::shared_ptr<VideoFormat> videoFormat(int32_t track) const;
    std::shared_ptr<AudioFormat> audioFormat(int32_t track) const;
    bool SeekEnabled() const { return fInfo->seekable; }

    // -1 or an unknown number: no video track, all audio and data tracks.
    void selectVideoTrack(int32_t track) { fVideoTrack = track; }

private:
    const Track* VideoTrackAt(int32_t track) const;
    const Track* AudioTrackAt(int32_t track) const;

    std::shared_ptr<const MediaInfo> fInfo;
    int32_t fVideoTrack = -1;
};

}  // namespace AV
