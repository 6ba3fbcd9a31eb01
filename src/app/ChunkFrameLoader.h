// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/av/Frame.h"
#include "platform/av/XmlVideoSource.h"

class QObject;

// Reads the frames at a stretch's begin and end from a media source on a
// worker thread, so that a drag never waits for a decode. The newest request
// wins: one that has not started yet is replaced, and only the newest
// request's frames are handed back, on the receiver's thread. Made, used and
// destroyed on the GUI thread; the source is the worker's while a request
// is pending or running, and the caller's after Settle.
class ChunkFrameLoader {
public:
    struct Frames {
        int64_t serial = 0;
        std::shared_ptr<const AV::Frame> begin;
        std::shared_ptr<const AV::Frame> end;
    };
    using Delivery = std::function<void(const Frames& frames)>;

    ChunkFrameLoader(QObject* receiver, Delivery deliver);
    ~ChunkFrameLoader();
    ChunkFrameLoader(const ChunkFrameLoader&) = delete;
    ChunkFrameLoader& operator=(const ChunkFrameLoader&) = delete;

    // Drops the request not yet started and waits for the running one.
    void Settle();
    // The source later requests read; the worker must be settled.
    void SetSource(std::shared_ptr<AV::XmlVideoSource> source, double frameRate);
    // Asks for the frames at the two times (milliseconds); its serial.
    int64_t Request(int64_t begin, int64_t end);
    // The serial of the newest request.
    int64_t Newest() const;

private:
    struct Job {
        int64_t serial = 0;
        int64_t begin = 0;
        int64_t end = 0;
    };

    void Run();
    // The frame whose slot holds the time; at the file's end, its last frame.
    std::shared_ptr<const AV::Frame> FrameAt(int64_t time) const;

    // Outlives the loader.
    QObject* fReceiver;
    Delivery fDeliver;
    std::shared_ptr<AV::XmlVideoSource> fSource;
    double fFrameRate = 25;
    mutable std::mutex fLock;
    std::condition_variable fWake;
    std::condition_variable fIdle;
    std::optional<Job> fPending;
    bool fBusy = false;
    bool fStop = false;
    int64_t fNewest = 0;
    std::thread fWorker;
};
