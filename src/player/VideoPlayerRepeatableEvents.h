// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <mutex>

namespace QM3 {

class XMLSourcePlayer;

// Takes the video player's events to its engine. Shared by the engine and
// the player's connection, so it outlives an event still in flight when the
// engine lets go. Invoke runs on the player's thread; SetEngine on the
// engine's.
class VideoPlayerRepeatableEvents {
public:
    virtual ~VideoPlayerRepeatableEvents() = default;

    // Calls the engine's FireEvent of the event: S_OK for 10, 20, 30, 40 and
    // 50, also when no engine is set (the event is dropped); E_NOTIMPL for
    // any other.
    int32_t Invoke(int32_t dispid);
    // Null waits until no Invoke is inside the engine; events are dropped from then on.
    void SetEngine(XMLSourcePlayer* engine);

private:
    std::mutex fMutex;
    XMLSourcePlayer* fEngine = nullptr;
};

}  // namespace QM3
