// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Types.h"
#include "platform/av/Frame.h"
#include "platform/av/FrameTransform.h"

// Making and converting media data: empty frames and audio buffers, time
// stamps, frames in the 32-bit BGRA form the menu model's bitmaps use, frames
// to and from byte arrays, one-colour fills, and size and bitrate estimates
// for DVD and Blu-ray output. Each function reports failure by returning false
// (or 0); none throws. Callable from any thread on data it owns.
namespace QM3 {

// A zeroed frame in the bitmap form. False when the size gives no buffer
// (a side below 1, or more than 2^31 - 1 bytes).
bool CreateVideoData(int32_t width, int32_t height, int32_t aspectX, int32_t aspectY,
                     std::shared_ptr<AV::Frame>& frame);
// An audio buffer of silence behind an 18-byte PCM WAVE header. False for a
// duration that is negative or not a number, or a size that gives no buffer.
bool CreateAudioData(int32_t sampleRate, int32_t bitsPerSample, int32_t channels, double durationMs,
                     std::shared_ptr<AV::AudioBuffer>& audio);
// A negative duration leaves the data's duration as it is.
bool SetTimeData(const std::shared_ptr<AV::MediaData>& data, double timeStamp, double duration);

bool TransformVideoData(int32_t width, int32_t height, int32_t aspectX, int32_t aspectY, uint32_t colorSpace,
                        AV::FrameTransform* transform, const std::shared_ptr<AV::Frame>& frame,
                        std::shared_ptr<AV::Frame>& result);
// The frame in the bitmap form, at its own size.
bool VideoDataToBGRAVideoData(const std::shared_ptr<AV::Frame>& frame, std::shared_ptr<AV::Frame>& result);
// The frame's BGRA pixels: they belong to `converted` and live as long as it does.
bool VideoDataToByteArray(const std::shared_ptr<AV::Frame>& frame, std::shared_ptr<AV::Frame>& converted,
                          uint8_t*& pixels, int32_t& width, int32_t& height);
// A BGRA frame of width × height holding a copy of the pixels (bottom line
// first), or zeroes without pixels. The bitmap form when bitmapForm is set.
// False when the size gives no buffer.
bool ByteArrayToVideoData(const uint8_t* pixels, int32_t width, int32_t height,
                          std::shared_ptr<AV::Frame>& frame, bool bitmapForm);
// The frame in the bitmap form with every pixel the colour (0x00BBGGRR; the
// top byte becomes the alpha).
bool FillMediaDataByColor(Platform::TColor color, const std::shared_ptr<AV::Frame>& frame,
                          std::shared_ptr<AV::Frame>& result);

// Bytes of a DVD title of the bitrates (bits per second) and duration.
double EstimateDVDSize(int32_t videoBitrate, int32_t audioBitrate, double frameRate, double durationMs);
// The video bitrate that fills the size; 0 when there is none (a duration or
// frame rate of 0, or a result beyond 32 bits).
int32_t EstimateDVDVideoBitrate(double sizeBytes, double frameRate, double durationMs, int32_t audioBitrate);
// Bytes of a Blu-ray title with PCM audio of the given form.
double EstimateBluRaySize(int32_t videoBitrate, double frameRate, int32_t bitsPerSample, int32_t channels,
                          int32_t sampleRate, double durationMs);
// The video bitrate that fills the size; 0 when there is none.
int32_t EstimateBluRayVideoBitrate(double sizeBytes, double durationMs, double frameRate,
                                   int32_t bitsPerSample, int32_t channels, int32_t sampleRate);

}  // namespace QM3
