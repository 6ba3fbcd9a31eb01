// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

// The rate of an MPEG-2 video stream as a DVD player meets it, measured
// from the stream alone (libavformat's packets, and its sequence header as
// libavcodec's decoder reads it), never from the settings that made it.
// Written apart from the program's own meter and header reader, so that a
// mistake in the one's model of a player cannot hide a fault the other
// lets through.
namespace TestSupport {

struct VideoRate {
    int64_t pictures = 0;
    double seconds = 0;
    double averageBitsPerSecond = 0;
    // The most bits of the pictures whose decoding times lie within one second.
    int64_t peakBitsInOneSecond = 0;
    // What the first sequence header declares.
    int64_t declaredMaxBitsPerSecond = 0;
    int64_t declaredBufferBits = 0;
    // The decoder's buffer, filled at the declared maximum rate up to its
    // declared size, full at the first decoding time, and each picture taken
    // out whole at its decoding time: how often a picture was not yet all
    // there, and the lowest fill seen after a picture was taken out.
    int32_t underflows = 0;
    int64_t lowestBufferBits = 0;
    // Where the decoding times start again (a menu's stream after another's),
    // the buffer is full again; how many such streams the file holds.
    int32_t streams = 0;
};

// The first video stream of a program stream, an elementary stream or a
// VOB; pictures is 0 when the file cannot be read.
VideoRate MeasureVideoRate(const std::string& path);

// Fails the running test unless the stream keeps a DVD player's limits: no
// second above 9.8 Mbit/s, a declared maximum rate and buffer within them
// (224 KiB), and a buffer that never runs dry.
void ExpectWithinDvdLimits(const VideoRate& rate, const std::string& what);

}  // namespace TestSupport
