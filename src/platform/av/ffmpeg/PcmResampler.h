// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Converts interleaved PCM from the form a player writes into the form a
// sound device takes: rate, channels and sample type, with FFmpeg's
// resampler. One thread at a time.
namespace AV::FFmpeg {

enum class PcmSample { UInt8, Int16, Int24, Int32, Float };

struct PcmShape {
    int32_t rate = 0;
    int32_t channels = 0;
    PcmSample sample = PcmSample::Int16;

    int32_t FrameBytes() const;
    bool operator==(const PcmShape&) const = default;
};

// The shape of integer PCM of bits (8, 16, 24 or 32).
PcmShape IntegerPcm(int32_t rate, int32_t channels, int32_t bits);

class PcmResampler {
public:
    // Throws std::runtime_error when FFmpeg cannot convert between the two.
    PcmResampler(const PcmShape& from, const PcmShape& to);
    ~PcmResampler();
    PcmResampler(const PcmResampler&) = delete;
    PcmResampler& operator=(const PcmResampler&) = delete;

    const PcmShape& From() const { return fFrom; }
    const PcmShape& To() const { return fTo; }
    // The most input frames whose output is sure to fit in outputFrames.
    int64_t InputFitting(int64_t outputFrames) const;
    // The output of frames of input; a little of it may come with later input.
    std::vector<uint8_t> Convert(const uint8_t* data, int64_t frames);
    // Forgets input held back for later output.
    void Reset();

private:
    struct Context;
    // Input widened to 32 bits when it is 24-bit, which FFmpeg does not take.
    const uint8_t* Widened(const uint8_t* data, int64_t frames);

    PcmShape fFrom;
    PcmShape fTo;
    std::unique_ptr<Context> fContext;
    std::vector<uint8_t> fWide;
};

}  // namespace AV::FFmpeg
