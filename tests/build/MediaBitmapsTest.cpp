// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/MediaBitmaps.h"

#include <cstring>

#include <gtest/gtest.h>
#include <QColor>

#include "media/MediaUtils.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/FileCache.h"
#include "support/MediaClips.h"

namespace {

// Follows known pixels from a decoded clip into a bottom-up BGRA frame, on into a top-down QImage
// and back into a frame, then checks what happens to alpha on that way. ExpectColor allows 8 steps
// a channel because the clip's colours pass through I420, which does not give them back exactly;
// alpha has to be exact.
void ExpectColor(const QColor& color, int red, int green, int blue, const char* where) {
    EXPECT_NEAR(color.red(), red, 8) << where;
    EXPECT_NEAR(color.green(), green, 8) << where;
    EXPECT_NEAR(color.blue(), blue, 8) << where;
    EXPECT_EQ(color.alpha(), 255) << where;
}

TEST(MediaBitmaps, PixelsKeepTheirPlaceFromDecodedVideoToPicturesAndBack) {
    const std::shared_ptr<AV::FileCache> cache = AV::MakeDefaultBackend()->CreateVideoFilesCache();
    int32_t result = 0;
    const std::shared_ptr<AV::MediaFile> file =
        cache->lockVideoFile(TestSupport::MediaClip("pixels.mkv"), result);
    ASSERT_TRUE(file);
    file->selectVideoTrack(0);
    const std::shared_ptr<AV::Frame> decoded = file->readVideoFrame();
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->ColorSpace(), AV::ColorSpaceI420);

    AV::FrameTransform transform;
    std::shared_ptr<AV::Frame> bgra;
    ASSERT_TRUE(QM3::TransformVideoData(0, 0, 0, 0, AV::ColorSpaceBitmap, &transform, decoded, bgra));
    ASSERT_EQ(bgra->Width(), 64);
    ASSERT_EQ(bgra->Height(), 48);
    // Stored row 0 is the bottom line: blue; the last stored row is the top: red at its left.
    const uint8_t* bottomLeft = bgra->Buffer();
    // 47 is the last of the 48 stored lines. The bytes of a pixel run blue, green, red, alpha, so
    // index 0 is blue and index 2 red.
    const uint8_t* topLeft = bgra->Buffer() + 47 * bgra->Stride(0);
    EXPECT_GT(bottomLeft[0], 200);
    EXPECT_LT(bottomLeft[2], 40);
    EXPECT_GT(topLeft[2], 200);
    EXPECT_LT(topLeft[0], 40);

    QImage image;
    ASSERT_TRUE(QM3::VideoDataToBitmap(bgra, image));
    ASSERT_EQ(image.size(), QSize(64, 48));
    ExpectColor(image.pixelColor(0, 0), 255, 0, 0, "top left");
    ExpectColor(image.pixelColor(3, 3), 255, 0, 0, "inside the red block");
    ExpectColor(image.pixelColor(63, 47), 0, 0, 255, "bottom right");
    ExpectColor(image.pixelColor(32, 24), 128, 128, 128, "middle");

    std::shared_ptr<AV::Frame> back;
    ASSERT_TRUE(QM3::BitmapToVideoData(image, back, true, false));
    EXPECT_EQ(back->ColorSpace(), AV::ColorSpaceBitmap);
    ASSERT_EQ(back->BufferSize(), bgra->BufferSize());
    // Comparing the whole buffer covers the line order and the fourth byte of each pixel, which
    // the colour checks on single points cannot do.
    EXPECT_EQ(std::memcmp(back->Buffer(), bgra->Buffer(), bgra->BufferSize()), 0);
    QImage again;
    ASSERT_TRUE(QM3::VideoDataToBitmap(back, again));
    EXPECT_EQ(again, image);
    // Gives back the lock taken by lockVideoFile, after the last use of the file.
    cache->unlockVideoFile(file);
}

TEST(MediaBitmaps, KeepsAlphaOnlyWhenAsked) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 40));
    for (const bool keepAlpha : {true, false}) {
        std::shared_ptr<AV::Frame> frame;
        // The two flags are opposite in both passes. With alpha kept the frame is BGRA and holds
        // 40; otherwise it is ColorSpaceBitmap and the alpha becomes 255.
        ASSERT_TRUE(QM3::BitmapToVideoData(image, frame, !keepAlpha, keepAlpha));
        EXPECT_EQ(frame->ColorSpace(), keepAlpha ? AV::ColorSpaceBGRA : AV::ColorSpaceBitmap);
        // 3 by 2 pixels of 4 bytes make 24, so the lines carry no padding and the loop can step
        // straight through.
        ASSERT_EQ(frame->BufferSize(), 24);
        for (int pixel = 0; pixel < 6; ++pixel) {
            const uint8_t* bytes = frame->Buffer() + pixel * 4;
            // Blue stays 30 at alpha 40: the colours are not multiplied by the alpha, which would
            // leave about 5.
            EXPECT_EQ(bytes[0], 30);
            EXPECT_EQ(bytes[2], 10);
            EXPECT_EQ(bytes[3], keepAlpha ? 40 : 255);
        }
        QImage back;
        ASSERT_TRUE(QM3::VideoDataToBitmap(frame, back));
        EXPECT_EQ(back.pixelColor(2, 1), QColor(10, 20, 30, keepAlpha ? 40 : 255));
    }
    std::shared_ptr<AV::Frame> none;
    // A null image fails and leaves the frame pointer empty; a null frame fails as well.
    EXPECT_FALSE(QM3::BitmapToVideoData(QImage(), none, true, false));
    EXPECT_FALSE(none);
    QImage untouched;
    EXPECT_FALSE(QM3::VideoDataToBitmap(nullptr, untouched));
}

}  // namespace
