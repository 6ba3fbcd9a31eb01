// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "dvd/DVDEditorSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "evo/EvoNumberText.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoXMLParser.h"
#include "evo/EvoXMLText.h"
#include "platform/ReplaceFile.h"
#include "platform/SpecialFolders.h"

using namespace Evo;

namespace {

// Keeps the editor's preferences in step with an XML file and builds the paths of the folders
// around it. Load passes the file to SetXML once, Save writes the text of GetXML, and Unload saves
// and makes a new Load possible. The zoom is brought into a usable range while reading, and recent
// projects that no longer exist are left out; the integers are taken as they stand. Without an
// application-data folder the settings paths are empty, and nothing is read or written.
constexpr float kFitZoom = -1.0f;
constexpr long double kMinZoom = 0.4L;
constexpr long double kMaxZoom = 3.0L;

// The texts FloatToStr gives a value that is not finite.
bool IsNonFiniteText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "nan" || text == "inf" || text == "-inf";
}

// The canvas divides by the zoom, so only fit (negative) or a zoom it can
// show is taken.
float SaneZoom(long double zoom) {
    // A negative zoom stays negative and means fit. Others are clamped before they are narrowed to
    // float: 0 becomes 0.4, 5 becomes 3, and 1.5 stays.
    if (zoom < 0) return HeldTo<float>(zoom);
    return static_cast<float>(std::clamp(zoom, kMinZoom, kMaxZoom));
}

float ReadZoom(TEvoXMLParser& parser) {
    // The text is tested before it is read as a number, so a value that is not finite turns into
    // fit and never reaches the clamp.
    if (IsNonFiniteText(parser.GetStrNodeValue())) return kFitZoom;
    return SaneZoom(parser.GetFloatNodeValue());
}

void ReadBool(TEvoXMLParser& parser, const char* name, bool& value) {
    if (parser.TrySelectNode(name)) value = parser.GetBoolNodeValue();
}

void ReadInt(TEvoXMLParser& parser, const char* name, int32_t& value) {
    if (parser.TrySelectNode(name)) value = parser.GetIntNodeValue();
}

}  // namespace

TDVDEditorSettings::~TDVDEditorSettings() {
    // Save calls the virtual GetXML, which during destruction still resolves to this class, whose
    // fields are alive at this point.
    Unload(false);
}

void TDVDEditorSettings::Load() {
    if (fLoaded) return;
    const std::string file = GetSettingsFileName();
    std::error_code error;
    // With the error code a failed check does not throw; it counts as no file.
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
        const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
        try {
            parser->BeginParseFile(file);
            parser->SkipDeclaration();
            SetXML(*parser);
        } catch (const TEvoXMLError&) {
            // What was read before the fault stays; the next save rewrites the file.
        }
    } else {
        Save();
    }
    // Set after a damaged file too, so that Unload will save. An exception other than TEvoXMLError
    // leaves it false, and then Unload does nothing.
    fLoaded = true;
}

std::string TDVDEditorSettings::Save() {
    const std::string folder = GetSettingsFolder();
    // Having nowhere to write is not reported: the result is empty, as on success.
    if (folder.empty()) return {};
    std::error_code error;
    // Creates missing parent folders as well; a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    if (Platform::ReplaceFile(GetSettingsFileName(), GetXML(""), error)) return {};
    return error.message();
}

void TDVDEditorSettings::Unload(bool withoutSaving) {
    if (!fLoaded) return;
    // Saving must come before the list is emptied, or the file would lose the recent projects.
    if (!withoutSaving) Save();
    fRecentList.clear();
    fLoaded = false;
}

int32_t TDVDEditorSettings::GetRecentCount() const {
    return static_cast<int32_t>(fRecentList.size());
}

std::string TDVDEditorSettings::GetRecentItem(int32_t i) const {
    // The list is oldest first, so the index is turned round: of 3 entries, 0 gives element 2. An
    // index of 3 wraps round to a huge unsigned number, which at() rejects.
    return fRecentList.at(fRecentList.size() - 1 - static_cast<size_t>(i));
}

void TDVDEditorSettings::AddRecentItem(const std::string& path) {
    // The old entry goes first, so a known path moves to the end instead of standing twice. In a
    // full list this also makes room, and no other project drops out.
    std::erase(fRecentList, path);
    AppendRecent(path);
}

void TDVDEditorSettings::AppendRecent(const std::string& path) {
    fRecentList.push_back(path);
    // Entries come in one at a time, so removing one is enough: 11 become 10.
    if (fRecentList.size() > static_cast<size_t>(kMaxRecent)) fRecentList.erase(fRecentList.begin());
}

std::string TDVDEditorSettings::GetSettingsFolder() const {
    const std::string base = Platform::ApplicationDataFolder();
    if (base.empty()) return {};
    return base + "/VELTRIX/ORBTessaly/";
}

std::string TDVDEditorSettings::GetProgramFolder() const {
    return Platform::ProgramFolder();
}

std::string TDVDEditorSettings::GetInstalledPresetFolder() const {
    return GetProgramFolder() + "Presets/";
}

std::string TDVDEditorSettings::GetUserPresetFolder() const {
    const std::string folder = GetSettingsFolder();
    // An empty folder stays empty; with the suffix added it would name a folder relative to the
    // working directory.
    return folder.empty() ? folder : folder + "Presets/";
}

std::string TDVDEditorSettings::GetProfilesFileName() const {
    return GetProgramFolder() + "Profiles.xml";
}

std::string TDVDEditorSettings::GetSettingsFileName() const {
    const std::string folder = GetSettingsFolder();
    return folder.empty() ? folder : folder + "EditorSettings.xml";
}

void TDVDEditorSettings::SetXML(TEvoXMLParser& parser) {
    // Done before the check for children, so an element without any still empties the list.
    // ReadRecent only appends.
    fRecentList.clear();
    if (!parser.HasChildNodes()) return;
    parser.Explode();
    if (parser.TrySelectNode("recent")) ReadRecent(parser);
    ReadBool(parser, "show_links", fShowLinks);
    ReadBool(parser, "show_lcd43_crop", fShowLCD43Crop);
    ReadBool(parser, "show_lcd169_crop", fShowLCD169Crop);
    ReadBool(parser, "show_crt_crop", fShowCRTCrop);
    ReadBool(parser, "show_wizard", fShowWizard);
    if (parser.TrySelectNode("last_build_path")) fLastBuildPath = PathConverter->XMLToPath(parser);
    ReadInt(parser, "last_profile_index", fLastProfileIndex);
    ReadInt(parser, "last_aspect_index", fLastAspectIndex);
    ReadInt(parser, "last_disk_index", fLastDiskIndex);
    ReadInt(parser, "last_profile_version", fLastProfileVersion);
    // Read as an integer, unlike the other switches, so 2 also counts as on.
    if (parser.TrySelectNode("burn_disc_after_build")) fBurnDiscAfterBuild = parser.GetIntNodeValue() != 0;
    if (parser.TrySelectNode("page_view_zoom")) fPageViewZoom = ReadZoom(parser);
    parser.Raise();
}

// Projects moved or deleted since drop out.
void TDVDEditorSettings::ReadRecent(TEvoXMLParser& parser) {
    const int32_t count = parser.GetChildNodeCount();
    if (count == 0) return;
    ChildReader items(parser);
    for (int32_t i = 0; i < count; ++i) {
        // The items come oldest first, as GetXML writes them. AppendRecent therefore drops the
        // oldest when there are too many: of 12 existing projects the last 10 stay.
        const std::string path = PathConverter->XMLToPath(items.Next("recent_item"));
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) AppendRecent(path);
    }
    items.Done();
}

std::string TDVDEditorSettings::GetXML(const std::string& nodeName) {
    std::string recent;
    for (const std::string& path : fRecentList) recent += PathConverter->PathToXML(path, "recent_item");
    // The order of the elements need not match that in SetXML, which looks them up by name. The
    // names must match, or a value falls back to its default at the next start.
    std::string xml = Element("recent", recent);
    xml += Leaf("show_links", Flag(fShowLinks));
    xml += Leaf("show_wizard", Flag(fShowWizard));
    xml += Leaf("show_lcd43_crop", Flag(fShowLCD43Crop));
    xml += Leaf("show_lcd169_crop", Flag(fShowLCD169Crop));
    xml += Leaf("show_crt_crop", Flag(fShowCRTCrop));
    xml += PathConverter->PathToXML(fLastBuildPath, "last_build_path");
    xml += Leaf("last_profile_index", std::to_string(fLastProfileIndex));
    xml += Leaf("last_aspect_index", std::to_string(fLastAspectIndex));
    xml += Leaf("last_disk_index", std::to_string(fLastDiskIndex));
    xml += Leaf("last_profile_version", std::to_string(fLastProfileVersion));
    xml += Leaf("burn_disc_after_build", Flag(fBurnDiscAfterBuild));
    xml += Leaf("page_view_zoom", FloatToStr(static_cast<double>(fPageViewZoom)));
    return Element(nodeName.empty() ? "editor_settings" : nodeName, xml);
}
