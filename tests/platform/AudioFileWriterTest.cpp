// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The MP3 writer, its files checked by ffprobe.
#include "platform/av/AudioFileWriter.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/av/DefaultBackend.h"
#include "platform/av/Frame.h"
#include "platform/av/Result.h"
#include "support/AudioProbe.h"
#include "support/TempFolder.h"

namespace {

// A WAVE header of 16-bit PCM and frames sample frames of a 440 Hz tone in every channel.
Platform::SafeArray ToneBuffer(const AV::PcmFormat& format, int32_t frames) {
    // Counts the samples of all channels, at two bytes each: 100 stereo frames are 200 samples and
    // 400 bytes. The header takes its bit depth from the format, but the samples are 16-bit
    // whatever it says, so an 8-bit format only suits tests that expect a refusal.
    const auto samples = static_cast<uint32_t>(frames * format.channels);
    Platform::SafeArray buffer(1, {{AV::AudioBuffer::kHeaderSize + 2 * samples, 0}});
    AV::AudioBuffer::WritePcmHeader({buffer.Data(), buffer.Size()}, format,
                                    AV::AudioBuffer::HeaderForm::Plain);
    uint8_t* out = buffer.Data() + AV::AudioBuffer::kHeaderSize;
    for (uint32_t i = 0; i < samples; ++i) {
        // The integer division turns a sample index into its frame, so all channels of a frame get
        // the same value: in stereo, samples 6 and 7 both belong to frame 3.
        const double t = static_cast<double>(i / format.channels) / format.sampleRate;
        const auto value = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * t));
        // PCM in a WAVE layout is little-endian, so the low byte goes first.
        out[2 * i] = static_cast<uint8_t>(value & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    }
    return buffer;
}

class AudioFileWriter : public ::testing::Test {
protected:
    std::unique_ptr<AV::AudioFileWriter> fWriter = AV::MakeDefaultBackend()->CreateAudioFileWriter();
    TestSupport::TempFolder fFolder;
};

TEST_F(AudioFileWriter, WritesConstantBitRateMp3) {
    const struct {
        int32_t rate, channels, buffers;
    } cases[] = {{44100, 1, 4}, {48000, 2, 2}, {22050, 2, 7}, {16000, 1, 1}};
    // One writer serves all the cases, so this also checks that it takes a new format and file
    // after each close.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        const std::string path = (fFolder.Path() / ("tone" + std::to_string(c.rate) + ".mp3")).string();
        ASSERT_EQ(fWriter->setFormat(c.rate, 128, c.channels), AV::S_OK);
        ASSERT_EQ(fWriter->createFile(path, AV::AudioFileWriter::kTypeMp3), AV::S_OK);
        // One second in all, in buffers that do not end on an encoder frame.
        for (int i = 0; i < c.buffers; ++i) {
            // The first buffer takes the remainder of the division, so the frames add up to
            // exactly one second: 22050 in 7 buffers is 3150 each with nothing left over.
            const int32_t frames = c.rate / c.buffers + (i == 0 ? c.rate % c.buffers : 0);
            EXPECT_EQ(fWriter->write(ToneBuffer({c.rate, 16, c.channels, 0}, frames)), AV::S_OK);
        }
        ASSERT_EQ(fWriter->close(), AV::S_OK);

        TestSupport::ExpectMp3(path, c.rate, c.channels, 1.0);
    }
}

TEST_F(AudioFileWriter, RefusesWhatItCannotWrite) {
    const std::string path = (fFolder.Path() / "out.mp3").string();
    // The calls have an order: setFormat, createFile, write, close. This test starts each step too
    // early or with bad values, then goes through them properly.
    EXPECT_EQ(fWriter->createFile(path, AV::AudioFileWriter::kTypeMp3), AV::E_FAIL) << "no format set";
    EXPECT_EQ(fWriter->close(), AV::E_FAIL) << "no file";
    const struct {
        int32_t rate, kbps, channels;
    } badFormats[] = {{0, 128, 2}, {44100, 0, 2}, {44100, 128, 0}, {44100, 128, 3}};
    for (const auto& f : badFormats)
        EXPECT_EQ(fWriter->setFormat(f.rate, f.kbps, f.channels), AV::E_INVALIDARG);

    ASSERT_EQ(fWriter->setFormat(44100, 128, 2), AV::S_OK);
    EXPECT_EQ(fWriter->write(ToneBuffer({44100, 16, 2, 0}, 100)), AV::E_FAIL) << "no file";
    for (const int32_t type : {0, 1, 3}) EXPECT_NE(fWriter->createFile(path, type), AV::S_OK) << type;
    // A refused type must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_EQ(fWriter->createFile(path, AV::AudioFileWriter::kTypeMp3), AV::S_OK);
    EXPECT_EQ(fWriter->setFormat(48000, 128, 2), AV::E_FAIL) << "a file is open";
    // Each differs from the open file's 44100 Hz, 16 bits and 2 channels in just one field, so
    // each comparison is tested by itself.
    const AV::PcmFormat unlike[] = {{48000, 16, 2, 0}, {44100, 16, 1, 0}, {44100, 8, 2, 0}};
    for (const AV::PcmFormat& format : unlike)
        EXPECT_EQ(fWriter->write(ToneBuffer(format, 100)), AV::E_INVALIDARG);
    EXPECT_EQ(fWriter->write(Platform::SafeArray(1, {{10, 0}})), AV::E_INVALIDARG) << "shorter than a header";
    // The refused calls before this must leave the open file usable.
    EXPECT_EQ(fWriter->write(ToneBuffer({44100, 16, 2, 0}, 44100)), AV::S_OK);
    ASSERT_EQ(fWriter->close(), AV::S_OK);
    EXPECT_NEAR(TestSupport::ProbeAudio(path).seconds, 1.0, 0.1);
}

TEST_F(AudioFileWriter, CannotCreateAFileInAMissingFolder) {
    ASSERT_EQ(fWriter->setFormat(44100, 128, 2), AV::S_OK);
    EXPECT_EQ(fWriter->createFile(fFolder.Path() / "missing" / "out.mp3", AV::AudioFileWriter::kTypeMp3),
              AV::E_FAIL);
    // The failed createFile leaves nothing open, so close fails just as it does before any file
    // was created.
    EXPECT_EQ(fWriter->close(), AV::E_FAIL);
}

TEST_F(AudioFileWriter, FinishesAnOpenFileWhenItGoes) {
    const std::string path = (fFolder.Path() / "left.mp3").string();
    ASSERT_EQ(fWriter->setFormat(48000, 128, 1), AV::S_OK);
    ASSERT_EQ(fWriter->createFile(path, AV::AudioFileWriter::kTypeMp3), AV::S_OK);
    ASSERT_EQ(fWriter->write(ToneBuffer({48000, 16, 1, 0}, 24000)), AV::S_OK);
    // Destroying the writer without close() must still complete the file: 24000 frames at 48000 Hz
    // are half a second. The tolerance leaves room for the padding MP3 encoding adds.
    fWriter.reset();
    EXPECT_NEAR(TestSupport::ProbeAudio(path).seconds, 0.5, 0.1);
}

}  // namespace
