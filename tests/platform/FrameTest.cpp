// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/Frame.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/FrameTransform.h"
#include "support/FakeFrameTransform.h"
#include "support/Frames.h"

namespace {

std::shared_ptr<AV::Frame> MakeFrame(int32_t width, int32_t height, uint32_t colorSpace) {
    auto frame = std::make_shared<AV::Frame>();
    frame->SetWidth(width);
    frame->SetHeight(height);
    frame->SetAspectRatioX(width);
    frame->SetAspectRatioY(height);
    frame->SetColorSpace(colorSpace);
    EXPECT_TRUE(frame->DerivePlanes());
    EXPECT_TRUE(frame->Allocate(-1));
    return frame;
}

// Stored row `row` of a BGRA frame (row 0 is the bottom line).
uint8_t* Pixel(AV::Frame& frame, int x, int row) {
    return frame.Buffer() + row * frame.Stride(0) + x * 4;
}

void Fill(AV::Frame& frame, int fromRow, int toRow, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    for (int row = fromRow; row < toRow; ++row) {
        for (int x = 0; x < frame.Width(); ++x) {
            uint8_t* p = Pixel(frame, x, row);
            p[0] = b;
            p[1] = g;
            p[2] = r;
            p[3] = a;
        }
    }
}

std::shared_ptr<AV::Frame> Convert(const AV::Frame& frame, uint32_t colorSpace, int32_t width = 0,
                                   int32_t height = 0) {
    AV::VideoFormat target;
    target.ColorSpace = colorSpace;
    target.Width = width;
    target.Height = height;
    AV::FrameTransform transform;
    transform.SetTargetFormat(target);
    return transform.Transform(frame);
}

TEST(Frame, DerivesPlanesAndAllocatesTheImpliedSize) {
    const struct {
        int32_t width, height;
        uint32_t colorSpace;
        bool ok;
        int32_t strides[3];
        int32_t size;
    } cases[] = {
        {3, 2, AV::ColorSpaceBGRA, true, {12, 0, 0}, 24},
        {3, 2, AV::ColorSpaceBitmap, true, {12, 0, 0}, 24},
        {5, 3, AV::ColorSpaceI420, true, {5, 3, 3}, 15 + 6 + 6},
        {4, 4, AV::ColorSpaceI420, true, {4, 2, 2}, 16 + 4 + 4},
        {4, 4, 0x41, false, {0, 0, 0}, 0},
        {0, 4, AV::ColorSpaceBGRA, false, {0, 0, 0}, 0},
        {4, -1, AV::ColorSpaceI420, false, {0, 0, 0}, 0},
        {std::numeric_limits<int32_t>::max() / 2, 1, AV::ColorSpaceBGRA, false, {0, 0, 0}, 0},
        {65536, 32768, AV::ColorSpaceBGRA, true, {262144, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        AV::Frame frame;
        frame.SetWidth(c.width);
        frame.SetHeight(c.height);
        frame.SetColorSpace(c.colorSpace);
        EXPECT_EQ(frame.DerivePlanes(), c.ok) << c.width << "x" << c.height;
        for (int plane = 0; plane < 3; ++plane) EXPECT_EQ(frame.Stride(plane), c.strides[plane]);
        // 65536 × 4 × 32768 bytes is 2^33: too large for a buffer.
        EXPECT_EQ(frame.Allocate(-1), c.size > 0);
        EXPECT_EQ(frame.BufferSize(), c.size);
        EXPECT_EQ(frame.Buffer() == nullptr, c.size == 0);
    }
}

TEST(Frame, AllocatesOnlySizesThatFitAndZeroesThem) {
    AV::Frame frame;
    // A size that does not fit leaves no buffer, whatever was there before.
    for (int64_t size : {int64_t{0}, int64_t{-5}, int64_t{1} << 31}) {
        ASSERT_TRUE(frame.Allocate(10));
        EXPECT_FALSE(frame.Allocate(size)) << size;
        EXPECT_EQ(frame.Buffer(), nullptr);
        ASSERT_TRUE(frame.AllocateUncleared(10));
        EXPECT_FALSE(frame.AllocateUncleared(size)) << size;
        EXPECT_EQ(frame.Buffer(), nullptr);
    }
    // A zeroed buffer keeps none of the bytes an uncleared one left.
    ASSERT_TRUE(frame.AllocateUncleared(100));
    EXPECT_EQ(frame.BufferSize(), 100);
    std::fill_n(frame.Buffer(), 100, uint8_t{0xAB});
    ASSERT_TRUE(frame.Allocate(100));
    EXPECT_EQ(frame.BufferSize(), 100);
    EXPECT_TRUE(std::all_of(frame.Buffer(), frame.Buffer() + 100, [](uint8_t byte) { return byte == 0; }));
    frame.SetPlaneOffset(0, 100);
    EXPECT_EQ(frame.PlaneData(0), nullptr);
    frame.SetPlaneOffset(0, 99);
    EXPECT_EQ(frame.PlaneData(0), frame.Buffer() + 99);

    AV::AudioBuffer audio;
    EXPECT_FALSE(audio.Allocate(0));
    ASSERT_TRUE(audio.Allocate(18));
    EXPECT_EQ(audio.BufferSize(), 18);
}

TEST(AudioBuffer, WritesTheWaveHeaderInBothFormsOverItsFirstBytes) {
    using Form = AV::AudioBuffer::HeaderForm;
    const struct {
        const char* name;
        AV::PcmFormat format;
        Form form;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"stereo, 16 bits; no mask in the plain form",
         {44100, 16, 2, 0x3},
         Form::Plain,
         {0x01, 0x00, 0x02, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x10, 0xB1, 0x02, 0x00, 0x04, 0x00, 0x10, 0x00,
          0x00, 0x00}},
        {"mono, 8 bits",
         {8000, 8, 1, 0},
         Form::Plain,
         {0x01, 0x00, 0x01, 0x00, 0x40, 0x1F, 0x00, 0x00, 0x40, 0x1F, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00,
          0x00, 0x00}},
        {"5.1, 24 bits, extensible",
         {48000, 24, 6, 0x3F},
         Form::Extensible,
         {0xFE, 0xFF, 0x06, 0x00, 0x80, 0xBB, 0x00, 0x00, 0x00, 0x2F, 0x0D, 0x00, 0x12, 0x00,
          0x18, 0x00, 0x16, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    constexpr uint8_t kUntouched = 0xAA;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bytes.size(), static_cast<size_t>(AV::AudioBuffer::HeaderSize(c.form)));
        std::vector<uint8_t> buffer(c.bytes.size() + 2, kUntouched);
        AV::AudioBuffer::WritePcmHeader(buffer, c.format, c.form);
        std::vector<uint8_t> expected = c.bytes;
        expected.insert(expected.end(), 2, kUntouched);
        EXPECT_EQ(buffer, expected);

        const std::vector<uint8_t> tooShort(c.bytes.size() - 1, kUntouched);
        std::vector<uint8_t> written = tooShort;
        AV::AudioBuffer::WritePcmHeader(written, c.format, c.form);
        EXPECT_EQ(written, tooShort);
    }
}

TEST(AudioBuffer, AllocatesSilenceBehindThePlainHeaderForAnyChannelCountWhileItFits) {
    const int64_t largest = (std::numeric_limits<int32_t>::max() - AV::AudioBuffer::kHeaderSize) / 6;
    const std::vector<uint8_t> threeChannels = {0x01, 0x00, 0x03, 0x00, 0x00, 0x7D, 0x00, 0x00, 0x00,
                                                0xEE, 0x02, 0x00, 0x06, 0x00, 0x10, 0x00, 0x00, 0x00};
    const std::vector<uint8_t> twoChannels = {0x01, 0x00, 0x02, 0x00, 0x00, 0x7D, 0x00, 0x00, 0x00,
                                              0xF4, 0x01, 0x00, 0x04, 0x00, 0x10, 0x00, 0x00, 0x00};
    const struct {
        int32_t channels;
        int64_t frames;
        int32_t size;
        const std::vector<uint8_t>* header;
    } cases[] = {
        {3, 5, 18 + 30, &threeChannels},
        {2, 0, 18, &twoChannels},
        {2, -1, 0, nullptr},
        {3, largest + 1, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.frames) + " frames");
        AV::AudioBuffer audio;
        ASSERT_TRUE(audio.Allocate(4));
        EXPECT_EQ(audio.AllocatePcm(32000, 16, c.channels, c.frames), c.header != nullptr);
        ASSERT_EQ(audio.BufferSize(), c.size);
        if (c.header == nullptr) continue;
        EXPECT_TRUE(std::equal(c.header->begin(), c.header->end(), audio.Buffer()));
        EXPECT_TRUE(std::all_of(audio.Buffer() + c.header->size(), audio.Buffer() + c.size,
                                [](uint8_t byte) { return byte == 0; }));
    }
}

TEST(FrameTransform, TurnsTopDownYuvIntoBottomUpOpaqueBgra) {
    const auto yuv = MakeFrame(4, 4, AV::ColorSpaceI420);
    // Top half white, bottom half black, neutral chroma.
    std::memset(yuv->PlaneData(0), 235, 8);
    std::memset(yuv->PlaneData(0) + 8, 16, 8);
    std::memset(yuv->PlaneData(1), 128, 8);
    yuv->SetTimeStamp(1234.5);
    yuv->SetDuration(40);

    const auto bgra = Convert(*yuv, AV::ColorSpaceBitmap);
    ASSERT_TRUE(bgra);
    EXPECT_EQ(bgra->ColorSpace(), AV::ColorSpaceBitmap);
    EXPECT_EQ(bgra->Stride(0), 16);
    EXPECT_EQ(bgra->BufferSize(), 64);
    EXPECT_EQ(bgra->TimeStamp(), 1234.5);
    EXPECT_EQ(bgra->Duration(), 40);
    for (int row = 0; row < 4; ++row) {
        const uint8_t* p = Pixel(*bgra, 0, row);
        const int expected = row < 2 ? 0 : 255;
        for (int byte = 0; byte < 3; ++byte) EXPECT_NEAR(p[byte], expected, 2) << "stored row " << row;
        EXPECT_EQ(p[3], 255) << "stored row " << row;
    }
}

TEST(FrameTransform, KeepsBgraBytesAndAlphaAndPutsTheTopLineFirstInYuv) {
    const auto bgra = MakeFrame(4, 4, AV::ColorSpaceBGRA);
    Fill(*bgra, 0, 2, 255, 0, 0, 10);  // bottom: blue
    Fill(*bgra, 2, 4, 0, 0, 255, 20);  // top: red

    const auto bitmap = Convert(*bgra, AV::ColorSpaceBitmap);
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->BufferSize(), bgra->BufferSize());
    EXPECT_EQ(std::memcmp(bitmap->Buffer(), bgra->Buffer(), 64), 0);

    const auto yuv = Convert(*bgra, AV::ColorSpaceI420);
    ASSERT_TRUE(yuv);
    // Red lies on the top line: low luma, high V; blue below: high U.
    EXPECT_NEAR(yuv->PlaneData(0)[0], 82, 3);
    EXPECT_GT(yuv->PlaneData(2)[0], 200);
    EXPECT_NEAR(yuv->PlaneData(0)[12], 41, 3);
    EXPECT_GT(yuv->PlaneData(1)[2], 200);
}

TEST(FrameTransform, FillsEveryByteOfSizesNoVectorFits) {
    // Blue as B, G, R, A and as Y, U, V.
    const std::array<int, 4> blueBgra = {255, 0, 0, 255};
    const std::array<int, 4> blueYuv = {41, 240, 110, 0};
    // Widths that are no multiple of a vector's length, odd sizes, scaling to them.
    const struct {
        int32_t width, height, toWidth, toHeight;
    } cases[] = {
        {1, 1, 0, 0},  {3, 1, 0, 0},   {4, 4, 0, 0},   {5, 3, 0, 0},   {7, 5, 0, 0},   {17, 9, 0, 0},
        {33, 7, 0, 0}, {100, 3, 0, 0}, {721, 5, 0, 0}, {6, 6, 13, 11}, {13, 11, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                     std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight));
        const auto bgra = MakeFrame(c.width, c.height, AV::ColorSpaceBGRA);
        Fill(*bgra, 0, c.height, 255, 0, 0, 10);
        const auto yuv = Convert(*bgra, AV::ColorSpaceI420, c.toWidth, c.toHeight);
        ASSERT_TRUE(yuv);
        EXPECT_EQ(TestSupport::BytesOff(*yuv, blueYuv, 1), 0);
        const auto back = Convert(*yuv, AV::ColorSpaceBGRA, c.width, c.height);
        ASSERT_TRUE(back);
        EXPECT_EQ(TestSupport::BytesOff(*back, blueBgra, 2), 0);
        const auto scaled = Convert(*bgra, AV::ColorSpaceBitmap, c.toWidth, c.toHeight);
        ASSERT_TRUE(scaled);
        EXPECT_EQ(TestSupport::BytesOff(*scaled, {255, 0, 0, 10}, 1), 0);
    }
}

TEST(FrameTransform, ScalesToTheTargetSizeKeepingLeftAndRight) {
    const auto bgra = MakeFrame(8, 2, AV::ColorSpaceBGRA);
    Fill(*bgra, 0, 2, 0, 0, 255, 255);
    for (int row = 0; row < 2; ++row) {
        for (int x = 4; x < 8; ++x) std::swap(Pixel(*bgra, x, row)[0], Pixel(*bgra, x, row)[2]);
    }
    const auto small = Convert(*bgra, AV::ColorSpaceBGRA, 4, 1);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Width(), 4);
    EXPECT_EQ(small->Height(), 1);
    EXPECT_EQ(small->AspectRatioX(), 8);
    EXPECT_EQ(small->AspectRatioY(), 2);
    EXPECT_GT(Pixel(*small, 0, 0)[2], 240);
    EXPECT_LT(Pixel(*small, 0, 0)[0], 15);
    EXPECT_GT(Pixel(*small, 3, 0)[0], 240);
    EXPECT_LT(Pixel(*small, 3, 0)[2], 15);
}

TEST(FrameTransform, PicturesSharedOutOverThreadsAreTheSameAsOnOne) {
    const struct {
        int32_t width, height;
        uint32_t from;
        int32_t toWidth, toHeight;
        uint32_t to;
    } cases[] = {
        {720, 576, AV::ColorSpaceI420, 675, 576, AV::ColorSpaceI420},
        {720, 576, AV::ColorSpaceI420, 720, 405, AV::ColorSpaceI420},
        {1280, 720, AV::ColorSpaceI420, 720, 576, AV::ColorSpaceI420},
        {721, 577, AV::ColorSpaceI420, 353, 289, AV::ColorSpaceBGRA},
        {300, 130, AV::ColorSpaceBGRA, 300, 130, AV::ColorSpaceI420},
        {64, 36, AV::ColorSpaceI420, 60, 36, AV::ColorSpaceBGRA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                     std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight));
        const auto frame = MakeFrame(c.width, c.height, c.from);
        for (int32_t at = 0; at < frame->BufferSize(); ++at)
            frame->Buffer()[at] = static_cast<uint8_t>(16 + (at * 7 + at / 13) % 220);
        AV::VideoFormat target;
        target.ColorSpace = c.to;
        target.Width = c.toWidth;
        target.Height = c.toHeight;
        std::vector<std::vector<uint8_t>> pictures;
        for (const int32_t threads : {1, 0, 3}) {
            AV::FrameTransform transform;
            transform.SetTargetFormat(target);
            transform.SetThreads(threads);
            // Twice, so that a kept scaler is used as well.
            for (int round = 0; round < 2; ++round) {
                const auto picture = transform.Transform(*frame);
                ASSERT_TRUE(picture);
                pictures.emplace_back(picture->Buffer(), picture->Buffer() + picture->BufferSize());
            }
        }
        for (size_t at = 1; at < pictures.size(); ++at) EXPECT_EQ(pictures[at], pictures[0]) << at;
    }
}

TEST(FrameTransform, RefusesUnknownFormsAndFramesWhosePlanesDoNotFit) {
    const auto bgra = MakeFrame(4, 4, AV::ColorSpaceBGRA);
    EXPECT_FALSE(Convert(*bgra, 7));
    EXPECT_FALSE(Convert(*bgra, 0));

    AV::Frame unknown = *bgra;
    unknown.SetColorSpace(3);
    EXPECT_FALSE(Convert(unknown, AV::ColorSpaceBGRA));

    AV::Frame empty;
    empty.SetWidth(4);
    empty.SetHeight(4);
    empty.SetColorSpace(AV::ColorSpaceBGRA);
    empty.DerivePlanes();
    EXPECT_FALSE(Convert(empty, AV::ColorSpaceBGRA));

    AV::Frame shortBuffer = *bgra;
    shortBuffer.Allocate(63);
    EXPECT_FALSE(Convert(shortBuffer, AV::ColorSpaceI420));

    AV::Frame narrowStride = *bgra;
    narrowStride.SetStride(0, 12);
    EXPECT_FALSE(Convert(narrowStride, AV::ColorSpaceI420));
}

TEST(FrameTransformEngine, TransformsMadeWhileAnotherIsInPlaceUseItUntilTheDefaultIsBack) {
    const auto bgra = MakeFrame(4, 4, AV::ColorSpaceBGRA);
    Fill(*bgra, 0, 4, 255, 0, 0, 10);
    const auto answer = MakeFrame(2, 2, AV::ColorSpaceBitmap);
    {
        const TestSupport::FakeFrameTransforms fake(answer);
        EXPECT_EQ(Convert(*bgra, AV::ColorSpaceI420, 2, 2), answer);
        EXPECT_EQ(fake.Made(), 1);
        const std::vector<AV::VideoFormat> targets = fake.Targets();
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0].ColorSpace, AV::ColorSpaceI420);
        EXPECT_EQ(targets[0].Width, 2);
        EXPECT_EQ(targets[0].Height, 2);
    }
    const auto real = Convert(*bgra, AV::ColorSpaceBitmap);
    ASSERT_TRUE(real);
    EXPECT_NE(real, answer);
    EXPECT_EQ(std::memcmp(real->Buffer(), bgra->Buffer(), 64), 0);
}

TEST(FrameTransformEngine, WithoutAnEngineEveryTransformFails) {
    const auto bgra = MakeFrame(4, 4, AV::ColorSpaceBGRA);
    const AV::FrameTransformEngineMaker makers[] = {
        nullptr,
        [] { return std::unique_ptr<AV::FrameTransformEngine>(); },
    };
    for (const AV::FrameTransformEngineMaker& maker : makers) {
        AV::FrameTransformEngineMaker previous = AV::SetFrameTransformEngineMaker(maker);
        EXPECT_FALSE(Convert(*bgra, AV::ColorSpaceBitmap));
        AV::SetFrameTransformEngineMaker(std::move(previous));
    }
    EXPECT_TRUE(Convert(*bgra, AV::ColorSpaceBitmap));
}

}  // namespace
