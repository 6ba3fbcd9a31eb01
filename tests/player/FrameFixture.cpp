// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FrameFixture.h"

#include "player/EngineFixture.h"

#include <QCoreApplication>

namespace PlayerTest {

// Puts a frame on top of a scripted engine and records both sides: the shared log holds the
// player's calls, and observed holds what the frame tells its receiver. Attach and StartPaused
// bring the frame to a starting state, and Mark begins a new reading of both records. The frame
// owns the engine, so the raw engine pointer is good only while the frame lives.
int32_t ScriptedEngine::GetState() {
    const int32_t poll = statePolls++;
    // With states {1, 1, 2} polls 0 to 2 are scripted and poll 3 asks the base class.
    if (poll < static_cast<int32_t>(states.size())) return states[static_cast<size_t>(poll)];
    return XMLSourcePlayer::GetState();
}

FrameFixture::FrameFixture() {
    auto made = std::make_unique<ScriptedEngine>();
    engine = made.get();
    player = backend->player.lock();
    frame = std::make_unique<TFramePlayer>(nullptr, std::move(made));
    frame->resize(480, 393);
    frame->show();
    receiver = std::make_unique<RecordingReceiver>("R", observed, frame.get());
    frame->GetEventsDispatcher()->AddReceiver(receiver.get(), false);
}

// The receiver leaves the dispatcher while both still exist; as the later member it would
// otherwise be destroyed before the frame.
FrameFixture::~FrameFixture() {
    frame->GetEventsDispatcher()->RemoveReceiver(receiver.get());
    frame.reset();
}

std::shared_ptr<TestSupport::FakeXmlVideoSource> FrameFixture::OpenSource(TestSupport::FakeSourcePlay play) {
    return OpenFakeSource(*backend, std::move(play));
}

std::shared_ptr<TestSupport::FakeXmlVideoSource> FrameFixture::Attach() {
    auto source = OpenSource({.duration = 10000});
    frame->SetSource(source);
    Deliver();
    return source;
}

std::shared_ptr<TestSupport::FakeXmlVideoSource> FrameFixture::StartPaused() {
    auto source = Attach();
    frame->StartSource();
    return source;
}

void FrameFixture::Deliver() {
    QCoreApplication::sendPostedEvents();
}

void FrameFixture::Mark() {
    fMark = backend->log->size();
    observed->clear();
}

std::vector<std::string> FrameFixture::Calls(const std::string& prefix) const {
    return LoggedSince(backend->log, fMark, prefix);
}

std::vector<std::string> FrameFixture::Observed() const {
    std::vector<std::string> calls;
    // Cuts the receiver's name "R" and the character after it.
    for (const std::string& line : *observed) calls.push_back(line.substr(2));
    return calls;
}

}  // namespace PlayerTest
