// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/QtImageFile.h"

#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/av/Frame.h"
#include "platform/av/MediaFormat.h"
#include "platform/av/Result.h"
#include "support/TempFolder.h"

namespace {

// A zeroed frame of the size and colour space.
AV::Frame Blank(int32_t width, int32_t height, uint32_t colorSpace) {
    AV::Frame frame;
    frame.SetWidth(width);
    frame.SetHeight(height);
    frame.SetColorSpace(colorSpace);
    // Takes no arguments and works from the fields set before it, so size and colour space must
    // come first. Allocate follows once the planes are known.
    frame.DerivePlanes();
    frame.Allocate(-1);
    return frame;
}

// 32 × 16 BGRA, stored bottom line first: red above, blue below.
AV::Frame RedOverBlue() {
    AV::Frame frame = Blank(32, 16, AV::ColorSpaceBGRA);
    for (int row = 0; row < 16; ++row) {
        // Lines are found by the frame's own stride, which need not equal 32 * 4 bytes.
        uint8_t* line = frame.Buffer() + row * frame.Stride(0);
        for (int x = 0; x < 32; ++x) {
            const bool bottom = row < 8;
            // Blue, green, red, alpha: the first eight stored rows, the lower half of the picture,
            // become 255, 0, 0 for blue, the rest 0, 0, 255 for red.
            const uint8_t pixel[4] = {bottom ? uint8_t{255} : uint8_t{0}, 0,
                                      bottom ? uint8_t{0} : uint8_t{255}, 255};
            std::memcpy(line + x * 4, pixel, 4);
        }
    }
    return frame;
}

// 16 × 16 I420 of one grey.
AV::Frame Grey(uint8_t luma) {
    AV::Frame frame = Blank(16, 16, AV::ColorSpaceI420);
    std::memset(frame.PlaneData(0), luma, 16 * 16);
    // 128 is neutral chroma, which leaves the luma as a plain grey. One call fills both 8 × 8
    // chroma planes, which relies on the second directly following the first.
    std::memset(frame.PlaneData(1), 128, 8 * 8 * 2);
    return frame;
}

// Leaves alpha out: JPEG, one of the formats compared, keeps none.
bool Near(QColor color, int red, int green, int blue, int tolerance) {
    return std::abs(color.red() - red) <= tolerance && std::abs(color.green() - green) <= tolerance &&
           std::abs(color.blue() - blue) <= tolerance;
}

TEST(QtImageFile, SavesFramesInFiveFormats) {
    const struct {
        int32_t code;
        const char* name;
        const char* format;
        // Only JPEG may differ. GIF has to be exact too, since two colours fit its palette.
        int tolerance;
    } cases[] = {
        {AV::ImageFile::kBmp, "a.bmp", "bmp", 0},    {AV::ImageFile::kGif, "b.gif", "gif", 0},
        {AV::ImageFile::kJpeg, "c.jpg", "jpeg", 40}, {AV::ImageFile::kPng, "d.png", "png", 0},
        {AV::ImageFile::kTiff, "e.tif", "tiff", 0},
    };
    const TestSupport::TempFolder folder;
    AV::QtGui::QtImageFile file;
    const AV::Frame picture = RedOverBlue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder.Path() / c.name).string();
        bool success = false;
        EXPECT_EQ(file.SaveImage2(picture, c.code, path, success), AV::S_OK);
        ASSERT_TRUE(success);
        QImageReader reader(QString::fromStdString(path));
        EXPECT_EQ(reader.format(), c.format) << "the content, not the name, tells the format";
        const QImage read = reader.read();
        ASSERT_EQ(read.size(), QSize(32, 16));
        EXPECT_TRUE(Near(read.pixelColor(16, 2), 255, 0, 0, c.tolerance)) << "red on top";
        EXPECT_TRUE(Near(read.pixelColor(16, 13), 0, 0, 255, c.tolerance)) << "blue below";
    }
}

TEST(QtImageFile, SavesDecodedVideoFrames) {
    const TestSupport::TempFolder folder;
    AV::QtGui::QtImageFile file;
    const std::string path = (folder.Path() / "grey.png").string();
    bool success = false;
    EXPECT_EQ(file.SaveImage2(Grey(126), AV::ImageFile::kPng, path, success), AV::S_OK);
    ASSERT_TRUE(success);
    const QImage read(QString::fromStdString(path));
    // Video luma runs from 16 to 235, so 126 becomes (126 - 16) * 255 / 219, or about 128.
    EXPECT_TRUE(Near(read.pixelColor(8, 8), 128, 128, 128, 3));
}

TEST(QtImageFile, RefusesMetafilesEmptyFramesAndUnwritablePlaces) {
    const TestSupport::TempFolder folder;
    AV::QtGui::QtImageFile file;
    const AV::Frame picture = RedOverBlue();
    // Metafile codes and a code of 0 are refused by success alone, with S_OK as the result.
    for (const int32_t code : {AV::ImageFile::kWmf, AV::ImageFile::kEmf, 0}) {
        SCOPED_TRACE(code);
        const std::string path = (folder.Path() / "meta").string();
        bool success = true;
        EXPECT_EQ(file.SaveImage2(picture, code, path, success), AV::S_OK);
        EXPECT_FALSE(success);
        // A refusal must not leave an empty or partial file behind. All three codes share the
        // path, so one left by an earlier code would show as well.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    for (const int32_t code : {AV::ImageFile::kBmp, AV::ImageFile::kGif, AV::ImageFile::kPng}) {
        SCOPED_TRACE(code);
        bool success = true;
        // The folder is never created, so the file cannot be opened for writing although picture
        // and code are good.
        EXPECT_EQ(file.SaveImage2(picture, code, (folder.Path() / "gone" / "x").string(), success), AV::S_OK);
        EXPECT_FALSE(success);
        // Set back to true, as the refusal above has left it false and the next check would then
        // prove nothing.
        success = true;
        // A default frame has no size and no pixels. The place is writable here, so the frame is
        // the only reason to refuse.
        EXPECT_EQ(file.SaveImage2(AV::Frame(), code, (folder.Path() / "empty").string(), success), AV::S_OK);
        EXPECT_FALSE(success);
    }
}

}  // namespace
