// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/Preset.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "designer/PresetCollection.h"
#include "designer/PresetFiles.h"
#include "dvd/DVDEditorSettings.h"
#include "evo/EvoXMLParser.h"
#include "evo/EvoXMLText.h"
#include "platform/ReplaceFile.h"
#include "utils/FileHelpers.h"

using namespace Evo;

namespace {

// Creates, reads, rewrites and deletes preset files, each a preset element with name, type and
// sub_type attributes, a thumbnail and the preset_data. Open keeps just the header and the path;
// GetData parses the file again whenever the data is wanted, and Save writes the whole file from
// the header fields plus the data passed in. A preset with an owner refuses Open and Close and
// leaves its deletion to the owner. The type number also selects the folder and file names.
constexpr std::array<std::string_view, 6> kKindNames = {"Button", "Page",       "Brush",
                                                        "Text",   "Background", "Menu"};

// The type is an index into kKindNames and is stored in the files as a number, so reordering the
// names would send existing presets to other folders. An unknown type gives an empty name, which
// the callers test before adding a slash or extension.
std::string KindName(int32_t type) {
    if (type < 0 || type >= static_cast<int32_t>(kKindNames.size())) return {};
    return std::string(kKindNames[static_cast<size_t>(type)]);
}

// What Open reads of a preset file.
struct PresetHeader {
    std::string name;
    int32_t type = -1;
    int32_t category = kNoPresetCategory;
    Ref<TEvoBitmap> thumbnail;
};

// The next attribute, passing over sub_type, which may stand anywhere.
void SelectOrderedAttribute(TEvoXMLParser& parser, bool first) {
    if (first)
        parser.SelectFirstAttribute();
    else
        parser.SelectNextAttribute();
    // With the attributes name, sub_type, type, the second call lands on sub_type and moves on to
    // type, so the order check still holds.
    if (parser.GetNodeName() == "sub_type") parser.SelectNextAttribute();
}

// Leaves the cursor on the preset_data element.
PresetHeader ReadHeader(TEvoXMLParser& parser) {
    PresetHeader header;
    parser.SkipDeclaration();
    parser.CheckNodeName("preset");
    SelectOrderedAttribute(parser, true);
    parser.CheckNodeName("name");
    if (!PresetFiles::DecodeName(parser.GetStrNodeValue(), header.name))
        EvoXMLRaise(xeInvalidValue, "TPreset::Open");
    SelectOrderedAttribute(parser, false);
    parser.CheckNodeName("type");
    header.type = parser.GetIntNodeValue();
    // Looked up by name because its place is not fixed; without it the category stays
    // kNoPresetCategory.
    if (parser.TrySelectAttribute("sub_type")) header.category = parser.GetIntNodeValue();
    parser.DeselectAttribute();
    parser.Explode();
    parser.CheckNodeName("thumbnail");
    header.thumbnail = ReadFirstChild<TEvoBitmap>(parser);
    parser.SelectNextNode();
    parser.CheckNodeName("preset_data");
    return header;
}

// path with "_" and the first number that names nothing yet before its extension.
std::string UniqueFileName(const std::string& path) {
    // The number is added even when path itself is free: Blue.xml becomes Blue_0.xml, or
    // Blue_1.xml if that exists.
    const std::filesystem::path file(path);
    const std::string base = (file.parent_path() / file.stem()).string() + "_";
    const std::string extension = file.extension().string();
    for (int64_t n = 0;; ++n) {
        std::string name = base + std::to_string(n) + extension;
        if (ZEZEVIVE::FileExists(name) == 0) return name;
    }
}

// A copy that keeps the source's encoding too, so an unchanged thumbnail is
// written with the bytes it was read with.
Ref<TEvoBitmap> CopyThumbnail(const TEvoBitmap* thumbnail) {
    if (thumbnail == nullptr) return {};
    Ref<TEvoBitmap> copy = MakeRef<TEvoBitmap>(thumbnail);
    copy->fEncoded = thumbnail->fEncoded;
    return copy;
}

}  // namespace

std::string GetPresetFolderName(int32_t type) {
    const std::string name = KindName(type);
    return name.empty() ? name : name + "/";
}

std::string GetPresetFileName(int32_t type) {
    const std::string name = KindName(type);
    return name.empty() ? name : name + ".xml";
}

std::string GetInstalledPresetFolder(const TDVDEditorSettings& settings, int32_t type) {
    return settings.GetInstalledPresetFolder() + GetPresetFolderName(type);
}

std::string GetUserPresetFolder(const TDVDEditorSettings& settings, int32_t type) {
    const std::string root = settings.GetUserPresetFolder();
    // An empty root stays empty; adding the kind would turn it into a relative path such as
    // Button/.
    return root.empty() ? root : root + GetPresetFolderName(type);
}

std::string GetFiltersFileName(const TDVDEditorSettings& settings, int32_t type) {
    return GetInstalledPresetFolder(settings, type) + "Filters.xml";
}

std::unique_ptr<TPreset> TPreset::Create(const std::string& name, int32_t type, int32_t category,
                                         const TEvoBitmap* thumbnail, const std::string& data,
                                         const std::string& path, bool makeUnique, bool createFolder) {
    std::error_code ignored;
    return Create(name, type, category, thumbnail, data, path, makeUnique, createFolder, ignored);
}

std::unique_ptr<TPreset> TPreset::Create(const std::string& name, int32_t type, int32_t category,
                                         const TEvoBitmap* thumbnail, const std::string& data,
                                         const std::string& path, bool makeUnique, bool createFolder,
                                         std::error_code& error) {
    // Save calls ForceFolderOf whatever createFolder says, so the flag has to be honoured here.
    // This return leaves error untouched.
    if (!createFolder && !ZEZEVIVE::DirectoryExists(std::filesystem::path(path).parent_path().string()))
        return nullptr;
    auto preset = std::make_unique<TPreset>();
    preset->fPath = makeUnique ? UniqueFileName(path) : path;
    preset->fName = name;
    preset->fType = type;
    preset->fCategory = category;
    preset->fThumbnail = CopyThumbnail(thumbnail);
    preset->fLoaded = true;
    if (!preset->Save(data, error)) return nullptr;
    return preset;
}

bool TPreset::Open(const std::string& path) {
    // A loaded preset has to be closed before it can open another file.
    if (fOwner != nullptr || fLoaded) return false;
    PresetHeader header;
    try {
        const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
        parser->BeginParseFile(path);
        header = ReadHeader(*parser);
    } catch (const TEvoXMLError&) {
        return false;
    }
    // The members change only after the whole header has been read, so a failed Open leaves the
    // preset as it was.
    fPath = path;
    fName = std::move(header.name);
    fType = header.type;
    fCategory = header.category;
    fThumbnail = std::move(header.thumbnail);
    fLoaded = true;
    return true;
}

bool TPreset::GetData(std::string& data) const {
    if (!fLoaded) return false;
    try {
        const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
        parser->BeginParseFile(fPath);
        // The header is read again just to bring the cursor to preset_data; its values are
        // dropped. The caller's data is assigned last and keeps its content when parsing fails.
        ReadHeader(*parser);
        parser->Explode();
        data = parser->GetNodeXML();
    } catch (const TEvoXMLError&) {
        return false;
    }
    return true;
}

bool TPreset::Save(const std::string& data) {
    std::error_code ignored;
    return Save(data, ignored);
}

bool TPreset::Save(const std::string& data, std::error_code& error) {
    // ReplaceFile runs only if ForceFolderOf succeeds, so a false result can come with error
    // unchanged.
    return PresetFiles::ForceFolderOf(fPath) && Platform::ReplaceFile(fPath, GetFileText(data), error);
}

std::string TPreset::GetFileText(const std::string& data) {
    const std::string thumbnail = fThumbnail ? fThumbnail->GetXML("") : std::string();
    // ReadHeader expects name before type and thumbnail before preset_data, so this order must be
    // kept. EncodeName is the counterpart of the DecodeName used there.
    return "<preset name=\"" + PresetFiles::EncodeName(fName) + "\" type=\"" + std::to_string(fType) +
           "\" sub_type=\"" + std::to_string(fCategory) + "\" >\r\n" + Element("thumbnail", thumbnail) +
           Element("preset_data", data) + "</preset>\r\n";
}

bool TPreset::Rename(const std::string& name) {
    // The data exists only in the file, so it has to be fetched before Save replaces that file.
    // The path stays the same; just the name attribute changes.
    std::string data;
    if (!GetData(data)) return false;
    std::string previous = std::exchange(fName, name);
    if (Save(data)) return true;
    // Puts the old name back so that memory matches the file that was not replaced.
    fName = std::move(previous);
    return false;
}

void TPreset::Close() {
    // An owned preset stays loaded. Clearing fLoaded below is what lets Open be used again.
    if (!fLoaded || fOwner != nullptr) return;
    fName.clear();
    fPath.clear();
    fType = -1;
    fThumbnail.Reset();
    fLoaded = false;
}

void TPreset::Delete() {
    if (fOwner != nullptr) {
        // The owner takes over completely, and nothing here touches the preset after the call.
        fOwner->Remove(this);
        return;
    }
    if (!fLoaded) return;
    std::error_code error;
    // The error_code form does not throw when the file cannot be removed, and the preset is closed
    // either way.
    std::filesystem::remove(fPath, error);
    Close();
}

// Asks the owner on each call instead of storing a position, so there is no index to update when
// the collection changes.
int32_t TPreset::GetIndex() const {
    return fOwner != nullptr ? fOwner->IndexOf(this) : -1;
}
