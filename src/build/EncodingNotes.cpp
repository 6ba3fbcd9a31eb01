// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/EncodingNotes.h"

#include "platform/NumberText.h"
#include "utils/TextHelpers.h"

namespace {

// Within this share over its aim a title's average is the encoder's usual spread.
constexpr double kAverageSpread = 1.03;

// Scales to millions of bits, so 5250000 bits per second is written from 5.25.
std::string MegabitsText(double bitsPerSecond) {
    return Platform::FixedText(bitsPerSecond / 1e6, 2);
}

}  // namespace

// Gives no, one or two notes, the one on pictures encoded again first.
std::vector<std::string> EncodingNotes(const std::string& name, const AV::EncodedAgain& encoding,
                                       const EncodingNoteTexts& texts) {
    std::vector<std::string> notes;
    if (encoding.picturesEncodedAgain > 0)
        notes.push_back(ZEZEVIVE::FormatString(texts.encodedAgain, name,
                                               std::to_string(encoding.picturesEncodedAgain),
                                               std::to_string(encoding.picturesSoftened)));
    const auto aimed = static_cast<double>(encoding.aimedBitsPerSecond);
    // An aim of zero gives nothing to compare with and is skipped. An aim of 5000000 tolerates
    // about 5150000, so 5200000 brings the note and 5100000 does not.
    if (aimed > 0 && encoding.writtenBitsPerSecond > aimed * kAverageSpread)
        notes.push_back(ZEZEVIVE::FormatString(
            texts.overAverage, name, MegabitsText(encoding.writtenBitsPerSecond), MegabitsText(aimed)));
    return notes;
}
