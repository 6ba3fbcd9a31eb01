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
    Ref<TEvoPainter> FakePainter(int64_t budget = TEvoPainter::kImageCacheBudget) {
        return MakeRef<TEvoPainter>(std::make_shared<TestSupport::FakeImagePaint>(fLog),
                                    std::make_shared<TestSupport::FakeImageTextStatic>(fLog), fFile, budget);
    }
    size_t Loads() const {
        return static_cast<size_t>(std::count_if(
            fLog->begin(), fLog->end(), [](const auto& line) { return line.starts_with("file.LoadImage"); }));
    }
    size_t Logged(const std::string& line) const {
        return static_cast<size_t>(std::count(fLog->begin(), fLog->end(), line));
    }
    // Names count pictures of 800 × 600 for the fake to load.
    std::vector<std::string> Photos(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            paths.push_back("/photos/" + std::to_string(i) + ".jpg");
            fFile->pictures[paths.back()] = {800, 600};
        }
        return paths;
    }
    // Draws the pictures side by side into cells of 80 × 60, fitted, as a
    // page of photos does.
    static void DrawPage(TEvoPainter& painter, TEvoBitmap& target, const std::vector<std::string>& paths) {
        painter.BeginPaint(&target);
        for (size_t i = 0; i < paths.size(); ++i) {
            const auto left = static_cast<float>(80 * (i % 9));
            const auto top = static_cast<float>(60 * (i / 9));
            EXPECT_TRUE(painter.DrawImageFile(paths[i], 255, left, top, left + 80, top + 60, 1)) << paths[i];
        }
        painter.EndPaint();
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

TEST_F(ImageCache, KeepsTheMostRecentlyUsedWithinItsBudget) {
    // Room for twenty pictures of 64 × 64 with their keys.
    const Ref<TEvoPainter> painter = FakePainter(20 * (64 * 64 * 4 + 400));
    const auto name = [](int i) { return "/pictures/" + std::to_string(i) + ".png"; };
    for (int i = 0; i <= 20; ++i) fFile->pictures[name(i)] = {64, 64};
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

TEST_F(ImageCache, DrawsAPageOfManyPicturesDecodingEachOnce) {
    const Ref<TEvoPainter> painter = FakePainter();
    const std::vector<std::string> photos = Photos(50);
    const auto target = MakeRef<TEvoBitmap>(720, 576);
    DrawPage(*painter, *target, photos);
    EXPECT_EQ(Loads(), 50u);
    for (int redraw = 0; redraw < 3; ++redraw) DrawPage(*painter, *target, photos);
    EXPECT_EQ(Loads(), 50u) << "a redraw decodes nothing";
    EXPECT_EQ(Logged("paint.DrawImageScale(0,0,80,60,80x60)"), 4u) << "drawn from copies of the size drawn";
}

TEST_F(ImageCache, CopiesAreTheSizeTheyAreDrawnAtNeverLarger) {
    struct Case {
        uint8_t scaleType;
        float width, height;
        const char* copy;
    };
    const Case cases[] = {
        {0, 80, 40, "80x40"},       {1, 80, 80, "80x60"},      {2, 80, 80, "107x80"},
        {1, 1600, 1600, "800x600"}, {0, 1000, 300, "800x300"}, {2, 0.25f, 0, "1x1"},
    };
    const std::string photo = Photos(1).front();
    for (const Case& c : cases) {
        const Ref<TEvoPainter> painter = FakePainter();
        const auto target = MakeRef<TEvoBitmap>(4, 4);
        painter->BeginPaint(target.Get());
        EXPECT_TRUE(painter->DrawImageFile(photo, 255, 0, 0, c.width, c.height, c.scaleType));
        painter->EndPaint();
        const std::string drawn = *std::find_if(fLog->rbegin(), fLog->rend(), [](const std::string& line) {
            return line.starts_with("paint.DrawImageScale(");
        });
        EXPECT_TRUE(drawn.starts_with("paint.DrawImageScale(") &&
                    drawn.ends_with(std::string(",") + c.copy + ")"))
            << drawn << " for " << c.copy;
    }
}

TEST_F(ImageCache, KeepsItsCopiesWithinItsBudget) {
    // Room for ten copies of 80 × 60 with their keys.
    const int64_t budget = 10 * (80 * 60 * 4 + 400);
    const Ref<TEvoPainter> painter = FakePainter(budget);
    const std::vector<std::string> photos = Photos(30);
    const auto target = MakeRef<TEvoBitmap>(720, 576);
    DrawPage(*painter, *target, photos);
    EXPECT_LE(painter->ImageCacheBytes(), budget);
    EXPECT_GT(painter->ImageCacheBytes(), 9 * 80 * 60 * 4);
    DrawPage(*painter, *target, {photos.end() - 10, photos.end()});
    EXPECT_EQ(Loads(), 30u) << "the ten drawn last are kept";
    DrawPage(*painter, *target, {photos.front()});
    EXPECT_EQ(Loads(), 31u);
    EXPECT_LE(painter->ImageCacheBytes(), budget);
}

// Copies of the sizes drawn would outgrow the budget and each redraw would
// decode them all again; a large picture's copies serve sizes up to the next
// powers of two instead.
TEST_F(ImageCache, DrawsALargePictureAtManySizesFromAFewCopies) {
    const Ref<TEvoPainter> painter = FakePainter(int64_t{8} << 20);
    const std::string photo = "/photos/large.jpg";
    fFile->pictures[photo] = {8000, 8000};
    const auto target = MakeRef<TEvoBitmap>(4, 4);
    const auto draw = [&] {
        painter->BeginPaint(target.Get());
        for (int side = 100; side < 400; ++side)
            EXPECT_TRUE(painter->DrawImageFile(photo, 255, 0, 0, static_cast<float>(side),
                                               static_cast<float>(side), static_cast<uint8_t>(side % 3)));
        painter->EndPaint();
    };
    draw();
    EXPECT_EQ(Loads(), 3u) << "one for each of 128, 256 and 512";
    draw();
    EXPECT_EQ(Loads(), 3u) << "a redraw decodes nothing";
    EXPECT_EQ(Logged("paint.DrawImageScale(0,0,300,300,512x512)"), 2u);
}

TEST_F(ImageCache, DrawsAFileChangedWithinTheSameSecondAnew) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const fs::path path = fFolder.Path() / "picture.png";
    const auto target = MakeRef<TEvoBitmap>(8, 8);
    const auto draw = [&] {
        painter->BeginPaint(target.Get());
        EXPECT_TRUE(painter->DrawImageFile(path.string(), 255, 0, 0, 8, 8, 0));
        painter->EndPaint();
        return StoredColor(target.Get(), 4, 4);
    };
    WritePicture(path, {8, 8}, Qt::red, Qt::red, fThen);
    const uintmax_t redBytes = fs::file_size(path);
    EXPECT_EQ(draw(), QColor(Qt::red));
    WritePicture(path, {16, 16}, Qt::blue, Qt::blue, fThen);
    ASSERT_NE(fs::file_size(path), redBytes);
    EXPECT_EQ(draw(), QColor(Qt::blue)) << "the same time, another size";
}

TEST_F(ImageCache, DrawsLargePicturesAsSharpAsTheSizeDrawn) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    QImage stripes(2048, 1536, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const std::string path = (fFolder.Path() / "stripes.png").string();
    ASSERT_TRUE(QImageWriter(QString::fromStdString(path)).write(stripes));
    const auto target = MakeRef<TEvoBitmap>(2048, 1536);
    painter->BeginPaint(target.Get());
    EXPECT_TRUE(painter->DrawImageFile(path, 255, 0, 0, 2048, 1536, 0));
    painter->EndPaint();
    for (const uint32_t x : {100u, 101u, 1000u, 1001u, 2046u, 2047u})
        EXPECT_EQ(StoredColor(target.Get(), x, 700), x % 2 == 0 ? QColor(Qt::black) : QColor(Qt::white)) << x;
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
