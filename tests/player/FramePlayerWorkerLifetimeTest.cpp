// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "media/TimeLineEditing.h"
#include "player/FramePlayer.h"
#include "player/FramePlayerEx.h"
#include "player/PlayerFixture.h"
#include "player/WorkerBackend.h"
#include "support/ClipDescription.h"
#include "support/Watchdog.h"

namespace {

using std::chrono::milliseconds;

constexpr int kRounds = 50;
// A destruction that waits for the GUI thread never returns, and one that
// waits for a whole search of kSearched takes an hour; one that waits for a
// worker's current step returns within a fraction of a second, or a second
// or two on a busy machine.
constexpr auto kHang = std::chrono::seconds(60);
// Two hours of the clip, searched at 20 ms a frame: 180000 frames, an hour of
// searching.
const std::vector<TestSupport::ClipPiece> kSearched(1800, {"seek.mkv", 4000});

struct WorkerLifetime : testing::Test {
    std::unique_ptr<TFramePlayer> MakeFrame() {
        auto frame = std::make_unique<TFramePlayer>();
        frame->resize(480, 393);
        frame->show();
        return frame;
    }

    TimeLineEditing::Init init;
    std::shared_ptr<PlayerTest::WorkerBackend> backend = std::make_shared<PlayerTest::WorkerBackend>();
    TestSupport::ScopedBackend scoped{backend};
};

TEST_F(WorkerLifetime, AFrameDestroyedDuringASearchEndsPromptly) {
    const auto scenes = backend->UseFakeScenes();
    scenes->SetDelay(milliseconds(20));
    const std::string description = TestSupport::ClipsDescription(kSearched, false);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto frame = MakeFrame();
        frame->SetSource(PlayerTest::OpenSource(description));
        QCoreApplication::sendPostedEvents();
        frame->StartSource();
        const size_t before = scenes->Analysed().size();
        frame->StartSceneSearch();
        // Some rounds leave queued pictures behind, some a search still in its first frame.
        ASSERT_TRUE(PlayerTest::Eventually([&] { return scenes->Analysed().size() > before + round % 3; }));
        TestSupport::MustEndWithin(kHang, "destroying a frame during a search", [&] { frame.reset(); });
        QCoreApplication::processEvents();
    }
}

TEST_F(WorkerLifetime, AFrameAndItsLoaderDestroyedDuringASlowLoadEndPromptly) {
    backend->SetOpenDelay(milliseconds(100));
    const std::string description = TestSupport::ClipDescription("seek.mkv", 4000, false);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto frame = MakeFrame();
        auto loader = std::make_unique<TFramePlayerEx>(frame.get());
        const size_t before = backend->Opened().size();
        loader->RequestSource(description, 2, 1000);
        ASSERT_TRUE(PlayerTest::Eventually([&] { return backend->Opened().size() > before; }));
        TestSupport::MustEndWithin(kHang, "destroying a frame and its loader during a load", [&] {
            loader.reset();
            frame.reset();
        });
        QCoreApplication::processEvents();
    }
}

}  // namespace
