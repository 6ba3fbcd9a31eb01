// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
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
    // Thirty-two bits a pixel without alpha, so the colours written come back exactly from a
    // lossless format such as PNG.
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    // The right half starts at width / 2, rounded down: columns 2 and 3 of a picture 4 wide, and
    // an odd width gives its middle column to the right. Equal colours make a plain picture.
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x) image.setPixel(x, y, right.rgb());
    EXPECT_TRUE(QImageWriter(QString::fromStdString(path.string())).write(image)) << path;
    // Set after writing, since writing stamps the file with the present time. The tests depend on
    // this exact time to make a file look newer, older or unchanged.
    fs::last_write_time(path, changed);
    return path.string();
}

// B, G, R of the stored pixel at (x, row).
QColor StoredColor(const TEvoBitmap* bitmap, uint32_t x, uint32_t row) {
    // Pixels take four bytes and rows follow each other without padding. Row 0 is the bottom line
    // of the picture, so a caller that counts from the top has to turn its line round first.
    const uint8_t* pixel = bitmap->fPixels->Data() + 4 * (x + bitmap->GetWidth() * row);
    // The fourth byte is left out, and QColor takes the colour as opaque. Comparisons with Qt::red
    // and the like therefore hold whatever alpha is stored.
    return QColor(pixel[2], pixel[1], pixel[0]);
}

// Tests take either a real painter with files in fFolder, to check pixels, or one from
// FakePainter, to check calls. The fakes write their calls as lines into fLog, and the tests count
// or search those lines.
class ImageCache : public ::testing::Test {
protected:
    // Painters made here share the log and the known pictures but not a cache. Within one test the
    // counts run on from painter to painter, so a test with several compares against a count taken
    // before.
    Ref<TEvoPainter> FakePainter(int64_t budget = TEvoPainter::kImageCacheBudget) {
        return MakeRef<TEvoPainter>(std::make_shared<TestSupport::FakeImagePaint>(fLog),
                                    std::make_shared<TestSupport::FakeImageTextStatic>(fLog), fFile, budget);
    }
    // Counts by the start of the line, whatever picture was loaded, since the beginning of the
    // test.
    size_t Loads() const {
        return static_cast<size_t>(std::count_if(
            fLog->begin(), fLog->end(), [](const auto& line) { return line.starts_with("file.LoadImage"); }));
    }
    // The whole line has to match, coordinates and copy size included.
    size_t Logged(const std::string& line) const {
        return static_cast<size_t>(std::count(fLog->begin(), fLog->end(), line));
    }
    // Names count pictures of 800 × 600 for the fake to load.
    std::vector<std::string> Photos(int count) {
        // Photos(2) gives /photos/0.jpg and /photos/1.jpg. Nothing is written to disk; the fake
        // knows a picture by its entry in fFile->pictures. A second call starts at 0 again and
        // gives the same names.
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            paths.push_back("/photos/" + std::to_string(i) + ".jpg");
            fFile->pictures[paths.back()] = {800, 600};
        }
        return paths;
    }
    // The picture call of drawing the file once by the scale type into the
    // rectangle (x1, y1, x2, y2) on a target of width × height.
    std::string DrawnOnce(const std::string& path, uint8_t scaleType, const std::array<float, 4>& rect,
                          int32_t width, int32_t height) {
        // A new painter for each call, so that a copy left by an earlier case cannot serve this
        // one.
        const Ref<TEvoPainter> painter = FakePainter();
        const auto target = MakeRef<TEvoBitmap>(width, height);
        painter->BeginPaint(target.Get());
        EXPECT_TRUE(painter->DrawImageFile(path, 255, rect[0], rect[1], rect[2], rect[3], scaleType));
        painter->EndPaint();
        // Searched from the end, as the shared log still holds the calls of earlier cases. The
        // bracket picks lines that carry coordinates.
        const auto drawn = std::find_if(fLog->rbegin(), fLog->rend(), [](const std::string& line) {
            return line.starts_with("paint.DrawImage") && line.find('(') != std::string::npos;
        });
        // Without a picture call the result is empty, which fails the caller's comparison instead
        // of reading past the log.
        return drawn != fLog->rend() ? *drawn : "";
    }
    // Draws the pictures side by side into cells of 80 × 60, fitted, as a
    // page of photos does.
    static void DrawPage(TEvoPainter& painter, TEvoBitmap& target, const std::vector<std::string>& paths) {
        // Nine cells fill a row of 9 × 80 = 720, the width of the targets used. Picture 10 lies at
        // left 80, top 60; fifty pictures take six rows, 360 of the 576 lines. An 800 × 600 photo
        // fills its cell exactly, having the same proportions.
        painter.BeginPaint(&target);
        for (size_t i = 0; i < paths.size(); ++i) {
            const auto left = static_cast<float>(80 * (i % 9));
            const auto top = static_cast<float>(60 * (i / 9));
            EXPECT_TRUE(painter.DrawImageFile(paths[i], 255, left, top, left + 80, top + 60, 1)) << paths[i];
        }
        painter.EndPaint();
    }

    TestSupport::TempFolder fFolder;
    // Has to stay ahead of fFile, which is built from it: members are initialised in the order
    // they are declared.
    TestSupport::EventLog fLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<TestSupport::FakeImageFile> fFile = std::make_shared<TestSupport::FakeImageFile>(fLog);
    // A day back, so that times a few seconds later are still in the past.
    const fs::file_time_type fThen = fs::file_time_type::clock::now() - std::chrono::hours(24);
};

// Uses the real painter on a real file. The second argument of LoadImage asks it to load what is
// not cached; the third asks for full size.
TEST_F(ImageCache, RevalidatesByTheFilesTime) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const fs::path path = fFolder.Path() / "picture.png";
    WritePicture(path, {4, 4}, Qt::red, Qt::red, fThen);

    TEvoBitmap* const first = painter->LoadImage(path.string(), true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(StoredColor(first, 0, 0), QColor(Qt::red));
    // The same pointer means that the cached bitmap came back, not an equal one decoded again.
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), first);
    EXPECT_EQ(painter->LoadImage(path.string(), false, false), first);

    // Ten seconds newer, and another colour to tell the new contents by.
    WritePicture(path, {4, 4}, Qt::blue, Qt::blue, fThen + std::chrono::seconds(10));
    TEvoBitmap* const second = painter->LoadImage(path.string(), false, false);
    ASSERT_NE(second, nullptr) << "a newer file loads even when not asked to";
    // Told by colour and not by comparing with first, whose address a new bitmap could reuse once
    // the old one is gone.
    EXPECT_EQ(StoredColor(second, 0, 0), QColor(Qt::blue));

    // The file still holds the blue picture; its time now lies before that of the cached one.
    fs::last_write_time(path, fThen);
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), second) << "an older time is no reason to load";
    fs::remove(path);
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), second) << "a deleted file stays cached";
    // With the cache emptied the file itself has to be read, and it is gone. Before this call the
    // cached bitmap would still have been returned.
    painter->ClearImageCache();
    EXPECT_EQ(painter->LoadImage(path.string(), true, false), nullptr);
}

TEST_F(ImageCache, KeepsTheMostRecentlyUsedWithinItsBudget) {
    // Room for twenty pictures of 64 × 64 with their keys.
    const Ref<TEvoPainter> painter = FakePainter(20 * (64 * 64 * 4 + 400));
    const auto name = [](int i) { return "/pictures/" + std::to_string(i) + ".png"; };
    for (int i = 0; i <= 20; ++i) fFile->pictures[name(i)] = {64, 64};
    for (int i = 0; i < 20; ++i) ASSERT_NE(painter->LoadImage(name(i), true, false), nullptr);
    // Using picture 0 again makes picture 1 the one unused for longest. The count of 20 below
    // shows that this came from the cache.
    TEvoBitmap* const zero = painter->LoadImage(name(0), true, false);
    EXPECT_EQ(Loads(), 20u);
    ASSERT_NE(painter->LoadImage(name(20), true, false), nullptr);
    // Looked up without asking to load, as loading would bring picture 1 back and push out another
    // before the next checks.
    EXPECT_EQ(painter->LoadImage(name(1), false, false), nullptr) << "the least recently used went";
    EXPECT_EQ(painter->LoadImage(name(0), false, false), zero);
    // Picture 2 was next in line and is still there: one picture went to make room for one.
    EXPECT_NE(painter->LoadImage(name(2), false, false), nullptr);
    EXPECT_EQ(Loads(), 21u);
    EXPECT_EQ(painter->LoadImage("/pictures/none.png", false, false), nullptr);
    EXPECT_EQ(Loads(), 21u) << "nothing loads unless asked";
}

TEST_F(ImageCache, DrawsAPageOfManyPicturesDecodingEachOnce) {
    const Ref<TEvoPainter> painter = FakePainter();
    const std::vector<std::string> photos = Photos(50);
    // Wide enough for the nine cells of a row, so that the pictures show whole.
    const auto target = MakeRef<TEvoBitmap>(720, 576);
    DrawPage(*painter, *target, photos);
    EXPECT_EQ(Loads(), 50u);
    for (int redraw = 0; redraw < 3; ++redraw) DrawPage(*painter, *target, photos);
    EXPECT_EQ(Loads(), 50u) << "a redraw decodes nothing";
    // The first photo's cell is the one at (0, 0), so this line comes once a page: one drawing and
    // three redraws make 4.
    EXPECT_EQ(Logged("paint.DrawImageScale(0,0,80,60,80x60)"), 4u) << "drawn from copies of the size drawn";
}

TEST_F(ImageCache, CopiesAreTheSizeTheyAreDrawnAtNeverLarger) {
    struct Case {
        uint8_t scaleType;
        float width, height;
        const char* drawn;
    };
    // From an 800 × 600 photo. Fitting into 80 × 80 gives 80 × 60. Covering it takes 106.67 × 80,
    // a copy 107 wide; 12 columns are cut from either side, leaving 83, whose left edge lies at
    // -13.33 + 12 × 0.9969 = -1.37. Past the picture's own size the copy stops growing, in each
    // direction by itself: 1000 × 300 gives 800 × 300. The smallest copy is 1 × 1, even for a
    // rectangle without height.
    const Case cases[] = {
        {0, 80, 40, "DrawImageScale(0,0,80,40,80x40)"},
        {1, 80, 80, "DrawImageScale(0,0,80,80,80x60)"},
        // Covering, cut to the rectangle and a pixel either side.
        {2, 80, 80, "DrawImageClipped(-1.3707165109034278,0,81.37071651090343,80,0,0,80,80,83x80)"},
        {1, 1600, 1600, "DrawImageScale(0,0,1600,1600,800x600)"},
        {0, 1000, 300, "DrawImageScale(0,0,1000,300,800x300)"},
        {2, 0.25f, 0, "DrawImageScale(0,0,0.25,0,1x1)"},
    };
    const std::string photo = Photos(1).front();
    for (const Case& c : cases) {
        // The target is 1600 × 1600, so the rectangles lie within it and what is cut is cut by the
        // scale type alone.
        EXPECT_EQ(DrawnOnce(photo, c.scaleType, {0, 0, c.width, c.height}, 1600, 1600),
                  std::string("paint.") + c.drawn);
    }
}

// A layer larger than the target is drawn from a copy of what shows on it,
// cut from the picture at the size drawn, where it lies in the whole.
TEST_F(ImageCache, CopiesOfLayersPastTheTargetHoldWhatShows) {
    struct Case {
        uint8_t scaleType;
        float x1, y1, x2, y2;
        const char* drawn;
    };
    // The first four numbers are the part drawn, the next four the layer, the last the copy's
    // size. Stretched from (0, 0), the copy has a spare pixel at the right and bottom: 201 × 151.
    // From (-400, -300) it has one on every side: 202 × 152. Fitted into 800 × 1200 the picture is
    // 800 × 600, from y -200 to 400, so 101 × 152 shows. Covering 400 × 100 makes it 400 × 300,
    // cut to the layer's 100 lines and two spare ones.
    const Case cases[] = {
        {0, 0, 0, 1600, 1200, "DrawImageClipped(0,0,201,151,0,0,1600,1200,201x151)"},
        {0, -400, -300, 1200, 900, "DrawImageClipped(-1,-1,201,151,-400,-300,1200,900,202x152)"},
        {1, 100, -500, 900, 700, "DrawImageClipped(100,-1,201,151,100,-500,900,700,101x152)"},
        {2, -100, 0, 300, 100, "DrawImageClipped(-1,-1,201,101,-100,0,300,100,202x102)"},
        // All of the picture shows: as a layer on the target.
        {1, -200, 0, 400, 150, "DrawImageScale(-200,0,400,150,200x150)"},
        // A large picture on the target: from the copy for all sizes up to the target's.
        {0, 20, 10, 180, 130, "DrawImageScale(20,10,180,130,200x150)"},
    };
    const std::string photo = "/photos/large.jpg";
    // Larger than any size drawn below, so the picture's own size limits none of these copies.
    fFile->pictures[photo] = {3200, 2400};
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnOnce(photo, c.scaleType, {c.x1, c.y1, c.x2, c.y2}, 200, 150),
                  std::string("paint.") + c.drawn);
    }
    // A new painter with an empty cache: were the picture needed, it would have to be read, and
    // the count would rise.
    const Ref<TEvoPainter> painter = FakePainter();
    const auto target = MakeRef<TEvoBitmap>(200, 150);
    painter->BeginPaint(target.Get());
    const size_t loads = Loads();
    // The target ends at 200, so a layer from 201 on lies wholly to its right. The call still
    // succeeds, as having nothing to show is no error.
    EXPECT_TRUE(painter->DrawImageFile(photo, 255, 201, 0, 400, 100, 0)) << "nothing shows";
    EXPECT_TRUE(painter->DrawImageFile(photo, 255, -300, -300, -1, -1, 1)) << "nothing shows";
    painter->EndPaint();
    EXPECT_EQ(Loads(), loads) << "and nothing is read";
}

// A page whose copies pass the budget keeps those that fit: dropping the
// least recently used would drop, at each copy made, the one drawn next,
// and a redraw would decode all thirty again.
TEST_F(ImageCache, KeepsItsCopiesWithinItsBudget) {
    // Room for ten copies of 80 × 60 with their keys.
    const int64_t budget = 10 * (80 * 60 * 4 + 400);
    // Room for 10 × (19200 + 400) = 196000 bytes, a third of what the thirty copies would take.
    const Ref<TEvoPainter> painter = FakePainter(budget);
    const std::vector<std::string> photos = Photos(30);
    const auto target = MakeRef<TEvoBitmap>(720, 576);
    DrawPage(*painter, *target, photos);
    EXPECT_LE(painter->ImageCacheBytes(), budget);
    // More than nine copies' pixels, 172800 bytes: the cache is filled, not emptied, when the
    // budget is reached.
    EXPECT_GT(painter->ImageCacheBytes(), 9 * 80 * 60 * 4);
    DrawPage(*painter, *target, photos);
    // Thirty loads for the first page, then twenty for the pictures whose copies were not kept: 30
    // + 20 = 50.
    EXPECT_EQ(Loads(), 50u) << "a redraw decodes the twenty that do not fit";
    DrawPage(*painter, *target, {photos.begin(), photos.begin() + 10});
    EXPECT_EQ(Loads(), 50u) << "the ten drawn first are kept";
    // The last photo is among those not kept, so even by itself it is decoded again.
    DrawPage(*painter, *target, {photos.back()});
    EXPECT_EQ(Loads(), 51u);
    EXPECT_LE(painter->ImageCacheBytes(), budget);
}

// Pages whose copies at the next powers of two of the size drawn, or of the
// whole picture for layers larger than the page, passed the budget: each
// redraw decoded every picture again.
TEST_F(ImageCache, RedrawsPagesOfLargePicturesDecodingNothing) {
    struct Page {
        const char* name;
        int count;
        AV::ImageFile::Size picture;
        float width, height;
    };
    // Kept whole, the four pictures of 2048 × 2048 would take 16 MiB each, and six photos fitted
    // to 1050 × 788 about 3.3 million bytes each, both past the 8 MiB given below. What shows of
    // one on 320 × 240 takes around 300000 bytes, so the copies of a page fit together.
    const Page pages[] = {
        {"layers larger than the page", 4, {2048, 2048}, 2048, 2048},
        {"pictures filling the page", 12, {2048, 2048}, 320, 240},
        {"photos in layers larger than the page", 6, {4000, 3000}, 1050, 800},
    };
    for (const Page& page : pages) {
        // A new painter for each page, so that the copies of one page take no room from the next.
        const Ref<TEvoPainter> painter = FakePainter(int64_t{8} << 20);
        std::vector<std::string> paths;
        for (int i = 0; i < page.count; ++i) {
            // The page's name is part of the path, which keeps the pictures of different pages
            // apart in the fake.
            paths.push_back("/" + std::string(page.name) + "/" + std::to_string(i) + ".png");
            fFile->pictures[paths.back()] = page.picture;
        }
        const auto target = MakeRef<TEvoBitmap>(320, 240);
        // The pictures are drawn over one another in the same place. What counts here is how often
        // they are decoded, not what the target shows.
        const auto draw = [&] {
            painter->BeginPaint(target.Get());
            for (const std::string& path : paths)
                EXPECT_TRUE(painter->DrawImageFile(path, 255, 0, 0, page.width, page.height, 1));
            painter->EndPaint();
        };
        // The log runs on from page to page, so a page's loads are the difference from here.
        const size_t before = Loads();
        draw();
        EXPECT_EQ(Loads() - before, paths.size()) << page.name;
        draw();
        draw();
        EXPECT_EQ(Loads() - before, paths.size()) << page.name << ": a redraw decodes nothing";
    }
}

// The two pictures have the same time, so the time alone cannot tell them apart; the file's size
// does.
TEST_F(ImageCache, DrawsAFileChangedWithinTheSameSecondAnew) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const fs::path path = fFolder.Path() / "picture.png";
    const auto target = MakeRef<TEvoBitmap>(8, 8);
    const auto draw = [&] {
        painter->BeginPaint(target.Get());
        EXPECT_TRUE(painter->DrawImageFile(path.string(), 255, 0, 0, 8, 8, 0));
        painter->EndPaint();
        // Read after EndPaint, from the middle of the target, away from its edges.
        return StoredColor(target.Get(), 4, 4);
    };
    WritePicture(path, {8, 8}, Qt::red, Qt::red, fThen);
    const uintmax_t redBytes = fs::file_size(path);
    EXPECT_EQ(draw(), QColor(Qt::red));
    WritePicture(path, {16, 16}, Qt::blue, Qt::blue, fThen);
    // The test rests on the two files differing in length, which compression does not promise. If
    // they came out equal, the check below would prove nothing, so the test stops here.
    ASSERT_NE(fs::file_size(path), redBytes);
    EXPECT_EQ(draw(), QColor(Qt::blue)) << "the same time, another size";
}

TEST_F(ImageCache, DrawsLargePicturesAsSharpAsTheSizeDrawn) {
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    // Stripes one pixel wide are lost in any reduction: half the width would already blend or drop
    // them. LoadImage would give this picture at 1024 × 768 unless asked for full size, so drawing
    // cannot go through that bitmap.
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
    // Pairs of neighbours from the left, the middle and the last columns. The stripes run from top
    // to bottom, so one row stands for the rest.
    for (const uint32_t x : {100u, 101u, 1000u, 1001u, 2046u, 2047u})
        EXPECT_EQ(StoredColor(target.Get(), x, 700), x % 2 == 0 ? QColor(Qt::black) : QColor(Qt::white)) << x;
}

// Layers larger than the target, drawn from copies of what shows: the
// picture lies where the whole would, to the target's edges, and covering
// stays within its layer.
TEST_F(ImageCache, DrawsTheShownPartOfALayerWhereTheWholePictureLies) {
    // The four colours meet at (1200, 900), so a point's colour tells which quarter of the picture
    // lies there, and a shift or a flip shows.
    QImage quarters(2400, 1800, QImage::Format_RGB32);
    for (int y = 0; y < quarters.height(); ++y)
        for (int x = 0; x < quarters.width(); ++x)
            quarters.setPixel(x, y,
                              y < 900 ? (x < 1200 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                      : (x < 1200 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    const std::string path = (fFolder.Path() / "quarters.png").string();
    ASSERT_TRUE(QImageWriter(QString::fromStdString(path)).write(quarters));
    // Black is what the target is filled with, so it stands for a place where nothing was drawn.
    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue), yellow(Qt::yellow), none(Qt::black);
    struct Point {
        uint32_t x, y;
        QColor colour;
    };
    struct Case {
        const char* name;
        uint8_t scaleType;
        float x1, y1, x2, y2;
        std::vector<Point> points;
    };
    // The target is 300 × 200; a point's y counts from its top line.
    const Case cases[] = {
        {"stretched past every edge, the middle at (100, 150)",
         0,
         -500,
         -300,
         700,
         600,
         {{0, 0, red},
          {99, 149, red},
          {101, 0, green},
          {299, 149, green},
          {0, 151, blue},
          {299, 199, yellow}}},
        {"fitted past the top and bottom edges, from 7.5 down, the middle at (150, 120)",
         1,
         0,
         -60,
         300,
         300,
         {{0, 0, none},
          {20, 10, red},
          {149, 119, red},
          {151, 10, green},
          {20, 121, blue},
          {279, 199, yellow}}},
        {"covering, cut at its layer's bottom at 150",
         2,
         -500,
         -300,
         700,
         150,
         {{50, 100, blue}, {250, 149, yellow}, {50, 151, none}, {250, 199, none}}},
    };
    for (const Case& c : cases) {
        // A new painter for each case, so that the bytes counted at the end belong to this case's
        // copy.
        const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
        const auto target = MakeRef<TEvoBitmap>(300, 200);
        // Opaque black, to find untouched places by.
        target->Fill(static_cast<int32_t>(0xFF000000));
        painter->BeginPaint(target.Get());
        EXPECT_TRUE(painter->DrawImageFile(path, 255, c.x1, c.y1, c.x2, c.y2, c.scaleType));
        painter->EndPaint();
        for (const Point& point : c.points)
            EXPECT_EQ(StoredColor(target.Get(), point.x, 199 - point.y), point.colour)
                << c.name << " at " << point.x << ", " << point.y;
        // Room for the 300 × 200 target with two pixels to spare on every side, 249088 bytes with
        // the allowance. A copy of the whole picture would fail in each case: 1200 × 900 takes
        // 4320000 bytes, and even the fitted 300 × 225 takes 270000.
        EXPECT_LE(painter->ImageCacheBytes(), 304 * 204 * 4 + 1024) << c.name << ": a copy of what shows";
    }
}

TEST_F(ImageCache, ReducesLargePicturesUnlessAskedForFullSize) {
    struct Case {
        int32_t width, height;
        bool fullSize;
        uint32_t cachedWidth, cachedHeight;
    };
    // The longer side comes down to 1024 and the other follows: 1000 × 1024 / 3000 = 341.3, stored
    // as 341. A side already at 1024 stays. For 1048577 × 1 the height would fall below one pixel
    // and is held at 1.
    const Case cases[] = {
        {2048, 1536, false, 1024, 768}, {1024, 1024, false, 1024, 1024}, {1000, 3000, false, 341, 1024},
        {2048, 1536, true, 2048, 1536}, {1048577, 1, false, 1024, 1},
    };
    for (const Case& c : cases) {
        const Ref<TEvoPainter> painter = FakePainter();
        // The fake knows pictures by name, so the size itself serves as the path.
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
    // The colours meet at column 512 of the 1024, far from both points, so smoothing along the
    // seam cannot reach them. Swapped channels or sides would show.
    EXPECT_EQ(StoredColor(bitmap, 100, 100), QColor(Qt::red));
    EXPECT_EQ(StoredColor(bitmap, 900, 700), QColor(Qt::blue));
}

TEST_F(ImageCache, UnreadableFilesGiveNothing) {
    std::vector<AV::Failure> failures;
    // The handler writes into the local failures, so it has to be taken off again before the test
    // returns. The checks up to there are EXPECT ones, which do not leave the test early as an
    // ASSERT would.
    AV::SetFailureHandler([&](const AV::Failure& failure) { failures.push_back(failure); });
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const std::string garbage = fFolder.WriteFile("garbage.png", "this is not a picture");
    const auto target = MakeRef<TEvoBitmap>(4, 4);
    painter->BeginPaint(target.Get());
    // Three ways of not being a picture: wrong contents, no file, and a folder.
    for (const std::string& path :
         {garbage, (fFolder.Path() / "missing.png").string(), fFolder.Path().string()}) {
        EXPECT_EQ(painter->LoadImage(path, true, false), nullptr) << path;
        EXPECT_FALSE(painter->DrawImageFile(path, 255, 0, 0, 4, 4, 0)) << path;
    }
    painter->EndPaint();

    // Checked before the failing call below adds its own entry.
    EXPECT_TRUE(failures.empty()) << "a file that does not load is no failure of the component";

    const Ref<TEvoPainter> fake = FakePainter();
    fFile->pictures["/known.png"] = {2, 2};
    // The picture is known, so what fails here is the call itself. That is reported, unlike a file
    // that cannot be read.
    fFile->result = AV::E_FAIL;
    EXPECT_EQ(fake->LoadImage("/known.png", true, false), nullptr) << "a failed call loads nothing";
    AV::SetFailureHandler(nullptr);
    // An ASSERT, since the lines below read the first entry.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, AV::E_FAIL);
    // The report quotes the source text of the call and the file it stands in, so changing either
    // there changes what is expected here.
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
    // The copy keeps the picture's own 3 × 2, although fitting it into 4 × 4 enlarges it. The
    // whole rectangle is passed on, and the fitting is left to the drawing call.
    EXPECT_NE(std::find(fLog->begin(), fLog->end(), "paint.DrawImageScale(0,0,4,4,3x2)"), fLog->end());
}

}  // namespace
