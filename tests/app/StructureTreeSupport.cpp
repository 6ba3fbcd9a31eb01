// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/StructureTreeSupport.h"

#include <QTabBar>
#include <QTreeWidget>

#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"

namespace AppTest {

// Fills a project with pages, layers, buttons and title sets in code, and reads back what the main
// window shows of it. The adding helpers return bare pointers and drop their own reference on
// return, so the list or project that took the object keeps it alive. RefreshAll and Refresh carry
// changes to the widgets by setting the editor's refresh flags and then running UpdateViews. After
// that, Nodes and Tabs copy the widgets' contents into plain vectors that a test can compare
// whole.
TDVDPage* StructureWindow::AddPage(TDVDPageList& pages, const std::string& name, int32_t type,
                                   std::initializer_list<const char*> drawings,
                                   std::initializer_list<const char*> buttons) {
    const auto page = Evo::MakeRef<TDVDPage>();
    page->fName = name;
    page->fType = type;
    for (const char* drawing : drawings) AddDrawing(*page, drawing);
    for (const char* button : buttons) AddButton(*page, button);
    pages.Add(page.Get());
    return page.Get();
}

Evo::TEvoLayer* StructureWindow::AddDrawing(TDVDPage& page, const std::string& name) {
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->fName = name;
    page.fLayers->Add(layer.Get());
    return layer.Get();
}

TDVDButton* StructureWindow::AddButton(TDVDPage& page, const std::string& name) {
    const auto button = Evo::MakeRef<TDVDButton>();
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->fName = name;
    // The button is only the content of a layer; the layer bears the name and sits in the page's
    // list, while the caller gets the button.
    layer->SetContent(button.Get());
    page.fButtons->Add(layer.Get());
    return button.Get();
}

TDVDPage* StructureWindow::SetMainPage() const {
    const auto page = Evo::MakeRef<TDVDPage>();
    page->fName = "Title Page";
    page->fType = 1;
    page->fVisible = false;
    Project().SetMainPage(page.Get());
    return page.Get();
}

TDVDTitleSet* StructureWindow::AddNamedTitleSet(const std::string& name) const {
    const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
    titleSet->fName = name;
    // Goes into the title set's own page list, before the set joins the project.
    AddPage(*titleSet->fPageList, "Main Page", 2);
    Project().fTitleSets->Add(titleSet.Get());
    return titleSet.Get();
}

void StructureWindow::RefreshAll() const {
    Editor().fRefresh.SetAll();
    fForm->UpdateViews(false);
}

void StructureWindow::Refresh(std::initializer_list<TEditorRefreshFlags::TFlag> flags) const {
    Editor().fRefresh.Set(flags);
    fForm->UpdateViews(false);
}

std::vector<TreeNode> StructureWindow::Nodes() const {
    // Only the first top-level item counts as the root; an empty tree gives an empty list.
    const QTreeWidgetItem* const root = fForm->TvTreeView->topLevelItem(0);
    if (root == nullptr) return {};
    std::vector<TreeNode> nodes{
        {0, root->text(0).toStdString(), TFrmMain::NodeImage(root), TFrmMain::NodeData(root)}};
    const std::vector<TreeNode> below = Nodes(root, 1);
    nodes.insert(nodes.end(), below.begin(), below.end());
    return nodes;
}

// Leaves out start itself. Each child is followed at once by its own descendants: children A and
// B, with a child C under A, give A at depth, C at depth + 1, then B at depth.
std::vector<TreeNode> StructureWindow::Nodes(const QTreeWidgetItem* start, int depth) const {
    std::vector<TreeNode> nodes;
    for (int i = 0; i < start->childCount(); ++i) {
        const QTreeWidgetItem* const child = start->child(i);
        nodes.emplace_back(depth, child->text(0).toStdString(), TFrmMain::NodeImage(child),
                           TFrmMain::NodeData(child));
        const std::vector<TreeNode> below = Nodes(child, depth + 1);
        nodes.insert(nodes.end(), below.begin(), below.end());
    }
    return nodes;
}

std::vector<std::string> StructureWindow::Tabs(const QTabBar& tabs) {
    std::vector<std::string> texts;
    for (int i = 0; i < tabs.count(); ++i) texts.push_back(tabs.tabText(i).toStdString());
    return texts;
}

}  // namespace AppTest
