// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
// Reading the samples under an audio clip with its envelopes applied.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "platform/av/DecodedAudio.h"
#include "timeline/AudioSelection.h"

namespace {

constexpr int64_t kDoubleBytes = 8;
constexpr double kLargest16 = 32767.0;
constexpr double kLargest32 = 2147483647.0;
// Where a WAVE header keeps the size of what follows its fixed part.
constexpr size_t kExtraSizeAt = 16;

bool IsSampleSize(int32_t bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// to - from for to >= from, also beyond the 64-bit signed range.
uint64_t Distance(int64_t from, int64_t to) {
    return static_cast<uint64_t>(to) - static_cast<uint64_t>(from);
}

// The editor's header: its fixed part and the extra size it names.
size_t HeaderSize(const Platform::SafeArray& read) {
    const uint8_t* data = read.Data();
    if (read.Size() < kExtraSizeAt + 2) return read.Size();
    const size_t extra = data[kExtraSizeAt] | data[kExtraSizeAt + 1] << 8;
    return std::min(read.Size(), AV::AudioBuffer::kHeaderSize + extra);
}

// A zeroed byte array of the editor's header and frames of frameBytes each;
// null past the 2^31 - 1 bytes an array holds.
std::unique_ptr<Platform::SafeArray> NewBuffer(const Platform::SafeArray& read, size_t header,
                                               uint64_t frames, int64_t frameBytes) {
    const uint64_t room = (std::numeric_limits<int32_t>::max() - header) / static_cast<uint64_t>(frameBytes);
    if (frames > room) return nullptr;
    auto buffer = Platform::SafeArray::Create(Platform::VT_I1,
                                              {{static_cast<uint32_t>(header + frames * frameBytes), 0}});
    std::copy_n(read.Data(), header, buffer->Data());
    return buffer;
}

// The bytes of buffer behind its header and the frames skipped, nothing when
// they lie beyond it: another clip may have made the buffer for another
// layout, and only its room is written.
std::span<uint8_t> Room(Platform::SafeArray& buffer, size_t header, uint64_t skipped, int64_t frameBytes) {
    const size_t size = buffer.Size();
    if (header > size || skipped > (size - header) / static_cast<uint64_t>(frameBytes)) return {};
    const size_t at = header + skipped * frameBytes;
    return {buffer.Data() + at, size - at};
}

// A sample as the envelopes work on it; 24 bits as the top of 32.
double SampleValue(const uint8_t* at, int32_t bits) {
    const double value = AV::ReadPcmSample(at, bits);
    return bits == 24 ? value * 256 : value;
}

void StoreLittleEndian(uint8_t* at, int32_t bytes, int32_t value) {
    for (int32_t byte = 0; byte < bytes; ++byte)
        at[byte] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * byte));
}

int32_t Held(double value, double largest) {
    return static_cast<int32_t>(std::clamp(value, -largest, largest));
}

// A processed value back as a sample of bits, held to its range; 8-bit
// samples are unsigned again.
void StoreSample(uint8_t* at, int32_t bits, double value) {
    switch (bits) {
        case 8:
            at[0] = static_cast<uint8_t>(std::clamp(value + 128.0, 0.0, 255.0));
            break;
        case 16:
            StoreLittleEndian(at, 2, Held(value, kLargest16));
            break;
        case 24:
            StoreLittleEndian(at, 3, Held(value, kLargest32) >> 8);
            break;
        default:
            StoreLittleEndian(at, 4, Held(value, kLargest32));
            break;
    }
}

void StoreDouble(uint8_t* at, double value) {
    std::memcpy(at, &value, sizeof value);
}

// value × the curve at pos, truncated; in double, since 32-bit samples
// scaled up pass the 32-bit range before the sum or product is held.
double Scaled(TORBEnvelope2& envelope, double value, int64_t pos) {
    return std::trunc(value * envelope.GetEnvelopeValue(static_cast<double>(pos)));
}

// The gains at pos on value: 0 one after the other, 1 multiplied, any
// other mode added.
double Combine(const std::vector<TORBEnvelope2*>& gains, double value, int64_t pos, uint8_t mode) {
    if (gains.empty()) return value;
    double result = Scaled(*gains.front(), value, pos);
    for (auto gain = gains.begin() + 1; gain != gains.end(); ++gain) {
        switch (mode) {
            case 0:
                result = Scaled(**gain, result, pos);
                break;
            case 1:
                result *= Scaled(**gain, value, pos);
                break;
            default:
                result += Scaled(**gain, value, pos);
                break;
        }
    }
    return result;
}

}  // namespace

int TORBAudioSelection2::ReadAudio(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer,
                                   int channel) {
    return ReadInto(start, end, buffer, channel, false);
}

int TORBAudioSelection2::ReadAudioDouble(int64_t start, int64_t end,
                                         std::unique_ptr<Platform::SafeArray>& buffer, int channel) {
    return ReadInto(start, end, buffer, channel, true);
}

int TORBAudioSelection2::ReadInto(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer,
                                  int channel, bool doubles) {
    if (end < start) return 0;
    const int64_t s0 = fSelectionStartSample;
    const int64_t e0 = s0 + fSampleLength;
    if (e0 < start) return -1;
    if (s0 > end) return 1;
    const int64_t a = start > s0 ? start - s0 : 0;
    const int64_t b = end < e0 ? end - s0 : fSampleLength;
    const int64_t n = SamplesCount();
    const bool allChannels = fOpenType == oatAllChannelPerLine;
    const int64_t stride = allChannels ? AudioChannelCount : 1;
    if (a >= b || !fOpened || n <= 0 || !IsSampleSize(AudioSampleSize) || stride < 1) return 0;
    const std::unique_ptr<Platform::SafeArray> read =
        ReadFromEditor(AV::WrapFrame(s0 - fAudioOrigin, n) + a, b - a, allChannels,
                       channel > 0 ? channel : static_cast<int32_t>(fChannel));
    if (!read) return 0;
    const size_t header = HeaderSize(*read);
    const int64_t sampleBytes = AudioSampleSize / 8;
    const int64_t valueBytes = doubles ? kDoubleBytes : sampleBytes;
    const int64_t frameBytes = valueBytes * stride;
    if (!buffer) buffer = NewBuffer(*read, header, Distance(start, end), frameBytes);
    if (!buffer) return 0;
    const std::span<uint8_t> room = Room(*buffer, header, s0 > start ? Distance(start, s0) : 0, frameBytes);
    const int64_t readValues = static_cast<int64_t>(read->Size() - header) / sampleBytes;
    const int64_t frames = std::min(b - a, readValues / stride);
    const int64_t values = std::min(frames * stride, static_cast<int64_t>(room.size()) / valueBytes);
    const uint8_t* from = read->Data() + header;
    if (!doubles && GetEnvelopeCount() == 0)
        std::copy_n(from, values * sampleBytes, room.data());
    else
        WriteProcessed(from, room.data(), values, a, stride, doubles);
    return 0;
}

std::unique_ptr<Platform::SafeArray> TORBAudioSelection2::ReadFromEditor(int64_t position, int64_t count,
                                                                         bool allChannels, int32_t channel) {
    // No end of an editor operation reaches the clip in the middle of a read.
    CSimpleAudioEditorCallback2* sink = Sink();
    std::function<void()> ending = sink != nullptr ? std::exchange(sink->OnEndOperation, nullptr) : nullptr;
    fEditor->setReadPosition(position);
    std::unique_ptr<Platform::SafeArray> read =
        allChannels ? fEditor->readAll(count) : fEditor->readChannel(count, channel);
    if (sink != nullptr) sink->OnEndOperation = std::move(ending);
    return read;
}

void TORBAudioSelection2::WriteProcessed(const uint8_t* from, uint8_t* to, int64_t values, int64_t first,
                                         int64_t stride, bool doubles) {
    std::vector<TORBEnvelope2*> gains;
    for (int i = 0; i < GetEnvelopeCount(); ++i) {
        GetEnvelope(i)->StartReadEnv();
        if (GetEnvelope(i)->Applied()) gains.push_back(GetEnvelope(i));
    }
    const int32_t bits = AudioSampleSize;
    const int64_t sampleBytes = bits / 8;
    int64_t pos = 0;
    for (int64_t value = 0; value < values; ++value) {
        if (value % stride == 0) pos = ClipFrame(first + value / stride);
        const double result =
            Combine(gains, SampleValue(from + value * sampleBytes, bits), pos, UseSelection);
        if (doubles)
            StoreDouble(to + value * kDoubleBytes, result);
        else
            StoreSample(to + value * sampleBytes, bits, result);
    }
    for (int i = 0; i < GetEnvelopeCount(); ++i) GetEnvelope(i)->EndReadEnv();
}

int64_t TORBAudioSelection2::ClipFrame(int64_t sample) const {
    return AudioRate > 0 ? Ask(ipMulFramerate, sample) / AudioRate : 0;
}
