// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>

#include "platform/av/MediaFile.h"
#include "platform/av/ffmpeg/Handles.h"

// A media file decoded by FFmpeg. Its cache keeps it while it is idle and
// lends it out; the borrower uses it on one thread at a time.
namespace AV::FFmpeg {

class FFmpegMediaFile final : public MediaFile {
public:
    FFmpegMediaFile(std::string path, std::shared_ptr<const MediaInfo> info, FormatContextPtr context);

    int32_t seek(double milliseconds) override;
    std::shared_ptr<Frame> readVideoFrame() override;

    const std::string& Path() const { return fPath; }
    // The probe the file was opened with.
    const MediaInfo& Snapshot() const { return Info(); }
    // Back to the state of a freshly opened file: no track, no decoder, at the start.
    void Reset();

private:
    bool EnsureDecoder();
    void CloseDecoder();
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

    std::string fPath;
    FormatContextPtr fContext;
    CodecContextPtr fDecoder;
    int32_t fDecoderStream = -1;
    ScalerPtr fScaler;
    PacketPtr fPacket;
    FramePtr fDecoded;
    // A frame decoded ahead while looking for a seek target; the next read gives it.
    FramePtr fAhead;
    bool fHasAhead = false;
    bool fInputDone = false;
    // Given to decoded frames that carry no time stamp.
    int64_t fNextTime = 0;
    std::optional<double> fSeekTarget;
};

}  // namespace AV::FFmpeg
