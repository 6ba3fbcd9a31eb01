// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/EngineFixture.h"

#include "platform/av/Result.h"

namespace PlayerTest {

// Runs a real engine against the fake backend and lets a test read what reached the shared log.
// Availability is set before the engine is made, and the fake player is then picked up from the
// backend. Attach opens a source and hands it to the engine. Mark stores the log's length, and
// Calls gives the later lines through LoggedSince.
EngineFixture::EngineFixture(bool playerAvailable) {
    backend->playerAvailable = playerAvailable;
    engine = std::make_unique<QM3::XMLSourcePlayer>();
    player = backend->player.lock();
}

std::shared_ptr<TestSupport::FakeXmlVideoSource> OpenFakeSource(TestSupport::FakeBackend& backend,
                                                                TestSupport::FakeSourcePlay play) {
    backend.sourcePlay = std::move(play);
    // The cast is unchecked, so the backend must make its sources as FakeXmlVideoSource.
    auto source =
        std::static_pointer_cast<TestSupport::FakeXmlVideoSource>(backend.CreateXmlVideoSource(nullptr));
    source->open("<MultiSource/>");
    return source;
}

std::vector<std::string> LoggedSince(const TestSupport::EventLog& log, size_t mark,
                                     const std::string& prefix) {
    std::vector<std::string> lines;
    // A mark at the log's end gives an empty list.
    for (size_t at = mark; at < log->size(); ++at) {
        if ((*log)[at].starts_with(prefix)) lines.push_back((*log)[at]);
    }
    return lines;
}

std::shared_ptr<TestSupport::FakeXmlVideoSource> EngineFixture::OpenSource(TestSupport::FakeSourcePlay play) {
    return OpenFakeSource(*backend, std::move(play));
}

std::shared_ptr<TestSupport::FakeXmlVideoSource> EngineFixture::Attach() {
    std::shared_ptr<TestSupport::FakeXmlVideoSource> source = OpenSource({.duration = 10000});
    engine->SetSource(source);
    return source;
}

void EngineFixture::Mark() {
    fMark = backend->log->size();
}

std::vector<std::string> EngineFixture::Calls(const std::string& prefix) const {
    return LoggedSince(backend->log, fMark, prefix);
}

}  // namespace PlayerTest
