// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QCoreApplication>
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "media/TimeLineEditing.h"
#include "player/FramePlayer.h"
#include "player/FramePlayerEx.h"
#include "player/PlayerFixture.h"
#include "player/WorkerBackend.h"
#include "support/ClipDescription.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 50;
// A destruction that waits for the GUI thread would never return; one that
// waits for a worker's current step returns well within this.
constexpr auto kPrompt = std::chrono::seconds(1);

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
    const std::string description = TestSupport::ClipDescription("seek.mkv", 4000, false);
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
        const auto start = Clock::now();
        frame.reset();
        EXPECT_LT(Clock::now() - start, kPrompt);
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
        const auto start = Clock::now();
        loader.reset();
        frame.reset();
        EXPECT_LT(Clock::now() - start, kPrompt);
        QCoreApplication::processEvents();
    }
}

}  // namespace
