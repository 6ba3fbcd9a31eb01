// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/av/MediaFormat.h"
#include "platform/av/UnclearedAllocator.h"

// Uncompressed media in memory: video frames and PCM audio buffers, each with
// its place in time. Objects travel as shared pointers; one thread at a time
// per object.
namespace AV {

// Whether a buffer of that many bytes can be allocated: from 1 up to the
// 32-bit range.
bool BufferSizeFits(int64_t size);

// Time stamp and duration, in milliseconds.
class MediaData {
public:
    virtual ~MediaData() = default;

    double TimeStamp() const { return fTimeStamp; }
    void SetTimeStamp(double milliseconds) { fTimeStamp = milliseconds; }
    double Duration() const { return fDuration; }
    void SetDuration(double milliseconds) { fDuration = milliseconds; }

private:
    double fTimeStamp = 0;
    double fDuration = 0;
};

// A video frame in one of the colour spaces of MediaFormat.h. Set the size and
// the colour space, derive the planes, then allocate the buffer.
class Frame : public MediaData {
public:
    static constexpr int kMaxPlanes = 3;

    int32_t Width() const { return fWidth; }
    void SetWidth(int32_t width) { fWidth = width; }
    int32_t Height() const { return fHeight; }
    void SetHeight(int32_t height) { fHeight = height; }
    int32_t AspectRatioX() const { return fAspectRatioX; }
    void SetAspectRatioX(int32_t x) { fAspectRatioX = x; }
    int32_t AspectRatioY() const { return fAspectRatioY; }
    void SetAspectRatioY(int32_t y) { fAspectRatioY = y; }
    uint32_t ColorSpace() const { return fColorSpace; }
    void SetColorSpace(uint32_t colorSpace) { fColorSpace = colorSpace; }

    // Strides and offsets of the planes for the size and the colour space:
    // one plane of width × 4 for BGRA; Y, U, V planes for I420. False for
    // another colour space or a size below 1.
    bool DerivePlanes();
    // The bytes the planes imply.
    int64_t ImpliedSize() const;
    // A zeroed buffer of the given size; -1 gives the size the planes imply.
    // False, and no buffer, for a size below 1 or above the 32-bit range.
    bool Allocate(int64_t size);
    // The same, its bytes left as they come, for a caller that writes them
    // all: a decoded or scaled picture.
    bool AllocateUncleared(int64_t size);

    int32_t Stride(int plane) const { return fPlanes.at(plane).stride; }
    void SetStride(int plane, int32_t stride) { fPlanes.at(plane).stride = stride; }
    void SetPlaneOffset(int plane, int32_t offset) { fPlanes.at(plane).offset = offset; }
    // The first byte of a plane, or null when it lies outside the buffer.
    uint8_t* PlaneData(int plane);
    const uint8_t* PlaneData(int plane) const;

    uint8_t* Buffer() { return fBuffer.empty() ? nullptr : fBuffer.data(); }
    const uint8_t* Buffer() const { return fBuffer.empty() ? nullptr : fBuffer.data(); }
    int32_t BufferSize() const { return static_cast<int32_t>(fBuffer.size()); }

private:
    struct Plane {
        int32_t stride = 0;
        int32_t offset = 0;
    };

    int32_t fWidth = 0;
    int32_t fHeight = 0;
    int32_t fAspectRatioX = 0;
    int32_t fAspectRatioY = 0;
    uint32_t fColorSpace = 0;
    std::array<Plane, kMaxPlanes> fPlanes{};
    std::vector<uint8_t, UnclearedAllocator<uint8_t>> fBuffer;
};

// Integer PCM as a WAVE format header describes it.
struct PcmFormat {
    int32_t sampleRate = 0;
    int32_t bitsPerSample = 0;
    int32_t channels = 0;
    // The speakers the channels feed; only the extensible header carries it.
    uint32_t channelMask = 0;
};

// PCM audio: a WAVE format header followed by the samples. Buffers made here
// carry the 18-byte WAVEFORMATEX, which the readers of their samples count
// on; WritePcmHeader also writes the 40-byte WAVEFORMATEXTENSIBLE, which adds
// the channel mask, for buffers laid out elsewhere.
class AudioBuffer : public MediaData {
public:
    enum class HeaderForm { Plain, Extensible };
    static constexpr int32_t kHeaderSize = 18;
    static constexpr int32_t kExtensibleHeaderSize = 40;

    static constexpr int32_t HeaderSize(HeaderForm form) {
        return form == HeaderForm::Extensible ? kExtensibleHeaderSize : kHeaderSize;
    }
    // Writes the header of format over the first HeaderSize(form) bytes of
    // header; a shorter span is left as it is. The block align is
    // (bitsPerSample / 8) × channels, cut to 16 bits. The extensible form has
    // format tag 0xFFFE and 22 more bytes: valid bits 0, the channel mask and
    // a zero sub-format.
    static void WritePcmHeader(std::span<uint8_t> header, const PcmFormat& format, HeaderForm form);

    // A zeroed buffer; false, and no buffer, for a size below 1 or above the 32-bit range.
    bool Allocate(int64_t size);
    // The plain header of integer PCM followed by a block align of zero bytes per sample
    // frame; false, and no buffer, when it does not fit the 32-bit range.
    bool AllocatePcm(int32_t sampleRate, int32_t bitsPerSample, int32_t channels, int64_t sampleFrames);
    uint8_t* Buffer() { return fBuffer.empty() ? nullptr : fBuffer.data(); }
    const uint8_t* Buffer() const { return fBuffer.empty() ? nullptr : fBuffer.data(); }
    int32_t BufferSize() const { return static_cast<int32_t>(fBuffer.size()); }

private:
    std::vector<uint8_t> fBuffer;
};

}  // namespace AV
