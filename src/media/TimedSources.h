// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/av/FileSetting.h"
#include "platform/av/MediaFormat.h"

// A piece of a media file as a source: its path, a time range in
// milliseconds from the start of the file, and the chosen tracks (counted
// from 0, -1 for none). Questions about the file go to the video-files cache
// each time; when it is not available, or cannot read the file, they answer
// 0, 0.0 or false. A source has exactly one owner; one thread at a time.
namespace TimeLineEditing {

class TimeLineObject {
public:
    virtual ~TimeLineObject() = default;
};

class Source : public TimeLineObject {};

class TimedSource : public Source {
public:
    TimedSource(double startTime, double endTime) : fStartTime(startTime), fEndTime(endTime) {}

    virtual double GetStartTime() const { return fStartTime; }
    virtual double GetEndTime() const { return fEndTime; }
    // Whole milliseconds: the value is floored.
    virtual void SetStartTime(double value);
    virtual void SetEndTime(double value);

private:
    double fStartTime;
    double fEndTime;
};

class AudioSource : public TimedSource {
public:
    // Start and end floored; the file is not opened.
    static std::unique_ptr<AudioSource> Create(const std::string& path, double startTime, double endTime);
    // The whole sound of the file with its first audio track; null unless
    // result is S_OK: E_FAIL without the cache, else the cache's code, or
    // E_NO_AUDIO_TRACK for a file without sound.
    static std::unique_ptr<AudioSource> CreateFromFile(const std::string& path, int32_t& result);

    // A new source of the same class with the same path, range and tracks.
    virtual std::unique_ptr<AudioSource> Clone() const;
    // A video format with its defaults; true.
    virtual bool GetVideoFormat(std::shared_ptr<AV::VideoFormat>& format) const;
    // The format of the current audio track; format stays null on false.
    virtual bool GetAudioFormat(std::shared_ptr<AV::AudioFormat>& format) const;
    // Milliseconds of the current audio track.
    virtual double GetDuration() const;
    virtual bool IsSeekable() const;
    virtual int32_t GetAudioTracksCount() const;

    std::string GetFilePath() const { return fFilePath; }
    int32_t GetAudioTrack() const { return fAudioTrack; }
    void SetAudioTrack(int32_t track) { fAudioTrack = track; }

protected:
    AudioSource(std::string path, double startTime, double endTime)
        : TimedSource(startTime, endTime), fFilePath(std::move(path)) {}

    // The file's setting, prepared for questions about sound and data tracks.
    std::shared_ptr<AV::FileSetting> TrackSetting() const;
    // A video source first selects its video track: its audio and data
    // tracks are those of that track's program.
    virtual void SelectTracks(AV::FileSetting&) const {}

private:
    std::string fFilePath;
    int32_t fAudioTrack = -1;
};

class VideoSource : public AudioSource {
public:
    // Start and end floored; the file is not opened.
    static std::unique_ptr<VideoSource> Create(const std::string& path, double startTime, double endTime);
    // The whole video of the file with its video track, and its first audio
    // track when it has sound; null unless result is S_OK: E_FAIL without the
    // cache, else the cache's code, or E_NO_VIDEO_TRACK for a file without video.
    static std::unique_ptr<VideoSource> CreateFromFile(const std::string& path, int32_t& result);

    std::unique_ptr<AudioSource> Clone() const override;
    // The format of the current video track.
    bool GetVideoFormat(std::shared_ptr<AV::VideoFormat>& format) const override;
    // Milliseconds of the current video track.
    double GetDuration() const override;
    virtual int32_t GetVideoTracksCount() const;
    virtual int32_t GetSubpictureTracksCount() const;

    int32_t GetVideoTrack() const { return fVideoTrack; }
    void SetVideoTrack(int32_t track) { fVideoTrack = track; }
    int32_t GetSubpictureTrack() const { return fSubpictureTrack; }
    void SetSubpictureTrack(int32_t track) { fSubpictureTrack = track; }

protected:
    using AudioSource::AudioSource;
    void SelectTracks(AV::FileSetting& setting) const override;

private:
    int32_t fVideoTrack = -1;
    int32_t fSubpictureTrack = -1;
};

}  // namespace TimeLineEditing
