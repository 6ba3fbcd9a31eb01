// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include "platform/av/Frame.h"

// Where a video player shows its pictures. The player calls present on its
// own thread; clear and repaint may come from any thread. The surface
// outlives the player's use of it: it is taken away with SetWindow(null)
// before it is destroyed.
namespace AV {

class VideoSurface {
public:
    virtual ~VideoSurface() = default;

    // Shows the frame (BGRA or I420) over the whole surface; keeps it and
    // returns at once, never waiting for a paint.
    virtual void present(std::shared_ptr<const Frame> frame) = 0;
    // Shows nothing until the next present.
    virtual void clear() = 0;
    // Paints the frame it holds again.
    virtual void repaint() = 0;
};

}  // namespace AV
