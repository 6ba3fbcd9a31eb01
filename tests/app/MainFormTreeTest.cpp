// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QTabBar>
#include <QTreeWidget>

#include "app/DummyObject.h"
#include "app/StructureTreeSupport.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"

namespace {

using AppTest::TreeNode;
using Flag = TEditorRefreshFlags::TFlag;

// The four children of a page node, with its layers, at the page node's depth + 1.
std::vector<TreeNode> PageChildren(TDVDPage& page, int depth) {
    // Built from the page as it is now, in the depth-first order of the tree, so the list has to
    // be made after the last change to the page. The third value is the node's image. Menu with
    // two drawings and two buttons at depth 3 gives eight nodes, four at depth 3 and one for each
    // layer at depth 4.
    std::vector<TreeNode> nodes{{depth, "Background Music", 14, page.fClipParams.Get()},
                                {depth, "Background", 13, page.fBackground.Get()},
                                {depth, "Drawings", 8, page.fLayers}};
    for (int32_t i = 0; i < page.fLayers->GetCount(); ++i) {
        Evo::TEvoLayer* const layer = page.fLayers->GetItem(i);
        nodes.emplace_back(depth + 1, layer->fName, 9, layer);
    }
    nodes.emplace_back(depth, "Buttons", 10, page.fButtons);
    for (int32_t i = 0; i < page.fButtons->GetCount(); ++i) {
        Evo::TEvoLayer* const layer = page.fButtons->GetItem(i);
        nodes.emplace_back(depth + 1, layer->fName, 11, layer);
    }
    return nodes;
}

std::vector<TreeNode> Joined(std::vector<TreeNode> nodes, const std::vector<TreeNode>& more) {
    nodes.insert(nodes.end(), more.begin(), more.end());
    return nodes;
}

// Starts without a title set, so a test sees the main-menu context until it calls MakeTitleSet.
// Tests change the model directly, refresh the form and compare the nodes read from the tree with
// lists built from the model.
class StructureTree : public AppTest::StructureWindow {
protected:
    // "Title 1" made current with the pages "Menu" (two drawings, two
    // buttons) and "Chapters" (a chapters page with one button).
    void MakeTitleSet() {
        fTitleSet = AddTitleSet("Title 1");
        TDVDPageList& pages = *fTitleSet->fPageList;
        pages.Clear();
        fMenu = AddPage(pages, "Menu", 2, {"Frame", "Logo"}, {"Play", "Chapters"});
        fChapters = AddPage(pages, "Chapters", 3, {}, {"Chapter 1"});
        pages.fCurrent = fMenu;
        RefreshAll();
    }
    QTreeWidgetItem* Root() const { return fForm->TvTreeView->topLevelItem(0); }
    // Holds just while a title set is shown: its second child is the page list's node, whereas in
    // the main-menu context child 1 is the scheme node or, in custom mode, the main page.
    QTreeWidgetItem* MenuNode() const { return Root()->child(1); }

    TDVDTitleSet* fTitleSet = nullptr;
    TDVDPage* fMenu = nullptr;
    TDVDPage* fChapters = nullptr;
};

TEST_F(StructureTree, EachContextShowsItsNodesAndPageTabs) {
    TDVDPage* const mainPage = SetMainPage();
    TDVDProject& project = Project();
    const std::vector<TreeNode> startup{{0, "Startup", 0, TDummyObject::Startup()},
                                        {1, "First Play Video", 2, project.fFirstPlayFiles.Get()}};
    // The lists are taken once, before the first refresh, and serve both contexts that show the
    // main page, as nothing in between changes it. The page is not visible yet, hence the suffix
    // on its name.
    const std::vector<TreeNode> mainPageNodes =
        Joined({{1, "Title Page (Invisible)", 6, mainPage}}, PageChildren(*mainPage, 2));
    const std::vector<TreeNode> scheme{{1, "Project scheme", 12, TDummyObject::Scheme()}};

    SCOPED_TRACE("main-menu context");
    RefreshAll();
    EXPECT_EQ(Nodes(), Joined(Joined(startup, scheme), mainPageNodes));
    EXPECT_EQ(Tabs(*fForm->TsPages), (std::vector<std::string>{"Project scheme", "Title Page (Invisible)"}));

    SCOPED_TRACE("custom mode");
    project.fCustomMode = true;
    RefreshAll();
    EXPECT_EQ(Nodes(), Joined(startup, mainPageNodes));
    EXPECT_EQ(Tabs(*fForm->TsPages), std::vector<std::string>{"Title Page (Invisible)"});

    SCOPED_TRACE("title set");
    project.fCustomMode = false;
    MakeTitleSet();
    const std::vector<TreeNode> top{{0, "Title 1", 1, fTitleSet},
                                    {1, "Video Files", 3, fTitleSet->fMediaFiles.Get()},
                                    {1, "DVD Menu", 5, fTitleSet->fPageList.Get()},
                                    {2, "Menu", 6, fMenu}};
    // Each page's children follow the page itself, so the Chapters node comes after all of Menu's
    // and not straight after Menu.
    EXPECT_EQ(Nodes(), Joined(Joined(Joined(top, PageChildren(*fMenu, 3)), {{2, "Chapters", 7, fChapters}}),
                              PageChildren(*fChapters, 3)));
    EXPECT_EQ(Tabs(*fForm->TsPages), (std::vector<std::string>{"Menu", "Chapters"}));
    EXPECT_EQ(Tabs(*fForm->TsTitleSets), (std::vector<std::string>{"Startup", "Title 1"}));
    EXPECT_EQ(fForm->TsTitleSets->currentIndex(), 1);
    EXPECT_EQ(fForm->TsPages->currentIndex(), 0);
    EXPECT_TRUE(MenuNode()->isExpanded());
    EXPECT_TRUE(MenuNode()->child(0)->isExpanded()) << "the current page's node opens";
    // A refresh opens nodes with events suppressed. The flag must not stay set afterwards, or the
    // user's later gestures on the tree would go without effect.
    EXPECT_FALSE(fForm->fSuppressEvents);
}

// The first show of the window with the project it starts with.
TEST_F(StructureTree, AnEmptyProjectShowsTheStartupBranch) {
    // The handler is called directly, without a refresh by the test, so the nodes, tabs and title
    // below are its own work. The refresh flags end up clear because that work has been done.
    fForm->FormShow();
    EXPECT_EQ(Nodes(), (std::vector<TreeNode>{{0, "Startup", 0, TDummyObject::Startup()},
                                              {1, "First Play Video", 2, Project().fFirstPlayFiles.Get()},
                                              {1, "Project scheme", 12, TDummyObject::Scheme()}}));
    EXPECT_TRUE(Root()->isExpanded());
    EXPECT_EQ(Tabs(*fForm->TsTitleSets), std::vector<std::string>{"Startup"});
    EXPECT_EQ(Tabs(*fForm->TsPages), std::vector<std::string>{"Project scheme"});
    EXPECT_EQ(Tabs(*fForm->TsNavigationMode), std::vector<std::string>{"Structure"});
    EXPECT_EQ(fForm->fActionTypes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(fForm->LblNavigationTitle->text(), "Navigation - Startup");
    const TEditorRefreshFlags& flags = Editor().fRefresh;
    EXPECT_FALSE(flags.fTitleSetListChanged || flags.fCurrentTitleSetChanged || flags.fPageListChanged ||
                 flags.fPageObjectsChanged);
}

// Page nodes are reused in place, so the user's expansion survives a refresh.
TEST_F(StructureTree, PageNodesAreReusedByTheirRefresh) {
    MakeTitleSet();
    QTreeWidgetItem* const menuNode = MenuNode()->child(0);
    QTreeWidgetItem* const chaptersNode = MenuNode()->child(1);
    // Opened as a refresh opens nodes: the user's opening makes the page current.
    fForm->fSuppressEvents = true;
    chaptersNode->setExpanded(true);
    fForm->fSuppressEvents = false;
    fMenu->fName = "Start";
    fChapters->fVisible = false;
    Refresh({Flag::PageList});
    EXPECT_EQ(MenuNode()->child(0), menuNode);
    EXPECT_EQ(menuNode->text(0), "Start");
    EXPECT_EQ(chaptersNode->text(0), "Chapters (Invisible)");
    EXPECT_TRUE(menuNode->isExpanded());
    EXPECT_TRUE(chaptersNode->isExpanded());
    EXPECT_TRUE(MenuNode()->isExpanded());
    EXPECT_EQ(Tabs(*fForm->TsPages), (std::vector<std::string>{"Start", "Chapters (Invisible)"}));

    SCOPED_TRACE("a page removed and one added");
    fTitleSet->fPageList->Remove(fChapters);
    TDVDPage* const extra = AddPage(*fTitleSet->fPageList, "Extra", 0, {"Star"});
    AddPage(*fTitleSet->fPageList, "More", 3);
    Refresh({Flag::PageList});
    // Removing Chapters and adding two pages leaves Menu, Extra and More. The node at index 1 used
    // to stand for Chapters and must now have Extra's children and image.
    ASSERT_EQ(MenuNode()->childCount(), 3);
    EXPECT_EQ(Nodes(MenuNode()->child(1), 0), PageChildren(*extra, 0));
    // The image depends on the third argument of AddPage: Extra with 0 gets 6, as Menu with 2
    // does, while More with 3 gets 7, as Chapters does.
    EXPECT_EQ(TFrmMain::NodeImage(MenuNode()->child(1)), 6);
    EXPECT_EQ(TFrmMain::NodeImage(MenuNode()->child(2)), 7);

    // The tab of the current page when a tab other than the first was chosen;
    // the strip's change handler stays out of it.
    const struct {
        int chosen;
        int selected;
    } tabs[] = {{1, 2}, {0, 0}};
    // Page 2 is current in the model in both rows. With tab 1 chosen the refresh moves the strip
    // to tab 2; with tab 0 chosen it stays at 0.
    fTitleSet->fPageList->fCurrent = fTitleSet->fPageList->GetPage(2);
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.chosen);
        fForm->fSuppressEvents = true;
        fForm->TsPages->setCurrentIndex(tab.chosen);
        fForm->fSuppressEvents = false;
        Refresh({Flag::PageList});
        EXPECT_EQ(fForm->TsPages->currentIndex(), tab.selected);
    }
}

TEST_F(StructureTree, TheMainMenuKeepsOneSchemeNodeAndMarksItsPage) {
    TDVDPage* const mainPage = SetMainPage();
    RefreshAll();
    mainPage->fVisible = true;
    // A second scheme node could show up only when a refresh runs over a tree that already has
    // one, so the page list is refreshed twice after the full refresh.
    for (int pass = 0; pass < 2; ++pass) Refresh({Flag::PageList});
    const std::vector<TreeNode> nodes = Nodes(Root(), 1);
    EXPECT_EQ(
        std::count(nodes.begin(), nodes.end(), TreeNode{1, "Project scheme", 12, TDummyObject::Scheme()}), 1);
    EXPECT_EQ(Root()->child(2)->text(0), "Title Page");
    EXPECT_EQ(Tabs(*fForm->TsPages), (std::vector<std::string>{"Project scheme", "Title Page"}));

    SCOPED_TRACE("the main page current");
    Editor().SetCurrentPage(mainPage);
    fForm->TsPages->setCurrentIndex(1);
    Refresh({Flag::PageList, Flag::CurrentPage});
    EXPECT_EQ(fForm->TsPages->currentIndex(), 1);
    EXPECT_TRUE(Root()->child(2)->isExpanded());
}

// The layer nodes follow the layers of the page's two groups.
TEST_F(StructureTree, LayerNodesMirrorTheGroups) {
    MakeTitleSet();
    // The changes build on each other, since the page is not reset between rows. Two drawings
    // become three and then two again; Move(0, 2) needs the third button that the second row
    // added, and the rename hits Logo, which became the first drawing when Frame was removed.
    const struct {
        const char* name;
        void (*change)(TDVDPage& page);
    } rows[] = {
        {"drawing added", [](TDVDPage& page) { AddDrawing(page, "Ribbon"); }},
        {"button added", [](TDVDPage& page) { AddButton(page, "Extras"); }},
        {"drawing removed", [](TDVDPage& page) { page.fLayers->ExtractAt(0); }},
        {"buttons reordered", [](TDVDPage& page) { page.fButtons->Move(0, 2); }},
        {"renamed", [](TDVDPage& page) { page.fLayers->GetItem(0)->fName = "Badge"; }},
        {"all removed",
         [](TDVDPage& page) {
             while (page.fLayers->GetCount() > 0) page.fLayers->ExtractAt(0);
             while (page.fButtons->GetCount() > 0) page.fButtons->ExtractAt(0);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.change(*fMenu);
        Refresh({Flag::PageObjects});
        EXPECT_EQ(Nodes(MenuNode()->child(0), 0), PageChildren(*fMenu, 0));
        EXPECT_FALSE(Editor().fRefresh.fPageObjectsChanged);
    }
}

TEST_F(StructureTree, LayerNodesOfAnotherPageLeaveTheFlagSet) {
    MakeTitleSet();
    AddDrawing(*fChapters, "Ribbon");
    // The flag speaks for the current page. Refreshing the nodes of Chapters brings them up to
    // date but leaves the flag set, because Menu may still be out of date; refreshing Menu clears
    // it.
    Editor().fRefresh.Set({Flag::PageObjects});
    fForm->RefreshLayerNodes(fChapters);
    EXPECT_EQ(Nodes(MenuNode()->child(1), 0), PageChildren(*fChapters, 0));
    EXPECT_TRUE(Editor().fRefresh.fPageObjectsChanged);
    fForm->RefreshLayerNodes(fMenu);
    EXPECT_FALSE(Editor().fRefresh.fPageObjectsChanged);

    SCOPED_TRACE("without the flag the current page is left alone");
    AddDrawing(*fMenu, "Ribbon");
    // Null stands for the current page, which is brought up to date only if the flag is set. It
    // was cleared above, so the tree still lacks the new drawing and differs from the model.
    fForm->RefreshLayerNodes(nullptr);
    EXPECT_NE(Nodes(MenuNode()->child(0), 0), PageChildren(*fMenu, 0));
}

TEST_F(StructureTree, LookupsFindTheNodesOfModelObjects) {
    MakeTitleSet();
    TFrmMain& form = *fForm;
    QTreeWidgetItem* const pageNode = MenuNode()->child(0);
    // A page node's children come in a fixed order: music at 0, background at 1, drawings at 2 and
    // buttons at 3.
    QTreeWidgetItem* const buttonsNode = pageNode->child(3);
    EXPECT_EQ(form.FindNodeByData(fTitleSet, nullptr), Root()) << "the root itself";
    EXPECT_EQ(form.FindNodeByData(fTitleSet, Root()), nullptr) << "only below the start";
    EXPECT_EQ(form.FindTitleSetNode(fTitleSet), Root());
    EXPECT_EQ(form.FindPageListNode(fTitleSet->fPageList.Get()), MenuNode());
    EXPECT_EQ(form.FindPageNode(fChapters), MenuNode()->child(1));
    // This lookup covers the current page's nodes alone: Menu's second button is found, while the
    // button of Chapters gives null although its node is in the tree.
    EXPECT_EQ(form.FindCurrentPageChildNode(fMenu->fButtons->GetItem(1)), buttonsNode->child(1));
    EXPECT_EQ(form.FindCurrentPageChildNode(fChapters->fButtons->GetItem(0)), nullptr);
    EXPECT_EQ(form.FindTitleSetChildNode(fTitleSet->fMediaFiles.Get()), Root()->child(0));
    // A node within a page leads to that page and a page node to its own page; a node outside the
    // pages, or null, gives null.
    EXPECT_EQ(TFrmMain::GetNodePage(buttonsNode->child(0)), fMenu);
    EXPECT_EQ(TFrmMain::GetNodePage(pageNode), fMenu);
    EXPECT_EQ(TFrmMain::GetNodePage(Root()->child(0)), nullptr);
    EXPECT_EQ(TFrmMain::GetNodePage(nullptr), nullptr);

    SCOPED_TRACE("a page of a title set not shown");
    TDVDTitleSet* const other = AddNamedTitleSet("Title 2");
    EXPECT_EQ(form.FindPageNode(other->fPageList->GetPage(0)), nullptr);

    SCOPED_TRACE("main-menu context");
    TDVDPage* const mainPage = SetMainPage();
    // Leaving the title set makes the update replace the tree's contents, so from here on the
    // nodes are read anew and pageNode and buttonsNode are not used again.
    Editor().SetCurrentTitleSet(nullptr);
    fForm->UpdateViews(false);
    EXPECT_EQ(form.FindNodeByData(TDummyObject::Startup(), nullptr), Root());
    EXPECT_EQ(form.FindPageNode(mainPage), Root()->child(2));
    EXPECT_EQ(form.FindTitleSetChildNode(TDummyObject::Scheme()), Root()->child(1));
    EXPECT_EQ(form.FindTitleSetChildNode(Project().fFirstPlayFiles.Get()), Root()->child(0));
}

TEST_F(StructureTree, CollapsingSiblingsKeepsTheKeptNodeOpen) {
    MakeTitleSet();
    QTreeWidgetItem* const menuNode = MenuNode()->child(0);
    QTreeWidgetItem* const chaptersNode = MenuNode()->child(1);
    // The drawings group below Menu is opened too, to tell a collapse of the siblings alone from
    // one that reaches into their children.
    for (QTreeWidgetItem* node : {menuNode, chaptersNode, menuNode->child(2)}) node->setExpanded(true);
    fForm->CollapseSiblings(MenuNode(), chaptersNode);
    EXPECT_FALSE(menuNode->isExpanded());
    EXPECT_TRUE(menuNode->child(2)->isExpanded()) << "not recursively";
    EXPECT_TRUE(chaptersNode->isExpanded());

    SCOPED_TRACE("making a page current closes the others");
    menuNode->setExpanded(true);
    Editor().SetCurrentPage(fChapters);
    fForm->UpdateViews(false);
    EXPECT_FALSE(menuNode->isExpanded());
    EXPECT_TRUE(chaptersNode->isExpanded());
    EXPECT_EQ(fForm->TsPages->currentIndex(), 1);
}

}  // namespace
