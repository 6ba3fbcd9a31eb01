// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FileSetting.h"

namespace AV {
namespace {

// Answers track questions by looking the track up in the shared probe result and copying out what
// was asked. VideoTrackAt and AudioTrackAt check the number and give null, which the public calls
// turn into 0 or a null format. Audio numbers count within the list for the selected video track,
// so a new selection can change which track a number means.
template <class Format>
std::shared_ptr<Format> CopyFormat(const Track* track) {
    if (track == nullptr) return nullptr;
    // Null for a missing format and for one of another kind.
    const auto* format = dynamic_cast<const Format*>(track->format.get());
    return format ? std::make_shared<Format>(*format) : nullptr;
}

}  // namespace

int32_t FileSetting::audioTracksCount() const {
    return static_cast<int32_t>(fInfo->AudioTracksOf(fVideoTrack).size());
}

int32_t FileSetting::dataTracksCount() const {
    return static_cast<int32_t>(fInfo->DataTracksOf(fVideoTrack).size());
}

const Track* FileSetting::VideoTrackAt(int32_t track) const {
    if (track < 0 || track >= videoTracksCount()) return nullptr;
    return &fInfo->video[track];
}

const Track* FileSetting::AudioTrackAt(int32_t track) const {
    const std::vector<int32_t> tracks = fInfo->AudioTracksOf(fVideoTrack);
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
    // The list holds indices into fInfo->audio: with {2, 3}, track 0 is audio[2].
    return &fInfo->audio[tracks[track]];
}

double FileSetting::videoDuration(int32_t track) const {
    const Track* found = VideoTrackAt(track);
    return found ? found->durationMs : 0.0;
}

double FileSetting::audioDuration(int32_t track) const {
    const Track* found = AudioTrackAt(track);
    return found ? found->durationMs : 0.0;
}

std::shared_ptr<VideoFormat> FileSetting::videoFormat(int32_t track) const {
    return CopyFormat<VideoFormat>(VideoTrackAt(track));
}

std::shared_ptr<AudioFormat> FileSetting::audioFormat(int32_t track) const {
    return CopyFormat<AudioFormat>(AudioTrackAt(track));
}

}  // namespace AV
