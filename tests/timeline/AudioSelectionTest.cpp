// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "timeline/AudioSelectionTestSupport.h"

using namespace TestSupport;

namespace {

// Checks how an audio clip opens its sound through the fake backend: OpenFile leaves the clip busy
// until the test ends the decoding by hand, unless another clip can lend its decoded copy.
TEST(AudioSelectionOpen, DecodesInTheBackgroundThenOpens) {
    AudioClips clips;
    clips.backend->sounds->files["/m/a.wav"] = RampSound(400, 2);
    auto clip = clips.MakeClip(10, 30);
    clip->OpenFile("/m/a.wav");
    EXPECT_TRUE(clip->Busy());
    EXPECT_FALSE(clip->Opened());
    ASSERT_NE(clips.LastEditor(), nullptr);
    clips.LastEditor()->End();
    EXPECT_TRUE(clip->Opened());
    EXPECT_FALSE(clip->Busy());
    EXPECT_EQ(clip->GetChannelCount(), 2);
    EXPECT_EQ(clip->SamplesCount(), 400);
}

TEST(AudioSelectionOpen, ASecondClipOfTheFileSharesTheDecodedCopy) {
    AudioClips clips;
    clips.backend->sounds->files["/m/a.wav"] = RampSound(400, 1);
    auto first = clips.MakeClip(10, 30);
    auto second = clips.MakeClip(40, 60);
    clips.Open(*first, "/m/a.wav");
    // Offers the first clip as the source, so the second is open as soon as OpenFile returns, with
    // no End call. The samples are shared, but each clip keeps an editor of its own.
    second->OnNeedInterface = [&](TORBAudioSelection2*, const std::string&) { return first.get(); };
    second->OpenFile("/m/a.wav");
    EXPECT_TRUE(second->Opened());
    EXPECT_EQ(second->PrevShared(), first.get());
    EXPECT_EQ(second->SamplesCount(), 400);
    EXPECT_NE(second->Editor(), first->Editor());
}

}  // namespace
