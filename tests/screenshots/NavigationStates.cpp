// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The navigation panel at its designed width, reached as the user reaches
// it: the structure tree with a page opened by a click, and the project
// scheme chosen in the tree.
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

#include "Screenshot.h"
#include "StructureTreeShown.h"
#include "app/DummyObject.h"

namespace {

class NavigationShown : public Screenshots::StructureTreeShown {
protected:
    void ClickNode(const Evo::IEvoShareObject* data) const {
        QTreeWidgetItem* const node = fForm->FindNodeByData(data, nullptr);
        ASSERT_NE(node, nullptr);
        fForm->TvTreeView->scrollToItem(node);
        QTest::mouseClick(fForm->TvTreeView->viewport(), Qt::LeftButton, {},
                          fForm->TvTreeView->HitRect(node).center());
        QCoreApplication::processEvents();
    }
};

// The first of two title sets with its chapters page opened by a click on
// its node, and a chapter button chosen in its group.
TEST_F(NavigationShown, TreeWithAnOpenPage) {
    Project().fTitleSets->Clear();
    BuildProject(2);
    TDVDTitleSet* const titleSet = Project().fTitleSets->GetTitleSet(0);
    Editor().SetCurrentTitleSet(titleSet);
    Show();
    TDVDPage* const chapters = titleSet->fPageList->GetPage(1);
    ClickNode(chapters);
    ASSERT_EQ(Editor().GetCurrentPage(), chapters);
    fForm->FindNodeByData(chapters->fButtons, nullptr)->setExpanded(true);
    ClickNode(chapters->fButtons->GetItem(1));
    Screenshots::Save(*fForm, "navigation-tree-open-page");
}

TEST_F(NavigationShown, SchemeChosenInTheTree) {
    for (const int titleSets : {1, 2}) {
        SCOPED_TRACE(titleSets);
        Project().fTitleSets->Clear();
        BuildProject(titleSets);
        Editor().SetCurrentTitleSet(nullptr);
        Editor().SetCurrentPage(Project().fMainPage.Get());
        Show();
        ClickNode(TDummyObject::Scheme());
        ASSERT_EQ(Editor().GetCurrentPage(), nullptr);
        Screenshots::Save(*fForm, "navigation-scheme-" + std::to_string(titleSets));
    }
}

}  // namespace
