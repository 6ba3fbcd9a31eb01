// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerImageUpdater.h"

#include <QMetaObject>
#include <chrono>

#include "player/FramePlayer.h"

namespace {

// Runs one background thread that reads the paused player's current picture and posts it to the
// GUI thread. RequestUpdate leaves a number under fRequestLock and wakes the thread; Execute takes
// it and Update reads under the frame's own lock. The number travels with the picture, so the
// frame can tell a stale answer.
constexpr auto kPollInterval = std::chrono::milliseconds(25);

}  // namespace

// fThread is the last member declared, so the lock, condition and flags exist before Execute
// starts using them.
TFramePlayerImageUpdater::TFramePlayerImageUpdater(TFramePlayer* frame)
    : fFrame(frame), fThread([this] { Execute(); }) {}

TFramePlayerImageUpdater::~TFramePlayerImageUpdater() {
    Terminate();
    fThread.join();
}

void TFramePlayerImageUpdater::RequestUpdate(uint64_t request) {
    {
        std::lock_guard lock(fRequestLock);
        fRequested = true;
        fRequest = request;
    }
    fWake.notify_one();
}

void TFramePlayerImageUpdater::Terminate() {
    {
        std::lock_guard lock(fRequestLock);
        fTerminated = true;
    }
    fWake.notify_one();
}

void TFramePlayerImageUpdater::Execute() {
    uint64_t request = 0;
    for (;;) {
        {
            std::unique_lock lock(fRequestLock);
            if (fTerminated) return;
        }
        if (TakeRequest(request)) Update(request);
    }
}

bool TFramePlayerImageUpdater::TakeRequest(uint64_t& request) {
    std::unique_lock lock(fRequestLock);
    fWake.wait_for(lock, kPollInterval, [this] { return fRequested || fTerminated; });
    if (!fRequested || fTerminated) return false;
    // Only the newest number is kept: requests 5, 6 and 7 arriving during one read lead to a
    // single further read, for 7.
    fRequested = false;
    request = fRequest;
    return true;
}

void TFramePlayerImageUpdater::Update(uint64_t request) {
    std::shared_ptr<const AV::Frame> picture;
    {
        std::lock_guard lock(fFrame->fLock);
        const auto source = fFrame->GetSource();
        if (fFrame->fStillFrameOnPause && fFrame->fState == TFramePlayer::kPaused && source != nullptr &&
            fFrame->LockSource()) {
            source->seek(fFrame->GetCurrentTime());
            picture = source->readVideo();
            fFrame->UnlockSource();
        }
    }
    // Queued without waiting: the frame drops it when a newer request came or it is gone.
    TFramePlayer* frame = fFrame;
    // Posted even when nothing was read, with a null picture, for example when playback resumed
    // before the lock was obtained.
    QMetaObject::invokeMethod(
        frame, [frame, request, picture] { frame->ShowStillFramePicture(request, picture); },
        Qt::QueuedConnection);
}
