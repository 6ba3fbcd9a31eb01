// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerEx.h"

#include <QMetaObject>
#include <chrono>

#include "evo/EvoException.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/Result.h"
#include "player/FramePlayer.h"

namespace {

// Loads a player frame's media on a thread of its own. RequestSource overwrites the one stored
// request; Execute takes it, BuildSource opens it with no lock held, and Apply sets it under the
// frame's fLock. Playback is then started by a call queued to the frame's thread.
constexpr auto kPollInterval = std::chrono::milliseconds(25);

}  // namespace

// fThread is declared last, so the lock, the condition and the flags exist before the thread uses
// them.
TFramePlayerEx::TFramePlayerEx(TFramePlayer* frame) : fFrame(frame), fThread([this] { Execute(); }) {}

TFramePlayerEx::~TFramePlayerEx() {
    Terminate();
    fThread.join();
}

void TFramePlayerEx::RequestSource(const std::string& description, int32_t endSourceActions,
                                   double startTime) {
    const std::lock_guard lock(fRequestLock);
    fRequest = Request{description, endSourceActions, startTime};
    // Nothing is notified: the wait in TakeRequest ends early only for fTerminated, so a request
    // is seen when the 25 ms run out.
    fPending = true;
}

void TFramePlayerEx::Terminate() {
    {
        const std::lock_guard lock(fRequestLock);
        fTerminated = true;
    }
    fWake.notify_one();
}

void TFramePlayerEx::Execute() {
    Request request;
    for (;;) {
        {
            const std::lock_guard lock(fRequestLock);
            if (fTerminated) return;
        }
        if (!TakeRequest(request)) continue;
        std::shared_ptr<AV::XmlVideoSource> source;
        // Only the newest request is applied.
        if (!BuildSource(request, source) || NewerRequestOrTerminate()) continue;
        Apply(request, source);
    }
}

bool TFramePlayerEx::TakeRequest(Request& request) {
    std::unique_lock lock(fRequestLock);
    // Requests that come within one wait coalesce.
    fWake.wait_for(lock, kPollInterval, [this] { return fTerminated; });
    if (!fPending || fTerminated) return false;
    fPending = false;
    request = fRequest;
    return true;
}

bool TFramePlayerEx::NewerRequestOrTerminate() {
    const std::lock_guard lock(fRequestLock);
    return fPending || fTerminated;
}

bool TFramePlayerEx::BuildSource(const Request& request, std::shared_ptr<AV::XmlVideoSource>& source) {
    try {
        source = CreateMediaSource();
    } catch (const Evo::TEvoException&) {
        return false;
    }
    if (request.description.empty() || source->open(request.description) != AV::S_OK) {
        source = nullptr;
    } else if (request.startTime > 0) {
        source->seek(request.startTime);
    }
    return true;
}

void TFramePlayerEx::Apply(const Request& request, const std::shared_ptr<AV::XmlVideoSource>& source) {
    if (fFrame == nullptr) return;
    {
        // The position timer is the GUI thread's: StartSource stops and restarts it there.
        const std::lock_guard lock(fFrame->fLock);
        fFrame->SetEndSourceActions(request.endSourceActions);
        fFrame->SetSource(source);
        // After SetSource, so that the seek meets the new source.
        if (request.startTime > 0) fFrame->fPlayer->Seek(request.startTime);
    }
    // The queued call captures the frame and not this loader, which may be gone when the call
    // runs. Qt drops the call if the frame itself is destroyed first.
    TFramePlayer* frame = fFrame;
    QMetaObject::invokeMethod(
        frame, [frame] { frame->StartSource(); }, Qt::QueuedConnection);
}
