// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaFile.h"

#include "platform/av/Result.h"

namespace AV {
namespace {

// 0 when no track is selected.
double TimeOf(const Track* track, double Track::*time) {
    // Keeps the track selection of an open file and answers from the selected tracks. The audio
    // track number is a position in the list that belongs to the selected video track, not an
    // index into all audio tracks, so lookups go through that list. The video track is therefore
    // selected before the audio track.
    return track ? track->*time : 0.0;
}

}  // namespace

int32_t MediaFile::audioTracksCount() const {
    return static_cast<int32_t>(fInfo->AudioTracksOf(fVideoTrack).size());
}

const VideoTrack* MediaFile::SelectedVideoTrack() const {
    return fVideoTrack < 0 ? nullptr : &fInfo->video[fVideoTrack];
}

const Track* MediaFile::SelectedAudioTrack() const {
    // When the program's list is {2, 3}, audio track 1 is fInfo->audio[3].
    return fAudioTrack < 0 ? nullptr : &fInfo->audio[fInfo->AudioTracksOf(fVideoTrack)[fAudioTrack]];
}

double MediaFile::videoDuration() const {
    return TimeOf(SelectedVideoTrack(), &Track::durationMs);
}

double MediaFile::audioDuration() const {
    return TimeOf(SelectedAudioTrack(), &Track::durationMs);
}

double MediaFile::videoStartTime() const {
    return TimeOf(SelectedVideoTrack(), &Track::startMs);
}

double MediaFile::audioStartTime() const {
    return TimeOf(SelectedAudioTrack(), &Track::startMs);
}

int32_t MediaFile::selectVideoTrack(int32_t track) {
    if (track < -1 || track >= videoTracksCount()) return E_FAIL;
    // The old number would count in another program's list, where it may be a different track or
    // none. Selecting the same video track again keeps the audio track.
    if (track != fVideoTrack) fAudioTrack = -1;
    fVideoTrack = track;
    return S_OK;
}

int32_t MediaFile::selectAudioTrack(int32_t track) {
    if (track < -1 || track >= audioTracksCount()) return E_FAIL;
    fAudioTrack = track;
    return S_OK;
}

int32_t MediaFile::setAudioOutput(const AudioFormat& format) {
    if (!IsPcmOutputFormat(format)) return E_FAIL;
    fAudioOutput = format;
    fHasAudioOutput = true;
    return S_OK;
}

}  // namespace AV
