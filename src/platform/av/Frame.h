// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/av/MediaFormat.h"

// Uncompressed media in memory: video frames and PCM audio buffers, each with
// its place in time. Objects travel as shared pointers; one thread at a time
// per object.
namespace AV {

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
    // A zeroed buffer of the given size; -1 gives the size the planes imply.
    // False, and no buffer, for a size below 1 or above the 32-bit range.
    bool Allocate(int64_t size);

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
    int64_t ImpliedSize() const;

    int32_t fWidth = 0;
    int32_t fHeight = 0;
    int32_t fAspectRatioX = 0;
    int32_t fAspectRatioY = 0;
    uint32_t fColorSpace = 0;
    std::array<Plane, kMaxPlanes> fPlanes{};
    std::vector<uint8_t> fBuffer;
};

// PCM audio: an 18-byte WAVE format header followed by the samples.
class AudioBuffer : public MediaData {
public:
    static constexpr int32_t kHeaderSize = 18;

    // A zeroed buffer; false, and no buffer, for a size below 1 or above the 32-bit range.
    bool Allocate(int64_t size);
    // The header of integer PCM with the block align (bitsPerSample / 8) × channels,
    // cut to 16 bits, followed by that many zero bytes per sample frame; false, and no
    // buffer, when it does not fit the 32-bit range.
    bool AllocatePcm(int32_t sampleRate, int32_t bitsPerSample, int32_t channels, int64_t sampleFrames);
    uint8_t* Buffer() { return fBuffer.empty() ? nullptr : fBuffer.data(); }
    const uint8_t* Buffer() const { return fBuffer.empty() ? nullptr : fBuffer.data(); }
    int32_t BufferSize() const { return static_cast<int32_t>(fBuffer.size()); }

private:
    std::vector<uint8_t> fBuffer;
};

}  // namespace AV
