// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/AudioDecoding.h"

#include <algorithm>
#include <bit>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "platform/Types.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/FFmpegMediaFile.h"
#include "platform/av/ffmpeg/Probe.h"

namespace AV::FFmpeg {
namespace {

// Sample frames per read: a tenth of a second.
constexpr int32_t kReadsPerSecond = 10;
// Channels of the matrix FFmpeg builds (its SWR_CH_MAX).
constexpr int32_t kMostChannels = 64;
// Room set aside up front for the length the file gives, at most this much.
constexpr double kMostReserved = 1 << 30;

// The file opened on its own (not lent by a cache), its first audio track
// selected with output in its own channels; null when that cannot be.
std::unique_ptr<FFmpegMediaFile> OpenAudio(const std::string& path, int32_t rate, int32_t bits,
                                           const std::atomic<bool>& terminate) {
    int32_t result = S_OK;
    FormatContextPtr context = OpenInput(path, result);
    if (!context) return nullptr;
    std::shared_ptr<const MediaInfo> info = Probe(
        *context, [&](int32_t) { return !terminate; }, result);
    if (!info || info->audio.empty()) return nullptr;
    const auto* format = dynamic_cast<const AudioFormat*>(info->audio.front().format.get());
    if (format == nullptr) return nullptr;
    auto file = std::make_unique<FFmpegMediaFile>(path, info, std::move(context));
    AudioFormat output;
    output.SampleRate = rate;
    output.SampleSize = bits;
    output.Channels = format->Channels;
    output.ChannelsMask = std::popcount(format->ChannelsMask) == format->Channels ? format->ChannelsMask : 0;
    // One audio decoder gains nothing from more threads.
    file->setDecoderThreads(1);
    if (file->selectAudioTrack(0) != S_OK || file->setAudioOutput(output) != S_OK) return nullptr;
    return file;
}

int32_t Percent(int64_t done, int64_t expected) {
    return expected > 0 ? static_cast<int32_t>(std::min<int64_t>(99, done * 100 / expected)) : 0;
}

}  // namespace

std::shared_ptr<const DecodedAudio> DecodeAudioFile(const std::string& path, int32_t rate, int32_t bits,
                                                    const std::atomic<bool>& terminate,
                                                    const DecodeProgress& progress) {
    const std::unique_ptr<FFmpegMediaFile> file = OpenAudio(path, rate, bits, terminate);
    if (!file) return nullptr;
    const auto* track = dynamic_cast<const AudioFormat*>(file->Snapshot().audio.front().format.get());
    const PcmFormat format{rate, bits, track->Channels, LayoutMask(track->Channels, track->ChannelsMask)};
    const int32_t frameBytes = bits / 8 * format.channels;
    const int64_t expected = Platform::SaturateToInt64(std::round(file->audioDuration() * rate / 1000.0));
    std::vector<uint8_t> pcm;
    const double room = (static_cast<double>(expected) + rate) * frameBytes;
    pcm.reserve(static_cast<size_t>(std::clamp(room, 0.0, kMostReserved)));
    int64_t frames = 0;
    while (!terminate) {
        const std::shared_ptr<AudioBuffer> read = file->readAudio(std::max(1, rate / kReadsPerSecond));
        if (!read) break;
        pcm.insert(pcm.end(), read->Buffer() + AudioBuffer::kHeaderSize, read->Buffer() + read->BufferSize());
        frames += (read->BufferSize() - AudioBuffer::kHeaderSize) / frameBytes;
        progress(Percent(frames, expected));
    }
    if (terminate) return nullptr;
    return std::make_shared<DecodedAudio>(format, std::move(pcm));
}

uint32_t LayoutMask(int32_t channels, uint32_t mask) {
    if (std::popcount(mask) == channels) return mask;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    const uint32_t usual = layout.order == AV_CHANNEL_ORDER_NATIVE ? static_cast<uint32_t>(layout.u.mask) : 0;
    av_channel_layout_uninit(&layout);
    return usual;
}

std::vector<double> RemixWeights(const PcmFormat& from, const PcmFormat& to) {
    AVChannelLayout in;
    AVChannelLayout out;
    av_channel_layout_from_mask(&in, LayoutMask(from.channels, from.channelMask));
    av_channel_layout_from_mask(&out, LayoutMask(to.channels, to.channelMask));
    // FFmpeg scales the whole matrix its resampler holds, rows of kMostChannels.
    std::vector<double> matrix(kMostChannels * kMostChannels, 0.0);
    // The resampler's own defaults: centre and surround 3 dB down, no LFE,
    // no output louder than the loudest input.
    const int built = swr_build_matrix2(&in, &out, M_SQRT1_2, M_SQRT1_2, 0.0, 1.0, 1.0, matrix.data(),
                                        kMostChannels, AV_MATRIX_ENCODING_NONE, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    std::vector<double> weights(static_cast<size_t>(std::max(0, from.channels * to.channels)), 0.0);
    for (int32_t output = 0; output < to.channels; ++output) {
        for (int32_t input = 0; input < from.channels; ++input) {
            // Layouts FFmpeg cannot mix go channel for channel.
            const double channelForChannel = output == input ? 1.0 : 0.0;
            weights[output * from.channels + input] =
                built < 0 ? channelForChannel : matrix[output * kMostChannels + input];
        }
    }
    return weights;
}

}  // namespace AV::FFmpeg
