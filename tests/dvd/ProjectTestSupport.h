// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "dvd/DVDButton.h"
#include "dvd/DVDProject.h"
#include "dvd/ProjectFile.h"
#include "evo/EvoContent.h"

namespace DvdTest {

// Gives each test the program's content allocator and a new project made
// current, as the main window has one, and leaves the model's globals NULL
// after it.
class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Evo::TEvoHistory& history() { return *fProject->fHistory; }

    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    Evo::Ref<TDVDProject> fProject = Evo::MakeRef<TDVDProject>();
};

// How opening a project file ended, and the program's own read.
using ProjectRead = TProjectRead;
using ::ReadProjectFile;

// Success when every title set and page knows the list that holds it and
// its place there.
::testing::AssertionResult TreeIsConsistent(TDVDProject& project);

// The full path of a file of tests/dvd/data.
std::string DataPath(const std::string& name);

// A new page of that name appended to the list; nothing recorded.
TDVDPage* AddPage(TDVDPageList& pages, const std::string& name);
// A new button showing the content (none for NULL) in a layer of that name
// appended to the page's "Buttons" group; nothing recorded.
TDVDButton* AddButton(TDVDPage& page, const std::string& layerName, Evo::TEvoContent* content);
// A grey placeholder over these corners.
Evo::Ref<Evo::TEvoContent> Placeholder(float x1, float y1, float x2, float y2);

}  // namespace DvdTest
