// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunPacer.h"

namespace AV::FFmpeg {
namespace {

// A run waits once it is this many pictures ahead, until it is at most half
// as many ahead: waits of a few pictures, not one at every picture.
constexpr int64_t kAhead = 8;

}  // namespace

RunPacer::RunPacer(const std::vector<int64_t>& pictures, size_t busyRuns, WorkGate& gate)
    : fBusyRuns(busyRuns), fGate(gate) {
    for (const int64_t count : pictures) fRuns.push_back({count, false, false});
}

bool RunPacer::Ahead(size_t run, int64_t margin) const {
    const Run& self = fRuns[run];
    if (self.finished) return false;
    size_t going = 0;
    bool behind = false;
    for (size_t other = 0; other < fRuns.size(); ++other) {
        const Run& them = fRuns[other];
        if (other == run || them.finished) continue;
        if (!them.waiting) ++going;
        if (them.left > self.left + margin) behind = true;
    }
    // The model of how many runs fill the cores is a little hopeful.
    return behind && going > fBusyRuns;
}

bool RunPacer::Pace(size_t run) {
    std::unique_lock lock(fMutex);
    if (!Ahead(run, kAhead)) return true;
    fRuns[run].waiting = true;
    const bool passed = fGate.WaitPassing(fChanged, lock, [&] { return !Ahead(run, kAhead / 2); });
    fRuns[run].waiting = false;
    return passed;
}

void RunPacer::Advance(size_t run) {
    const std::lock_guard lock(fMutex);
    if (fRuns[run].left > 0) --fRuns[run].left;
    fChanged.notify_all();
}

void RunPacer::Finish(size_t run) {
    const std::lock_guard lock(fMutex);
    fRuns[run].finished = true;
    fChanged.notify_all();
}

}  // namespace AV::FFmpeg
