// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FrameTransform.h"

#include <mutex>
#include <utility>

#include "platform/av/DefaultBackend.h"

namespace AV {
namespace {

// Holds the process-wide engine maker behind a mutex. Each FrameTransform calls the maker once, at
// construction, and keeps that engine, so replacing the maker affects later transforms only.
struct Slot {
    std::mutex mutex;
    FrameTransformEngineMaker maker = [] { return MakeDefaultFrameTransformEngine(); };
};

// Made on first use, so transforms made during static initialisation find it.
Slot& TheSlot() {
    static Slot slot;
    return slot;
}

std::unique_ptr<FrameTransformEngine> MakeEngine() {
    Slot& slot = TheSlot();
    FrameTransformEngineMaker maker;
    {
        // The lock covers only the copy. The maker runs after it is released, so it may itself
        // replace the maker without a deadlock.
        const std::lock_guard lock(slot.mutex);
        maker = slot.maker;
    }
    // Calling an empty std::function would throw, so an empty maker yields no engine.
    return maker ? maker() : nullptr;
}

}  // namespace

FrameTransformEngineMaker SetFrameTransformEngineMaker(FrameTransformEngineMaker maker) {
    Slot& slot = TheSlot();
    const std::lock_guard lock(slot.mutex);
    return std::exchange(slot.maker, std::move(maker));
}

FrameTransform::FrameTransform() : fEngine(MakeEngine()) {}

FrameTransform::~FrameTransform() = default;

void FrameTransform::SetThreads(int32_t threads) {
    if (fEngine) fEngine->SetThreads(threads);
}

std::shared_ptr<Frame> FrameTransform::Transform(const Frame& frame) {
    // Without an engine every call gives null.
    return fEngine ? fEngine->Transform(frame, fTarget) : nullptr;
}

}  // namespace AV
