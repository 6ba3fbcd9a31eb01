// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

#include "platform/av/Converter.h"

// The texts of the notes on a converted title set, with %1 its name.
struct EncodingNoteTexts {
    // %2 the pictures encoded again, %3 how many of them were softened.
    std::string encodedAgain;
    // %2 the title set's average video rate, %3 the one it was encoded at, in Mbit/s.
    std::string overAverage;
};

// What a build tells of one converted title set: that pictures were encoded
// again to keep a player's buffer from running dry, and that the title ended
// more than 3 % over the average rate it was encoded at. Both can show on
// the disc (softened pictures, a disc fuller than estimated), so the user is
// told; nothing when neither happened.
std::vector<std::string> EncodingNotes(const std::string& name, const AV::EncodedAgain& encoding,
                                       const EncodingNoteTexts& texts);
