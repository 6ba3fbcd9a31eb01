// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "app/MainWindowFixture.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"

class QTabBar;
class QTreeWidgetItem;

namespace AppTest {

// One tree node as the tests compare it: depth below the root, text, image
// index and the model object it stands for.
using TreeNode = std::tuple<int, std::string, int32_t, const Evo::IEvoShareObject*>;

// The main window over projects built in code; nothing is recorded.
class StructureWindow : public MainWindow {
protected:
    TDVDEditor& Editor() const { return *fForm->fEditor; }
    TDVDProject& Project() const { return *Editor().GetProject(); }
    // A page of that name and type appended to the list, with drawing layers
    // and button layers of those names.
    static TDVDPage* AddPage(TDVDPageList& pages, const std::string& name, int32_t type,
                             std::initializer_list<const char*> drawings = {},
                             std::initializer_list<const char*> buttons = {});
    static Evo::TEvoLayer* AddDrawing(TDVDPage& page, const std::string& name);
    static TDVDButton* AddButton(TDVDPage& page, const std::string& name);
    // An invisible main page "Title Page" of type 1.
    TDVDPage* SetMainPage() const;
    // A title set of that name with a menu page (type 2) "Main Page", appended.
    TDVDTitleSet* AddNamedTitleSet(const std::string& name) const;
    // A pass that refreshes every view.
    void RefreshAll() const;
    // A pass for these flags only.
    void Refresh(std::initializer_list<TEditorRefreshFlags::TFlag> flags) const;
    // The tree from its root, depth-first.
    std::vector<TreeNode> Nodes() const;
    std::vector<TreeNode> Nodes(const QTreeWidgetItem* start, int depth) const;
    static std::vector<std::string> Tabs(const QTabBar& tabs);
};

}  // namespace AppTest
