// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/av/DefaultBackend.h"
#include "support/FakeSceneDetector.h"
#include "support/ForwardingBackend.h"

namespace PlayerTest {

// The default backend for the player's worker threads: its sources note each
// description they open, after a delay the test sets, and its scene
// detectors are scripted fakes once the test asks for them. Any thread.
class WorkerBackend final : public TestSupport::ForwardingBackend {
public:
    WorkerBackend() : ForwardingBackend(AV::MakeDefaultBackend()) {}

    std::shared_ptr<AV::XmlVideoSource> CreateXmlVideoSource(std::shared_ptr<AV::FileCache> files) override;
    std::shared_ptr<AV::SceneDetector> CreateSceneDetector() override;

    // Fake detectors from now on, reporting and recording there.
    std::shared_ptr<TestSupport::FakeScenes> UseFakeScenes();
    void SetOpenDelay(std::chrono::milliseconds delay) { fOpenDelay = delay; }
    // The descriptions the sources were asked to open, in order.
    std::vector<std::string> Opened() const;
    // The sources made, in order, while anyone holds them.
    std::vector<std::weak_ptr<AV::XmlVideoSource>> Made() const;

private:
    class NotedSource;
    void NoteOpen(const std::string& description);

    mutable std::mutex fMutex;
    std::shared_ptr<TestSupport::FakeScenes> fScenes;
    std::atomic<std::chrono::milliseconds> fOpenDelay{std::chrono::milliseconds(0)};
    std::vector<std::string> fOpened;
    std::vector<std::weak_ptr<AV::XmlVideoSource>> fMade;
};

}  // namespace PlayerTest
