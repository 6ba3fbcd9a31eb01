// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/av/XmlVideoSource.h"

class TFramePlayer;

// The source loader of a player frame: builds a multi-video source from a
// media source description off the GUI thread and hands it to the frame,
// so that switching between files never blocks the window. Requests
// coalesce: only the newest is applied. Owned by the frame's host, which
// destroys it before the frame. RequestSource from any thread.
class TFramePlayerEx {
public:
    explicit TFramePlayerEx(TFramePlayer* frame);  // running at once
    ~TFramePlayerEx();                             // Terminate, then join
    TFramePlayerEx(const TFramePlayerEx&) = delete;
    TFramePlayerEx& operator=(const TFramePlayerEx&) = delete;

    // An empty description clears the frame's source; a start time above 0
    // is where the new source starts.
    void RequestSource(const std::string& description, int32_t endSourceActions, double startTime);
    void Terminate();

private:
    struct Request {
        std::string description;
        int32_t endSourceActions = 2;
        double startTime = -1;
    };
    void Execute();
    // The pending request, taken; false after 25 ms without one or a terminate.
    bool TakeRequest(Request& request);
    bool NewerRequestOrTerminate();
    // False when no source could be made at all (the request is dropped);
    // source stays null when the description is empty or does not open.
    static bool BuildSource(const Request& request, std::shared_ptr<AV::XmlVideoSource>& source);
    void Apply(const Request& request, const std::shared_ptr<AV::XmlVideoSource>& source);

    TFramePlayer* fFrame;
    std::mutex fRequestLock;
    std::condition_variable fWake;
    Request fRequest;
    bool fPending = false;
    bool fTerminated = false;
    std::thread fThread;
};
