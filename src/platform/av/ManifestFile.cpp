// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ManifestFile.h"

namespace AV {

// Saves manifest documents and reads and writes their elements, with the video form kept as words
// in two attributes.
bool SaveManifest(const Dom::Document& document, const std::string& path, std::string& why) {
    if (document.SaveFile(path)) return true;
    why = "the manifest " + path + " cannot be written";
    return false;
}

std::vector<Dom::Node> ChildElements(const Dom::Node& parent, std::string_view name) {
    std::vector<Dom::Node> found;
    Dom::NodeList children = parent.ChildNodes();
    for (Dom::Node child = children.NextNode(); child; child = children.NextNode()) {
        // Only direct children count; text or comments between them fail the type test.
        if (child.Type() == Dom::NodeType::Element && child.Name() == name) found.push_back(child);
    }
    return found;
}

std::string AttributeText(const Dom::Node& element, std::string_view name) {
    // A null node reads like an element without the attribute, so a caller need not test it first.
    return element ? element.Attributes().NamedItem(name).Text() : std::string();
}

void WriteVideoForm(Dom::Node element, bool ntsc, bool wide) {
    element.SetAttribute("format", ntsc ? "ntsc" : "pal");
    element.SetAttribute("aspect", wide ? "16:9" : "4:3");
}

bool ReadVideoForm(const Dom::Node& element, bool& ntsc, bool& wide) {
    const std::string format = AttributeText(element, "format");
    const std::string aspect = AttributeText(element, "aspect");
    // Both words are checked before either output is set, so a refused element leaves ntsc and
    // wide as they were. A missing attribute reads as empty text, which matches no word.
    if ((format != "pal" && format != "ntsc") || (aspect != "4:3" && aspect != "16:9")) return false;
    ntsc = format == "ntsc";
    wide = aspect == "16:9";
    return true;
}

}  // namespace AV
