// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "timeline/AudioSelectionTestSupport.h"
#include "timeline/LineContainerTestSupport.h"
#include "timeline/Marker.h"

using namespace TestSupport;

namespace {

// Checks where an audio clip's edges, origin and last repetition boundary lie after it is opened,
// dragged, moved or given a new end. The clip repeats its file from the audio origin on, so
// boundaries lie at the origin plus whole file lengths. The helpers build on each other:
// OpenedClip registers a ramp and opens it, ChamferedClip adds the snapping distance, and DragEdge
// changes one edge within the bracket. Frames, samples (40 a frame) and pixels (2 a frame)
// describe the same edges and are compared side by side. Table rows each get a fresh clip, so none
// depends on the row before.
constexpr const char* kPath = "/m/a.wav";
// Pixels of chamfer: 3 frames, 120 samples on the audio timeline.
constexpr int32_t kChamferPixels = 6;
constexpr int64_t kChamferSamples = 120;
// A mark the container held before a drag; a drag that snaps replaces it.
constexpr int64_t kEarlierMark = 999;

// A clip over frames start to end with a file of n samples, opened.
std::unique_ptr<TORBAudioSelection2> OpenedClip(AudioClips& clips, int64_t start, int64_t end, int64_t n) {
    // The sound must be registered before Open, which finds it by this path.
    clips.backend->sounds->files[kPath] = RampSound(n, 1);
    auto clip = clips.MakeClip(start, end);
    clips.Open(*clip, kPath);
    return clip;
}

// The same over frames 10 to 30 and a file of 400 samples, with a chamfer
// of kChamferSamples.
std::unique_ptr<TORBAudioSelection2> ChamferedClip(AudioClips& clips) {
    auto clip = OpenedClip(clips, 10, 30, 400);
    clip->SetChamfer(kChamferPixels);
    clip->SetInternalParam();
    // Guards the fixture: the snapping rows below count on 6 pixels = 3 frames = 120 samples. It
    // is an EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns a clip.
    EXPECT_EQ(clip->ChamferSamples(), kChamferSamples);
    return clip;
}

// Drags one edge as the line does: inside the external-change bracket.
void DragEdge(TORBAudioSelection2& clip, bool endEdge, int64_t to) {
    // The bracket is told which edge moves, so the flag must agree with the setter called below.
    clip.BeginExternChange(endEdge);
    if (endEdge)
        clip.SetEndPos(to);
    else
        clip.SetStartPos(to);
    clip.EndExternChange();
}

// Copies the positions in index order, so a comparison also catches a surplus or missing mark.
std::vector<int64_t> Marks(const TORBMarker2& marks) {
    std::vector<int64_t> positions;
    for (int k = 0; k < marks.GetCount(); ++k) positions.push_back(marks.GetMarker(k));
    return positions;
}

// Boundaries are 400 + k · samples. With 390 samples they lie at 790, 1180 and 1570; 1180 is 20
// before the end at 1200, so the length becomes 1180 - 400 = 780. With 300 they lie at 1000 and
// 1300, both more than 40 away, so the length stays 800 and the last boundary is 1000.
TEST(AudioSelectionPlacement, AfterAnOpenTheEndMovesOntoABoundaryWithinOneFrame) {
    // Frames 10 to 30: samples 400 to 1200, 40 samples a frame.
    const struct {
        const char* name;
        int64_t start, end, samples;
        // The last boundary is the greatest one not past the sample end. A file of 1000 has its
        // next boundary at 1400, so the origin, 400, is the answer there.
        int64_t sampleLength, lastBoundary;
    } cases[] = {
        {"a boundary less than a frame before the end pulls it back", 10, 30, 390, 780, 1180},
        {"a boundary exactly a frame before the end pulls it back", 10, 30, 380, 760, 1160},
        {"a boundary less than a frame after the end pushes it on", 10, 30, 410, 820, 1220},
        {"a boundary exactly a frame after the end pushes it on", 10, 30, 420, 840, 1240},
        {"the end on a boundary stays", 10, 30, 400, 800, 1200},
        {"boundaries farther than a frame leave the end", 10, 30, 300, 800, 1000},
        {"a file longer than the clip, its end far", 10, 30, 1000, 800, 400},
        {"a file longer than the clip, its end within a frame", 10, 30, 830, 830, 1230},
        {"a clip of no frames is not snapped", 10, 10, 390, 0, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, c.start, c.end, c.samples);
        ASSERT_TRUE(clip->Opened());
        EXPECT_FALSE(clip->Busy());
        EXPECT_EQ(clip->Progress(), -1);
        EXPECT_EQ(clip->GetChannel(), 1);
        EXPECT_EQ(clip->SelectionStartSample(), 400);
        EXPECT_EQ(clip->AudioOrigin(), 400);
        // The sample length can differ from the frames times 40: 780 against 800 in the first row.
        // Code that needs the audible length cannot work it out from StartPos and EndPos.
        EXPECT_EQ(clip->SampleLength(), c.sampleLength);
        EXPECT_EQ(clip->LastBoundary(), c.lastBoundary);
        // The frames themselves stay where they were.
        EXPECT_EQ(clip->StartPos(), c.start);
        EXPECT_EQ(clip->EndPos(), c.end);
    }
}

// The chamfer is 3 frames, or 120 samples. A start dragged to frame 19 is at sample 760, 40 short
// of 800, and lands on frame 20; one dragged to frame 15 is at 600, 200 from both neighbours, and
// stays.
TEST(AudioSelectionPlacement, ADraggedEdgeSnapsToARepetitionBoundaryWithinTheChamfer) {
    // Frames 10 to 30 (samples 400 to 1200) over a file of 400 samples:
    // boundaries at 400, 800, 1200, 1600 (frames 10, 20, 30, 40).
    struct Drag {
        bool endEdge;
        // Set as both fade-in and fade-out. Dragging the start to 18 with fades of 6 would snap to
        // 20 and leave 10 frames, fewer than 6 + 6, so the edge stays at 18 with 12 frames.
        int64_t to, fades;
    };
    struct Placed {
        int64_t start, end, startSample, origin, lastBoundary, sampleLength;
        // True only for an end that a drag has snapped. In the start rows the end lies on the
        // boundary at 1200 as well, yet the flag is false.
        bool endSnapped;
    };
    const struct {
        const char* name;
        Drag drag;
        Placed placed;
        // The container's marks afterwards.
        std::vector<int64_t> marks;
    } cases[] = {
        {"the start near the origin snaps back to it",
         {false, 11, 0},
         {10, 30, 400, 400, 1200, 800, false},
         {20}},
        {"the start left of the origin snaps to it",
         {false, 9, 0},
         {10, 30, 400, 400, 1200, 800, false},
         {20}},
        {"the start before a boundary snaps onto it",
         {false, 19, 0},
         {20, 30, 800, 800, 1200, 400, false},
         {40}},
        {"the start past a boundary snaps back onto it",
         {false, 21, 0},
         {20, 30, 800, 800, 1200, 400, false},
         {40}},
        {"the start across a boundary to the left snaps",
         {false, 1, 0},
         {0, 30, 0, 0, 1200, 1200, false},
         {0}},
        {"the start between boundaries stays",
         {false, 15, 0},
         {15, 30, 600, 400, 1200, 600, false},
         {kEarlierMark}},
        {"the origin follows whole repetitions",
         {false, 25, 0},
         {25, 30, 1000, 800, 1200, 200, false},
         {kEarlierMark}},
        {"a snap that leaves less than the fades is refused",
         {false, 18, 6},
         {18, 30, 720, 400, 1200, 480, false},
         {kEarlierMark}},
        {"the end past a boundary snaps back onto it",
         {true, 31, 0},
         {10, 30, 400, 400, 1200, 800, true},
         {60}},
        {"the end short of a boundary snaps onto it",
         {true, 28, 0},
         {10, 30, 400, 400, 1200, 800, true},
         {60}},
        {"the end before the next boundary snaps on",
         {true, 38, 0},
         {10, 40, 400, 400, 1600, 1200, true},
         {80}},
        {"the end between boundaries stays",
         {true, 35, 0},
         {10, 35, 400, 400, 1200, 1000, false},
         {kEarlierMark}},
        {"an end snap that leaves less than the fades is refused",
         {true, 22, 6},
         {10, 22, 400, 400, 800, 480, false},
         {kEarlierMark}},
    };
    // Placement must be the same with and without a parent; only the marks differ.
    for (const bool withContainer : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(withContainer ? "in a container" : "without a parent");
            // Declared before the clip and so destroyed after it, which keeps the container alive
            // as long as the clip points to it.
            TestContainer test;
            AudioClips clips;
            auto clip = ChamferedClip(clips);
            if (withContainer) clip->SetParent(test.container.get());
            test.container->EditMarks()->Add(kEarlierMark);
            clip->SetFadeIn(c.drag.fades);
            clip->SetFadeOut(c.drag.fades);
            DragEdge(*clip, c.drag.endEdge, c.drag.to);
            const Placed& p = c.placed;
            EXPECT_EQ(clip->StartPos(), p.start);
            EXPECT_EQ(clip->EndPos(), p.end);
            EXPECT_EQ(clip->DrawRect().left, 2 * p.start);
            EXPECT_EQ(clip->DrawRect().right, 2 * p.end);
            EXPECT_EQ(clip->SelectionStartSample(), p.startSample);
            EXPECT_EQ(clip->AudioOrigin(), p.origin);
            EXPECT_EQ(clip->LastBoundary(), p.lastBoundary);
            EXPECT_EQ(clip->SampleLength(), p.sampleLength);
            EXPECT_EQ(clip->EndSnapped(), p.endSnapped);
            const std::vector<int64_t> untouched{kEarlierMark};
            // Without a parent the container still holds its earlier mark, which shows that the
            // clip did not reach it.
            EXPECT_EQ(Marks(*test.container->EditMarks()), withContainer ? c.marks : untouched);
        }
    }
}

TEST(AudioSelectionPlacement, AnEdgeDraggedByPixelsLandsOnTheBoundary) {
    AudioClips clips;
    auto clip = ChamferedClip(clips);
    clip->BeginExternChange(false);
    // Pixel 38 is frame 19, one frame before the boundary at frame 20.
    clip->SetDrawRect({38, 0, 60, 40}, true);
    // Checked before the bracket closes: the snap happens in SetDrawRect itself, and closing the
    // bracket must not shift the edge again.
    EXPECT_EQ(clip->StartPos(), 20);
    EXPECT_EQ(clip->DrawRect().left, 40);
    EXPECT_EQ(clip->AudioOrigin(), 800);
    clip->EndExternChange();
    EXPECT_EQ(clip->StartPos(), 20);
}

// Both drags end one frame from a boundary, at 11 beside 10 and at 29 beside 30, where the chamfer
// of the other tests would have caught them.
TEST(AudioSelectionPlacement, WithoutAChamferNothingSnaps) {
    AudioClips clips;
    auto clip = OpenedClip(clips, 10, 30, 400);
    // No chamfer, or none computed yet: no edge lies within it.
    ASSERT_LE(clip->ChamferSamples(), 0);
    DragEdge(*clip, false, 11);
    EXPECT_EQ(clip->StartPos(), 11);
    EXPECT_EQ(clip->SelectionStartSample(), 440);
    DragEdge(*clip, true, 29);
    EXPECT_EQ(clip->EndPos(), 29);
    EXPECT_FALSE(clip->EndSnapped());
    EXPECT_EQ(clip->SampleLength(), 1160 - 440);
}

// Moving shifts the sample positions together, so their distances stay. Dragged to frame 15, the
// clip starts at 600 with its origin at 400; the move to 50 adds 35 · 40 = 1400, giving 2000 and
// 1800.
TEST(AudioSelectionPlacement, AMovedClipCarriesItsOriginAndLastBoundary) {
    const struct {
        const char* name;
        // A drag before the move: edge, target frame; none when to is 0.
        bool endEdge;
        int64_t to;
    } cases[] = {
        {"as opened", false, 0},
        {"with the origin before the start", false, 15},
        {"with the origin after the start", false, 7},
        {"with the end snapped", true, 38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = ChamferedClip(clips);
        if (c.to != 0) DragEdge(*clip, c.endEdge, c.to);
        // The values and the shift are taken before Move, since StartPos already answers 50
        // afterwards.
        const int64_t origin = clip->AudioOrigin();
        const int64_t lastBoundary = clip->LastBoundary();
        const int64_t startSample = clip->SelectionStartSample();
        const int64_t sampleLength = clip->SampleLength();
        const bool endSnapped = clip->EndSnapped();
        const int64_t shift = (50 - clip->StartPos()) * kSamplesPerFrame;
        clip->Move(50);
        EXPECT_EQ(clip->StartPos(), 50);
        EXPECT_EQ(clip->AudioOrigin(), origin + shift);
        EXPECT_EQ(clip->LastBoundary(), lastBoundary + shift);
        EXPECT_EQ(clip->SelectionStartSample(), startSample + shift);
        EXPECT_EQ(clip->SampleLength(), sampleLength);
        EXPECT_EQ(clip->EndSnapped(), endSnapped);
    }
}

// The drag to 38 snaps the end to frame 40, sample 1600. Setting it to 35 without the bracket
// clears the flag and works everything out from the frame: the end is at 1400, the length is 1000
// and the last boundary falls back to 1200.
TEST(AudioSelectionPlacement, AnEndSetOutsideADragLeavesTheBoundary) {
    AudioClips clips;
    auto clip = ChamferedClip(clips);
    DragEdge(*clip, true, 38);
    ASSERT_TRUE(clip->EndSnapped());
    clip->SetEndPos(35);
    EXPECT_FALSE(clip->EndSnapped());
    EXPECT_EQ(clip->SampleLength(), 1000);
    EXPECT_EQ(clip->LastBoundary(), 1200);
}

}  // namespace
