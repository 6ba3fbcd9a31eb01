// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FormatSerializer.h"

#include <string>
#include <type_traits>

#include "platform/NumberText.h"
#include "platform/XmlDom.h"

namespace AV {
namespace {

// The numbers of each kind, in the order they are written.
template <class Format, class Visit>
void VisitFields(Format& format, Visit&& visit) {
    // WriteElement passes a const format and ReadElement a mutable one; without remove_const_t a
    // const VideoFormat would fall into the audio branch. Since both directions use this list, a
    // field added here is written and read alike.
    if constexpr (std::is_same_v<std::remove_const_t<Format>, VideoFormat>) {
        visit("width", format.Width);
        visit("height", format.Height);
        visit("aspectX", format.AspectRatioX);
        visit("aspectY", format.AspectRatioY);
        visit("frameRate", format.FrameRate);
        visit("colorSpace", format.ColorSpace);
        visit("bitrate", format.Bitrate);
        visit("maxBitrate", format.MaxBitrate);
    } else {
        visit("sampleRate", format.SampleRate);
        visit("sampleSize", format.SampleSize);
        visit("channels", format.Channels);
        visit("channelsMask", format.ChannelsMask);
        visit("bitrate", format.Bitrate);
    }
}

// The element is the root of a document that lives only for this call, so its XML is taken as text
// before returning.
template <class Format>
std::string WriteElement(const Format& format, std::string_view elementName, const char* type) {
    Dom::Document document;
    Dom::Node element = document.CreateRoot(elementName);
    element.SetAttribute("type", type);
    element.SetAttribute("codec", format.Codec);
    VisitFields(format, [&](const char* name, auto value) {
        element.SetAttribute(name, Platform::NumberText(value));
    });
    return element.Xml();
}

template <class Format>
std::shared_ptr<MediaFormat> ReadElement(const Dom::Node& element) {
    auto format = std::make_shared<Format>();
    const Dom::AttributeMap attributes = element.Attributes();
    // The codec is text, so it is handled apart from VisitFields, which carries only numbers.
    if (const Dom::Node codec = attributes.NamedItem("codec")) format->Codec = codec.Text();
    // Once one number fails to parse, ok stays false and the short circuit skips the remaining
    // parses; the half-filled format is then dropped rather than returned.
    bool ok = true;
    VisitFields(*format, [&](const char* name, auto& value) {
        if (const Dom::Node attribute = attributes.NamedItem(name))
            ok = ok && Platform::ParseNumber(attribute.Text(), value);
    });
    if (!ok) return nullptr;
    return format;
}

}  // namespace

std::string FormatSerializer::ToXml(const MediaFormat& format, std::string_view elementName) const {
    if (const auto* video = dynamic_cast<const VideoFormat*>(&format)) {
        return WriteElement(*video, elementName, "video");
    }
    // What is not video must be audio here: this reference cast throws std::bad_cast for another
    // kind, where the pointer cast above gives null.
    return WriteElement(dynamic_cast<const AudioFormat&>(format), elementName, "audio");
}

std::shared_ptr<MediaFormat> FormatSerializer::FromXml(std::string_view xml) const {
    Dom::Document document;
    if (!document.LoadText(xml)) return nullptr;
    Dom::NodeList top = document.ChildNodes();
    Dom::Node element;
    // Other nodes, such as comments, may stand beside the root element, so the first node is not
    // simply taken. When no element turns up, the node passed on is still the default one.
    for (Dom::Node node = top.NextNode(); node; node = top.NextNode()) {
        if (node.Type() == Dom::NodeType::Element) element = node;
    }
    return FromElement(element);
}

// FromXml ends here too. The "type" attribute alone picks the class to build, and it is compared
// exactly, so "Video" gives null.
std::shared_ptr<MediaFormat> FormatSerializer::FromElement(const Dom::Node& element) const {
    if (element.Type() != Dom::NodeType::Element) return nullptr;
    const Dom::Node type = element.Attributes().NamedItem("type");
    if (type && type.Text() == "video") return ReadElement<VideoFormat>(element);
    if (type && type.Text() == "audio") return ReadElement<AudioFormat>(element);
    return nullptr;
}

}  // namespace AV
