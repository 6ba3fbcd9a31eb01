// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/av/Frame.h"
#include "platform/av/MediaInfo.h"

// One open media file, lent by a FileCache until it is given back: its tracks,
// the selected video and audio track, and the decoded frames of the video
// track. The borrower uses it on one thread at a time.
namespace AV {

enum class KeyFrameSide { AtOrBefore, AtOrAfter };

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
    // Milliseconds from the file's first frame to the selected track's first;
    // 0 when none is selected.
    double videoStartTime() const;
    double audioStartTime() const;

    // -1 selects none; a number that is no track fails with E_FAIL and keeps
    // the selection. Selecting another video track selects no audio track,
    // since the audio tracks are those of the video track's program.
    int32_t selectVideoTrack(int32_t track);
    int32_t selectAudioTrack(int32_t track);

    // The form audio reads give; E_FAIL, keeping the form, for a format that
    // IsPcmOutputFormat refuses.
    int32_t setAudioOutput(const AudioFormat& format);
    // Threads for the decoders the file opens from now on; 0 (the default):
    // as many as the machine has cores. A caller that decodes many files at
    // once on threads of its own gives each file one.
    void setDecoderThreads(int32_t count) { fDecoderThreads = count > 0 ? count : 0; }

    // Times are milliseconds from the first frame of the track. After a seek
    // to t, the next video read gives the frame shown at t (the last one
    // whose time is t or earlier), the next audio read the sound from t on;
    // later reads give what follows. One file reads one track at a time:
    // reading another starts it at the last seek time.
    virtual int32_t seek(double milliseconds) = 0;
    // Null without a video track, past the last frame or when decoding fails.
    virtual std::shared_ptr<Frame> readVideoFrame() = 0;
    // The next sample frames of the selected audio track in the output form,
    // behind the WAVE header: silence where the seek time lies before the
    // track's first sound, fewer at its end. Null past the end, without an
    // audio track or an output form, or when decoding fails.
    virtual std::shared_ptr<AudioBuffer> readAudio(int32_t sampleFrames) = 0;
    // Where the sound the audio reads gave since the last seek ends: the
    // seek time plus their sample frames at the output rate.
    virtual double audioCurrentTime() const = 0;
    // The time of the selected video track's last key frame at or before, or
    // first at or after, the time as seek takes it, where the file's index
    // finds one without decoding; none when the file cannot tell. The next
    // read starts again at the last seek time.
    virtual std::optional<double> videoKeyFrame(double /*milliseconds*/, KeyFrameSide /*side*/) {
        return std::nullopt;
    }

protected:
    const MediaInfo& Info() const { return *fInfo; }
    const VideoTrack* SelectedVideoTrack() const;
    const Track* SelectedAudioTrack() const;
    // Null when none is set.
    const AudioFormat* AudioOutput() const { return fHasAudioOutput ? &fAudioOutput : nullptr; }
    void ClearAudioOutput() { fHasAudioOutput = false; }
    int32_t DecoderThreads() const { return fDecoderThreads; }

private:
    std::shared_ptr<const MediaInfo> fInfo;
    int32_t fVideoTrack = -1;
    int32_t fAudioTrack = -1;
    AudioFormat fAudioOutput;
    bool fHasAudioOutput = false;
    int32_t fDecoderThreads = 0;
};

}  // namespace AV
