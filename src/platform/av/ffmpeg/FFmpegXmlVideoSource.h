// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/av/FileCache.h"
#include "platform/av/XmlVideoSource.h"
#include "platform/av/ffmpeg/SourceDescription.h"
#include "platform/av/ffmpeg/SourcePieces.h"

// The multi-video source over FFmpeg: every piece that plays has its own
// lent files, demuxers and decoders, so a clip may cross-fade into itself.
// Owned by its user; one thread at a time.
namespace AV::FFmpeg {

class FFmpegXmlVideoSource final : public XmlVideoSource {
public:
    // Files are probed and lent by the cache; their decoders use the given
    // threads (0: every core), fewer when many sources decode at once.
    explicit FFmpegXmlVideoSource(std::shared_ptr<FileCache> files, int32_t decoderThreads = 0);
    ~FFmpegXmlVideoSource() override;

    // Reads the text and opens what it describes.
    int32_t open(const std::string& description) override;
    // Opens a description read already: checks it and probes its files; a
    // failure result leaves the source as it was.
    int32_t Open(const SourceDescription& description);
    int32_t seek(double milliseconds) override;
    double videoCurrentTime() const override;
    std::shared_ptr<Frame> readVideo() override;
    std::shared_ptr<Frame> readVideoAs(const VideoFormat& form) override;
    // The time of the key frame on that side of the time in the one piece
    // that shows there, where its file's index tells it; none in a fade, a
    // piece without pictures, or when the key frame lies outside the piece.
    // The next read seeks.
    std::optional<double> KeyFrame(double milliseconds, KeyFrameSide side);
    std::shared_ptr<AudioBuffer> readAudio(double milliseconds) override;
    void close() override;
    bool failed() const override { return fFailed; }
    double videoDuration() const override { return fDuration; }
    double audioDuration() const override { return fDuration; }
    std::shared_ptr<const VideoFormat> videoFormat() const override { return fVideoFormat; }
    std::shared_ptr<const AudioFormat> audioFormat() const override { return fAudioFormat; }

private:
    // A piece on the output timeline: it plays over [begin, end), its
    // weight rising from 0 to 1 over its fade.
    struct Piece {
        Piece(const SourcePiece& piece, double begin, double fade, const std::shared_ptr<FileCache>& files,
              const VideoFormat& pictures, const AudioFormat& sound, int32_t decoderThreads);

        bool PlaysAt(double time) const { return time >= begin && time < end; }
        double Weight(double time) const;
        double FileTime(double time) const { return start + (time - begin); }

        double start;
        double begin;
        double end;
        double fade;
        bool hasVideo;
        PieceVideo video;
        PieceAudio audio;
    };

    // The next frame in the form, or in the destination's without one.
    std::shared_ptr<Frame> ReadVideo(const VideoFormat* form);
    // The output sample frames the piece plays: [FirstSample, EndSample).
    int64_t FirstSample(const Piece& piece) const;
    int64_t EndSample(const Piece& piece) const;
    double SampleTime(int64_t sample) const;
    // The sample values of count sample frames from the first, all pieces mixed.
    void Mix(int64_t first, int64_t count, std::vector<double>& mix);

    std::shared_ptr<FileCache> fFiles;
    int32_t fDecoderThreads;
    std::vector<std::unique_ptr<Piece>> fPieces;
    VideoFormat fPictures;
    std::shared_ptr<const Frame> fBlack;
    AudioFormat fSound;
    std::shared_ptr<const VideoFormat> fVideoFormat;
    std::shared_ptr<const AudioFormat> fAudioFormat;
    double fDuration = 0;
    int64_t fNextFrame = 0;
    double fAudioTime = 0;
    bool fFailed = false;
};

}  // namespace AV::FFmpeg
