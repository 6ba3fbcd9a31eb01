// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The audio a line gives for a range of positions.
#include <limits>

#include "platform/av/Frame.h"
#include "timeline/Line.h"

namespace {

// Bytes of a sample of the double form, whatever the line's sample size.
constexpr int64_t kDoubleSampleBytes = 8;
// More than two channels need the header that names them.
constexpr int32_t kPlainHeaderChannels = 2;

// The positions from start to end; -1 when end lies before start, the
// largest count when the difference passes the 64-bit range.
int64_t FrameCount(int64_t start, int64_t end) {
    if (end < start) return -1;
    const uint64_t frames = static_cast<uint64_t>(end) - static_cast<uint64_t>(start);
    constexpr auto kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return static_cast<int64_t>(frames > kLargest ? kLargest : frames);
}

using ClipRead = int (TORBAudioSelection2::*)(int64_t, int64_t, std::unique_ptr<Platform::SafeArray>&, int);

// Every audio clip of the line, in list order, reads its part into the one
// buffer; the first that reads makes it.
void ReadClips(const TORBLine2& line, ClipRead read, int64_t start, int64_t end,
               std::unique_ptr<Platform::SafeArray>& buffer, int channel) {
    for (int index = 0; index < line.GetSelectionCount(); ++index)
        if (auto* clip = dynamic_cast<TORBAudioSelection2*>(line.GetSelection(index)))
            (clip->*read)(start, end, buffer, channel);
}

}  // namespace

// Where no clip reads, the line answers silence.
void TORBLine2::ReadAudio(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer,
                          int channel) {
    buffer.reset();
    ReadClips(*this, &TORBAudioSelection2::ReadAudio, start, end, buffer, channel);
    if (!buffer)
        SilentBuffer(FrameCount(start, end), int64_t{fAudioSampleSize / 8} * fAudioChannelCount, buffer);
}

void TORBLine2::ReadAudioDouble(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer,
                                int channel) {
    buffer.reset();
    ReadClips(*this, &TORBAudioSelection2::ReadAudioDouble, start, end, buffer, channel);
    if (!buffer) SilentBuffer(FrameCount(start, end), kDoubleSampleBytes * fAudioChannelCount, buffer);
}

void TORBLine2::SilentBuffer(int64_t frames, int64_t frameBytes,
                             std::unique_ptr<Platform::SafeArray>& buffer) const {
    const auto form = fAudioChannelCount > kPlainHeaderChannels ? AV::AudioBuffer::HeaderForm::Extensible
                                                                : AV::AudioBuffer::HeaderForm::Plain;
    const int64_t headerSize = AV::AudioBuffer::HeaderSize(form);
    const int64_t room = std::numeric_limits<int32_t>::max() - headerSize;
    if (frames < 0 || frameBytes < 0 || (frameBytes > 0 && frames > room / frameBytes)) return;
    buffer = Platform::SafeArray::Create(Platform::VT_I1,
                                         {{static_cast<uint32_t>(headerSize + frames * frameBytes), 0}});
    const AV::PcmFormat format{fAudioRate, fAudioSampleSize, fAudioChannelCount,
                               static_cast<uint32_t>(fAudioMask)};
    AV::AudioBuffer::WritePcmHeader({buffer->Data(), static_cast<size_t>(headerSize)}, format, form);
}
