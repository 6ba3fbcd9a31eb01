// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "player/XMLSourcePlayer.h"
#include "support/FakeFileCache.h"
#include "support/FakeVideoPlayer.h"
#include "support/FakeXmlVideoSource.h"

namespace PlayerTest {

// An open fake source of the play, made by the backend.
std::shared_ptr<TestSupport::FakeXmlVideoSource> OpenFakeSource(TestSupport::FakeBackend& backend,
                                                                TestSupport::FakeSourcePlay play);
// The log's lines from index mark on that begin with the prefix.
std::vector<std::string> LoggedSince(const TestSupport::EventLog& log, size_t mark,
                                     const std::string& prefix);

// An engine over the fake backend's player.
struct EngineFixture {
    explicit EngineFixture(bool playerAvailable = true);

    // An open fake source of the play, made by the backend.
    std::shared_ptr<TestSupport::FakeXmlVideoSource> OpenSource(TestSupport::FakeSourcePlay play);
    // An open fake source of 10 s at 25 fps, attached to the engine.
    std::shared_ptr<TestSupport::FakeXmlVideoSource> Attach();
    // The log's lines from now on are what Calls gives.
    void Mark();
    // The player's calls since the mark whose lines begin with the prefix.
    std::vector<std::string> Calls(const std::string& prefix = "player ") const;

    std::shared_ptr<TestSupport::FakeBackend> backend = std::make_shared<TestSupport::FakeBackend>();
    TestSupport::ScopedBackend scoped{backend};
    std::unique_ptr<QM3::XMLSourcePlayer> engine;
    std::shared_ptr<TestSupport::FakeVideoPlayer> player;

private:
    size_t fMark = 0;
};

}  // namespace PlayerTest
