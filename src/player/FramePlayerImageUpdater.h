// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class TFramePlayer;

// The still-frame thread of one player frame: on request it reads the exact
// frame at the player's position while paused and queues it to the frame's
// image view. Owned by the frame, which destroys it before anything the
// thread reads. RequestUpdate from the GUI thread.
class TFramePlayerImageUpdater {
public:
    explicit TFramePlayerImageUpdater(TFramePlayer* frame);
    ~TFramePlayerImageUpdater();  // Terminate, then join
    TFramePlayerImageUpdater(const TFramePlayerImageUpdater&) = delete;
    TFramePlayerImageUpdater& operator=(const TFramePlayerImageUpdater&) = delete;

    // request: the frame's number for it, handed back with the picture.
    void RequestUpdate(uint64_t request);
    void Terminate();

private:
    void Execute();
    // The request taken, or false after a wait of 25 ms or a terminate.
    bool TakeRequest(uint64_t& request);
    void Update(uint64_t request);

    TFramePlayer* fFrame;
    std::mutex fRequestLock;
    std::condition_variable fWake;
    bool fRequested = false;
    bool fTerminated = false;
    uint64_t fRequest = 0;
    std::thread fThread;
};
