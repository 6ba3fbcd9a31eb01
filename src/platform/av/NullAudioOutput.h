// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/av/AudioOutput.h"
#include "platform/av/Clock.h"

// The sound output when there is no device: it takes sound as fast as a
// device of the format would play it, by its clock, and plays it to nobody.
// What it counts and measures lets playback run, and be tested, as with a
// device. One thread at a time.
namespace AV {

class NullAudioOutput final : public AudioOutput {
public:
    // bufferMilliseconds: how much sound it holds ahead of what it played.
    explicit NullAudioOutput(std::shared_ptr<Clock> clock, double bufferMilliseconds = 200);

    // False for a form that is not integer PCM.
    bool open(const AudioFormat& format) override;
    size_t write(const uint8_t* data, size_t size) override;
    int64_t playedFrames() const override;
    void suspend() override;
    void resume() override;
    void clear() override;
    void close() override;
    bool failed() const override { return false; }

    // The sample frames taken since open.
    int64_t takenFrames() const { return fTakenSinceOpen; }
    // The largest magnitude of a sample taken since open, as a share of full scale.
    double peak() const { return fPeak; }

private:
    // Frames played by the given time.
    int64_t PlayedAt(double time) const;
    // Starts counting played frames again from the given time.
    void Anchor(double time);

    std::shared_ptr<Clock> fClock;
    double fBufferMilliseconds;
    AudioFormat fFormat;
    int32_t fFrameBytes = 0;
    bool fRunning = false;
    // Frames taken since open or clear; frames played by fAnchorTime.
    int64_t fTaken = 0;
    int64_t fPlayedAtAnchor = 0;
    double fAnchorTime = 0;
    int64_t fTakenSinceOpen = 0;
    double fPeak = 0;
};

}  // namespace AV
