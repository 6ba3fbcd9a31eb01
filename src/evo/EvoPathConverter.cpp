// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoPathConverter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"

namespace Evo {
namespace {

TEvoPathConverter gPathConverter;

namespace fs = std::filesystem;

// A path written on another platform: a drive letter or a network share.
// It stays as written both ways and simply does not resolve here.
bool IsForeignAbsolute(const std::string& path) {
    const bool drive =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    return drive || path.starts_with("\\\\");
}

std::string WithSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

fs::path AbsoluteFolder(const std::string& folder) {
    fs::path path(folder);
    if (path.is_relative()) {
        std::error_code error;
        path = fs::current_path(error) / path;
    }
    path = path.lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

// The path a stored text stands for. A path of this system keeps every byte,
// "\" included (Linux allows it in names); relative paths of earlier files
// may use "\" as separator.
std::string Resolved(const std::string& stored, const std::string& baseFolder) {
    if (IsForeignAbsolute(stored) || stored.front() == '/') return stored;
    const fs::path local(WithSlashes(stored));
    if (baseFolder.empty() || !local.is_relative()) return local.generic_string();
    return (AbsoluteFolder(baseFolder) / local).lexically_normal().generic_string();
}

// Relative to the base folder only when that reads back as the very same
// path; a "\" in a name, "..", "." or a doubled "/" would not. A path that
// is relative already is taken as inside the base folder.
std::string StoredForm(const std::string& path, const std::string& baseFolder) {
    if (baseFolder.empty() || IsForeignAbsolute(path)) return path;
    const fs::path folder = AbsoluteFolder(baseFolder);
    const std::string absolute = fs::path(path).is_absolute() ? path : (folder / path).string();
    const std::string relative = fs::path(absolute).lexically_relative(folder).generic_string();
    return !relative.empty() && Resolved(relative, baseFolder) == absolute ? relative : absolute;
}

}  // namespace

TEvoPathConverter* PathConverter = &gPathConverter;

std::string TEvoPathConverter::PathToXML(const std::string& path, const std::string& name) {
    std::string xml = "<" + name + " type =\"";
    xml += fBaseFolder.empty() ? "1" : "0";
    xml += "\" encoded =\"1\" >";
    xml += EncodeBase64(MakeRelative(path));
    xml += "</" + name + ">\r\n";
    return xml;
}

std::string TEvoPathConverter::XMLToPath(TEvoXMLParser& parser) {
    int32_t type = 1;
    bool encoded = false;
    const int32_t attributes = parser.GetAttributeCount();
    if (attributes > 0) {
        parser.SelectFirstAttribute();
        parser.CheckNodeName("type");
        type = parser.GetIntNodeValue();
        if (type != 0 && type != 1) EvoXMLRaise(xeCorruptValue, "TEvoPathConverter::XMLToPath");
        if (attributes >= 2) {
            parser.SelectNextAttribute();
            parser.CheckNodeName("encoded");
            encoded = parser.GetBoolNodeValue();
        }
        parser.DeselectAttribute();
    }

    std::string text = parser.GetStrNodeValue();
    if (encoded) {
        std::string decoded;
        if (!DecodeBase64(text, decoded)) EvoXMLRaise(xeInvalidValue, "TEvoPathConverter::XMLToPath");
        text = std::move(decoded);
    }
    if (type == 0) return MakeAbsolute(text);
    return Converted(true, text, text);
}

std::string TEvoPathConverter::MakeRelative(const std::string& path) {
    if (path.empty()) return path;
    return Converted(false, path, StoredForm(path, fBaseFolder));
}

std::string TEvoPathConverter::MakeAbsolute(const std::string& path) {
    if (path.empty()) return path;
    return Converted(true, path, Resolved(path, fBaseFolder));
}

std::string TEvoPathConverter::Converted(bool toAbsolute, const std::string& source, std::string path) {
    if (OnConvert && !path.empty()) OnConvert(this, toAbsolute, source, path);
    return path;
}

}  // namespace Evo
