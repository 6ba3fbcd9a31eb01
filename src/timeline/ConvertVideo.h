// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Thread.h"
#include "platform/Types.h"

namespace AV {
class AudioFileWriter;
class MediaFile;
}  // namespace AV

// Extracts the sound of a video file into an MP3 below a folder, on a thread
// of its own with its own reader and writer. The audio selection that makes
// it sets the fields, resumes it, reads SourceFile in OnTerminate and frees
// it; it is used for one extraction only. Times are milliseconds.
class TORBTLConvertVideo2 : public Platform::TThread {
public:
    TORBTLConvertVideo2() = default;
    ~TORBTLConvertVideo2() override;

    int32_t SampleRate = 0;
    int32_t ChannelCount = 0;
    // -1: from the start, to the end.
    int64_t StartPosition = -1;
    int64_t EndPosition = -1;
    // In: the video's full path. Out: the MP3's path after an end without
    // termination; the bare file name after a later failure.
    std::string SourceFile;
    // In: the folder below which the output folder is made; empty refuses
    // the extraction. Out: the output folder.
    std::string OutputFolder;
    // The local time GetDateTimeStamp reads.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    // "2009-11-05_07.04.09" for the clock's time.
    std::string GetDateTimeStamp() const;
    // The value and the suffix; width 2 or 3 pads with zeros to that width,
    // width -1 gives "" for 0.
    static std::string FormatNumber(int32_t value, int32_t width, const std::string& suffix);
    // The first folder/name_n + extension, n = 1 … 99, that does not exist
    // (name without its extension); "" when all do.
    static std::string MakeOutputName(const std::string& folder, const std::string& name,
                                      const std::string& extension);
    // A byte array of the WAVE header of 16-bit PCM (channels, rate) and the
    // samples' bytes; an empty array of 16-bit integers for no samples.
    static std::unique_ptr<Platform::SafeArray> MakeWaveBuffer(const Platform::SafeArray* samples,
                                                               int32_t channels, int32_t rate);

protected:
    void Execute() override;

private:
    // The steps that make the output folder, the file and the formats;
    // the MP3's path, or "" when a step failed.
    std::string PrepareOutput(AV::MediaFile& reader, AV::AudioFileWriter& writer);
    void CopySound(AV::MediaFile& reader, AV::AudioFileWriter& writer);
};
