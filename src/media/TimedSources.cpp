// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/TimedSources.h"

#include <cmath>
#include <utility>

#include "media/CacheAccess.h"
#include "platform/av/LentFile.h"
#include "platform/av/Result.h"

namespace TimeLineEditing {
namespace {

// The answer of the setting, or the value-initialised one without a setting.
template <class Ask>
auto AskSetting(const std::shared_ptr<AV::FileSetting>& setting, Ask ask) -> decltype(ask(*setting)) {
    // Without a setting, the braces give 0, 0.0, false or a null pointer, depending on what ask
    // returns, so callers need no null check of their own.
    return setting ? ask(*setting) : decltype(ask(*setting)){};
}

// The source make(file) builds from the lent file when it has a track of the
// kind count() counts; null otherwise, with result E_FAIL without the cache,
// the cache's code, or missing for a file without such a track.
template <class Make>
auto SourceFromFile(const std::string& path, int32_t& result, int32_t (AV::MediaFile::*count)() const,
                    int32_t missing, Make make) -> decltype(make(std::declval<AV::MediaFile&>())) {
    // Set before the cache is asked for, so that the early return below already carries its code.
    result = AV::E_FAIL;
    // Declared before the lent file, so the file is destroyed first and the lock last, after make
    // has run.
    const CacheLock lock(VideoFiles());
    if (!lock.Files()) return nullptr;
    AV::LentFile file(lock.Files(), path);
    AV::MediaFile* lent = file.Get();
    result = file.Result();
    if (lent == nullptr || result != AV::S_OK) return nullptr;
    // The member pointer lets one helper test for sound or for video; a count of 0 replaces S_OK
    // with the caller's code.
    if ((lent->*count)() < 1) {
        result = missing;
        return nullptr;
    }
    return make(*lent);
}

}  // namespace

// Floors toward minus infinity: 1999.9 becomes 1999 and -0.5 becomes -1. The order of start and
// end is not checked.
void TimedSource::SetStartTime(double value) {
    fStartTime = std::floor(value);
}

void TimedSource::SetEndTime(double value) {
    fEndTime = std::floor(value);
}

// Audio source.

std::unique_ptr<AudioSource> AudioSource::Create(const std::string& path, double startTime, double endTime) {
    // The constructor is protected, which rules out make_unique, and it stores times as given, so
    // the flooring happens here.
    return std::unique_ptr<AudioSource>(new AudioSource(path, std::floor(startTime), std::floor(endTime)));
}

std::unique_ptr<AudioSource> AudioSource::CreateFromFile(const std::string& path, int32_t& result) {
    return SourceFromFile(
        path, result, &AV::MediaFile::audioTracksCount, AV::E_NO_AUDIO_TRACK, [&](AV::MediaFile& file) {
            // Selected first, because the duration and track number read below name no track
            // themselves.
            file.selectAudioTrack(0);
            // The duration is stored unfloored, so this end time can have a fraction.
            std::unique_ptr<AudioSource> source(new AudioSource(path, 0.0, file.audioDuration()));
            source->SetAudioTrack(file.audioTrackNumber());
            return source;
        });
}

// Create leaves the track at -1, so it has to be copied separately.
std::unique_ptr<AudioSource> AudioSource::Clone() const {
    std::unique_ptr<AudioSource> copy = Create(fFilePath, GetStartTime(), GetEndTime());
    copy->SetAudioTrack(fAudioTrack);
    return copy;
}

bool AudioSource::GetVideoFormat(std::shared_ptr<AV::VideoFormat>& format) const {
    format = std::make_shared<AV::VideoFormat>();
    return true;
}

bool AudioSource::GetAudioFormat(std::shared_ptr<AV::AudioFormat>& format) const {
    // Going through TrackSetting lets a video source select its video track before the audio track
    // is looked up.
    format = AskSetting(TrackSetting(), [&](const AV::FileSetting& s) { return s.audioFormat(fAudioTrack); });
    return format != nullptr;
}

// This is the track's length in the file; the start and end times play no part in it.
double AudioSource::GetDuration() const {
    return AskSetting(TrackSetting(), [&](const AV::FileSetting& s) { return s.audioDuration(fAudioTrack); });
}

bool AudioSource::IsSeekable() const {
    return AskSetting(FileSettingOf(fFilePath), [](const AV::FileSetting& s) { return s.SeekEnabled(); });
}

int32_t AudioSource::GetAudioTracksCount() const {
    return AskSetting(TrackSetting(), [](const AV::FileSetting& s) { return s.audioTracksCount(); });
}

// SelectTracks is virtual: it does nothing for a plain audio source, while a video source selects
// its video track on every call.
std::shared_ptr<AV::FileSetting> AudioSource::TrackSetting() const {
    std::shared_ptr<AV::FileSetting> setting = FileSettingOf(fFilePath);
    if (setting) SelectTracks(*setting);
    return setting;
}

// Video source.

std::unique_ptr<VideoSource> VideoSource::Create(const std::string& path, double startTime, double endTime) {
    return std::unique_ptr<VideoSource>(new VideoSource(path, std::floor(startTime), std::floor(endTime)));
}

std::unique_ptr<VideoSource> VideoSource::CreateFromFile(const std::string& path, int32_t& result) {
    return SourceFromFile(
        path, result, &AV::MediaFile::videoTracksCount, AV::E_NO_VIDEO_TRACK, [&](AV::MediaFile& file) {
            // A track the file already has selected is kept; the first is taken only when the
            // number is negative.
            if (file.videoTrackNumber() < 0) file.selectVideoTrack(0);
            std::unique_ptr<VideoSource> source(new VideoSource(path, 0.0, file.videoDuration()));
            // Counted after the video track is settled, since the audio tracks are those of its
            // program.
            source->SetAudioTrack(file.audioTracksCount() >= 1 ? 0 : -1);
            source->SetVideoTrack(file.videoTrackNumber());
            return source;
        });
}

// Returns the base pointer type because unique_ptr results cannot be covariant. A new field of
// this class must be copied here too, or clones lose it.
std::unique_ptr<AudioSource> VideoSource::Clone() const {
    std::unique_ptr<VideoSource> copy = Create(GetFilePath(), GetStartTime(), GetEndTime());
    copy->SetAudioTrack(GetAudioTrack());
    copy->SetVideoTrack(fVideoTrack);
    copy->SetSubpictureTrack(fSubpictureTrack);
    return copy;
}

bool VideoSource::GetVideoFormat(std::shared_ptr<AV::VideoFormat>& format) const {
    // The track is passed with the question, so no selection is needed beforehand.
    format = AskSetting(FileSettingOf(GetFilePath()),
                        [&](const AV::FileSetting& s) { return s.videoFormat(fVideoTrack); });
    return format != nullptr;
}

double VideoSource::GetDuration() const {
    return AskSetting(FileSettingOf(GetFilePath()),
                      [&](const AV::FileSetting& s) { return s.videoDuration(fVideoTrack); });
}

int32_t VideoSource::GetVideoTracksCount() const {
    return AskSetting(FileSettingOf(GetFilePath()),
                      [](const AV::FileSetting& s) { return s.videoTracksCount(); });
}

int32_t VideoSource::GetSubpictureTracksCount() const {
    // Subpictures are counted as data tracks, which depend on the selected video track, hence
    // TrackSetting.
    return AskSetting(TrackSetting(), [](const AV::FileSetting& s) { return s.dataTracksCount(); });
}

// Reached through TrackSetting, so the inherited audio format and audio track count also follow
// this video track.
void VideoSource::SelectTracks(AV::FileSetting& setting) const {
    setting.selectVideoTrack(fVideoTrack);
}

}  // namespace TimeLineEditing
