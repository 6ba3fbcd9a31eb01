// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaFile.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "platform/av/DefaultBackend.h"
#include "platform/av/FileCache.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/Result.h"
#include "support/Frames.h"
#include "support/MediaClips.h"

namespace {

// seek.mkv: frame n shows from n × 40 ms and its luma is 2n.
std::optional<int> FrameNumber(const std::shared_ptr<AV::Frame>& frame) {
    // No frame becomes nullopt, so the end of the clip can stand in the same tables as frame
    // numbers.
    if (!frame) return std::nullopt;
    EXPECT_EQ(frame->ColorSpace(), AV::ColorSpaceI420);
    // The last luma byte is found by width times height, which takes the rows to lie without
    // padding between them.
    EXPECT_EQ(frame->PlaneData(0)[frame->Width() * frame->Height() - 1], frame->PlaneData(0)[0]);
    // Luma 98 gives frame 49, which must then be stamped 49 × 40 = 1960 ms.
    const int number = frame->PlaneData(0)[0] / 2;
    EXPECT_EQ(frame->TimeStamp(), number * 40.0);
    EXPECT_EQ(frame->Duration(), 40.0);
    return number;
}

class MediaFile : public ::testing::Test {
protected:
    // The result starts as a failure, so a cache that never sets it is caught. The check doesn't
    // stop the test, so callers test the pointer themselves before using it.
    std::shared_ptr<AV::MediaFile> Lock(const char* clip) {
        int32_t result = AV::E_FAIL;
        std::shared_ptr<AV::MediaFile> file = fCache->lockVideoFile(TestSupport::MediaClip(clip), result);
        EXPECT_EQ(result, AV::S_OK);
        return file;
    }

    // The first frame of the clip's first video track.
    std::shared_ptr<AV::Frame> FirstFrame(const char* clip) {
        // This hold on the file ends on return, and the caller gets the frame alone.
        const std::shared_ptr<AV::MediaFile> file = Lock(clip);
        if (!file || file->selectVideoTrack(0) != AV::S_OK) return nullptr;
        return file->readVideoFrame();
    }

    // GoogleTest builds a new fixture for each test, so each one locks its files from a cache of
    // its own.
    std::shared_ptr<AV::FileCache> fCache = AV::MakeDefaultBackend()->CreateVideoFilesCache();
};

TEST_F(MediaFile, GivesTheFrameShownAtTheSeekTime) {
    const std::shared_ptr<AV::MediaFile> file = Lock("seek.mkv");
    ASSERT_TRUE(file);
    // -1 stands for no selected track, and reading then gives no frame.
    EXPECT_EQ(file->videoTrackNumber(), -1);
    EXPECT_EQ(file->readVideoFrame(), nullptr);
    ASSERT_EQ(file->selectVideoTrack(0), AV::S_OK);
    // 125 frames of 40 ms, so the last one, 124, starts at 4960.
    EXPECT_EQ(file->videoDuration(), 5000);

    // The frame expected is the time divided by 40, rounded down: 1999 / 40 = 49.975 gives 49.
    // Times before the start give frame 0, and from 5000 on there is none. The rows after 9999
    // check that a seek leads back from beyond the end.
    const struct {
        double time;
        std::optional<int> frame;
    } cases[] = {
        {0, 0},        {39.9, 0},   {40, 1},     {1999, 49},           {2000, 50},
        {2039.99, 50}, {4960, 124}, {4999, 124}, {5000, std::nullopt}, {9999, std::nullopt},
        {1000, 25},    {-10, 0},
    };
    for (const auto& c : cases) {
        // A seek beyond the end succeeds too; only the read that follows shows that nothing is
        // there.
        ASSERT_EQ(file->seek(c.time), AV::S_OK);
        EXPECT_EQ(FrameNumber(file->readVideoFrame()), c.frame) << "at " << c.time;
    }
    EXPECT_EQ(file->seek(std::nan("")), AV::E_FAIL);
}

TEST_F(MediaFile, ReadsOnFromTheSeekPointToTheEnd) {
    const std::shared_ptr<AV::MediaFile> file = Lock("seek.mkv");
    ASSERT_TRUE(file);
    file->selectVideoTrack(0);
    EXPECT_EQ(FrameNumber(file->readVideoFrame()), 0);
    EXPECT_EQ(FrameNumber(file->readVideoFrame()), 1);
    // 4850 / 40 = 121.25, so reading starts with frame 121, shown since 4840, and runs through
    // 124.
    file->seek(4850);
    for (int expected = 121; expected < 125; ++expected)
        EXPECT_EQ(FrameNumber(file->readVideoFrame()), expected);
    // Asked twice, because the end must hold: a further read may not start over or give the last
    // frame again.
    EXPECT_EQ(file->readVideoFrame(), nullptr);
    EXPECT_EQ(file->readVideoFrame(), nullptr);
}

TEST_F(MediaFile, HidesTheProgramStreamStartOffset) {
    const std::shared_ptr<AV::MediaFile> file = Lock("pal_dvd.mpg");
    ASSERT_TRUE(file);
    file->selectVideoTrack(0);
    const std::shared_ptr<AV::Frame> first = file->readVideoFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->TimeStamp(), 0);
    EXPECT_EQ(first->Width(), 720);
    EXPECT_EQ(first->AspectRatioX(), 16);
    EXPECT_EQ(first->AspectRatioY(), 9);
    // Two seeks forward and one back. The frame must start at or before the time and less than one
    // 40 ms frame earlier, so for 520 after 480 and up to 520.
    for (double time : {1000.0, 1500.0, 520.0}) {
        file->seek(time);
        const std::shared_ptr<AV::Frame> frame = file->readVideoFrame();
        ASSERT_TRUE(frame);
        EXPECT_LE(frame->TimeStamp(), time);
        EXPECT_GT(frame->TimeStamp(), time - 40);
    }
}

TEST_F(MediaFile, SelectsOnlyTracksThatExist) {
    const std::shared_ptr<AV::MediaFile> file = Lock("two_audio.mkv");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->selectVideoTrack(1), AV::E_FAIL);
    // -1 is left out of the refusals because it is the number for no track, as the audio call
    // further down shows.
    EXPECT_EQ(file->selectVideoTrack(-2), AV::E_FAIL);
    EXPECT_EQ(file->videoTrackNumber(), -1);
    EXPECT_EQ(file->selectAudioTrack(1), AV::S_OK);
    EXPECT_EQ(file->audioTrackNumber(), 1);
    EXPECT_NEAR(file->audioDuration(), 2000, 40);
    EXPECT_EQ(file->selectAudioTrack(2), AV::E_FAIL);
    // A refused selection leaves the earlier one in place.
    EXPECT_EQ(file->audioTrackNumber(), 1);
    // Another video track means another program, so no audio track stays selected.
    EXPECT_EQ(file->selectVideoTrack(0), AV::S_OK);
    EXPECT_EQ(file->audioTrackNumber(), -1);
    // With no track selected the duration is 0 rather than the last track's.
    EXPECT_EQ(file->audioDuration(), 0);
    EXPECT_EQ(file->selectAudioTrack(-1), AV::S_OK);

    const std::shared_ptr<AV::MediaFile> audioOnly = Lock("tone.wav");
    ASSERT_TRUE(audioOnly);
    EXPECT_EQ(audioOnly->selectVideoTrack(0), AV::E_FAIL);
    EXPECT_EQ(audioOnly->readVideoFrame(), nullptr);
}

// The sample frames of a buffer, without the header.
std::string Pcm(const std::shared_ptr<AV::AudioBuffer>& sound) {
    // No buffer gives an empty string, so the callers can check the size without a test for null.
    if (!sound) return {};
    // BufferSize() counts the header as well, so it comes off the length as well as the start.
    return std::string(reinterpret_cast<const char*>(sound->Buffer()) + AV::AudioBuffer::kHeaderSize,
                       sound->BufferSize() - AV::AudioBuffer::kHeaderSize);
}

TEST_F(MediaFile, ReadsSoundFromTheSeekTimeInTheOutputForm) {
    const std::shared_ptr<AV::MediaFile> file = Lock("tone.wav");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->selectAudioTrack(0), AV::S_OK);
    // A selected track is not enough: sound is read only once an output form is set.
    EXPECT_EQ(file->readAudio(10), nullptr);
    const auto form = [](int32_t rate, int32_t bits, int32_t channels, uint32_t mask) {
        AV::AudioFormat format;
        format.SampleRate = rate;
        format.SampleSize = bits;
        format.Channels = channels;
        format.ChannelsMask = mask;
        return format;
    };
    // Each form has one fault: no sample rate, 12-bit samples, no channels, nine channels, and a
    // mask that names two speakers for one channel.
    for (const AV::AudioFormat& refused : {form(0, 16, 2, 0), form(44100, 12, 1, 0), form(44100, 16, 0, 0),
                                           form(44100, 16, 9, 0), form(44100, 16, 1, 3)}) {
        EXPECT_EQ(file->setAudioOutput(refused), AV::E_FAIL);
    }
    // The refused forms must not have been taken on in part, so there is still nothing to read.
    EXPECT_EQ(file->readAudio(10), nullptr);

    // The file's own form: 1.5 s of 24-bit mono at 44.1 kHz, byte for byte.
    ASSERT_EQ(file->setAudioOutput(form(44100, 24, 1, 0)), AV::S_OK);
    std::string all;
    while (const std::shared_ptr<AV::AudioBuffer> sound = file->readAudio(10000)) {
        // The length is given to the expected string because it holds zero bytes, at which it
        // would otherwise end.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sound->Buffer()), 4),
                  std::string("\x01\x00\x01\x00", 4));
        all += Pcm(sound);
    }
    // 1.5 s × 44100 = 66150 sample frames, each of one 24-bit sample, so 3 bytes. The rows below
    // cut their expected sound out of this string.
    ASSERT_EQ(all.size(), 66150u * 3);
    // silent, from and frames count sample frames. 500 ms is frame 22050. A seek to -10 ms puts
    // 441 frames of silence before the sound, so 541 asked leave 100 real ones. From 1490 ms only
    // 66150 - 65709 = 441 frames remain of the 1000 asked.
    const struct {
        double time;
        int32_t asked;
        size_t silent;
        size_t from;
        size_t frames;
    } reads[] = {
        {500, 1000, 0, 22050, 1000},
        {-10, 541, 441, 0, 100},
        {1490, 1000, 0, 65709, 441},
        {0, 66150, 0, 0, 66150},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.time);
        ASSERT_EQ(file->seek(read.time), AV::S_OK);
        const std::string pcm = Pcm(file->readAudio(read.asked));
        ASSERT_EQ(pcm.size(), (read.silent + read.frames) * 3);
        EXPECT_EQ(pcm.substr(0, read.silent * 3), std::string(read.silent * 3, '\0'));
        EXPECT_EQ(pcm.substr(read.silent * 3), all.substr(read.from * 3, read.frames * 3));
        // One more read gives nothing exactly when the row's read reached frame 66150, as the last
        // two rows do.
        EXPECT_EQ(file->readAudio(1) == nullptr, read.from + read.frames == 66150);
    }
    ASSERT_EQ(file->seek(1500), AV::S_OK);
    EXPECT_EQ(file->readAudio(1), nullptr);

    // Unsigned 8-bit samples are silent at their middle value.
    ASSERT_EQ(file->setAudioOutput(form(44100, 8, 2, 0)), AV::S_OK);
    ASSERT_EQ(file->seek(-1), AV::S_OK);
    // 1 ms is 44.1 frames, so 44 stay within the silence before the start. With two channels of
    // one byte each that makes 88 bytes.
    const std::string pcm = Pcm(file->readAudio(44));
    EXPECT_EQ(pcm, std::string(88, '\x80'));
}

// tone.wav: 1.5 s at 44.1 kHz.
TEST_F(MediaFile, TellsWhereTheSoundReadSinceTheSeekEnds) {
    int32_t result = AV::E_FAIL;
    const std::shared_ptr<AV::MediaFile> file =
        AV::MakeDefaultBackend()->OpenMediaFile(TestSupport::MediaClip("tone.wav"), result);
    ASSERT_TRUE(file);
    EXPECT_EQ(result, AV::S_OK);
    ASSERT_EQ(file->selectAudioTrack(0), AV::S_OK);
    AV::AudioFormat output;
    output.SampleRate = 22050;
    output.SampleSize = 16;
    output.Channels = 2;
    ASSERT_EQ(file->setAudioOutput(output), AV::S_OK);
    EXPECT_EQ(file->audioCurrentTime(), 0);
    // The time expected is the seek time plus the frames read at the output rate of 22050: 2205
    // frames are 100 ms, so 250 becomes 350 and -100 becomes 0. The last row asks for 1000 ms of
    // sound but gets the 500 that are left.
    const struct {
        double seek;
        std::vector<int32_t> reads;
        double time;
    } cases[] = {
        {0, {11025}, 500},
        {0, {11025, 11025}, 1000},
        {250, {}, 250},
        {250, {2205}, 350},
        {-100, {2205}, 0},
        // Fewer at the end: the reads stop there.
        {1000, {22050}, 1500},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(file->seek(c.seek), AV::S_OK);
        for (const int32_t frames : c.reads) ASSERT_TRUE(file->readAudio(frames));
        EXPECT_NEAR(file->audioCurrentTime(), c.time, 1e-9) << "from " << c.seek;
    }
    // This rests on the table's last row, which leaves the file at its end; a row added after it
    // would change what is read here.
    EXPECT_EQ(file->readAudio(1), nullptr);
    EXPECT_EQ(file->audioCurrentTime(), 1500);
}

TEST_F(MediaFile, OpensAFileOfItsOwnOnlyWhenFFmpegReadsIt) {
    for (const char* path : {"/no/such/file.mp4", "random.bin"}) {
        // Starts as success, so the failing open has to write its own result.
        int32_t result = AV::S_OK;
        // A path with a leading slash is taken as it is, and any other name is looked up among the
        // clips.
        const std::string full = path[0] == '/' ? path : TestSupport::MediaClip(path);
        EXPECT_EQ(AV::MakeDefaultBackend()->OpenMediaFile(full, result), nullptr) << path;
        EXPECT_NE(result, AV::S_OK) << path;
    }
}

TEST_F(MediaFile, ResamplesAWaveFileThatNamesNoSpeakersInOneRun) {
    // A plain WAVE header names no speakers; FFmpeg's resampler once started
    // anew at each of its frames and added sound at every frame boundary.
    const std::shared_ptr<AV::MediaFile> file = Lock("tones.wav");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->selectAudioTrack(0), AV::S_OK);
    AV::AudioFormat format;
    format.SampleRate = 8000;
    format.SampleSize = 16;
    format.Channels = 2;
    ASSERT_EQ(file->setAudioOutput(format), AV::S_OK);
    size_t bytes = 0;
    while (const std::shared_ptr<AV::AudioBuffer> sound = file->readAudio(1000)) bytes += Pcm(sound).size();
    // Two 16-bit channels make 4 bytes a frame, so 3 s at 8000 Hz come to 24000 frames. Sound
    // added at frame boundaries would push the count past the one frame allowed.
    EXPECT_NEAR(static_cast<double>(bytes) / 4, 3 * 8000, 1);
}

TEST_F(MediaFile, CountsTrackTimesFromTheirOwnFirstFrame) {
    // The program stream's sound starts 5 1/3 ms before its pictures.
    const std::shared_ptr<AV::MediaFile> file = Lock("pal_dvd.mpg");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->selectVideoTrack(0), AV::S_OK);
    ASSERT_EQ(file->selectAudioTrack(0), AV::S_OK);
    // Start times count from the earliest track. Here that is the sound, so it stands at 0 and the
    // pictures 16 / 3 = 5.33 ms later.
    EXPECT_NEAR(file->videoStartTime(), 16.0 / 3, 1e-3);
    EXPECT_EQ(file->audioStartTime(), 0);
}

TEST_F(MediaFile, ConvertsPicturesOfOtherFormsIntoI420OfTheSameSize) {
    // RGB pictures of an odd size: every byte of every plane is blue.
    const std::shared_ptr<AV::Frame> frame = FirstFrame("blue_rgb.mkv");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->ColorSpace(), AV::ColorSpaceI420);
    EXPECT_EQ(frame->Width(), 33);
    EXPECT_EQ(frame->Height(), 17);
    EXPECT_EQ(TestSupport::BytesOff(*frame, {41, 240, 110, 0}, 1), 0);
}

TEST_F(MediaFile, ScalingKeepsTheOrderOfColourBars) {
    const std::shared_ptr<AV::Frame> frame = FirstFrame("bars.mkv");
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), 720);
    AV::VideoFormat target;
    target.Width = 300;
    target.Height = 240;
    target.ColorSpace = AV::ColorSpaceBitmap;
    AV::FrameTransform transform;
    transform.SetTargetFormat(target);
    const std::shared_ptr<AV::Frame> small = transform.Transform(*frame);
    ASSERT_TRUE(small);
    ASSERT_EQ(small->Width(), 300);
    ASSERT_EQ(small->Height(), 240);
    // 4 bytes a pixel with no padding between rows, for the target's 300 × 240.
    ASSERT_EQ(small->BufferSize(), 300 * 240 * 4);
    // White, yellow, cyan, green, magenta, red, blue, black: which of R, G, B are lit.
    const char* bars[] = {"RGB", "RG", "GB", "G", "RB", "R", "B", ""};
    for (int bar = 0; bar < 8; ++bar) {
        // Takes a pixel on the middle row near the middle of each bar, clear of the edges where
        // scaling blends neighbours. Bar 1 starts at 300 / 8 = 37, and 18 more gives column 55.
        const uint8_t* pixel = small->Buffer() + 120 * small->Stride(0) + (bar * 300 / 8 + 300 / 16) * 4;
        std::string lit;
        // The bytes of a pixel lie in the order blue, green, red, alpha. Comparing with the half
        // value leaves room for rounding in the colour conversion.
        if (pixel[2] > 128) lit += 'R';
        if (pixel[1] > 128) lit += 'G';
        if (pixel[0] > 128) lit += 'B';
        EXPECT_EQ(lit, bars[bar]) << "bar " << bar;
        EXPECT_EQ(pixel[3], 255);
    }
}

}  // namespace
