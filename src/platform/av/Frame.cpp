// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/Frame.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace AV {
namespace {

// Lays out pictures and PCM sound in byte buffers. For a Frame, DerivePlanes turns size and colour
// space into strides and offsets, from which the allocating calls work out the size when given -1,
// and PlaneData finds each plane. An AudioBuffer keeps header and samples in one block, which
// AllocatePcm sizes and fills in. Both kinds allocate through AllocateBytes, whose limit keeps
// sizes within what the int32_t BufferSize can report.
constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kFormatExtensible = 0xFFFE;
// What the extensible header adds: valid bits, the channel mask, the sub-format.
constexpr uint32_t kExtensibleExtraSize = 22;
// With 2 bytes of valid bits and 4 of channel mask this makes up the 22 extra bytes.
constexpr int kSubFormatSize = 16;

// Bytes per sample frame: 16 bits and 2 channels give 4. The product is 64-bit so that it cannot
// overflow before the cut.
uint16_t BlockAlign(int32_t bitsPerSample, int32_t channels) {
    return static_cast<uint16_t>(int64_t{bitsPerSample / 8} * channels);
}

// Uncleared relies on the buffer's allocator: resize on a plain std::vector would still zero the
// bytes.
enum class Bytes { Zeroed, Uncleared };

// The buffer is emptied first, so that a zeroed one holds nothing of before.
template <class Buffer>
bool AllocateBytes(Buffer& buffer, int64_t size, Bytes bytes) {
    buffer.clear();
    if (!BufferSizeFits(size)) return false;
    if (bytes == Bytes::Zeroed)
        buffer.assign(static_cast<size_t>(size), 0);
    else
        buffer.resize(static_cast<size_t>(size));
    return true;
}

}  // namespace

bool BufferSizeFits(int64_t size) {
    return size >= 1 && size <= std::numeric_limits<int32_t>::max();
}

bool Frame::DerivePlanes() {
    fPlanes = {};
    if (fWidth < 1 || fHeight < 1) return false;
    // The top bit is masked out, so a value differing from ColorSpaceBGRA only there counts as
    // BGRA too.
    if ((fColorSpace & ~0x80000000u) == ColorSpaceBGRA) {
        if (fWidth > std::numeric_limits<int32_t>::max() / 4) return false;
        fPlanes[0].stride = fWidth * 4;
        return true;
    }
    if (fColorSpace == ColorSpaceI420) {
        // Odd sizes round up so the last column and row keep their chroma. 5 × 3 has 15 luma bytes
        // and 3 × 2 chroma planes, so the offsets are 0, 15 and 21 and the total is 27.
        const int32_t chromaWidth = fWidth / 2 + fWidth % 2;
        const int64_t lumaSize = int64_t{fWidth} * fHeight;
        const int64_t chromaSize = int64_t{chromaWidth} * (fHeight / 2 + fHeight % 2);
        if (lumaSize + 2 * chromaSize > std::numeric_limits<int32_t>::max()) return false;
        fPlanes[0] = {fWidth, 0};
        fPlanes[1] = {chromaWidth, static_cast<int32_t>(lumaSize)};
        fPlanes[2] = {chromaWidth, static_cast<int32_t>(lumaSize + chromaSize)};
        return true;
    }
    return false;
}

// Takes the furthest plane end, not a sum, so strides and offsets set by hand count too. I420 at
// 720 × 576 ends with V at 518400 + 360 × 288 = 622080.
int64_t Frame::ImpliedSize() const {
    int64_t size = 0;
    for (int plane = 0; plane < kMaxPlanes; ++plane) {
        const bool chroma = plane > 0 && fColorSpace == ColorSpaceI420;
        const int64_t rows = chroma ? fHeight / 2 + fHeight % 2 : fHeight;
        if (fPlanes[plane].stride > 0)
            size = std::max(size, fPlanes[plane].offset + fPlanes[plane].stride * rows);
    }
    return size;
}

bool Frame::Allocate(int64_t size) {
    // Before planes are derived the implied size is 0, so -1 fails here.
    return AllocateBytes(fBuffer, size == -1 ? ImpliedSize() : size, Bytes::Zeroed);
}

bool Frame::AllocateUncleared(int64_t size) {
    return AllocateBytes(fBuffer, size == -1 ? ImpliedSize() : size, Bytes::Uncleared);
}

uint8_t* Frame::PlaneData(int plane) {
    // as_const selects the const overload; without it this would call itself endlessly.
    return const_cast<uint8_t*>(std::as_const(*this).PlaneData(plane));
}

const uint8_t* Frame::PlaneData(int plane) const {
    // at() throws for a plane outside 0 to 2. With no buffer the size is 0, so even offset 0 gives
    // null below.
    const int32_t offset = fPlanes.at(plane).offset;
    if (offset < 0 || offset >= BufferSize()) return nullptr;
    return fBuffer.data() + offset;
}

bool AudioBuffer::Allocate(int64_t size) {
    return AllocateBytes(fBuffer, size, Bytes::Zeroed);
}

void AudioBuffer::WritePcmHeader(std::span<uint8_t> header, const PcmFormat& format, HeaderForm form) {
    if (header.size() < static_cast<size_t>(HeaderSize(form))) return;
    const bool extensible = form == HeaderForm::Extensible;
    const uint16_t blockAlign = BlockAlign(format.bitsPerSample, format.channels);
    uint8_t* out = header.data();
    // Writes the low byte first on every host and moves out along: 48000 in 4 bytes becomes 80 BB
    // 00 00. The order of the calls below is therefore the header's layout.
    const auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) *out++ = static_cast<uint8_t>(value >> (8 * i));
    };
    put(extensible ? kFormatExtensible : kFormatPcm, 2);
    put(static_cast<uint32_t>(format.channels), 2);
    put(static_cast<uint32_t>(format.sampleRate), 4);
    put(static_cast<uint32_t>(int64_t{blockAlign} * format.sampleRate), 4);
    put(blockAlign, 2);
    put(static_cast<uint32_t>(format.bitsPerSample), 2);
    put(extensible ? kExtensibleExtraSize : 0, 2);
    if (!extensible) return;
    put(0, 2);
    put(format.channelMask, 4);
    std::fill_n(out, kSubFormatSize, uint8_t{0});
}

bool AudioBuffer::AllocatePcm(int32_t sampleRate, int32_t bitsPerSample, int32_t channels,
                              int64_t sampleFrames) {
    const uint16_t blockAlign = BlockAlign(bitsPerSample, channels);
    // Dividing the limit avoids an overflowing product: a block align of 4 allows 2147483629 / 4 =
    // 536870907 frames. An align of 0 skips the division and leaves just the header.
    const int64_t limit = std::numeric_limits<int32_t>::max() - kHeaderSize;
    if (sampleFrames < 0 || (blockAlign > 0 && sampleFrames > limit / blockAlign)) {
        // Allocate is not reached on this path, so the old buffer is dropped here.
        fBuffer.clear();
        return false;
    }
    if (!Allocate(blockAlign * sampleFrames + kHeaderSize)) return false;
    WritePcmHeader(fBuffer, {sampleRate, bitsPerSample, channels, 0}, HeaderForm::Plain);
    return true;
}

}  // namespace AV
