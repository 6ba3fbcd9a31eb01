// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// A DVD player's video buffer as a stream's pictures meet it: filled at the
// stream's maximum rate up to its size, and each picture taken out whole at
// its decoding time. The meter of whole streams and the encoders of runs of
// pictures model it alike. A value; one thread at a time.
namespace AV {

class PlayerBuffer {
public:
    // The level is what the buffer holds before the first picture is taken.
    PlayerBuffer(double bitsPerSecond, double sizeBits, double levelBits);

    // What flows in over that many seconds, up to the size.
    void Fill(double seconds);
    // Takes a picture out and returns the bits of it that were not yet
    // there, 0 when it was all there; the buffer then goes on from empty,
    // as a player waits for the rest.
    double Take(int64_t bits);
    double Level() const { return fLevel; }
    double Size() const { return fSize; }

private:
    double fRate;
    double fSize;
    double fLevel;
};

}  // namespace AV
