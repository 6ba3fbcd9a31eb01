// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/PcmResampler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/av/ffmpeg/Handles.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace AV::FFmpeg {

namespace {

// Converts interleaved PCM between two shapes with FFmpeg's resampler. The constructor sets the
// resampler up for one fixed pair of shapes; Convert then takes blocks of input, widening 24-bit
// samples first, and returns whatever output is ready. The resampler keeps some input between
// calls, which InputFitting allows for and Reset drops.
AVSampleFormat SampleFormat(PcmSample sample) {
    switch (sample) {
        case PcmSample::UInt8:
            return AV_SAMPLE_FMT_U8;
        case PcmSample::Int16:
            return AV_SAMPLE_FMT_S16;
        case PcmSample::Int24:
        case PcmSample::Int32:
            return AV_SAMPLE_FMT_S32;
        case PcmSample::Float:
            return AV_SAMPLE_FMT_FLT;
    }
    return AV_SAMPLE_FMT_NONE;
}

int32_t SampleBytes(PcmSample sample) {
    switch (sample) {
        case PcmSample::UInt8:
            return 1;
        case PcmSample::Int16:
            return 2;
        case PcmSample::Int24:
            return 3;
        case PcmSample::Int32:
        case PcmSample::Float:
            return 4;
    }
    return 0;
}

}  // namespace

int32_t PcmShape::FrameBytes() const {
    return SampleBytes(sample) * channels;
}

PcmShape IntegerPcm(int32_t rate, int32_t channels, int32_t bits) {
    const PcmSample samples[] = {PcmSample::UInt8, PcmSample::Int16, PcmSample::Int24, PcmSample::Int32};
    // 24 bits give 24 / 8 = 3 and so the third entry, Int24. Sizes outside the range fall to the
    // nearest end: 4 bits give UInt8, 64 give Int32.
    return {rate, channels, samples[std::clamp(bits / 8, 1, 4) - 1]};
}

struct PcmResampler::Context {
    ResamplerPtr resampler;
};

PcmResampler::PcmResampler(const PcmShape& from, const PcmShape& to)
    : fFrom(from), fTo(to), fContext(std::make_unique<Context>()) {
    AVChannelLayout in;
    AVChannelLayout out;
    av_channel_layout_default(&in, from.channels);
    av_channel_layout_default(&out, to.channels);
    SwrContext* resampler = nullptr;
    const int made = swr_alloc_set_opts2(&resampler, &out, SampleFormat(to.sample), to.rate, &in,
                                         SampleFormat(from.sample), from.rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    // Owned before the check, so that the throw below frees it.
    fContext->resampler.reset(resampler);
    if (made < 0 || swr_init(resampler) < 0)
        throw std::runtime_error("FFmpeg cannot convert between the sound forms");
}

PcmResampler::~PcmResampler() = default;

int64_t PcmResampler::InputFitting(int64_t outputFrames) const {
    // What the resampler holds back from earlier input comes out first.
    const int64_t held = swr_get_delay(fContext->resampler.get(), fTo.rate);
    // One frame is kept spare for rounding. With room for 1024 frames, nothing held and 44100 Hz
    // going to 48000 Hz, 1023 * 44100 / 48000 gives 939 input frames.
    const int64_t room = outputFrames - held - 1;
    return room <= 0 ? 0 : room * fFrom.rate / fTo.rate;
}

const uint8_t* PcmResampler::Widened(const uint8_t* data, int64_t frames) {
    if (fFrom.sample != PcmSample::Int24) return data;
    const int64_t samples = frames * fFrom.channels;
    // The buffer is used again by the next call, so the pointer returned is good only until then.
    fWide.resize(samples * 4);
    for (int64_t i = 0; i < samples; ++i) {
        // The new byte is the lowest in little-endian order: 01 02 03 becomes 00 01 02 03. The
        // value grows by 256, which keeps full scale at full scale.
        fWide[i * 4] = 0;
        std::copy_n(data + i * 3, 3, fWide.data() + i * 4 + 1);
    }
    return fWide.data();
}

std::vector<uint8_t> PcmResampler::Convert(const uint8_t* data, int64_t frames) {
    if (frames <= 0) return {};
    SwrContext* resampler = fContext->resampler.get();
    const uint8_t* in = Widened(data, frames);
    // An upper bound that counts input held from earlier calls; the vector is cut to the real
    // count below.
    std::vector<uint8_t> out(static_cast<size_t>(swr_get_out_samples(resampler, static_cast<int>(frames))) *
                             fTo.FrameBytes());
    uint8_t* outPlanes[] = {out.data()};
    const uint8_t* inPlanes[] = {in};
    const int made = swr_convert(resampler, outPlanes, static_cast<int>(out.size() / fTo.FrameBytes()),
                                 inPlanes, static_cast<int>(frames));
    // A failed conversion gives a negative count and so an empty result.
    out.resize(static_cast<size_t>(std::max(made, 0)) * fTo.FrameBytes());
    return out;
}

void PcmResampler::Reset() {
    // Initialising again with the same options clears the resampler's buffers.
    swr_init(fContext->resampler.get());
}

}  // namespace AV::FFmpeg
