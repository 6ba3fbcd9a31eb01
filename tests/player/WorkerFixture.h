// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "player/FramePlayer.h"
#include "player/PlayerFixture.h"
#include "player/RecordingReceiver.h"
#include "player/WorkerBackend.h"

namespace PlayerTest {

// Records the frame's calls made on the GUI thread; counts, and does not
// record, any made on another thread.
class GuiThreadReceiver final : public RecordingReceiver {
public:
    GuiThreadReceiver(std::shared_ptr<std::vector<std::string>> calls, TFramePlayer* frame)
        : RecordingReceiver("R", std::move(calls), frame) {}

    void OnSourceChanged(TFramePlayer* Sender) override {
        if (OnGuiThread()) RecordingReceiver::OnSourceChanged(Sender);
    }
    void OnControlsUpdated(TFramePlayer* Sender) override {
        if (OnGuiThread()) RecordingReceiver::OnControlsUpdated(Sender);
    }
    void OnPositionChanged(TFramePlayer* Sender) override {
        if (OnGuiThread()) RecordingReceiver::OnPositionChanged(Sender);
    }

    std::atomic<int> offThread = 0;

private:
    bool OnGuiThread();
};

// A frame of the design size over the real player and the worker backend,
// with a receiver at the end of its list.
struct WorkerFixture {
    WorkerFixture();
    ~WorkerFixture();
    WorkerFixture(const WorkerFixture&) = delete;
    WorkerFixture& operator=(const WorkerFixture&) = delete;

    // Gives the frame a source of the description and starts it paused at the time.
    void Load(const std::string& description, double at);
    // Delivers what the workers queue until the condition holds; false when it never does.
    bool DeliverUntil(const std::function<bool()>& condition);
    // Delivers until the thread of every cancelled search ended.
    bool DeliverUntilSearchesEnded();
    // How often the receiver saw the call.
    int Count(const std::string& call) const;

    std::shared_ptr<WorkerBackend> backend = std::make_shared<WorkerBackend>();
    PlayerFixture player{backend};
    std::unique_ptr<TFramePlayer> frame;
    std::shared_ptr<std::vector<std::string>> observed = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<GuiThreadReceiver> receiver;
};

}  // namespace PlayerTest
