// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/Backend.h"

#include <mutex>
#include <utility>

#include "platform/av/DefaultBackend.h"

namespace AV {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<Backend> backend = MakeDefaultBackend();
};

// Made on first use, so the backend is there for objects built during static initialisation.
Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<Backend> CurrentBackend() {
    Slot& slot = TheSlot();
    const std::lock_guard lock(slot.mutex);
    return slot.backend;
}

std::shared_ptr<Backend> SetBackend(std::shared_ptr<Backend> backend) {
    Slot& slot = TheSlot();
    const std::lock_guard lock(slot.mutex);
    return std::exchange(slot.backend, std::move(backend));
}

}  // namespace AV
