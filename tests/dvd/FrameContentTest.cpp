// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/FrameContent.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "evo/ContentTestSupport.h"
#include "media/MediaTestSupport.h"
#include "platform/av/ImagePaint.h"

namespace {

using namespace Evo;
using EvoTest::Lines;
using EvoTest::ReadData;
using EvoTest::ReadError;

// Drawing tests for a content that shows one frame of a video clip. The media cache is a fake
// filled by path, so no video file is needed, and it records the position of each frame read. The
// tests change the clip through its setters, undo, redo or XML, then compare that record and the
// painter's log with what they expect.
class FrameContent : public EvoTest::ContentFixture, protected MediaTest::FakeMedia {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The two pictures differ in shape, so a bitmap's width tells which file it came from. The
        // widths expected below fit scaling the longer side to 300: 720x576 becomes 300x240, and
        // 480x640 becomes 225x300.
        cache().files["/menu/clip.mkv"] = TestSupport::FakeMediaInfo(1, 1, 10000, 720, 576);
        cache().files["/menu/other.mkv"] = TestSupport::FakeMediaInfo(1, 1, 10000, 480, 640);
    }

    // A frame content over (10, 20)–(330, 260) showing the clip from 1500 ms; nothing recorded.
    static Ref<TFrameContent> Showing(const std::string& path) {
        Ref<TFrameContent> frame = EvoTest::ContentAt<TFrameContent>(10, 20, 330, 260);
        frame->fClipParams->fFilePath = path;
        frame->fClipParams->fStartTime = 1500;
        return frame;
    }

    // The record grows through the whole test, so an expected list has to repeat the earlier reads
    // too.
    std::vector<double>& reads() { return *cache().frameReads; }
};

TEST_F(FrameContent, NewFrameContentWritesTheDefaults) {
    const Ref<TFrameContent> frame = MakeRef<TFrameContent>();
    EXPECT_EQ(frame->GetContentID(), 256u);
    EXPECT_EQ(frame->GetXML(""), ReadData("frame_content_default.xml"));
    // Compares the objects, not their coordinates: the interface has to hand out the content's own
    // rectangle, not a copy.
    EXPECT_EQ(dynamic_cast<IEvoRectangularContent&>(*frame).GetRect(), frame->fRect.Get());
}

TEST_F(FrameContent, ReadsAndWritesThroughTheProjectsFactory) {
    // Content read by its id is made here. Ids other than 256 give null, so this test can only
    // make frame contents.
    fAllocator->SetDefaultAllocator(
        [](uint32_t id) -> TEvoContent* { return id == 256 ? new TFrameContent() : nullptr; });
    const std::string golden = ReadData("frame_content.xml");
    const Ref<TFrameContent> frame = MakeRef<TFrameContent>();
    ASSERT_TRUE(frame->SetXML(golden));
    EXPECT_EQ(frame->GetXML(""), golden);
    EXPECT_EQ(frame->fInscribeType, 2);
    EXPECT_EQ(frame->fClipParams->fFilePath, "/menu/clip.mkv");
    EXPECT_EQ(frame->fRect->x2, 330);

    // Here the type is not given by the caller: it comes from the id in the text, through the
    // allocator set above.
    const Ref<TEvoContent> made =
        TEvoContent::XMLTextToContent(TEvoContent::ContentToXML(frame.Get(), "content"));
    ASSERT_TRUE(made);
    ASSERT_NE(dynamic_cast<TFrameContent*>(made.Get()), nullptr);
    EXPECT_EQ(made->GetXML(""), golden);

    // Older files have no fitting: the one there is stays.
    std::string older = golden;
    // Cuts from the fitting to the closing tag, which works because the fitting is the last child.
    older.erase(older.find("<inscribe_type>"),
                older.find("</frame_content>") - older.find("<inscribe_type>"));
    // The golden file holds 2, so a remaining 1 shows that reading left the field alone.
    frame->fInscribeType = 1;
    EXPECT_EQ(ReadError(*frame, older), 0);
    EXPECT_EQ(frame->fInscribeType, 1);

    // Children are read in a fixed order. Without the rectangle the clip stands in its place and
    // gives 5; without the clip the fitting stands there and gives 3.
    std::string noRect = golden;
    noRect.erase(noRect.find("<rect>"), noRect.find("<clip_params>") - noRect.find("<rect>"));
    std::string noClip = golden;
    noClip.erase(noClip.find("<clip_params>"), noClip.find("<inscribe_type>") - noClip.find("<clip_params>"));
    EXPECT_EQ(ReadError(*MakeRef<TFrameContent>(), noRect), 5) << "the clip is no rectangle";
    EXPECT_EQ(ReadError(*MakeRef<TFrameContent>(), noClip), 3);
    // Read from a string, the same damage is reported as false.
    EXPECT_FALSE(MakeRef<TFrameContent>()->SetXML(noClip));
}

TEST_F(FrameContent, PlacedAsItsRectangle) {
    // The corners are given from the far one to the near one, so the tests also cover a rectangle
    // that was dragged backwards.
    const Ref<TFrameContent> frame = EvoTest::ContentAt<TFrameContent>(30, 40, 10, 20);
    // A separate copy serves as the reference: the content has to agree with a plain rectangle on
    // every point, bound and move.
    const Ref<TEvoBaseRect> rect = MakeRef<TEvoBaseRect>();
    rect->Assign(frame->fRect.Get());
    // The values lie just outside, on and between the edges, which is where two hit tests would
    // differ.
    for (float x : {9.9f, 10.0f, 20.0f, 30.0f, 30.1f}) {
        for (float y : {19.9f, 20.0f, 40.0f, 40.1f})
            EXPECT_EQ(frame->HitTest(x, y), rect->Contains(x, y)) << x << y;
    }
    const Ref<TEvoBoundRect> frameBounds = MakeRef<TEvoBoundRect>();
    const Ref<TEvoBoundRect> rectBounds = MakeRef<TEvoBoundRect>();
    frame->GetBounds(frameBounds.Get());
    rect->GetBounds(rectBounds.Get());
    EXPECT_EQ(frameBounds->fLeft, rectBounds->fLeft);
    EXPECT_EQ(frameBounds->fTop, rectBounds->fTop);
    EXPECT_EQ(frameBounds->fRight, rectBounds->fRight);
    EXPECT_EQ(frameBounds->fBottom, rectBounds->fBottom);

    const Ref<TEvoTransform> move = MakeRef<TEvoTransform>(1, 2, 2);
    history().BeginOperation("move");
    frame->ApplyTransform(move.Get());
    // Exactly one action: the content must add none of its own to the one its rectangle records.
    EXPECT_EQ(RecordedIDs(), std::vector<int32_t>{kTransformAction}) << "the rectangle's";
    history().EndOperation();
    // The copy is moved only after the operation has ended, so its change cannot mix with the
    // content's.
    rect->ApplyTransform(move.Get());
    EXPECT_EQ(frame->fRect->GetXML(""), rect->GetXML(""));
}

TEST_F(FrameContent, ReadsTheFrameOnceUntilTheClipChanges) {
    const Ref<TFrameContent> frame = Showing("/menu/clip.mkv");
    TEvoBitmap* shown = frame->GetFrameBitmap();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetWidth(), 300u);
    EXPECT_EQ(shown->GetHeight(), 240u);
    // The same pointer, so the bitmap was not made again.
    EXPECT_EQ(frame->GetFrameBitmap(), shown);
    Drawn(*frame);
    EXPECT_EQ(reads(), std::vector<double>{1500}) << "kept";

    // The change is made inside an operation so that Undo and Redo below can replay it.
    history().BeginOperation("later start");
    frame->fClipParams->SetStartTime(2000);
    history().EndOperation();
    // The change drops the bitmap at once, but the new frame is read only when it is next asked
    // for.
    EXPECT_EQ(frame->fFrame.Get(), nullptr);
    Drawn(*frame);
    ASSERT_TRUE(history().Undo());
    frame->GetFrameBitmap();
    ASSERT_TRUE(history().Redo());
    frame->GetFrameBitmap();
    EXPECT_EQ(reads(), (std::vector<double>{1500, 2000, 1500, 2000}));

    // The new path keeps the start time, so the other file is read at 2000.
    frame->fClipParams->SetFilePath("/menu/other.mkv");
    EXPECT_EQ(frame->GetFrameBitmap()->GetWidth(), 225u);
    // Reading XML replaces the clip's values, so the frame kept from the other file must go as
    // well.
    ASSERT_TRUE(frame->SetXML(ReadData("frame_content.xml")));
    EXPECT_EQ(frame->GetFrameBitmap()->GetWidth(), 300u) << "read again";
    frame->ClearFrameCache();
    frame->GetFrameBitmap();
    // The last three reads are the other file at 2000, the golden file's clip at 1500, and the
    // same frame again after ClearFrameCache.
    EXPECT_EQ(reads(), (std::vector<double>{1500, 2000, 1500, 2000, 2000, 1500, 1500}));
}

TEST_F(FrameContent, DrawsTheFrameFittedIntoItsRectangle) {
    const Ref<TFrameContent> frame = Showing("/menu/clip.mkv");
    const auto drawnImage = [&] {
        fPainter->BeginPaint(fTarget.Get());
        // Drops what BeginPaint logged, so that only the content's own drawing is looked at.
        Logged();
        frame->Draw();
        Lines image;
        for (const std::string& line : Logged()) {
            // The prefix matches both the line that sets the scale type and the line that draws
            // the image.
            if (line.starts_with("paint.DrawImageScale")) image.push_back(line);
        }
        fPainter->EndPaint();
        return image;
    };
    const struct {
        // Each fitting is passed on as a scale type. The rectangle and the 300x240 bitmap stay the
        // same in all three cases, so the fitting is left to the painter.
        int32_t inscribeType, scaleType;
    } cases[] = {{0, AV::kScaleStretch}, {1, AV::kScaleFit}, {2, AV::kScaleCover}};
    for (const auto& c : cases) {
        frame->fInscribeType = c.inscribeType;
        EXPECT_EQ(drawnImage(), (Lines{"paint.DrawImageScaleType=" + std::to_string(c.scaleType),
                                       "paint.DrawImageScale(10,20,330,260,300x240)"}));
    }
}

// Without a frame the content paints black with a brush of its own, which
// adds nothing to the user's open operation.
TEST_F(FrameContent, WithoutAFrameDrawsABlackRectangle) {
    // One clip has no path, the other a path the fake cache has no entry for.
    for (const char* path : {"", "/menu/unreadable.mkv"}) {
        SCOPED_TRACE(path);
        const Ref<TFrameContent> frame = Showing(path);
        EXPECT_EQ(frame->GetFrameBitmap(), nullptr);
        // The operation is open while drawing, so a brush that recorded its changes would show up
        // in RecordedIDs.
        history().BeginOperation("repaint");
        fPainter->BeginPaint(fTarget.Get());
        Logged();
        frame->Draw();
        const Lines logged = Logged();
        fPainter->EndPaint();
        EXPECT_TRUE(RecordedIDs().empty());
        history().EndOperation();
        // The brush may be set anywhere in the log, but the rectangle has to be the last thing
        // drawn.
        EXPECT_NE(std::find(logged.begin(), logged.end(), "paint.brushColor1=0"), logged.end());
        EXPECT_EQ(logged.back(), "paint.DrawRectangle(10,20,330,260,1)");
    }
    // Neither path counts as a frame read, and nothing is left on loan from the cache.
    EXPECT_TRUE(reads().empty());
    EXPECT_EQ(cache().lentCount, 0);
}

// Recorded changes keep the clip after its content has gone; replaying them
// must not reach the content.
TEST_F(FrameContent, TheClipOutlivesItsContentSafely) {
    Ref<TFrameContent> frame = Showing("/menu/clip.mkv");
    // This second reference keeps the clip alive when the content is released below.
    const Ref<TClipParams> clip = frame->fClipParams;
    // Loads a frame first, so the content has a bitmap that a change of the clip would drop.
    frame->GetFrameBitmap();
    history().BeginOperation("later start");
    clip->SetStartTime(3000);
    history().EndOperation();
    frame.Reset();
    // Undo sets the clip's start time when the content that followed it no longer exists.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(clip->fStartTime, 1500);
}

}  // namespace
