// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerEx.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "player/VideoPanel.h"
#include "player/WorkerFixture.h"
#include "support/ClipDescription.h"

namespace {

using PlayerTest::WorkerFixture;
using std::chrono::milliseconds;

// At 4000 ms this clip differs in length from Red()'s 1000 ms, so a test can tell from the
// duration which of the two is playing.
std::string Seek() {
    return TestSupport::ClipDescription("seek.mkv", 4000, false);
}
std::string Red() {
    return TestSupport::ClipDescription("red.mkv", 1000, false);
}

// The loader of the fixture's frame, ended before the frame.
struct LoaderFixture : WorkerFixture {
    // Delivers until the frame started the source of the nth source change.
    bool DeliverUntilStarted(int sourceChanges) {
        // The notification count alone does not show a start: clearing the source also sends
        // OnSourceChanged but leaves fState at 0. For the same reason this wait cannot end after
        // an empty description.
        return DeliverUntil([&] { return Count("OnSourceChanged") >= sourceChanges && frame->fState != 0; });
    }
    // Delivers a while longer, for anything that should not come.
    void DeliverAWhile() {
        // processEvents returns as soon as nothing is pending, so the loop keeps calling it until
        // the 150 ms are over.
        const auto until = std::chrono::steady_clock::now() + milliseconds(150);
        while (std::chrono::steady_clock::now() < until) QCoreApplication::processEvents();
    }
    // Whether the frame plays the nth source the backend made.
    bool Plays(size_t made) {
        // The index counts from zero in the order the sources were made. A source already
        // destroyed locks to null, which would equal the source of an empty frame, so call this
        // after a source has started.
        const auto sources = backend->Made();
        return made < sources.size() && frame->GetSource() == sources[made].lock();
    }

    // As a member of the derived struct it is destroyed before the members of WorkerFixture, and
    // so before the frame whose raw pointer it is given.
    std::unique_ptr<TFramePlayerEx> loader = std::make_unique<TFramePlayerEx>(frame.get());
};

TEST(FramePlayerEx, OfTwoRequestsCloseTogetherOnlyTheSecondIsApplied) {
    LoaderFixture fixture;
    // The second request comes while the first opens, however busy the machine.
    fixture.backend->SetOpenDelay(milliseconds(1000));
    fixture.loader->RequestSource(Seek(), 2, -1);
    // Gives the first request 10 ms to get under way; the second still falls well inside the 1000
    // ms the open takes.
    std::this_thread::sleep_for(milliseconds(10));
    fixture.loader->RequestSource(Red(), 2, -1);
    ASSERT_TRUE(fixture.DeliverUntilStarted(1));
    // A wrongly applied first request could arrive late, so the count of one below means something
    // only after this extra wait.
    fixture.DeliverAWhile();

    EXPECT_EQ(fixture.Count("OnSourceChanged"), 1);
    EXPECT_EQ(fixture.backend->Opened().back(), Red());
    // The last source made is taken instead of a fixed index, because timing decides whether the
    // first request got as far as making one.
    EXPECT_TRUE(fixture.Plays(fixture.backend->Made().size() - 1));
    EXPECT_EQ(fixture.frame->GetSource()->videoDuration(), 1000);
}

TEST(FramePlayerEx, ARequestDuringASlowOpenDropsTheSourceBeingBuilt) {
    LoaderFixture fixture;
    fixture.backend->SetOpenDelay(milliseconds(1000));
    fixture.loader->RequestSource(Seek(), 2, -1);
    // Unlike in the test above, the second request waits until the first open is recorded. That
    // makes the order certain, so the exact list of opens and index 1 can be checked.
    ASSERT_TRUE(fixture.DeliverUntil([&] { return fixture.backend->Opened().size() == 1; }));
    fixture.loader->RequestSource(Red(), 2, -1);
    ASSERT_TRUE(fixture.DeliverUntilStarted(1));
    fixture.DeliverAWhile();

    EXPECT_EQ(fixture.backend->Opened(), (std::vector<std::string>{Seek(), Red()}));
    EXPECT_EQ(fixture.Count("OnSourceChanged"), 1);
    EXPECT_TRUE(fixture.Plays(1));
}

TEST(FramePlayerEx, AnEmptyDescriptionClearsTheSourceAndHidesThePreview) {
    LoaderFixture fixture;
    fixture.loader->RequestSource(Seek(), 2, -1);
    ASSERT_TRUE(fixture.DeliverUntilStarted(1));
    EXPECT_TRUE(fixture.frame->pnlPreview->isVisible());

    fixture.loader->RequestSource("", 2, -1);
    // Waits on the count alone, since fState is to become 0 here; the load above was the first
    // change.
    ASSERT_TRUE(fixture.DeliverUntil([&] { return fixture.Count("OnSourceChanged") == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.frame->GetSource(), nullptr);
    EXPECT_FALSE(fixture.frame->pnlPreview->isVisible());
    EXPECT_FALSE(fixture.frame->aPlay->isEnabled());
    EXPECT_EQ(fixture.frame->fState, 0);
}

TEST(FramePlayerEx, AppliesTheStartTimeAndEndSourceAction) {
    const struct {
        double start;
        int32_t actions;
        double position;
        int32_t state;
    } cases[] = {{1500, 2, 1500, 2}, {0, 2, 0, 2}, {-1, 2, 0, 2}, {1500, 1, -1, 1}};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.start << " " << row.actions);
        LoaderFixture fixture;
        fixture.loader->RequestSource(Seek(), row.actions, row.start);
        ASSERT_TRUE(fixture.DeliverUntilStarted(1));
        EXPECT_EQ(fixture.frame->fState, row.state);
        EXPECT_EQ(fixture.frame->GetEndSourceActions(), row.actions);
        if (row.position >= 0) {
            EXPECT_EQ(fixture.frame->GetCurrentTime(), row.position);
        }
        EXPECT_EQ(fixture.frame->lblDuration->text(), "00:00:04.000");
    }
}

// The stop of the replaced source is reported after the new one started
// paused; the frame still says it is paused.
TEST(FramePlayerEx, ALateStopOfTheReplacedSourceLeavesTheNewOnePaused) {
    LoaderFixture fixture;
    fixture.Load(Seek(), 200);
    // Lets events left from the load pass first, so that what arrives after the replacement
    // belongs to the replacement.
    fixture.DeliverAWhile();
    fixture.frame->SetSource(PlayerTest::OpenSource(Red()));
    fixture.frame->StartSource();
    fixture.DeliverAWhile();
    EXPECT_EQ(fixture.frame->fState, 2);
    EXPECT_EQ(fixture.frame->lblStatus->text(), "Paused");
}

TEST(FramePlayerEx, ARequestDuringASearchEndsItAndStartsTheNewSourceOnTheGuiThread) {
    LoaderFixture fixture;
    const auto scenes = fixture.backend->UseFakeScenes();
    // Slows the analysis so that the search is still running when the request comes.
    scenes->SetDelay(milliseconds(30));
    fixture.Load(Seek(), 200);
    fixture.frame->StartSceneSearch();
    ASSERT_TRUE(fixture.DeliverUntil([&] { return !scenes->Analysed().empty(); }));

    fixture.loader->RequestSource(Red(), 2, -1);
    // The load made the first change, so the second is the loader's.
    ASSERT_TRUE(fixture.DeliverUntil([&] { return fixture.Count("OnSourceChanged") == 2; }));
    // The search thread ends on its own, perhaps after the source change, so it is waited for
    // separately before the final state is checked.
    ASSERT_TRUE(fixture.DeliverUntilSearchesEnded());
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.frame->IsSceneSearching());
    EXPECT_EQ(fixture.receiver->offThread, 0);
    EXPECT_EQ(fixture.frame->fState, 2);
    EXPECT_EQ(fixture.frame->GetCurrentTime(), 0);
    EXPECT_EQ(fixture.frame->lblStatus->text(), "Paused");
}

}  // namespace
