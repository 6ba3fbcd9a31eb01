// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/MediaFile.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "platform/av/FileCache.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/FFmpegBackend.h"
#include "support/MediaClips.h"

namespace {

// seek.mkv: frame n shows from n × 40 ms and its luma is 2n.
std::optional<int> FrameNumber(const std::shared_ptr<AV::Frame>& frame) {
    if (!frame) return std::nullopt;
    EXPECT_EQ(frame->ColorSpace(), AV::ColorSpaceI420);
    EXPECT_EQ(frame->PlaneData(0)[frame->Width() * frame->Height() - 1], frame->PlaneData(0)[0]);
    const int number = frame->PlaneData(0)[0] / 2;
    EXPECT_EQ(frame->TimeStamp(), number * 40.0);
    EXPECT_EQ(frame->Duration(), 40.0);
    return number;
}

class MediaFile : public ::testing::Test {
protected:
    std::shared_ptr<AV::MediaFile> Lock(const char* clip) {
        int32_t result = AV::E_FAIL;
        std::shared_ptr<AV::MediaFile> file = fCache->lockVideoFile(TestSupport::MediaClip(clip), result);
        EXPECT_EQ(result, AV::S_OK);
        return file;
    }

    std::shared_ptr<AV::FileCache> fCache = AV::FFmpeg::MakeBackend()->CreateVideoFilesCache();
};

TEST_F(MediaFile, GivesTheFrameShownAtTheSeekTime) {
    const std::shared_ptr<AV::MediaFile> file = Lock("seek.mkv");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->videoTrackNumber(), -1);
    EXPECT_EQ(file->readVideoFrame(), nullptr);
    ASSERT_EQ(file->selectVideoTrack(0), AV::S_OK);
    EXPECT_EQ(file->videoDuration(), 5000);

    const struct {
        double time;
        std::optional<int> frame;
    } cases[] = {
        {0, 0},        {39.9, 0},   {40, 1},     {1999, 49},           {2000, 50},
        {2039.99, 50}, {4960, 124}, {4999, 124}, {5000, std::nullopt}, {9999, std::nullopt},
        {1000, 25},    {-10, 0},
    };
    for (const auto& c : cases) {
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
    file->seek(4850);
    for (int expected = 121; expected < 125; ++expected)
        EXPECT_EQ(FrameNumber(file->readVideoFrame()), expected);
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
    EXPECT_EQ(file->selectVideoTrack(-2), AV::E_FAIL);
    EXPECT_EQ(file->videoTrackNumber(), -1);
    EXPECT_EQ(file->selectAudioTrack(1), AV::S_OK);
    EXPECT_EQ(file->audioTrackNumber(), 1);
    EXPECT_NEAR(file->audioDuration(), 2000, 40);
    EXPECT_EQ(file->selectAudioTrack(2), AV::E_FAIL);
    EXPECT_EQ(file->audioTrackNumber(), 1);
    // Another video track means another program, so no audio track stays selected.
    EXPECT_EQ(file->selectVideoTrack(0), AV::S_OK);
    EXPECT_EQ(file->audioTrackNumber(), -1);
    EXPECT_EQ(file->audioDuration(), 0);
    EXPECT_EQ(file->selectAudioTrack(-1), AV::S_OK);

    const std::shared_ptr<AV::MediaFile> audioOnly = Lock("tone.wav");
    ASSERT_TRUE(audioOnly);
    EXPECT_EQ(audioOnly->selectVideoTrack(0), AV::E_FAIL);
    EXPECT_EQ(audioOnly->readVideoFrame(), nullptr);
}

TEST_F(MediaFile, ScalingKeepsTheOrderOfColourBars) {
    const std::shared_ptr<AV::MediaFile> file = Lock("bars.mkv");
    ASSERT_TRUE(file);
    file->selectVideoTrack(0);
    const std::shared_ptr<AV::Frame> frame = file->readVideoFrame();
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
    ASSERT_EQ(small->BufferSize(), 300 * 240 * 4);
    // White, yellow, cyan, green, magenta, red, blue, black: which of R, G, B are lit.
    const char* bars[] = {"RGB", "RG", "GB", "G", "RB", "R", "B", ""};
    for (int bar = 0; bar < 8; ++bar) {
        const uint8_t* pixel = small->Buffer() + 120 * small->Stride(0) + (bar * 300 / 8 + 300 / 16) * 4;
        std::string lit;
        if (pixel[2] > 128) lit += 'R';
        if (pixel[1] > 128) lit += 'G';
        if (pixel[0] > 128) lit += 'B';
        EXPECT_EQ(lit, bars[bar]) << "bar " << bar;
        EXPECT_EQ(pixel[3], 255);
    }
}

}  // namespace
