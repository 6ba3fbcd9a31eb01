// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoDecodedPictures.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "evo/EvoBitmap.h"
#include "evo/EvoUtils.h"
#include "evo/Libpng.h"
#include "evo/PainterTestSupport.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoBitmap;
using Evo::TEvoDecodedPictures;
using EvoTest::Bytes;

// Checks how pictures read from XML stay encoded until their pixels are needed, and how the
// decoded pixels are then held within a budget of bytes. The store behind this is one shared
// object, so a test that needs a certain budget sets it through Budget, and counters are compared
// with their value before the test's own work. Pictures are of one grey level, which lets a whole
// buffer be compared with an expected one. The last tests draw through a painter over recording
// components and count both the decodes and the logged calls.
constexpr uint32_t kSide = 64;
// 64 * 64 pixels of 4 bytes are 16384 bytes, so the tests can state their budgets in whole
// pictures.
constexpr int64_t kPictureBytes = int64_t{kSide} * kSide * 4;

// The shared budget set for one test, and put back after it.
class Budget {
public:
    // The old budget is read in the initialiser, which runs before the body replaces it.
    explicit Budget(int64_t bytes) : fBefore(TEvoDecodedPictures::Shared().Budget()) {
        TEvoDecodedPictures::Shared().SetBudget(bytes);
    }
    ~Budget() { TEvoDecodedPictures::Shared().SetBudget(fBefore); }
    // A copy would put the old budget back a second time, possibly in the middle of another test.
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

private:
    int64_t fBefore;
};

// enc_sz counts the PNG's bytes before Base64, not the characters of the text. The layout, down to
// the closing line break, has to match what GetXML("") writes, because a test compares the two
// strings.
std::string ElementOf(const Bytes& png, uint32_t side = kSide) {
    return "<bitmap width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
           "\" enc_sz=\"" + std::to_string(png.size()) + "\" >" +
           Evo::EncodeBase64Buffer(png.data(), static_cast<int32_t>(png.size())) + "</bitmap>\r\n";
}

// A picture of one grey level as a document keeps it, read.
Ref<TEvoBitmap> ReadPicture(uint8_t level, uint32_t side = kSide) {
    Ref<TEvoBitmap> bitmap = MakeRef<TEvoBitmap>();
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(bitmap->SetXML(ElementOf(EvoTest::UniformPngWithLibpng(side, side, level), side)));
    return bitmap;
}

// A PNG whose header is whole and whose pixel data is not.
Bytes UndecodablePng() {
    Bytes png = EvoTest::UniformPngWithLibpng(kSide, kSide, 0x40);
    const std::string name = "IDAT";
    // The chunk's data starts right after its four-letter type, hence the 4.
    const auto data = std::search(png.begin(), png.end(), name.begin(), name.end()) + 4;
    EXPECT_LT(data + 8, png.end());
    // Spoils the start of the compressed stream. The header chunk comes earlier and stays as it
    // was, so the size can still be read.
    std::fill(data, data + 8, 0xFF);
    return png;
}

Bytes PixelBytes(const TEvoBitmap& bitmap) {
    // The shared pointer keeps the buffer alive during the copy, even when a read on another
    // thread makes the store drop it.
    const auto pixels = bitmap.Pixels();
    if (pixels == nullptr) return {};
    return Bytes(pixels->Data(), pixels->Data() + pixels->Size());
}

// B, G, R, A of each pixel.
Bytes Grey(uint8_t level) {
    Bytes bytes;
    // 16384 / 4 gives 4096 pixels, so the result compares only with pictures of the default side.
    for (int64_t pixel = 0; pixel < kPictureBytes / 4; ++pixel)
        bytes.insert(bytes.end(), {level, level, level, 255});
    return bytes;
}

TEST(EvoDecodedPictures, APictureIsDecodedWhenItsPixelsAreFirstNeeded) {
    const Budget budget(TEvoDecodedPictures::kDefaultBudget);
    const TEvoDecodedPictures& pictures = TEvoDecodedPictures::Shared();
    // The store is shared with the other tests and may hold something already, so only the
    // difference counts.
    const int64_t before = pictures.Held();
    const Ref<TEvoBitmap> bitmap = ReadPicture(0x40);
    EXPECT_EQ(bitmap->GetWidth(), kSide) << "the size comes from the header";
    EXPECT_EQ(bitmap->GetHeight(), kSide);
    EXPECT_FALSE(bitmap->IsEmpty());
    EXPECT_FALSE(pictures.Holds(bitmap.Get())) << "read, not decoded";
    EXPECT_EQ(pictures.Held(), before);

    QImage image;
    // The first call here that needs pixels, and so the one that decodes.
    bitmap->AssignToBitmap(&image);
    ASSERT_EQ(image.size(), QSize(kSide, kSide));
    EXPECT_EQ(image.pixel(5, 5), qRgba(0x40, 0x40, 0x40, 255));
    EXPECT_TRUE(pictures.Holds(bitmap.Get()));
    EXPECT_EQ(pictures.Held(), before + kPictureBytes);

    const TEvoBitmap copy(bitmap.Get());
    EXPECT_EQ(PixelBytes(copy), Grey(0x40));
    EXPECT_FALSE(pictures.Holds(&copy)) << "a copy owns its pixels";
}

TEST(EvoDecodedPictures, PicturesPastTheBudgetAreDroppedAndDecodedAgain) {
    // Room for two of the three pictures, 32768 bytes.
    const Budget budget(2 * kPictureBytes);
    const TEvoDecodedPictures& pictures = TEvoDecodedPictures::Shared();
    const Ref<TEvoBitmap> first = ReadPicture(0x10);
    const Ref<TEvoBitmap> second = ReadPicture(0x20);
    const Ref<TEvoBitmap> third = ReadPicture(0x30);

    // A weak pointer, so that the test does not itself keep the first picture's memory alive. The
    // second picture's pixels are held by a strong one on purpose, to outlast their removal from
    // the store.
    const std::weak_ptr<const Platform::SafeArray> firstPixels = first->Pixels();
    const auto secondPixels = second->Pixels();
    // The third picture brings the total to 49152 bytes, and the first, used longest ago, has to
    // go.
    third->Pixels();
    EXPECT_FALSE(pictures.Holds(first.Get())) << "the least recently used goes";
    EXPECT_TRUE(firstPixels.expired()) << "and its memory with it";
    EXPECT_TRUE(pictures.Holds(second.Get()));
    EXPECT_TRUE(pictures.Holds(third.Get()));
    EXPECT_LE(pictures.Held(), 2 * kPictureBytes);

    // The store held the second and third. Decoding the first again pushes out the second, which
    // was used before the third.
    EXPECT_EQ(PixelBytes(*first), Grey(0x10)) << "decoded again";
    EXPECT_FALSE(pictures.Holds(second.Get()));
    EXPECT_EQ(Bytes(secondPixels->Data(), secondPixels->Data() + secondPixels->Size()), Grey(0x20))
        << "a reader keeps what it holds";
    // Each of these two reads decodes again: the second picture pushes out the third, then the
    // third pushes out the first. That leaves the third as the one used last.
    EXPECT_EQ(PixelBytes(*second), Grey(0x20));
    EXPECT_EQ(PixelBytes(*third), Grey(0x30));
    EXPECT_LE(pictures.Held(), 2 * kPictureBytes);

    // Lowering the budget trims the store at once, without waiting for the next decode. The Budget
    // object still restores the earlier value at the end.
    TEvoDecodedPictures::Shared().SetBudget(0);
    EXPECT_EQ(pictures.Held(), kPictureBytes) << "the most recently used stays";
    EXPECT_TRUE(pictures.Holds(third.Get()));
}

TEST(EvoDecodedPictures, AChangedBitmapIsNeverDropped) {
    const Budget budget(kPictureBytes);
    // Each case changes a freshly read picture in its own way; pixels is what the bitmap must
    // still contain after other pictures have gone through the store.
    const TEvoDecodedPictures& pictures = TEvoDecodedPictures::Shared();
    struct Case {
        const char* name;
        std::function<void(TEvoBitmap&)> change;
        Bytes pixels;
    };
    const Case cases[] = {
        {"filled", [](TEvoBitmap& bitmap) { bitmap.Fill(static_cast<int32_t>(0xFF505050)); }, Grey(0x50)},
        {"given new pixels", [](TEvoBitmap& bitmap) { bitmap.SetSize(kSide, kSide); },
         Bytes(kPictureBytes, 0)},
        {"made its own to draw into", [](TEvoBitmap& bitmap) { bitmap.DropEncoded(); }, Grey(0x60)},
        {"decoded, then made its own",
         [](TEvoBitmap& bitmap) {
             // Decoding first puts the pixels in the store, so DropEncoded has to make the bitmap
             // their owner rather than decode them.
             bitmap.Pixels();
             bitmap.DropEncoded();
         },
         Grey(0x60)},
    };
    for (const Case& c : cases) {
        const Ref<TEvoBitmap> changed = ReadPicture(0x60);
        c.change(*changed);
        // Without its encoded bytes the bitmap could not be decoded again, so its pixels must no
        // longer be the store's to drop.
        EXPECT_TRUE(changed->fEncoded.empty()) << c.name;
        const auto pixels = changed->Pixels();
        ASSERT_NE(pixels, nullptr) << c.name;
        // Each of these pictures fills the whole budget alone, so decoding them would push out the
        // changed bitmap if the store still counted it.
        for (const uint8_t level : {0x70, 0x80})
            EXPECT_EQ(PixelBytes(*ReadPicture(level)), Grey(level)) << c.name;
        EXPECT_FALSE(pictures.Holds(changed.Get())) << c.name;
        // The same pointer shows that the buffer itself was kept, not rebuilt with equal contents.
        EXPECT_EQ(changed->Pixels(), pixels) << c.name;
        EXPECT_EQ(PixelBytes(*changed), c.pixels) << c.name;
    }
}

// A build's worker reads the pictures the window draws, without the
// painter's lock. Past a budget of one picture, each read decodes anew. It
// catches a race on a bitmap's decoding state only under ThreadSanitizer:
// run it with scripts/tsan.
TEST(EvoDecodedPictures, ThreadsReadOnePictureAtOnce) {
    const Budget budget(kPictureBytes);
    const Ref<TEvoBitmap> pictures[] = {ReadPicture(0x11), ReadPicture(0x22)};
    const Bytes expected[] = {Grey(0x11), Grey(0x22)};
    constexpr int kThreads = 4;
    constexpr int kReads = 200;
    // One counter for each thread, so that the test adds no shared writes of its own. They are
    // read only after the joins.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int read = 0; read < kReads; ++read) {
                // Neighbouring threads start on different pictures: thread 0 reads 0, 1, 0 while
                // thread 1 reads 1, 0, 1. With room for one picture they keep pushing out each
                // other's pixels.
                const size_t which = static_cast<size_t>(read + t) % 2;
                if (PixelBytes(*pictures[which]) != expected[which]) ++wrong[static_cast<size_t>(t)];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

TEST(EvoDecodedPictures, AnUndecodablePictureDrawsEmptyAndKeepsItsBytes) {
    const std::string element = ElementOf(UndecodablePng());
    const Ref<TEvoBitmap> bitmap = MakeRef<TEvoBitmap>();
    ASSERT_TRUE(bitmap->SetXML(element));
    EXPECT_EQ(bitmap->GetWidth(), kSide);
    EXPECT_EQ(bitmap->Pixels(), nullptr);
    // One pixel in size, so that any assignment from the 64 by 64 picture would show as a change
    // of size.
    QImage untouched(1, 1, QImage::Format_RGB32);
    bitmap->AssignToBitmap(&untouched);
    EXPECT_EQ(untouched.size(), QSize(1, 1));
    EXPECT_TRUE(TEvoBitmap(bitmap.Get()).IsEmpty());
    // There are no pixels to take over, so the encoded bytes have to stay; dropping them would
    // lose the picture at the next save.
    bitmap->DropEncoded();
    EXPECT_EQ(bitmap->GetXML(""), element) << "written back as read";
}

class KeptPicturesOnAPage : public ::testing::Test, protected EvoTest::FakePainter {};

// A page whose pictures outgrow the decoded pictures' budget, drawn as the
// window redraws it: each picture is decoded once, at the size drawn (a
// large one at the next powers of two, held to the page's sides), and a
// redraw decodes none.
TEST_F(KeptPicturesOnAPage, AreDecodedOnceAtTheSizeDrawn) {
    // Too small for the pictures below together, so a redraw that went back to the bitmaps' own
    // pixels would have to decode them again.
    const Budget budget(kPictureBytes);
    struct Case {
        uint32_t side;
        float drawn;
        uint8_t scaleType;
        const char* copy;
    };
    // A small picture is copied at the size drawn, but not enlarged: 64 drawn at 100 stays 64x64.
    // The side of 1100 drawn at 100 goes up to the next power of two, 128, which is also the side
    // of the page.
    const Case cases[] = {
        {kSide, 32, 0, "32x32"},
        {kSide, 48, 1, "48x48"},
        {kSide, 100, 2, "64x64"},
        {1100, 100, 1, "128x128"},
    };
    std::vector<Ref<TEvoBitmap>> pictures;
    for (const Case& c : cases)
        pictures.push_back(ReadPicture(static_cast<uint8_t>(pictures.size() * 16), c.side));
    // The fifth picture. Its failed decode has to be remembered too, or each redraw would try it
    // again.
    const Ref<TEvoBitmap> undecodable = MakeRef<TEvoBitmap>();
    ASSERT_TRUE(undecodable->SetXML(ElementOf(UndecodablePng())));
    pictures.push_back(undecodable);
    // Taken before any drawing, to show at the end that decoding and scaling leave the saved form
    // alone.
    std::vector<std::string> written;
    for (const Ref<TEvoBitmap>& picture : pictures) written.push_back(picture->GetXML(""));

    fTarget = MakeRef<TEvoBitmap>(128, 128);
    const auto draw = [&] {
        fPainter->BeginPaint(fTarget.Get());
        for (size_t i = 0; i < std::size(cases); ++i)
            fPainter->DrawBitmap(pictures[i].Get(), 255, 0, 0, cases[i].drawn, cases[i].drawn,
                                 cases[i].scaleType);
        fPainter->DrawBitmap(undecodable.Get(), 255, 0, 0, 10, 10, 0);
        fPainter->EndPaint();
    };
    const TEvoDecodedPictures& decoded = TEvoDecodedPictures::Shared();
    const int64_t before = decoded.Decodes();
    draw();
    // Five decodes for five pictures, the failed one included.
    EXPECT_EQ(decoded.Decodes() - before, std::ssize(pictures)) << "each picture once";
    // With the first draw this makes four, the count expected of each logged call below.
    for (int redraw = 0; redraw < 3; ++redraw) draw();
    EXPECT_EQ(decoded.Decodes() - before, std::ssize(pictures)) << "a redraw decodes nothing";

    const EvoTest::Lines lines = Logged();
    for (const Case& c : cases) {
        // Through int, because to_string of a float would give "32.000000" and the log has "32".
        const std::string drawn = std::to_string(static_cast<int>(c.drawn));
        EXPECT_EQ(std::count(lines.begin(), lines.end(),
                             "paint.DrawImageScale(0,0," + drawn + "," + drawn + "," + c.copy + ")"),
                  4)
            << c.copy;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "paint.DrawImageScale(0,0,10,10,none)"), 4)
        << "an undecodable picture draws nothing";
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(pictures[i]->GetXML(""), written[i]) << "saved as read";
}

// Layers larger than the page, whose large pictures' copies at the next
// powers of two (the whole pictures) outgrew the painter's budget: each
// redraw decoded them all again.
TEST_F(KeptPicturesOnAPage, LargerThanThePageAreDecodedOnceAndCutToWhatShows) {
    constexpr uint32_t kLargeSide = 1100;
    // A painter with a budget of 8 MiB, 8388608 bytes. One whole picture takes 1100 * 1100 * 4 =
    // 4840000 bytes, so the three together would not fit. It shares the fixture's components, so
    // its calls appear in the same log.
    const Ref<Evo::TEvoPainter> painter = MakeRef<Evo::TEvoPainter>(fPaint, fText, fFile, int64_t{8} << 20);
    const Ref<TEvoBitmap> pictures[] = {ReadPicture(0x30, kLargeSide), ReadPicture(0x60, kLargeSide),
                                        ReadPicture(0x90, kLargeSide)};
    fTarget = MakeRef<TEvoBitmap>(128, 128);
    const auto draw = [&] {
        painter->BeginPaint(fTarget.Get());
        for (const Ref<TEvoBitmap>& picture : pictures)
            painter->DrawBitmap(picture.Get(), 255, 0, 0, 2200, 2200, 0);
        painter->EndPaint();
    };
    const TEvoDecodedPictures& decoded = TEvoDecodedPictures::Shared();
    const int64_t before = decoded.Decodes();
    draw();
    EXPECT_EQ(decoded.Decodes() - before, 3);
    draw();
    draw();
    EXPECT_EQ(decoded.Decodes() - before, 3) << "a redraw decodes nothing";
    const EvoTest::Lines lines = Logged();
    // At 2200 each picture is drawn at twice its size, so the page's 128 pixels show 64 of the
    // picture's. The copy has 65 and covers 65 * 2 = 130 on the page. Three pictures in three
    // draws make 9 calls.
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "paint.DrawImageClipped(0,0,130,130,0,0,2200,2200,65x65)"), 9)
        << "each from a copy of the part on the page";
}

}  // namespace
