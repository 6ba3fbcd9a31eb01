// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/av/MediaFormat.h"

// Where a video player writes its sound: integer PCM, interleaved. Its
// played position is the player's clock while sound plays. Owned by the
// player and called on the player's thread only.
namespace AV {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Gets ready for PCM of the form; false when the output cannot take it.
    virtual bool open(const AudioFormat& format) = 0;
    // Takes as many whole sample frames of the bytes as it has room for now
    // and gives the bytes taken; never waits.
    virtual size_t write(const uint8_t* data, size_t size) = 0;
    // The sample frames played since open or the last clear.
    virtual int64_t playedFrames() const = 0;
    // Holds or goes on playing what it took.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Drops what it took and has not played; the played count starts again at 0.
    virtual void clear() = 0;
    virtual void close() = 0;
    // True once the device reported an error; the output then goes on
    // taking sound at the real-time rate and plays it to nobody.
    virtual bool failed() const = 0;
};

// Makes the output a player writes its sound to, on the player's thread.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

}  // namespace AV
