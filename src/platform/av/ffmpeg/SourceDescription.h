// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/XmlDom.h"
#include "platform/av/MediaFormat.h"

// The content of a media source description, as the multi-video source
// reads it. Values only; callable from any thread.
namespace AV::FFmpeg {

// [start, end) milliseconds of a file's tracks (-1: none), and the length of
// the cross-fade that joins it to the piece before (0 for the first).
struct SourcePiece {
    std::string path;
    int32_t videoTrack = -1;
    int32_t audioTrack = -1;
    double start = 0;
    double end = 0;
    double fade = 0;
};

struct SourceDescription {
    std::vector<SourcePiece> pieces;
    VideoFormat video;
    AudioFormat audio;
};

// The description in the text; none when the text is not one: not XML of a
// MultiSource with one SingleSource, no video source, a number that does not
// read whole (with "." or "," as the decimal separator), a transition that is
// not a cross-fade between two sources, or destination formats missing.
std::optional<SourceDescription> ReadSourceDescription(std::string_view text);

// The pieces of a VideoSources element: its video sources and the
// transitions between them, in document order. False when one does not read.
bool ReadSourcePieces(const Dom::Node& list, std::vector<SourcePiece>& pieces);

// The format in the parent's first child element of the name; false when
// there is none or it holds a format of the other kind.
bool ReadFormatElement(const Dom::Node& parent, std::string_view name, VideoFormat& format);
bool ReadFormatElement(const Dom::Node& parent, std::string_view name, AudioFormat& format);

// Loads a converter task or a source description. Every such text goes
// through here, so that the converter can be held to one parse per task.
bool LoadDescriptionText(Dom::Document& document, std::string_view text);
// How many texts LoadDescriptionText has parsed in this process; tests count with it.
int64_t DescriptionTextsParsed();

}  // namespace AV::FFmpeg
