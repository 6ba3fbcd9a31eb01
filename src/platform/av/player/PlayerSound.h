// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/av/AudioOutput.h"
#include "platform/av/Frame.h"

// The sound of one run of playback: PCM read from the source, scaled by the
// volume, written to an output as fast as it plays. The played position is
// the run's clock. Owned by the player's reading thread and used there only.
namespace AV {

// Scales size bytes of PCM samples of bits by volume / 65535; muted gives silence.
void ApplyVolume(uint8_t* pcm, size_t size, int32_t bits, int32_t volume, bool muted);

class PlayerSound {
public:
    using OutputFactory = AudioOutputFactory;
    // The next sound from the source; nullopt while it cannot be read now,
    // null at its end.
    using Reader = std::function<std::optional<std::shared_ptr<AudioBuffer>>()>;

    explicit PlayerSound(OutputFactory factory);
    ~PlayerSound();
    PlayerSound(const PlayerSound&) = delete;
    PlayerSound& operator=(const PlayerSound&) = delete;

    // Opens an output for PCM of the form; false when there is none or it
    // refuses the form.
    bool Start(const AudioFormat& format);
    // Gives the output all it has room for.
    void Fill(const Reader& read, int32_t volume, bool muted);
    // True from Start until the output failed or played the source's last sound.
    bool Playing() const;
    // What the output played since Start.
    double PlayedMilliseconds() const;
    // Drops what is left and closes the output.
    void Stop();

private:
    // Takes the next buffer into fPending; false when there is none now.
    bool TakeNext(const Reader& read, int32_t volume, bool muted);

    OutputFactory fFactory;
    std::unique_ptr<AudioOutput> fOutput;
    AudioFormat fFormat;
    bool fStarted = false;
    bool fSourceEnded = false;
    int64_t fWrittenFrames = 0;
    // Scaled PCM the output has not taken yet, from fPendingAt on.
    std::vector<uint8_t> fPending;
    size_t fPendingAt = 0;
};

}  // namespace AV
