// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/SourceDescription.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/XmlDom.h"
#include "platform/XmlNumbers.h"
#include "platform/av/FormatSerializer.h"

namespace AV::FFmpeg {
namespace {

// The only transitions: a cross-fade of pictures and one of sound.
constexpr int32_t kCrossFadeVideo = 1;
constexpr int32_t kCrossFadeAudio = 2;

// Atomic, so that loads on several threads at once are counted without a lock.
std::atomic<int64_t> gTextsParsed{0};

// Gives nothing as soon as one attribute cannot be read, so no half-filled piece gets out. The
// fade is left alone here: it comes from the element before this one, which only ReadSourcePieces
// knows.
std::optional<SourcePiece> ReadPiece(const Dom::Node& element) {
    SourcePiece piece;
    const Dom::Node path = element.Attributes().NamedItem("FilePath");
    if (!path || !Dom::ReadNumberAttribute(element, "VideoTrack", piece.videoTrack) ||
        !Dom::ReadNumberAttribute(element, "AudioTrack", piece.audioTrack) ||
        !Dom::ReadNumberAttribute(element, "StartTime", piece.start) ||
        !Dom::ReadNumberAttribute(element, "EndTime", piece.end)) {
        return std::nullopt;
    }
    piece.path = path.Text();
    return piece;
}

// An effect other than the two cross-fades gives nothing, which makes ReadSourcePieces refuse the
// whole list instead of turning the transition into a cut. The length is returned as written, even
// when negative.
std::optional<double> ReadFade(const Dom::Node& element) {
    double length = 0;
    int32_t video = 0;
    int32_t audio = 0;
    if (!Dom::ReadNumberAttribute(element, "Time", length) ||
        !Dom::ReadNumberAttribute(element, "effectid", video) ||
        !Dom::ReadNumberAttribute(element, "AudioEffectID", audio) || video != kCrossFadeVideo ||
        audio != kCrossFadeAudio) {
        return std::nullopt;
    }
    return length;
}

template <class Format>
bool ReadFormat(const Dom::Node& parent, std::string_view name, Format& format) {
    const Dom::Node element = parent.FirstChildElement(name);
    if (!element) return false;
    const std::shared_ptr<MediaFormat> read = FormatSerializer().FromElement(element);
    // The cast gives null both when nothing was read and when the element holds another kind of
    // format, so one check covers both. The caller's format is written only after it.
    const auto* typed = dynamic_cast<const Format*>(read.get());
    if (typed == nullptr) return false;
    format = *typed;
    return true;
}

}  // namespace

// Each transition is held in `fade` until the next source takes it: source, transition of 1.5,
// source gives fades of 0 and 1.5. Pieces are appended, so the list must come in empty for a
// leading transition to be noticed, and after a failure it keeps those read so far.
bool ReadSourcePieces(const Dom::Node& list, std::vector<SourcePiece>& pieces) {
    // The length of a transition read and not yet followed by its source; -1: none.
    double fade = -1;
    Dom::NodeList children = list.ChildNodes();
    for (Dom::Node child = children.NextNode(); child; child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.Name() == "VideoSource") {
            std::optional<SourcePiece> piece = ReadPiece(child);
            if (!piece) return false;
            // Without a transition before it, the -1 becomes a fade of 0.
            piece->fade = std::max(fade, 0.0);
            fade = -1;
            pieces.push_back(std::move(*piece));
        } else if (child.Name() == "VideoCompose") {
            // A transition stands between two sources.
            if (pieces.empty() || fade >= 0) return false;
            const std::optional<double> length = ReadFade(child);
            if (!length) return false;
            // A negative length must not be kept: it would read as no transition pending, and a
            // second one in a row or one at the end would pass.
            fade = std::max(*length, 0.0);
        }
    }
    return !pieces.empty() && fade < 0;
}

bool ReadFormatElement(const Dom::Node& parent, std::string_view name, VideoFormat& format) {
    return ReadFormat(parent, name, format);
}

bool ReadFormatElement(const Dom::Node& parent, std::string_view name, AudioFormat& format) {
    return ReadFormat(parent, name, format);
}

bool LoadDescriptionText(Dom::Document& document, std::string_view text) {
    // Counted before parsing, so texts that fail to load count too.
    ++gTextsParsed;
    return document.LoadText(text);
}

int64_t DescriptionTextsParsed() {
    return gTextsParsed;
}

std::optional<SourceDescription> ReadSourceDescription(std::string_view text) {
    Dom::Document document;
    if (!LoadDescriptionText(document, text)) return std::nullopt;
    Dom::NodeList top = document.ChildNodes();
    Dom::Node root;
    // Passes over nodes beside the root element, such as comments.
    for (Dom::Node node = top.NextNode(); node; node = top.NextNode()) {
        if (node.Type() == Dom::NodeType::Element) root = node;
    }
    if (!root || root.Name() != "MultiSource") return std::nullopt;

    Dom::Node single;
    Dom::NodeList sources = root.ChildNodes();
    for (Dom::Node node = sources.NextNode(); node; node = sources.NextNode()) {
        if (node.Type() != Dom::NodeType::Element || node.Name() != "SingleSource") continue;
        // A second SingleSource refuses the description, rather than one of the two being picked.
        if (single) return std::nullopt;
        single = node;
    }
    if (!single) return std::nullopt;

    SourceDescription description;
    const Dom::Node list = single.FirstChildElement("VideoSources");
    const Dom::Node formats = single.FirstChildElement("DestinationFormat");
    // The lists and formats are read into a local description, so a failure halfway hands the
    // caller nothing.
    if (!list || !formats || !ReadSourcePieces(list, description.pieces) ||
        !ReadFormat(formats, "VideoFormat", description.video) ||
        !ReadFormat(formats, "AudioFormat", description.audio)) {
        return std::nullopt;
    }
    return description;
}

}  // namespace AV::FFmpeg
