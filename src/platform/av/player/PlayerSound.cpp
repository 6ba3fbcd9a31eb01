// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/player/PlayerSound.h"

#include <utility>

#include "platform/av/DecodedAudio.h"

namespace AV {
namespace {

constexpr int32_t kFullVolume = 65535;

}  // namespace

void ApplyVolume(uint8_t* pcm, size_t size, int32_t bits, int32_t volume, bool muted) {
    const size_t sampleBytes = static_cast<size_t>(bits / 8);
    // A size under 8 bits would divide by zero below.
    if (sampleBytes == 0) return;
    const auto samples = static_cast<int64_t>(size / sampleBytes);
    // Tested before full volume, so that muting works at any volume.
    if (muted || volume <= 0) {
        WritePcmSilence(pcm, bits, samples);
        return;
    }
    if (volume >= kFullVolume) return;
    // A volume of 32768 gives a gain of about 0.5.
    const double gain = static_cast<double>(volume) / kFullVolume;
    for (size_t at = 0; at + sampleBytes <= size; at += sampleBytes)
        WritePcmSample(pcm + at, bits, ReadPcmSample(pcm + at, bits) * gain);
}

PlayerSound::PlayerSound(OutputFactory factory) : fFactory(std::move(factory)) {}

PlayerSound::~PlayerSound() {
    Stop();
}

bool PlayerSound::Start(const AudioFormat& format) {
    // Ends an earlier run and sets the counts to zero, since the played position must start anew.
    Stop();
    // The output object is kept from run to run; the factory is asked only while there is none.
    if (!fOutput && fFactory) fOutput = fFactory();
    if (!fOutput || !fOutput->open(format)) return false;
    fFormat = format;
    fStarted = true;
    return true;
}

bool PlayerSound::TakeNext(const Reader& read, int32_t volume, bool muted) {
    const std::optional<std::shared_ptr<AudioBuffer>> next = read();
    // Leaves fSourceEnded unset, so the next Fill asks again.
    if (!next) return false;
    const std::shared_ptr<AudioBuffer>& buffer = *next;
    if (!buffer || buffer->BufferSize() <= AudioBuffer::kHeaderSize) {
        fSourceEnded = true;
        return false;
    }
    // Copied without the header, as the scaling below writes into the samples.
    fPending.assign(buffer->Buffer() + AudioBuffer::kHeaderSize, buffer->Buffer() + buffer->BufferSize());
    fPendingAt = 0;
    ApplyVolume(fPending.data(), fPending.size(), fFormat.SampleSize, volume, muted);
    return true;
}

void PlayerSound::Fill(const Reader& read, int32_t volume, bool muted) {
    if (!Playing()) return;
    const size_t frameBytes = static_cast<size_t>(fFormat.SampleSize / 8 * fFormat.Channels);
    while (true) {
        // New sound is read only once the output took all of the last buffer, so none is skipped.
        if (fPendingAt == fPending.size() && (fSourceEnded || !TakeNext(read, volume, muted))) return;
        const size_t left = fPending.size() - fPendingAt;
        const size_t taken = fOutput->write(fPending.data() + fPendingAt, left);
        fPendingAt += taken;
        // 4096 bytes of 16-bit stereo, 4 bytes a frame, count as 1024 frames.
        fWrittenFrames += static_cast<int64_t>(taken / frameBytes);
        // A short write means the output is full; the rest waits in fPending for the next Fill.
        if (taken < left) return;
    }
}

bool PlayerSound::Playing() const {
    if (!fStarted || fOutput->failed()) return false;
    // Written sound must also have been played, or the run would leave the sound's clock before
    // the last of it was heard.
    return !fSourceEnded || fPendingAt < fPending.size() || fOutput->playedFrames() < fWrittenFrames;
}

double PlayerSound::PlayedMilliseconds() const {
    if (!fStarted) return 0;
    // 24000 frames played at 48000 a second make 500 ms.
    return static_cast<double>(fOutput->playedFrames()) * 1000 / fFormat.SampleRate;
}

void PlayerSound::Stop() {
    if (fStarted) {
        fOutput->clear();
        fOutput->close();
    }
    fStarted = false;
    fSourceEnded = false;
    fWrittenFrames = 0;
    fPending.clear();
    fPendingAt = 0;
}

}  // namespace AV
