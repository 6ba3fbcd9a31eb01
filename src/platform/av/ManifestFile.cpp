// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ManifestFile.h"

#include <filesystem>
#include <system_error>

namespace AV {

bool SaveManifest(const Dom::Document& document, const std::string& path, std::string& why) {
    const std::string partial = path + ".partial";
    std::error_code error;
    if (document.SaveFile(partial)) {
        std::filesystem::rename(partial, path, error);
    } else {
        error = std::make_error_code(std::errc::io_error);
    }
    if (error) {
        std::filesystem::remove(partial, error);
        why = "the manifest " + path + " cannot be written";
        return false;
    }
    return true;
}

std::vector<Dom::Node> ChildElements(const Dom::Node& parent, std::string_view name) {
    std::vector<Dom::Node> found;
    Dom::NodeList children = parent.ChildNodes();
    for (Dom::Node child = children.NextNode(); child; child = children.NextNode()) {
        if (child.Type() == Dom::NodeType::Element && child.Name() == name) found.push_back(child);
    }
    return found;
}

std::string AttributeText(const Dom::Node& element, std::string_view name) {
    return element ? element.Attributes().NamedItem(name).Text() : std::string();
}

void WriteVideoForm(Dom::Node element, bool ntsc, bool wide) {
    element.SetAttribute("format", ntsc ? "ntsc" : "pal");
    element.SetAttribute("aspect", wide ? "16:9" : "4:3");
}

bool ReadVideoForm(const Dom::Node& element, bool& ntsc, bool& wide) {
    const std::string format = AttributeText(element, "format");
    const std::string aspect = AttributeText(element, "aspect");
    if ((format != "pal" && format != "ntsc") || (aspect != "4:3" && aspect != "16:9")) return false;
    ntsc = format == "ntsc";
    wide = aspect == "16:9";
    return true;
}

}  // namespace AV
