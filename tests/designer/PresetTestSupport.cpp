// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "PresetTestSupport.h"

#include <algorithm>

#include "designer/PresetFiles.h"
#include "support/FileText.h"

namespace PresetTest {

// Supplies the preset tests with test data, presets written to disk, and sorted or ordered name
// lists that can be compared in one assertion. AddPreset builds on WritePreset, which goes through
// TPreset::Create, so the files have the format the program itself writes. FiltersText instead
// assembles its XML by hand and takes only the name encoding from PresetFiles.
std::string Golden(const std::string& name) {
    return TestSupport::ReadBytes(std::filesystem::path(TESSALY_TEST_DATA) / name);
}

std::unique_ptr<TPreset> WritePreset(const std::filesystem::path& folder, const std::string& file,
                                     const std::string& name, int32_t type, int32_t category) {
    return TPreset::Create(name, type, category, nullptr, "<data>" + name + "</data>\r\n",
                           (folder / file).string(), false, true);
}

TPreset* AddPreset(TPresetCollection& collection, const std::filesystem::path& folder,
                   const std::string& name, int32_t category) {
    std::unique_ptr<TPreset> preset = WritePreset(folder, name + ".xml", name, ptMenu, category);
    // A negative index means the collection did not take the preset. The unique_ptr still owns it
    // then and frees it; only after success is it released, and the caller gets a plain pointer it
    // must not delete.
    if (!preset || collection.AddPreset(preset.get()) < 0) return nullptr;
    return preset.release();
}

std::string FiltersText(const std::vector<TFilterManager::TFilter>& filters) {
    std::string text = "<filter_set>\r\n";
    for (const auto& filter : filters)
        text += "<filter>\r\n<type>" + std::to_string(filter.id) + "</type>\r\n<name>" +
                PresetFiles::EncodeName(filter.name) + "</name>\r\n</filter>\r\n";
    return text + "</filter_set>\r\n";
}

std::vector<std::string> ShownNames(const TPresetCollection& collection) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < collection.GetCount(); ++i) names.push_back(collection.GetItem(i)->GetName());
    return names;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // directory_iterator gives entries in no specified order, so without sorting the comparisons
    // would depend on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace PresetTest
