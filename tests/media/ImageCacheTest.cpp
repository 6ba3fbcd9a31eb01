// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>
#include <QImage>
#include <QImageWriter>

#include "evo/EvoPainter.h"
#include "platform/av/FailureReport.h"
#include "platform/av/Result.h"
#include "support/FakeDrawing.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;
namespace fs = std::filesystem;

// Writes a picture of one colour, or two halves (left, right), with the
// given last change.
std::string WritePicture(const fs::path& path, QSize size, QColor left, QColor right,
                         fs::file_time_type changed) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x) image.setPixel(x, y, right.rgb());
    EXPECT_TRUE(QImageWriter(QString::fromStdString(path.string())).write(image)) << path;
    fs::last_write_time(path, changed);
    return path.string();
}

// B, G, R of the stored pixel at (x, row).
QColor StoredColor(const TEvoBitmap* bitmap, uint32_t x, uint32_t row) {
    const uint8_t* pixel = bitmap->fPixels->Data() + 4 * (x + bitmap->GetWidth() * row);
    return QColor(pixel[2], pixel[1], pixel[0]);
}

class ImageCache : public ::testing::Test {
protected:
    Ref<TEvoPainter> FakePainter() {
        return MakeRef<TEvoPainter>(std::make_shared<TestSupport::FakeImagePaint>(fLog),
                                    std::make_shared<TestSupport::FakeImageTextStatic>(fLog), fFile);
    }
    size_t Loads() const {
        return static_cast<size_t>(std::count_if(
            fLog->begin(), fLog->end(), [](const auto& line) { return line.starts_with("file.LoadImage"); }));
    }

    TestSupport::TempFolder fFolder;
    TestSupport::EventLog fLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<TestSupport::FakeImageFile> fFile = std::make_shared<TestSupport::FakeImageFile>(fLog);
    const fs::file_time_type fThen = fs::file_time_type::clock::now() - std::chrono::hours(24);
};

TEST_F(ImageCache, RevalidatesByTheFilesTime) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const fs::path path = fFolder.Path() / "picture.png";
    WritePicture(path, {4, 4}, Qt::red, Qt::red, fThen);

    TEvoBitmap* const first = painter->LoadImage(path.string(), true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(StoredColor(first, 0, 0), QColor(Qt::red));
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), first);
    EXPECT_EQ(painter->LoadImage(path.string(), false, false), first);

    WritePicture(path, {4, 4}, Qt::blue, Qt::blue, fThen + std::chrono::seconds(10));
    TEvoBitmap* const second = painter->LoadImage(path.string(), false, false);
    ASSERT_NE(second, nullptr) << "a newer file loads even when not asked to";
    EXPECT_EQ(StoredColor(second, 0, 0), QColor(Qt::blue));

    fs::last_write_time(path, fThen);
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), second) << "an older time is no reason to load";
    fs::remove(path);
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), second) << "a deleted file stays cached";
    painter->ClearImageCache();
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), nullptr);
}

TEST_F(ImageCache, KeepsTwentyMostRecentlyUsed) {
    const Ref<TEvoPainter> painter = FakePainter();
    const auto name = [](int i) { return "/pictures/" + std::to_string(i) + ".png"; };
    for (int i = 0; i <= 20; ++i) fFile->pictures[name(i)] = {2, 2};
    for (int i = 0; i < 20; ++i) ASSERT_NE(painter->LoadImage(name(i), true, false), nullptr);
    TEvoBitmap* const zero = painter->LoadImage(name(0), true, false);
    EXPECT_EQ(Loads(), 20u);
    ASSERT_NE(painter->LoadImage(name(20), true, false), nullptr);
    EXPECT_EQ(painter->LoadImage(name(1), false, false), nullptr) << "the least recently used went";
    EXPECT_EQ(painter->LoadImage(name(0), false, false), zero);
    EXPECT_NE(painter->LoadImage(name(2), false, false), nullptr);
    EXPECT_EQ(Loads(), 21u);
    EXPECT_EQ(painter->LoadImage("/pictures/none.png", false, false), nullptr);
    EXPECT_EQ(Loads(), 21u) << "nothing loads unless asked";
}

TEST_F(ImageCache, ReducesLargePicturesUnlessAskedForFullSize) {
    struct Case {
        int32_t width, height;
        bool fullSize;
        uint32_t cachedWidth, cachedHeight;
    };
    const Case cases[] = {
        {2048, 1536, false, 1024, 768}, {1024, 1024, false, 1024, 1024}, {1000, 3000, false, 341, 1024},
        {2048, 1536, true, 2048, 1536}, {1048577, 1, false, 1024, 1},
    };
    for (const Case& c : cases) {
        const Ref<TEvoPainter> painter = FakePainter();
        const std::string path = std::to_string(c.width) + "x" + std::to_string(c.height);
        fFile->pictures[path] = {c.width, c.height};
        TEvoBitmap* const bitmap = painter->LoadImage(path, true, c.fullSize);
        ASSERT_NE(bitmap, nullptr) << path;
        EXPECT_EQ(bitmap->GetWidth(), c.cachedWidth) << path;
        EXPECT_EQ(bitmap->GetHeight(), c.cachedHeight) << path;
    }
}

TEST_F(ImageCache, ReducedPicturesKeepTheirColours) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const std::string path =
        WritePicture(fFolder.Path() / "large.png", {2048, 1536}, Qt::red, Qt::blue, fThen);
    TEvoBitmap* const bitmap = painter->LoadImage(path, true, false);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->GetWidth(), 1024u);
    ASSERT_EQ(bitmap->GetHeight(), 768u);
    EXPECT_EQ(StoredColor(bitmap, 100, 100), QColor(Qt::red));
    EXPECT_EQ(StoredColor(bitmap, 900, 700), QColor(Qt::blue));
}

TEST_F(ImageCache, UnreadableFilesGiveNothing) {
    std::vector<AV::Failure> failures;
    AV::SetFailureHandler([&](const AV::Failure& failure) { failures.push_back(failure); });
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const std::string garbage = fFolder.WriteFile("garbage.png", "this is not a picture");
    const auto target = MakeRef<TEvoBitmap>(4, 4);
    painter->BeginPaint(target.Get());
    for (const std::string& path :
         {garbage, (fFolder.Path() / "missing.png").string(), fFolder.Path().string()}) {
        EXPECT_EQ(painter->LoadImage(path, true, false), nullptr) << path;
        EXPECT_FALSE(painter->DrawImageFile(path, 255, 0, 0, 4, 4, 0)) << path;
    }
    painter->EndPaint();

    EXPECT_TRUE(failures.empty()) << "a file that does not load is no failure of the component";

    const Ref<TEvoPainter> fake = FakePainter();
    fFile->pictures["/known.png"] = {2, 2};
    fFile->result = AV::E_FAIL;
    EXPECT_EQ(fake->LoadImage("/known.png", true, false), nullptr) << "a failed call loads nothing";
    AV::SetFailureHandler(nullptr);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, AV::E_FAIL);
    EXPECT_EQ(failures[0].call, "fImageFile->LoadImage(Path, Pixels, Success)");
    EXPECT_EQ(failures[0].file, "src/evo/EvoPainter.cpp");
}

TEST_F(ImageCache, DrawsFilesThroughTheCache) {
    const Ref<TEvoPainter> painter = FakePainter();
    fFile->pictures["/a.png"] = {3, 2};
    const auto target = MakeRef<TEvoBitmap>(4, 4);
    painter->BeginPaint(target.Get());
    EXPECT_TRUE(painter->DrawImageFile("/a.png", 9, 0, 0, 4, 4, 1));
    EXPECT_TRUE(painter->DrawImageFile("/a.png", 9, 0, 0, 4, 4, 1));
    painter->EndPaint();
    EXPECT_EQ(Loads(), 1u);
    EXPECT_NE(std::find(fLog->begin(), fLog->end(), "paint.DrawImageScale(0,0,4,4,3x2)"), fLog->end());
}

}  // namespace
