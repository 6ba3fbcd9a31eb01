// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaFile.h"

#include "platform/av/Result.h"

namespace AV {

int32_t MediaFile::audioTracksCount() const {
    return static_cast<int32_t>(fInfo->AudioTracksOf(fVideoTrack).size());
}

const VideoTrack* MediaFile::SelectedVideoTrack() const {
    return fVideoTrack < 0 ? nullptr : &fInfo->video[fVideoTrack];
}

double MediaFile::videoDuration() const {
    const VideoTrack* track = SelectedVideoTrack();
    return track ? track->durationMs : 0.0;
}

double MediaFile::audioDuration() const {
    if (fAudioTrack < 0) return 0.0;
    return fInfo->audio[fInfo->AudioTracksOf(fVideoTrack)[fAudioTrack]].durationMs;
}

int32_t MediaFile::selectVideoTrack(int32_t track) {
    if (track < -1 || track >= videoTracksCount()) return E_FAIL;
    if (track != fVideoTrack) fAudioTrack = -1;
    fVideoTrack = track;
    return S_OK;
}

int32_t MediaFile::selectAudioTrack(int32_t track) {
    if (track < -1 || track >= audioTracksCount()) return E_FAIL;
    fAudioTrack = track;
    return S_OK;
}

}  // namespace AV
