// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/av/WorkGate.h"

namespace AV::FFmpeg {

// Keeps the runs of a title that are encoded side by side ending together.
// The cores are shared alike among the runs' threads, so a run with fewer
// pictures left would end first, and the last run would be left alone on
// cores it cannot fill. A run that is ahead waits while more runs go on than
// it takes to keep every core busy; its share goes to those behind.
class RunPacer {
public:
    // The pictures of each run; `busyRuns` runs going on keep every core busy.
    RunPacer(const std::vector<int64_t>& pictures, size_t busyRuns, WorkGate& gate);

    // Before a run reads its next picture: waits while the run is ahead,
    // passing the gate now and then. False once the gate is cancelled.
    bool Pace(size_t run);
    // A run has read a picture.
    void Advance(size_t run);
    // A run reads no more pictures, done or failed.
    void Finish(size_t run);

private:
    struct Run {
        int64_t left = 0;
        bool finished = false;
        bool waiting = false;
    };

    // Whether another run has more than `margin` pictures more left than
    // this one, and enough others go on.
    bool Ahead(size_t run, int64_t margin) const;

    std::vector<Run> fRuns;
    const size_t fBusyRuns;
    WorkGate& fGate;
    std::mutex fMutex;
    std::condition_variable fChanged;
};

}  // namespace AV::FFmpeg
