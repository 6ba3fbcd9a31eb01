// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The structure tree, the page tabs and the project scheme of the main window.
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTreeWidget>

#include "Screenshot.h"
#include "StructureTreeShown.h"

namespace {

using Screenshots::StructureTreeShown;

// The second title set's menu page current, its node open down to its layers.
TEST_F(StructureTreeShown, TitleSetWithAPageOpen) {
    BuildProject(2);
    TDVDTitleSet* const titleSet = Project().fTitleSets->GetTitleSet(1);
    Editor().SetCurrentTitleSet(titleSet);
    Editor().SetCurrentPage(titleSet->fPageList->GetPage(0));
    Show();
    QTreeWidgetItem* const pageNode = fForm->FindPageNode(titleSet->fPageList->GetPage(0));
    ASSERT_NE(pageNode, nullptr);
    for (int i = 0; i < pageNode->childCount(); ++i) pageNode->child(i)->setExpanded(true);
    QCoreApplication::processEvents();
    Screenshots::Save(*fForm, "main-window-tree-title-set");
}

TEST_F(StructureTreeShown, MainMenu) {
    BuildProject(2);
    Editor().SetCurrentPage(Project().fMainPage.Get());
    Show();
    Screenshots::Save(*fForm, "main-window-tree-main-menu");
}

TEST_F(StructureTreeShown, ProjectScheme) {
    for (const int titleSets : {1, 3}) {
        SCOPED_TRACE(titleSets);
        BuildProject(titleSets);
        Show();
        Screenshots::Save(*fForm, "main-window-scheme-" + std::to_string(titleSets));
        Project().fTitleSets->Clear();
    }
}

}  // namespace
