// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "designer/PresetCollection.h"
#include "support/FileText.h"

namespace PresetTest {

using TestSupport::ReadBytes;
using TestSupport::Replaced;

// A file of the test data folder.
std::string Golden(const std::string& name);

// A preset written to folder/file with a small data element and no thumbnail.
std::unique_ptr<TPreset> WritePreset(const std::filesystem::path& folder, const std::string& file,
                                     const std::string& name, int32_t type, int32_t category);
// The same, added to the collection.
TPreset* AddPreset(TPresetCollection& collection, const std::filesystem::path& folder,
                   const std::string& name, int32_t category);

// The Filters.xml text of the categories, in order.
std::string FiltersText(const std::vector<TFilterManager::TFilter>& filters);

// Names of what the collection shows, in order.
std::vector<std::string> ShownNames(const TPresetCollection& collection);
// Names of the files in the folder, in name order.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

}  // namespace PresetTest
