// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dvd/DVDEditor.h"
#include "dvd/ProjectTestSupport.h"
#include "support/FakeClipboard.h"
#include "support/TempFolder.h"

namespace DvdTest {

// The names of the flags that are set, in flag order: "disc usage", "title
// set list", "current title set", "media list", "page list", "current page",
// "page objects", "page image", "selection".
std::vector<std::string> RefreshNames(const TEditorRefreshFlags& flags);
// The names of the command flags that are set, in declaration order, as the
// fields are named without their "f".
std::vector<std::string> CommandNames(const TEditorCommandFlags& flags);

// The names of the list's layers, back to front.
std::vector<std::string> NamesOf(const Evo::TEvoLayerList& list);

// A DVD editor over the fixture's project, with its settings in a temporary
// folder and a clipboard in memory. The project has one title set "Titles"
// holding the title-set page "Menu" (type 2), which is current, and a main
// page; nothing is selected and the history is empty.
class EditorFixture : public ProjectFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one user step as the main window does.
    void Step(const std::function<void()>& change);
    // A new title set of that name appended to the project; nothing recorded.
    TDVDTitleSet* AddTitleSet(const std::string& name);
    // A new layer of that name holding the content, appended to the page's
    // "Layers" group; nothing recorded.
    Evo::TEvoLayer* AddDrawing(TDVDPage& page, const std::string& name, Evo::TEvoContent* content);
    // Rectangles in layers "L0", "L1", ... appended to the page's "Layers"
    // group, each a step lower right than the one before; nothing recorded.
    std::vector<Evo::TEvoLayer*> Drawings(int32_t count);
    // The names of the selected layers in selection order.
    std::vector<std::string> SelectedNames();
    // A media file of 60 s, as read from a project, appended to the list; nothing recorded.
    TMediaFile* AddMediaFile(TMediaFileComposite& files);

    TestSupport::TempFolder fAppData;
    TestSupport::FakeClipboard fClipboard;
    Evo::Ref<TDVDEditor> fEditor;
    TDVDTitleSet* fTitleSet = nullptr;
    TDVDPage* fPage = nullptr;
};

}  // namespace DvdTest
