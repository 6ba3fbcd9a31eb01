// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/ConvertVideo.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/NumberText.h"
#include "platform/av/Backend.h"
#include "platform/av/Result.h"

namespace {

// Pulls the sound out of a video in chunks and feeds it to an MP3 writer on a worker thread.
// Execute opens the reader and writer, PrepareOutput makes a time-stamped folder and a numbered
// file and sets both formats, and CopySound then moves the PCM across until the end position, the
// end of the sound, a failed write or termination. The fields carry input and result alike:
// OutputFolder and SourceFile are overwritten on the way, so the owner has to set them before the
// thread starts and read them after it ends.
constexpr int32_t kBitsPerSample = 16;
constexpr int32_t kMp3Kbps = 128;
constexpr int32_t kMaxOutputNumber = 99;

std::string WithTrailingDelimiter(const std::string& folder) {
    return folder.ends_with('/') ? folder : folder + '/';
}

// The reader's sample bytes as an array of 16-bit integers.
std::unique_ptr<Platform::SafeArray> SamplesOf(AV::AudioBuffer& audio) {
    // The buffer starts with a header that is no sound, and each sample takes two bytes, so an odd
    // last byte is dropped.
    const auto count = static_cast<uint32_t>((audio.BufferSize() - AV::AudioBuffer::kHeaderSize) / 2);
    std::unique_ptr<Platform::SafeArray> samples = Platform::SafeArray::Create(Platform::VT_I2, {{count, 0}});
    std::copy_n(audio.Buffer() + AV::AudioBuffer::kHeaderSize, samples->Size(), samples->Data());
    return samples;
}

}  // namespace

TORBTLConvertVideo2::~TORBTLConvertVideo2() {
    // The thread works on this class's fields, so it has to be halted here, before they are
    // destroyed.
    Halt();
}

std::string TORBTLConvertVideo2::GetDateTimeStamp() const {
    // The clock is read once, so that date and time cannot fall on different sides of midnight.
    const QDateTime now = Clock();
    const QDate date = now.date();
    const QTime time = now.time();
    return FormatNumber(date.year(), 0, "-") + FormatNumber(date.month(), 2, "-") +
           FormatNumber(date.day(), 2, "_") + FormatNumber(time.hour(), 2, ".") +
           FormatNumber(time.minute(), 2, ".") + FormatNumber(time.second(), 2, "");
}

std::string TORBTLConvertVideo2::FormatNumber(int32_t value, int32_t width, const std::string& suffix) {
    // Drops the suffix too, so a zero part vanishes together with its separator.
    if (width == -1 && value == 0) return "";
    size_t zeros = 0;
    if (width == 2 && value < 10) zeros = 1;
    // 7 gets two zeros and 42 gets one, giving 007 and 042; from 100 on nothing is added.
    if (width == 3) zeros = value < 10 ? 2 : value < 100 ? 1 : 0;
    return std::string(zeros, '0') + Platform::NumberText(value) + suffix;
}

std::string TORBTLConvertVideo2::MakeOutputName(const std::string& folder, const std::string& name,
                                                const std::string& extension) {
    const std::string stem =
        WithTrailingDelimiter(folder) + std::filesystem::path(name).stem().string() + "_";
    for (int32_t n = 1; n <= kMaxOutputNumber; ++n) {
        const std::string candidate = stem + Platform::NumberText(n) + extension;
        std::error_code error;
        // A candidate that cannot be checked counts as taken, so a file that may exist is not
        // chosen.
        if (!std::filesystem::exists(candidate, error) && !error) return candidate;
    }
    return "";
}

std::unique_ptr<Platform::SafeArray> TORBTLConvertVideo2::MakeWaveBuffer(const Platform::SafeArray* samples,
                                                                         int32_t channels, int32_t rate) {
    if (samples == nullptr) return Platform::SafeArray::Create(Platform::VT_I2, {{0, 0}});
    int32_t upper = -1;
    samples->GetUBound(1, upper);
    // The upper bound is the last index: 3 samples give 2, hence 6 bytes. The array's own size
    // caps the count so the copy cannot read past its end.
    const size_t bytes = std::min(size_t{2} * static_cast<uint32_t>(upper + 1), samples->Size());
    std::unique_ptr<Platform::SafeArray> buffer = Platform::SafeArray::Create(
        Platform::VT_UI1, {{static_cast<uint32_t>(AV::AudioBuffer::kHeaderSize + bytes), 0}});
    AV::AudioBuffer::WritePcmHeader({buffer->Data(), buffer->Size()}, {rate, kBitsPerSample, channels, 0},
                                    AV::AudioBuffer::HeaderForm::Plain);
    std::copy_n(samples->Data(), bytes, buffer->Data() + AV::AudioBuffer::kHeaderSize);
    return buffer;
}

void TORBTLConvertVideo2::Execute() {
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    if (!backend) return;
    std::unique_ptr<AV::AudioFileWriter> writer = backend->CreateAudioFileWriter();
    int32_t result = AV::E_FAIL;
    std::shared_ptr<AV::MediaFile> reader = writer ? backend->OpenMediaFile(SourceFile, result) : nullptr;
    if (!reader || Terminated()) return;
    const std::string output = PrepareOutput(*reader, *writer);
    if (output.empty()) return;
    if (StartPosition == -1 || reader->seek(Platform::Low32(StartPosition)) == AV::S_OK)
        CopySound(*reader, *writer);
    reader.reset();
    // Reached also when CopySound stopped early, so the writer is closed on every path that got as
    // far as creating the file.
    writer->close();
    if (!Terminated()) SourceFile = output;
}

std::string TORBTLConvertVideo2::PrepareOutput(AV::MediaFile& reader, AV::AudioFileWriter& writer) {
    // An empty folder would put the output at the root of the file system.
    if (OutputFolder.empty()) return "";
    OutputFolder = WithTrailingDelimiter(OutputFolder) + "Converted Audio (" + GetDateTimeStamp() + ")";
    std::error_code error;
    std::filesystem::create_directories(OutputFolder, error);
    if (error) return "";
    // The reader is already open, so the full path is no longer needed; the bare name is what
    // remains if the extraction is terminated later.
    SourceFile = std::filesystem::path(SourceFile).filename().string();
    const std::string output = MakeOutputName(OutputFolder, SourceFile, ".mp3");
    AV::AudioFormat pcm;
    pcm.SampleRate = SampleRate;
    pcm.SampleSize = kBitsPerSample;
    pcm.Channels = ChannelCount;
    // The file is created last, so a refused format or a missing audio track leaves no MP3 behind.
    const bool ready = !output.empty() && writer.setFormat(SampleRate, kMp3Kbps, ChannelCount) == AV::S_OK &&
                       reader.selectAudioTrack(0) == AV::S_OK && reader.setAudioOutput(pcm) == AV::S_OK &&
                       writer.createFile(output, AV::AudioFileWriter::kTypeMp3) == AV::S_OK;
    return ready ? output : "";
}

void TORBTLConvertVideo2::CopySound(AV::MediaFile& reader, AV::AudioFileWriter& writer) {
    // Half a second's worth, 22050 at a rate of 44100; termination and the end position are looked
    // at between chunks.
    const int32_t chunk = SampleRate / 2;
    while (!Terminated()) {
        if (EndPosition != -1 && reader.audioCurrentTime() >= static_cast<double>(EndPosition)) return;
        const std::shared_ptr<AV::AudioBuffer> audio = reader.readAudio(chunk);
        if (!audio) return;
        const std::unique_ptr<Platform::SafeArray> samples = SamplesOf(*audio);
        int32_t upper = -1;
        if (!samples->GetUBound(1, upper) || upper + 1 < 1) return;
        // Each chunk goes out with a WAVE header of its own, rebuilt from the channel count and
        // rate set for this extraction.
        if (writer.write(*MakeWaveBuffer(samples.get(), ChannelCount, SampleRate)) != AV::S_OK) return;
    }
}
