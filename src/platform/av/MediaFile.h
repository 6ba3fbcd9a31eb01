// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/av/Frame.h"
#include "platform/av/MediaInfo.h"

// One open media file, lent by a FileCache until it is given back: its tracks,
// the selected video and audio track, and the decoded frames of the video
// track. The borrower uses it on one thread at a time.
namespace AV {

class MediaFile {
public:
    explicit MediaFile(std::shared_ptr<const MediaInfo> info) : fInfo(std::move(info)) {}
    virtual ~MediaFile() = default;
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    int32_t videoTracksCount() const { return static_cast<int32_t>(fInfo->video.size()); }
    // The audio tracks of the selected video track's program.
    int32_t audioTracksCount() const;
    // -1 when none is selected.
    int32_t videoTrackNumber() const { return fVideoTrack; }
    int32_t audioTrackNumber() const { return fAudioTrack; }
    // Milliseconds of the selected track; 0 when none is selected.
    double videoDuration() const;
    double audioDuration() const;

    // -1 selects none; a number that is no track fails with E_FAIL and keeps
    // the selection. Selecting another video track selects no audio track,
    // since the audio tracks are those of the video track's program.
    int32_t selectVideoTrack(int32_t track);
    int32_t selectAudioTrack(int32_t track);

    // Times are milliseconds from the first frame of the track. After a seek
    // to t, the next read gives the frame shown at t (the last one whose time
    // is t or earlier); later reads give the frames that follow.
    virtual int32_t seek(double milliseconds) = 0;
    // Null without a video track, past the last frame or when decoding fails.
    virtual std::shared_ptr<Frame> readVideoFrame() = 0;

protected:
    const MediaInfo& Info() const { return *fInfo; }
    const VideoTrack* SelectedVideoTrack() const;

private:
    std::shared_ptr<const MediaInfo> fInfo;
    int32_t fVideoTrack = -1;
    int32_t fAudioTrack = -1;
};

}  // namespace AV
