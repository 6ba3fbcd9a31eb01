// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/VideoPlayerRepeatableEvents.h"

#include "platform/av/Result.h"
#include "player/XMLSourcePlayer.h"

namespace QM3 {
namespace {

// Looks up an event number in a table and calls the matching engine method. Invoke and SetEngine
// share fMutex, so the engine cannot be swapped in the middle of a call.
constexpr struct {
    int32_t dispid;
    void (XMLSourcePlayer::*fire)();
} kEvents[] = {
    {10, &XMLSourcePlayer::FireEvent10}, {20, &XMLSourcePlayer::FireEvent20},
    {30, &XMLSourcePlayer::FireEvent30}, {40, &XMLSourcePlayer::FireEvent40},
    {50, &XMLSourcePlayer::FireEvent50},
};

}  // namespace

// The number is matched before locking, so an unknown one returns without waiting for SetEngine.
int32_t VideoPlayerRepeatableEvents::Invoke(int32_t dispid) {
    for (const auto& event : kEvents) {
        if (event.dispid != dispid) continue;
        // Held through the call, so that SetEngine(null) waits for it.
        const std::lock_guard lock(fMutex);
        // The mutex is not recursive, so nothing called from here may call SetEngine.
        if (fEngine != nullptr) (fEngine->*event.fire)();
        return AV::S_OK;
    }
    return AV::E_NOTIMPL;
}

void VideoPlayerRepeatableEvents::SetEngine(XMLSourcePlayer* engine) {
    const std::lock_guard lock(fMutex);
    fEngine = engine;
}

}  // namespace QM3
