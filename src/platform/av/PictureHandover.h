// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/av/Frame.h"
#include "platform/av/WorkGate.h"

// Pictures handed in order from the thread that reads them to the one that
// encodes them. At most a few wait, so that reading runs ahead of encoding
// without holding many pictures. Both threads are members of the gate and
// pass it while they wait: a suspend holds them there, a cancel ends the
// wait.
namespace AV {

class PictureHandover {
public:
    // At least one picture may wait.
    PictureHandover(size_t capacity, WorkGate& gate);

    // Waits for room; false once the gate is cancelled or the taker quit.
    bool Give(std::shared_ptr<Frame> picture);
    // No picture follows.
    void End();
    // The next picture, waiting for it; null once the giver ended and every
    // picture is taken, or once the gate is cancelled.
    std::shared_ptr<Frame> Take();
    // No picture is taken any more; a giver waiting for room stops waiting.
    void Quit();

private:
    const size_t fCapacity;
    WorkGate& fGate;
    std::mutex fMutex;
    std::condition_variable fChanged;
    std::deque<std::shared_ptr<Frame>> fPictures;
    bool fEnded = false;
    bool fQuit = false;
};

}  // namespace AV
