// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/PageFixture.h"

#include <fstream>
#include <iterator>

#include "evo/EvoPathConverter.h"
#include "evo/Libpng.h"

namespace EvoTest {

// Prepares what reading the sample page needs: the converter's base folder, the page's text and
// its picture file. The base folder is global state that the destructor empties without restoring
// an earlier value, so these objects should not be nested.
BaseFolder::BaseFolder(const std::filesystem::path& folder) {
    Evo::PathConverter->fBaseFolder = folder.string();
}

BaseFolder::~BaseFolder() {
    Evo::PathConverter->fBaseFolder.clear();
}

std::string PageXML() {
    std::ifstream file(std::string(TESSALY_EVO_TEST_DATA) + "/page.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WritePagePicture(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / PageLayout::kPicturePath;
    std::error_code error;
    // Folders that already exist are no error.
    std::filesystem::create_directories(path.parent_path(), error);
    return !error && WriteTwoColourPng(path.string(), 40, 20, 0xFF0000, 0x0000FF);
}

}  // namespace EvoTest
