// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/av/DvdFormat.h"

// The rate of an MPEG-2 video stream as a DVD player meets it, measured
// from the stream alone (its pictures' sizes and decoding times, and what
// its first sequence header declares), never from the settings that made
// it. The converter checks every title it writes with it; the tests check
// whole discs. Values only; one thread at a time.
namespace AV {

struct VideoRate {
    int64_t pictures = 0;
    double seconds = 0;
    double averageBitsPerSecond = 0;
    // The most bits of the pictures whose decoding times lie within one
    // second, and the decoding time (in seconds) of that second's last picture.
    int64_t peakBitsInOneSecond = 0;
    double peakEndSeconds = 0;
    // What the first sequence header declares.
    int64_t declaredMaxBitsPerSecond = 0;
    int64_t declaredBufferBits = 0;
    // The decoder's buffer, filled at the maximum rate up to its size, full
    // at the first decoding time, and each picture taken out whole at its
    // decoding time: how often a picture was not yet all there, and the
    // lowest fill seen after a picture was taken out.
    int32_t underflows = 0;
    int64_t lowestBufferBits = 0;
    // When the first picture that was not all there is decoded (seconds) and the bits it lacked.
    double firstUnderflowSeconds = 0;
    int64_t firstShortfallBits = 0;
    // Where the decoding times start again (a menu's stream after another's),
    // the buffer is full again; how many such streams were measured.
    int32_t streams = 0;
};

// Gathers a stream's pictures in decoding order and measures them.
class VideoRateMeter {
public:
    // Decoding times count in units of timeNum / timeDen seconds, of which a picture lasts frameTicks.
    VideoRateMeter(int64_t timeNum, int64_t timeDen, int64_t frameTicks);

    // The next picture's packet; the first sequence header among them
    // declares the rate and the buffer.
    void Add(int64_t decodeTime, const uint8_t* data, size_t size);

    // Measured against the buffer and rate the stream declares.
    VideoRate Measure() const;
    // Measured against a buffer of bufferBits filled at bitsPerSecond; the
    // declared values are reported as they are.
    VideoRate MeasureAt(int64_t bitsPerSecond, int64_t bufferBits) const;

private:
    struct Picture {
        int64_t decodeTime = 0;
        int64_t bits = 0;
    };

    double Seconds(int64_t ticks) const;
    void ModelBuffer(int64_t bitsPerSecond, int64_t bufferBits, VideoRate& rate) const;
    void FindPeak(VideoRate& rate) const;

    int64_t fTimeNum;
    int64_t fTimeDen;
    int64_t fFrameTicks;
    bool fHeaderRead = false;
    int64_t fDeclaredRate = 0;
    int64_t fDeclaredBuffer = 0;
    std::vector<Picture> fPictures;
};

// Why the stream breaks a DVD player's limits (a declared rate or buffer
// beyond a player's, a buffer that runs dry, a second of more than 9.8
// Mbit), naming the second and by how much; empty when it keeps them.
std::string DvdRateBreach(const VideoRate& rate);

}  // namespace AV
