// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/XmlDom.h"
#include "platform/av/MediaFormat.h"

// Writes a format as one XML element and reads it back. The element carries
// only attributes, in a fixed order: "type" ("video" or "audio"), "codec",
// then the numbers of the kind. Numbers are written in the C form whatever
// the locale. Stateless; callable from any thread.
namespace AV {

class FormatSerializer {
public:
    // The format as an element of the given name ("VideoFormat", "format", …);
    // empty when the name is not an XML name.
    std::string ToXml(const MediaFormat& format, std::string_view elementName) const;
    // A new format from the text of one such element; null when the text is
    // not one element of a known type or a value does not parse whole.
    // Attributes left out keep their reset value; unknown ones are ignored.
    std::shared_ptr<MediaFormat> FromXml(std::string_view xml) const;
    // The same from such an element of a document read already.
    std::shared_ptr<MediaFormat> FromElement(const Dom::Node& element) const;
};

}  // namespace AV
