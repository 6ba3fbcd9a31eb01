// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaUtils.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Calls the QM3 media helpers directly and compares frames, audio buffers and disc estimates with
// figures worked out by hand. Helpers that make or convert data return a bool and hand the result
// back through a shared pointer, so a refused call shows in the return value and, where checked,
// in a pointer that stays null. The tests use no fixture and share no state. The reader below
// builds header fields from single bytes, so the host's byte order and alignment play no part: 80
// BB 00 00 gives 48000.
uint32_t ReadLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

TEST(MediaUtils, CreatesEmptyBitmapFramesOfSizesThatFit) {
    std::shared_ptr<AV::Frame> frame;
    ASSERT_TRUE(QM3::CreateVideoData(720, 576, 720, 576, frame));
    EXPECT_EQ(frame->Width(), 720);
    EXPECT_EQ(frame->Height(), 576);
    EXPECT_EQ(frame->AspectRatioX(), 720);
    EXPECT_EQ(frame->AspectRatioY(), 576);
    EXPECT_EQ(frame->ColorSpace(), AV::ColorSpaceBitmap);
    // Four bytes a pixel and no padding between rows: 720 * 4 = 2880.
    EXPECT_EQ(frame->Stride(0), 2880);
    EXPECT_EQ(frame->BufferSize(), 720 * 576 * 4);

    // Besides zero and negative sides, sizes are refused whose bytes pass a signed 32-bit count:
    // 65536 * 8192 * 4 is 2147483648, one more than the largest value. In the last entry a single
    // row is already too long.
    const struct {
        int32_t width, height;
    } refused[] = {{0, 576}, {720, 0}, {-1, 5}, {65536, 8192}, {std::numeric_limits<int32_t>::max(), 1}};
    for (const auto& size : refused) {
        std::shared_ptr<AV::Frame> none;
        EXPECT_FALSE(QM3::CreateVideoData(size.width, size.height, 1, 1, none))
            << size.width << "x" << size.height;
        EXPECT_FALSE(none);
        // A null source is accepted for a size that fits, as the blank 2 x 2 frame in a later test
        // shows, so here the size alone causes the refusal.
        EXPECT_FALSE(QM3::ByteArrayToVideoData(nullptr, size.width, size.height, none, true));
        EXPECT_FALSE(none);
    }
}

TEST(MediaUtils, CreatesSilentAudioBehindAWaveHeader) {
    std::shared_ptr<AV::AudioBuffer> audio;
    ASSERT_TRUE(QM3::CreateAudioData(48000, 16, 2, 1000.0, audio));
    // One second of 48000 samples in 2 channels of 2 bytes makes 192000 bytes, and the header adds
    // 18. This has to stop the test on failure, because the reads below run to the end of that
    // buffer.
    ASSERT_EQ(audio->BufferSize(), 192018);
    EXPECT_EQ(audio->Duration(), 1000.0);
    const uint8_t* header = audio->Buffer();
    EXPECT_EQ(ReadLittleEndian(header, 2), 1u);
    EXPECT_EQ(ReadLittleEndian(header + 2, 2), 2u);
    EXPECT_EQ(ReadLittleEndian(header + 4, 4), 48000u);
    // Bytes per second follow from the block size checked next: 2 channels * 2 bytes = 4, times
    // 48000 blocks.
    EXPECT_EQ(ReadLittleEndian(header + 8, 4), 192000u);
    EXPECT_EQ(ReadLittleEndian(header + 12, 2), 4u);
    EXPECT_EQ(ReadLittleEndian(header + 14, 2), 16u);
    EXPECT_EQ(ReadLittleEndian(header + 16, 2), 0u);
    const std::vector<uint8_t> zeros(192000, 0);
    EXPECT_EQ(std::memcmp(header + 18, zeros.data(), zeros.size()), 0);

    // 12 bits make one byte per sample; a fraction of a sample is dropped.
    ASSERT_TRUE(QM3::CreateAudioData(44100, 12, 3, 10.01, audio));
    // 10.01 ms at 44100 Hz is 441.441 samples, cut to 441.
    EXPECT_EQ(audio->BufferSize(), 3 * 441 + 18);
    ASSERT_TRUE(QM3::CreateAudioData(44100, 16, 2, 0.0, audio));
    // A duration of zero is valid and leaves the header without samples.
    EXPECT_EQ(audio->BufferSize(), 18);

    // NaN fails every ordered comparison, so a check for negative values alone would let it
    // through. 1e12 ms would need 1.92e14 bytes of samples.
    for (const double duration : {-1.0, std::nan(""), HUGE_VAL, 1e12}) {
        std::shared_ptr<AV::AudioBuffer> none;
        EXPECT_FALSE(QM3::CreateAudioData(48000, 16, 2, duration, none)) << duration;
        EXPECT_FALSE(none);
    }
    std::shared_ptr<AV::AudioBuffer> none;
    EXPECT_FALSE(QM3::CreateAudioData(-48000, 16, 2, 1000.0, none));
}

TEST(MediaUtils, SetsTimeAndKeepsTheDurationWhenItIsNegative) {
    auto data = std::make_shared<AV::AudioBuffer>();
    ASSERT_TRUE(QM3::SetTimeData(data, 500.0, 40.0));
    EXPECT_EQ(data->TimeStamp(), 500.0);
    EXPECT_EQ(data->Duration(), 40.0);
    // The buffer still holds 40.0 from the first call, which tells a kept duration from one reset
    // to zero or overwritten with -1.
    ASSERT_TRUE(QM3::SetTimeData(data, 700.0, -1.0));
    EXPECT_EQ(data->TimeStamp(), 700.0);
    EXPECT_EQ(data->Duration(), 40.0);
    EXPECT_FALSE(QM3::SetTimeData(nullptr, 1.0, 1.0));
}

TEST(MediaUtils, MovesPixelsBetweenByteArraysAndFrames) {
    // No two bytes are alike, so a swapped channel, pixel or row shows up in the comparisons
    // below.
    const uint8_t pixels[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    for (const bool bitmapForm : {true, false}) {
        std::shared_ptr<AV::Frame> frame;
        ASSERT_TRUE(QM3::ByteArrayToVideoData(pixels, 3, 2, frame, bitmapForm));
        EXPECT_EQ(frame->ColorSpace(), bitmapForm ? AV::ColorSpaceBitmap : AV::ColorSpaceBGRA);
        EXPECT_EQ(frame->AspectRatioX(), 3);
        EXPECT_EQ(frame->AspectRatioY(), 2);
        ASSERT_EQ(frame->BufferSize(), 24);
        EXPECT_EQ(std::memcmp(frame->Buffer(), pixels, 24), 0);

        std::shared_ptr<AV::Frame> converted;
        uint8_t* back = nullptr;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(QM3::VideoDataToByteArray(frame, converted, back, width, height));
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        // The returned pointer looks into the converted frame and is no separate allocation: it is
        // valid only while that frame lives and must not be deleted.
        EXPECT_EQ(back, converted->Buffer());
        EXPECT_EQ(std::memcmp(back, pixels, 24), 0);
    }
    std::shared_ptr<AV::Frame> blank;
    ASSERT_TRUE(QM3::ByteArrayToVideoData(nullptr, 2, 2, blank, false));
    EXPECT_EQ(blank->ColorSpace(), AV::ColorSpaceBGRA);
    EXPECT_EQ(blank->BufferSize(), 16);

    std::shared_ptr<AV::Frame> converted;
    uint8_t* back = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_FALSE(QM3::VideoDataToByteArray(nullptr, converted, back, width, height));
    // A copy is relabelled, so the frame differs from the valid one in its colour space only.
    auto unknown = std::make_shared<AV::Frame>(*blank);
    unknown->SetColorSpace(5);
    EXPECT_FALSE(QM3::VideoDataToByteArray(unknown, converted, back, width, height));
    EXPECT_FALSE(converted);
}

TEST(MediaUtils, FillsFramesWithAColourInBgraOrder) {
    std::shared_ptr<AV::Frame> frame;
    ASSERT_TRUE(QM3::CreateVideoData(3, 2, 3, 2, frame));
    // Red sits in the lowest byte of the colour, but third in the pixel. 0x80123456 has red 0x56,
    // green 0x34 and blue 0x12, so it is stored as 12 34 56 80, with the top byte carried over as
    // alpha.
    const struct {
        int32_t color;
        uint8_t bytes[4];
    } cases[] = {
        {0x000000FF, {0x00, 0x00, 0xFF, 0x00}},
        {0x00FF0000, {0xFF, 0x00, 0x00, 0x00}},
        {static_cast<int32_t>(0x80123456), {0x12, 0x34, 0x56, 0x80}},
    };
    for (const auto& c : cases) {
        std::shared_ptr<AV::Frame> filled;
        ASSERT_TRUE(QM3::FillMediaDataByColor(c.color, frame, filled));
        EXPECT_EQ(filled->ColorSpace(), AV::ColorSpaceBitmap);
        ASSERT_EQ(filled->BufferSize(), 24);
        for (int pixel = 0; pixel < 6; ++pixel) {
            EXPECT_EQ(std::memcmp(filled->Buffer() + pixel * 4, c.bytes, 4), 0)
                << c.color << " pixel " << pixel;
        }
    }
    std::shared_ptr<AV::Frame> none;
    EXPECT_FALSE(QM3::FillMediaDataByColor(0, nullptr, none));
}

TEST(MediaUtils, TransformsWithTheGivenTransform) {
    std::shared_ptr<AV::Frame> frame;
    ASSERT_TRUE(QM3::CreateVideoData(8, 8, 1, 1, frame));
    AV::FrameTransform transform;
    std::shared_ptr<AV::Frame> result;
    ASSERT_TRUE(QM3::TransformVideoData(4, 2, 16, 9, AV::ColorSpaceI420, &transform, frame, result));
    EXPECT_EQ(result->Width(), 4);
    EXPECT_EQ(result->Height(), 2);
    EXPECT_EQ(result->AspectRatioX(), 16);
    EXPECT_EQ(result->ColorSpace(), AV::ColorSpaceI420);
    // The target format is left in the caller's object, which shows that the given transform did
    // the work.
    EXPECT_EQ(transform.TargetFormat().Width, 4);
    EXPECT_FALSE(QM3::TransformVideoData(4, 2, 16, 9, 99, &transform, frame, result));
    EXPECT_FALSE(QM3::TransformVideoData(4, 2, 16, 9, AV::ColorSpaceI420, nullptr, frame, result));
}

TEST(MediaUtils, EstimatesDvdSizesAndBitrates) {
    // The expected size is 4192000 bits/s over 60 s, or 31440000 bytes, times 512/503, plus 204800
    // bytes. That last part goes with the frame rate: the call with rate 0 below expects none.
    const double size = QM3::EstimateDVDSize(4000000, 192000, 25.0, 60000.0);
    EXPECT_NEAR(size, 32207344.73, 0.01);
    // Going back through floating point can land just under the whole number, and the cut to an
    // integer then gives one less.
    const int32_t bitrate = QM3::EstimateDVDVideoBitrate(size, 25.0, 60000.0, 192000);
    EXPECT_TRUE(bitrate == 4000000 || bitrate == 3999999) << bitrate;
    // Bitrates whose sum passes 32 bits still add up.
    EXPECT_NEAR(QM3::EstimateDVDSize(2000000000, 2000000000, 0, 1000.0), 4e9 * 512 / 503 / 8, 1);

    // No usable bitrate comes from these, so the answer is 0. The tiny duration is above zero, yet
    // its quotient is far outside the range of int32_t.
    for (const auto& [frameRate, duration] :
         {std::pair{25.0, 0.0}, {0.0, 0.0}, {std::nan(""), 1000.0}, {25.0, 1e-300}}) {
        EXPECT_EQ(QM3::EstimateDVDVideoBitrate(1e6, frameRate, duration, 192000), 0)
            << frameRate << " " << duration;
    }
}

TEST(MediaUtils, EstimatesBluRaySizesAndBitrates) {
    // 20-bit audio is carried as 24-bit.
    EXPECT_EQ(QM3::EstimateBluRaySize(20000000, 24.0, 20, 6, 48000, 60000.0),
              QM3::EstimateBluRaySize(20000000, 24.0, 24, 6, 48000, 60000.0));
    // Without this, the equality above would also hold if the sample size were ignored.
    EXPECT_LT(QM3::EstimateBluRaySize(20000000, 24.0, 16, 6, 48000, 60000.0),
              QM3::EstimateBluRaySize(20000000, 24.0, 24, 6, 48000, 60000.0));

    // The bitrate estimate inverts the size estimate, also where the audio
    // term passes 32 bits (24-bit, 6 channels, 96 kHz).
    const struct {
        // In the last case the audio takes 24 * 8 * 192000 = 36864000 bits/s, over four times the
        // video, so a slip in the audio term cannot hide within the tolerance of 1.
        int32_t video, bits, channels, rate;
    } cases[] = {{20000000, 16, 2, 48000}, {25000000, 24, 6, 96000}, {8000000, 24, 8, 192000}};
    for (const auto& c : cases) {
        const double size = QM3::EstimateBluRaySize(c.video, 23.976, c.bits, c.channels, c.rate, 5400000.0);
        EXPECT_NEAR(QM3::EstimateBluRayVideoBitrate(size, 5400000.0, 23.976, c.bits, c.channels, c.rate),
                    c.video, 1)
            << c.bits << " bits, " << c.channels << " channels, " << c.rate << " Hz";
    }
    EXPECT_EQ(QM3::EstimateBluRayVideoBitrate(1e9, 0.0, 24.0, 16, 2, 48000), 0);
    EXPECT_EQ(QM3::EstimateBluRayVideoBitrate(1e9, 60000.0, 0.0, 16, 2, 48000), 0);
}

}  // namespace
