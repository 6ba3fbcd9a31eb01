// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <vector>

#include "platform/av/AudioFileWriter.h"
#include "platform/av/Frame.h"
#include "platform/av/ffmpeg/Handles.h"

// The MP3 writer over FFmpeg: 16-bit PCM in, libmp3lame at a constant bit
// rate, the "mp3" muxer out. One thread at a time; a file left open is
// finished when the writer goes.
namespace AV::FFmpeg {

class FFmpegAudioFileWriter final : public AudioFileWriter {
public:
    FFmpegAudioFileWriter();
    ~FFmpegAudioFileWriter() override;
    FFmpegAudioFileWriter(const FFmpegAudioFileWriter&) = delete;
    FFmpegAudioFileWriter& operator=(const FFmpegAudioFileWriter&) = delete;

    // MP3 carries one or two channels; refused while a file is open.
    int32_t setFormat(int32_t rate, int32_t kbps, int32_t channels) override;
    int32_t createFile(const std::filesystem::path& path, int32_t type) override;
    int32_t write(const Platform::SafeArray& buffer) override;
    int32_t close() override;

private:
    bool OpenEncoder();
    bool OpenMuxer(const std::filesystem::path& path);
    bool HeaderMatches(const Platform::SafeArray& buffer) const;
    // Encodes the pending samples in whole encoder frames; all: the last,
    // shorter frame too.
    bool EncodePending(bool all);
    bool EncodeFrame(int32_t sampleFrames);
    // The packets the encoder has ready, into the file.
    bool DrainToMuxer();

    PcmFormat fFormat;
    int32_t fKbps = 0;
    CodecContextPtr fEncoder;
    OutputContextPtr fMuxer;
    PacketPtr fPacket;
    FramePtr fFrame;
    // Interleaved samples not yet encoded.
    std::vector<int16_t> fPending;
    int64_t fNextPts = 0;
};

}  // namespace AV::FFmpeg
