// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaFrames.h"

#include <cstring>

#include <gtest/gtest.h>

#include "media/MediaSources.h"
#include "media/MediaTestSupport.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/Result.h"
#include "support/ComparedFrames.h"
#include "support/MediaClips.h"

namespace {

using namespace Evo;
using EvoTest::FailsCheck;

// In the order the bytes are stored; At fills the fields by position, so they cannot be rearranged
// by themselves.
struct Pixel {
    int b, g, r, a;
};

// The pixel at x of the picture line counted from the top; stored row 0 is the bottom line.
Pixel At(const TEvoBitmap& bitmap, uint32_t x, uint32_t line) {
    const uint8_t* p = bitmap.fPixels->Data() + ((bitmap.GetHeight() - 1 - line) * bitmap.GetWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The limits leave room for what video coding and scaling do to a pure colour.
bool IsRed(const Pixel& p) {
    return p.r > 200 && p.g < 60 && p.b < 60;
}

bool IsBlue(const Pixel& p) {
    return p.b > 200 && p.r < 60 && p.g < 60;
}

// Every colour channel of every pixel at most / at least the level.
bool AllChannels(const TEvoBitmap& bitmap, bool (*test)(int)) {
    // Steps over whole pixels and leaves out the fourth byte, alpha, which the tests check by
    // itself. A bitmap without pixels passes.
    const uint8_t* p = bitmap.fPixels->Data();
    for (size_t at = 0; at < bitmap.fPixels->Size(); at += 4) {
        if (!test(p[at]) || !test(p[at + 1]) || !test(p[at + 2])) return false;
    }
    return true;
}

// The bitmap as a frame, so that a failing test saves it.
std::shared_ptr<const AV::Frame> Compared(TestSupport::ComparedFrames& compared, const std::string& name,
                                          const TEvoBitmap* bitmap) {
    return compared.Add(name, EvoBitmapToFrame(bitmap));
}

class FrameBitmaps : public MediaTest::FakeMediaFixture {};

TEST_F(FrameBitmaps, FramesOfFilesAreAtMost300PixelsLong) {
    cache().files["/pal.mkv"] = TestSupport::FakeMediaInfo(1, 1, 2000, 720, 576);
    cache().files["/tall.mkv"] = TestSupport::FakeMediaInfo(1, 0, 2000, 480, 640);
    cache().files["/strip.mkv"] = TestSupport::FakeMediaInfo(1, 0, 2000, 1000, 2);
    cache().files["/sound.wav"] = TestSupport::FakeMediaInfo(0, 1, 2000);
    // The longer side becomes 300: 576 × 300 / 720 = 240, and 480 × 300 / 640 = 225. The strip's 2
    // lines would shrink to 0.6 of one, so it is not scaled at all.
    const struct {
        const char* path;
        uint32_t width, height;
    } cases[] = {
        {"/pal.mkv", 300, 240},
        {"/tall.mkv", 225, 300},
        // Too flat to scale: the frame's own size.
        {"/strip.mkv", 1000, 2},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the comparison below sees the reads of this file alone.
        cache().frameReads->clear();
        const Ref<TEvoBitmap> bitmap = GetVideoFrameBitmap(c.path, 1500);
        ASSERT_TRUE(bitmap) << c.path;
        EXPECT_EQ(bitmap->GetWidth(), c.width) << c.path;
        EXPECT_EQ(bitmap->GetHeight(), c.height) << c.path;
        EXPECT_TRUE(AllChannels(*bitmap, [](int level) { return level == 0; })) << c.path;
        EXPECT_EQ(At(*bitmap, 0, 0).a, 255);
        EXPECT_EQ(*cache().frameReads, std::vector<double>{1500}) << "one frame, at the time";
    }
    EXPECT_FALSE(GetVideoFrameBitmap("/sound.wav", 0)) << "no video";
    EXPECT_FALSE(GetVideoFrameBitmap("/unknown.mkv", 0));
    // Counts files lent by the cache and not yet returned, the calls that gave no bitmap included.
    EXPECT_EQ(cache().lentCount, 0) << "every file given back";
}

TEST(FrameBitmapsWithoutCache, AreNone) {
    const auto backend = std::make_shared<TestSupport::FakeBackend>();
    // Set before the backend is put in place, so that the services find no video when they start.
    backend->videoAvailable = false;
    const TestSupport::ScopedBackend scope(backend);
    EXPECT_FALSE(GetVideoFrameBitmap("/pal.mkv", 0)) << "before the services start";
    // Starts the services for the rest of the test. The same call gives nothing before and after,
    // for different reasons: first there are no services, then they have no video.
    const TimeLineEditing::Init init;
    EXPECT_FALSE(GetVideoFrameBitmap("/pal.mkv", 0));
}

TEST_F(FrameBitmaps, ConvertBothWays) {
    EXPECT_FALSE(FrameToEvoBitmap(nullptr));
    auto unknown = std::make_shared<AV::Frame>();
    unknown->SetWidth(2);
    unknown->SetHeight(2);
    // A colour space the conversion does not know. It ends in a failed check, whereas a missing
    // frame above just gives no bitmap.
    unknown->SetColorSpace(99);
    EXPECT_TRUE(FailsCheck([&] { FrameToEvoBitmap(unknown, 2, 2, 1, 1, 255); }, "UncompFrame!=NULL",
                           "FrameToEvoBitmap"));

    EXPECT_EQ(EvoBitmapToFrame(nullptr), nullptr);
    // A bitmap made without a size has no pixels to put into a frame.
    EXPECT_EQ(EvoBitmapToFrame(MakeRef<TEvoBitmap>().Get()), nullptr);
    const Ref<TEvoBitmap> bitmap = MakeRef<TEvoBitmap>(2, 1);
    // Eight different bytes, so that a swapped channel or pixel would show.
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(bitmap->fPixels->Data(), pixels, sizeof pixels);
    const std::shared_ptr<AV::Frame> frame = EvoBitmapToFrame(bitmap.Get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), 2);
    EXPECT_EQ(frame->Height(), 1);
    EXPECT_EQ(frame->ColorSpace(), AV::ColorSpaceBitmap);
    // An ASSERT, since the comparison below reads eight bytes of the buffer.
    ASSERT_EQ(frame->BufferSize(), 8);
    EXPECT_EQ(std::memcmp(frame->Buffer(), pixels, 8), 0);

    // Back again, with every alpha byte replaced.
    const Ref<TEvoBitmap> back = FrameToEvoBitmap(frame, 0, 0, 0, 0, 77);
    ASSERT_EQ(back->GetWidth(), 2u);
    const uint8_t expected[] = {1, 2, 3, 77, 5, 6, 7, 77};
    EXPECT_EQ(std::memcmp(back->fPixels->Data(), expected, 8), 0);
}

class FrameBitmapsOfClips : public MediaTest::RealMediaFixture {};

// A red block at the top left and blue bottom rows stay where they are,
// whichever way the frame comes.
TEST_F(FrameBitmapsOfClips, KeepTheTopOfThePicture) {
    TestSupport::ComparedFrames compared;
    const std::string path = TestSupport::MediaClip("pixels.mkv");
    const Ref<TEvoBitmap> grabbed = GetVideoFrameBitmap(path, 0);
    ASSERT_TRUE(grabbed);
    Compared(compared, "grabbed", grabbed.Get());
    EXPECT_EQ(grabbed->GetWidth(), 300u);
    EXPECT_EQ(grabbed->GetHeight(), 225u);
    EXPECT_TRUE(IsRed(At(*grabbed, 5, 5)));
    EXPECT_TRUE(IsBlue(At(*grabbed, 150, 222)));
    EXPECT_FALSE(IsRed(At(*grabbed, 5, 219)));

    int32_t result = 0;
    const Ref<TMediaFile> file = TMediaFile::CreateFromFile(path, false, &result);
    ASSERT_TRUE(file);
    const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    ASSERT_EQ(source->open(file->GetSourceXML()), AV::S_OK);
    const Ref<TEvoBitmap> converted = FrameToEvoBitmap(source->readVideo(), 32, 24, 0, 0, 77);
    Compared(compared, "converted", converted.Get());
    ASSERT_EQ(converted->GetWidth(), 32u);
    EXPECT_TRUE(IsRed(At(*converted, 1, 1)));
    EXPECT_TRUE(IsBlue(At(*converted, 16, 23)));
    EXPECT_FALSE(IsRed(At(*converted, 1, 22)));
    // The alpha passed in reaches opposite corners of the scaled picture too.
    EXPECT_EQ(At(*converted, 1, 1).a, 77);
    EXPECT_EQ(At(*converted, 31, 23).a, 77);
}

TEST_F(FrameBitmapsOfClips, ThumbnailsSkipBlackOpenings) {
    TestSupport::ComparedFrames compared;
    const struct {
        const char* clip;
        bool white;
        double time;
    } cases[] = {
        // The frames at 0, 100 and 200 ms are black; the one at 300 ms is not.
        {"black250.mkv", true, 300},
        // All five tried are black: the first frame.
        {"black500.mkv", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        const Ref<TMediaFile> file =
            TMediaFile::CreateFromFile(TestSupport::MediaClip(c.clip), false, nullptr);
        ASSERT_TRUE(file);
        // Starts at the value that also stands for no time found, which is what the all-black clip
        // gives.
        double time = -1;
        const Ref<TEvoBitmap> thumbnail = CreateThumbnail(file.Get(), 100, 75, &time, 0, 0);
        Compared(compared, c.clip, thumbnail.Get());
        EXPECT_EQ(thumbnail->GetWidth(), 100u);
        EXPECT_EQ(thumbnail->GetHeight(), 75u);
        EXPECT_EQ(time, c.time);
        // White above 240 and black below 16 leave room for the inexactness of coded video.
        if (c.white) {
            EXPECT_TRUE(AllChannels(*thumbnail, [](int level) { return level > 240; }));
        } else {
            EXPECT_TRUE(AllChannels(*thumbnail, [](int level) { return level < 16; }));
        }
        EXPECT_EQ(At(*thumbnail, 50, 40).a, 255);

        // A new media file gets the same one.
        const Ref<TMediaFile> shown =
            TMediaFile::CreateFromFile(TestSupport::MediaClip(c.clip), true, nullptr);
        ASSERT_TRUE(shown->GetThumbnail());
        EXPECT_EQ(shown->GetThumbnail()->fPixels->Size(), thumbnail->fPixels->Size());
        // Byte for byte: choosing a thumbnail has no chance in it, so a second object for the same
        // clip arrives at the same frame.
        EXPECT_EQ(std::memcmp(shown->GetThumbnail()->fPixels->Data(), thumbnail->fPixels->Data(),
                              thumbnail->fPixels->Size()),
                  0);
    }
}

TEST_F(FrameBitmaps, ThumbnailsOfFilesThatDoNotPlayAreBlank) {
    cache().files["/damaged.mkv"] = TestSupport::FakeMediaInfo(1, 1, 2000);
    const Ref<TMediaFile> file = TMediaFile::CreateFromFile("/damaged.mkv", false, nullptr);
    ASSERT_TRUE(file);
    // Two ways of not playing: the source refuses to open, or it opens and yields no frame. Both
    // give a blank picture of the size asked for, and no time.
    const struct {
        const char* name;
        int32_t openResult;
    } cases[] = {{"refused", AV::E_FAIL}, {"without frames", AV::S_OK}};
    for (const auto& c : cases) {
        fBackend->sourcePlay.openResult = c.openResult;
        fBackend->log->clear();
        double time = -1;
        const Ref<TEvoBitmap> blank = CreateThumbnail(file.Get(), 100, 75, &time, 0, 0);
        ASSERT_TRUE(blank) << c.name;
        EXPECT_EQ(blank->GetWidth(), 100u) << c.name;
        EXPECT_EQ(blank->GetHeight(), 75u) << c.name;
        EXPECT_TRUE(AllChannels(*blank, [](int level) { return level == 0; })) << c.name;
        EXPECT_EQ(time, -1) << c.name;
        // The source is closed as the last step, even when opening it failed.
        EXPECT_EQ(fBackend->log->back(), "source close") << c.name;
    }
}

TEST(ThumbnailSampler, GivesTheSameNumbersEveryTime) {
    TThumbnailSampler sampler(8543);
    std::vector<int32_t> values;
    // The values fit a 32-bit state multiplied by 214013 with 2531011 added, of which bits 16 to
    // 30 are given. From 8543 the state becomes 1830844070, and divided by 65536 that is 27936.
    // Thumbnails that come out the same each time need this sequence to stay as it is.
    for (int i = 0; i < 10; ++i) values.push_back(sampler.Next());
    EXPECT_EQ(values,
              (std::vector<int32_t>{27936, 15419, 1511, 21662, 13112, 3418, 23186, 26560, 2726, 2005}));
    // The largest seed overflows 32 bits: the state wraps to 2531011 - 214013 = 2316998, which
    // gives 35.
    TThumbnailSampler wrapping(0xFFFFFFFF);
    EXPECT_EQ(wrapping.Next(), 35);
}

}  // namespace
