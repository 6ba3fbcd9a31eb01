// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/av/MediaFile.h"
#include "platform/av/ffmpeg/Handles.h"
#include "platform/av/ffmpeg/ScalerPicture.h"

// A media file decoded by FFmpeg. Its cache keeps it while it is idle and
// lends it out; the borrower uses it on one thread at a time.
namespace AV::FFmpeg {

class FFmpegMediaFile final : public MediaFile {
public:
    FFmpegMediaFile(std::string path, std::shared_ptr<const MediaInfo> info, FormatContextPtr context);

    int32_t seek(double milliseconds) override;
    std::shared_ptr<Frame> readVideoFrame() override;
    std::shared_ptr<AudioBuffer> readAudio(int32_t sampleFrames) override;
    double audioCurrentTime() const override;
    std::optional<double> videoKeyFrame(double milliseconds, KeyFrameSide side) override;

    const std::string& Path() const { return fPath; }
    // The probe the file was opened with.
    const MediaInfo& Snapshot() const { return Info(); }
    // Back to the state of a freshly opened file: no track, no decoder, no
    // audio output form, decoders on every core, at the start.
    void Reset();

private:
    // A decoder for the stream (-1: none), at the last seek time when it is new.
    bool EnsureDecoder(int32_t stream);
    void CloseDecoder();
    // Moves to a point at least preroll before the time and decodes the
    // first frame from there into fDecoded: one no later than the time,
    // unless the stream starts later.
    bool SeekBefore(double milliseconds, double preroll = 0.0);
    // Moves to the key frame before the time and gives the frame shown at it.
    std::shared_ptr<Frame> ReadFrameAt(double milliseconds);
    bool SeekStream(double milliseconds);
    bool SeekToStart();
    // Forgets what was decoded before a seek.
    void Restart();
    // The next decoded frame into fDecoded; false at the end of the stream.
    bool DecodeNext();
    double TimeOf(const AVFrame& frame) const;
    double DurationOf(const AVFrame& frame) const;
    std::shared_ptr<Frame> ToFrame(const AVFrame& frame);

    // Audio output starts at the time: silence up to the first sound, or
    // the sound before the time dropped.
    void StartAudioAt(double milliseconds);
    // Decodes and converts the next audio frame; at the end of the stream
    // empties the resampler and marks the end.
    void DecodeAudio();
    // Converts a decoded frame (null: what the resampler still holds) into
    // fPcm in the output form.
    bool Resample(AVFrame* frame);
    int32_t OutputFrameBytes() const;

    std::string fPath;
    FormatContextPtr fContext;
    CodecContextPtr fDecoder;
    int32_t fDecoderStream = -1;
    PictureScaler fScaler;
    PacketPtr fPacket;
    FramePtr fDecoded;
    // A frame decoded ahead while looking for a seek target; the next read gives it.
    FramePtr fAhead;
    bool fHasAhead = false;
    bool fInputDone = false;
    // Given to decoded frames that carry no time stamp.
    int64_t fNextTime = 0;
    std::optional<double> fSeekTarget;
    double fLastSeek = 0;

    ResamplerPtr fResampler;
    FramePtr fResampled;
    // Sound in the output form not yet read, after fSilence sample frames of silence.
    std::vector<uint8_t> fPcm;
    int64_t fSilence = 0;
    // Output sample frames still to drop: they lie before the seek time.
    int64_t fDrop = 0;
    bool fAudioEnded = false;
    // The time the audio reads started at, and the sample frames they gave.
    double fAudioStart = 0;
    int64_t fAudioDelivered = 0;
};

// A file of the caller's own, lent by no cache; null with the failure in result.
std::shared_ptr<FFmpegMediaFile> OpenMediaFile(const std::string& path, int32_t& result);

}  // namespace AV::FFmpeg
