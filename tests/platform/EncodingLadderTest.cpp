// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "platform/av/ffmpeg/EncodingLadder.h"

namespace {

using AV::FFmpeg::EncodingLadder;

// The steps as a run's encoder meets them: groups fed one after another,
// each measured only once the encoder has had the first picture of the next
// (its last pictures wait for that), or at the flush after the last.

// A group that fails is fed again one step coarser each time, the first
// coarser step a quantiser scale that reaches further before any softening.
TEST(EncodingLadder, AGroupThatFailsAgainIsCoarsenedFurtherEachTime) {
    EncodingLadder ladder;
    ladder.StartGroup();
    EXPECT_FALSE(ladder.Current().nonLinear);
    EXPECT_EQ(ladder.Current().softening, 1);
    ASSERT_TRUE(ladder.Failed());
    ladder.StartGroup();
    EXPECT_TRUE(ladder.Current().nonLinear);
    EXPECT_EQ(ladder.Current().softening, 1);
    for (const int32_t softening : {2, 4, 8, 16}) {
        ASSERT_TRUE(ladder.Failed());
        ladder.StartGroup();
        EXPECT_TRUE(ladder.Current().nonLinear);
        EXPECT_EQ(ladder.Current().softening, softening);
    }
    // The coarsest that still fails ends the run.
    EXPECT_FALSE(ladder.CanCoarsen());
    EXPECT_FALSE(ladder.Failed());
}

// Ladder at the given step with two groups held there, the second of them
// not yet measured.
EncodingLadder LadderHoldingAt(size_t step) {
    EncodingLadder ladder;
    for (size_t failed = 0; failed < step; ++failed) {
        ladder.StartGroup();
        EXPECT_TRUE(ladder.Failed());
    }
    ladder.StartGroup();
    ladder.StartGroup();
    ladder.Held();
    ladder.StartGroup();
    ladder.Held();
    return ladder;
}

// The encoder eases at the start of a group while the one before is still
// open in it; when that one then fails it goes one step beyond its own,
// never back to the step it failed at.
TEST(EncodingLadder, AGroupOpenWhenTheNextEasesFailsToTheStepBeyondItsOwn) {
    EncodingLadder ladder = LadderHoldingAt(3);
    ASSERT_EQ(ladder.CurrentIndex(), 3u);
    ladder.StartGroup();
    ASSERT_EQ(ladder.CurrentIndex(), 2u) << "two held: the next group eases";
    ASSERT_TRUE(ladder.Failed());
    EXPECT_EQ(ladder.CurrentIndex(), 4u);
    EXPECT_EQ(ladder.Current().softening, 8);
}

// Only groups measured at the step in use count towards easing off it:
// one fed before the easing and held afterwards does not.
TEST(EncodingLadder, EasingWaitsForGroupsHeldAtTheStepInUse) {
    EncodingLadder ladder = LadderHoldingAt(2);
    ladder.StartGroup();
    ASSERT_EQ(ladder.CurrentIndex(), 1u);
    // The group fed at step 2 holds, then one at step 1.
    ladder.Held();
    ladder.StartGroup();
    EXPECT_EQ(ladder.CurrentIndex(), 1u) << "nothing held at step 1 yet";
    ladder.Held();
    ladder.StartGroup();
    EXPECT_EQ(ladder.CurrentIndex(), 1u) << "one group held at step 1";
    ladder.Held();
    ladder.StartGroup();
    EXPECT_EQ(ladder.CurrentIndex(), 0u) << "two groups held at step 1";
}

// A group encoded again at a lower average rate is fed again at its own
// step, with the groups fed after it, even where the next one had eased.
TEST(EncodingLadder, AGroupFedAgainGoesBackToItsOwnStep) {
    EncodingLadder ladder = LadderHoldingAt(2);
    ladder.StartGroup();
    ASSERT_EQ(ladder.CurrentIndex(), 1u) << "two held: the next group eases";
    ladder.Again();
    ladder.StartGroup();
    EXPECT_EQ(ladder.CurrentIndex(), 2u);
    EXPECT_EQ(ladder.Current().softening, 2);
}

// After the last picture the encoder is flushed and its last groups come out
// with nothing fed after them: the one that fails goes one step beyond its
// own, whatever the groups measured before it did.
TEST(EncodingLadder, AFailureAtTheFlushCoarsensTheGroupItFound) {
    EncodingLadder ladder = LadderHoldingAt(1);
    ladder.StartGroup();
    ASSERT_EQ(ladder.CurrentIndex(), 0u);
    ladder.StartGroup();
    // The flush: the group fed at step 1 holds, the last one does not.
    ladder.Held();
    ladder.Held();
    ASSERT_TRUE(ladder.Failed());
    EXPECT_EQ(ladder.CurrentIndex(), 1u);
}

}  // namespace
