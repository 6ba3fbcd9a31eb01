// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/NullAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/av/DecodedAudio.h"

namespace AV {

// Stands in for a sound device by arithmetic alone: write accepts what fits the buffer, and the
// frames played are worked out from the clock when asked for. The base is an anchor, a count of
// played frames paired with a time, which moves on suspend and when a write finds the buffer run
// dry. A frame size of 0 marks the output as not open, and write and resume then do nothing.
NullAudioOutput::NullAudioOutput(std::shared_ptr<Clock> clock, double bufferMilliseconds)
    : fClock(std::move(clock)), fBufferMilliseconds(bufferMilliseconds) {}

bool NullAudioOutput::open(const AudioFormat& format) {
    if (!IsPcmOutputFormat(format)) return false;
    fFormat = format;
    fFrameBytes = format.SampleSize / 8 * format.Channels;
    fRunning = true;
    fTakenSinceOpen = 0;
    fPeak = 0;
    clear();
    return true;
}

int64_t NullAudioOutput::PlayedAt(double time) const {
    if (!fRunning) return fPlayedAtAnchor;
    // Times are in milliseconds: at 48000 Hz, 10 ms after the anchor make 480 frames. The result
    // neither falls below the anchor's count nor passes what was taken.
    const auto since = static_cast<int64_t>(std::floor((time - fAnchorTime) * fFormat.SampleRate / 1000));
    return std::min(fTaken, fPlayedAtAnchor + std::max<int64_t>(since, 0));
}

void NullAudioOutput::Anchor(double time) {
    fPlayedAtAnchor = PlayedAt(time);
    fAnchorTime = time;
}

size_t NullAudioOutput::write(const uint8_t* data, size_t size) {
    if (fFrameBytes == 0) return 0;
    const double now = fClock->now();
    // Once all it took has played, the time it stood empty is not played time.
    if (PlayedAt(now) == fTaken) Anchor(now);
    // 200 ms at 48000 Hz hold 9600 frames; with 9000 taken and 4000 played, there is room for
    // 4600.
    const auto capacity = static_cast<int64_t>(fBufferMilliseconds * fFormat.SampleRate / 1000);
    const int64_t room = std::max<int64_t>(capacity - (fTaken - PlayedAt(now)), 0);
    const int64_t frames = std::min(room, static_cast<int64_t>(size / fFrameBytes));
    const int32_t bits = fFormat.SampleSize;
    const double fullScale = std::ldexp(1.0, bits - 1);
    for (int64_t at = 0; at < frames * fFrameBytes; at += bits / 8)
        fPeak = std::max(fPeak, std::abs(ReadPcmSample(data + at, bits)) / fullScale);
    fTaken += frames;
    fTakenSinceOpen += frames;
    return static_cast<size_t>(frames * fFrameBytes);
}

int64_t NullAudioOutput::playedFrames() const {
    return fFrameBytes == 0 ? 0 : PlayedAt(fClock->now());
}

void NullAudioOutput::suspend() {
    if (!fRunning) return;
    // Must come before fRunning is cleared: PlayedAt of a stopped output returns the old anchor,
    // and the time played since would be lost.
    Anchor(fClock->now());
    fRunning = false;
}

void NullAudioOutput::resume() {
    if (fRunning || fFrameBytes == 0) return;
    // Only the time moves, so the pause does not count as played.
    fAnchorTime = fClock->now();
    fRunning = true;
}

void NullAudioOutput::clear() {
    fTaken = 0;
    fPlayedAtAnchor = 0;
    fAnchorTime = fClock->now();
}

void NullAudioOutput::close() {
    fFormat = AudioFormat();
    fFrameBytes = 0;
    fRunning = false;
    clear();
}

}  // namespace AV
