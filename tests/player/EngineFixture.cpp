// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/EngineFixture.h"

#include "platform/av/Result.h"

namespace PlayerTest {

EngineFixture::EngineFixture(bool playerAvailable) {
    backend->playerAvailable = playerAvailable;
    engine = std::make_unique<QM3::XMLSourcePlayer>();
    player = backend->player.lock();
}

std::shared_ptr<TestSupport::FakeXmlVideoSource> EngineFixture::OpenSource(TestSupport::FakeSourcePlay play) {
    backend->sourcePlay = std::move(play);
    auto source =
        std::static_pointer_cast<TestSupport::FakeXmlVideoSource>(backend->CreateXmlVideoSource(nullptr));
    source->open("<MultiSource/>");
    return source;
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
    std::vector<std::string> calls;
    for (size_t at = fMark; at < backend->log->size(); ++at) {
        const std::string& line = (*backend->log)[at];
        if (line.starts_with(prefix)) calls.push_back(line);
    }
    return calls;
}

}  // namespace PlayerTest
