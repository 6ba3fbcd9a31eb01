// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string_view>

// Fixed texts of the program around the main window: where the maker is
// reached, its settings key, and the names of the files the program ships or
// writes. The product key itself lives beside the modules that read it
// (utils/ProductKey.h).
namespace Formmain {

// The maker's key in the machine-wide settings, above the product key.
inline constexpr std::string_view kMakerRegistryKey = "Software\\VELTRIX\\";

// Named in the message that ends the program after an internal error.
inline constexpr std::string_view kSupportAddress = "support@tessaly.example";
inline constexpr std::string_view kWebSiteAddress = "https://www.tessaly.example/";

// The About box's documents, next to the program.
inline constexpr std::string_view kAboutFileName = "About.rtf";
inline constexpr std::string_view kLicenseFileName = "License Agreement.rtf";

inline constexpr std::string_view kProjectExtension = ".dvdprj";
// The filter of the project open and save dialogs.
inline constexpr std::string_view kProjectFilter = "Project Files *.dvdprj|*.dvdprj|All files|*.*";

}  // namespace Formmain
