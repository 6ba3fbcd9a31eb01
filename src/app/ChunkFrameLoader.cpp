// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/ChunkFrameLoader.h"

#include <QMetaObject>
#include <QObject>
#include <algorithm>

// Decodes pairs of frames on one worker thread and posts them to the receiver's thread. Request
// overwrites the single pending slot and wakes Run, which takes the job, reads with the lock
// released and queues the delivery. The lock guards the slot, the flags and the serial, but the
// worker reads the source without it, so SetSource settles first. fWorker is the last member, so
// the thread starts only once the rest exists.
ChunkFrameLoader::ChunkFrameLoader(QObject* receiver, Delivery deliver)
    : fReceiver(receiver), fDeliver(std::move(deliver)), fWorker([this] { Run(); }) {}

// A running job is finished before the join returns; a pending one is dropped, as Run tests fStop
// first.
ChunkFrameLoader::~ChunkFrameLoader() {
    {
        const std::lock_guard lock(fLock);
        fStop = true;
    }
    fWake.notify_all();
    fWorker.join();
}

void ChunkFrameLoader::Settle() {
    std::unique_lock lock(fLock);
    // Emptied before the wait, or the worker would go on to the pending job. The running job's
    // frames are still delivered.
    fPending.reset();
    fIdle.wait(lock, [this] { return !fBusy; });
}

void ChunkFrameLoader::SetSource(std::shared_ptr<AV::XmlVideoSource> source, double frameRate) {
    Settle();
    const std::lock_guard lock(fLock);
    fSource = std::move(source);
    fFrameRate = frameRate;
}

int64_t ChunkFrameLoader::Request(int64_t begin, int64_t end) {
    int64_t serial = 0;
    {
        const std::lock_guard lock(fLock);
        serial = ++fNewest;
        fPending = Job{serial, begin, end};
    }
    fWake.notify_one();
    return serial;
}

// Comparing this with a delivered serial tells whether a later request was made while the frames
// were queued.
int64_t ChunkFrameLoader::Newest() const {
    const std::lock_guard lock(fLock);
    return fNewest;
}

void ChunkFrameLoader::Run() {
    std::unique_lock lock(fLock);
    for (;;) {
        fWake.wait(lock, [this] { return fStop || fPending.has_value(); });
        if (fStop) return;
        const Job job = *fPending;
        fPending.reset();
        fBusy = true;
        // Released for the slow reads, so Request can replace the pending job meanwhile.
        lock.unlock();
        Frames frames{job.serial, FrameAt(job.begin), FrameAt(job.end)};
        lock.lock();
        fBusy = false;
        fIdle.notify_all();
        // A newer request is waiting: these frames would only flicker past.
        if (fPending.has_value()) continue;
        QMetaObject::invokeMethod(
            fReceiver, [deliver = fDeliver, frames = std::move(frames)] { deliver(frames); },
            Qt::QueuedConnection);
    }
}

std::shared_ptr<const AV::Frame> ChunkFrameLoader::FrameAt(int64_t time) const {
    if (fSource == nullptr) return nullptr;
    const auto read = [this](double at) -> std::shared_ptr<const AV::Frame> {
        if (fSource->seek(at) < 0) return nullptr;
        return fSource->readVideo();
    };
    if (auto frame = read(static_cast<double>(time))) return frame;
    // The end of the file has no frame of its own; it shows the last one.
    if (time <= 0 || fFrameRate <= 0) return nullptr;
    // Steps back one frame: at 25 frames a second, a failed read at 10000 ms is tried again at
    // 9960.
    return read(std::max(0.0, static_cast<double>(time) - 1000.0 / fFrameRate));
}
