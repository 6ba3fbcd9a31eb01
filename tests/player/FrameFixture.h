// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "player/FramePlayer.h"
#include "player/RecordingReceiver.h"
#include "player/XMLSourcePlayer.h"
#include "support/FakeFileCache.h"
#include "support/FakeVideoPlayer.h"
#include "support/FakeXmlVideoSource.h"

namespace PlayerTest {

// The engine over the fake player, with a scripted state poll: GetState
// gives the scripted values in turn, then the player's own answer.
class ScriptedEngine : public QM3::XMLSourcePlayer {
public:
    int32_t GetState() override;

    std::vector<int32_t> states;
    std::atomic<int32_t> statePolls = 0;
};

// A frame of the design size over the fake backend's player.
struct FrameFixture {
    FrameFixture();
    ~FrameFixture();
    FrameFixture(const FrameFixture&) = delete;
    FrameFixture& operator=(const FrameFixture&) = delete;

    // An open fake source playing the play, made by the backend.
    std::shared_ptr<TestSupport::FakeXmlVideoSource> OpenSource(TestSupport::FakeSourcePlay play);
    // Sets a source of 10 s at 25 fps and delivers the posted message.
    std::shared_ptr<TestSupport::FakeXmlVideoSource> Attach();
    // Attach, then StartSource with "EndSourceActions" 2: paused.
    std::shared_ptr<TestSupport::FakeXmlVideoSource> StartPaused();
    // Delivers what was posted to the frame and its panels.
    void Deliver();
    // The log's lines from now on are what Calls gives.
    void Mark();
    // The player's calls since the mark whose lines begin with the prefix.
    std::vector<std::string> Calls(const std::string& prefix = "player ") const;
    // The observer calls since the last Mark: "OnPlayerPaused frame".
    std::vector<std::string> Observed() const;

    std::shared_ptr<TestSupport::FakeBackend> backend = std::make_shared<TestSupport::FakeBackend>();
    TestSupport::ScopedBackend scoped{backend};
    ScriptedEngine* engine = nullptr;
    std::shared_ptr<TestSupport::FakeVideoPlayer> player;
    std::unique_ptr<TFramePlayer> frame;
    std::shared_ptr<std::vector<std::string>> observed = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<RecordingReceiver> receiver;

private:
    size_t fMark = 0;
};

}  // namespace PlayerTest
