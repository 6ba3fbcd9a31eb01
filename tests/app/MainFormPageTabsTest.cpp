// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTest>

#include "app/CanvasScene.h"
#include "app/DummyObject.h"
#include "app/StructureTreeSupport.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoRect.h"
#include "evo/EvoShapes.h"

namespace {

class PageTabs : public AppTest::StructureWindow {
protected:
    QTabBar& Tabs() const { return *fForm->TsPages; }
    std::string Heading() const { return fForm->LblViewEditHead->text().toStdString(); }
    void Press(Qt::MouseButton button, QPoint at) const { QTest::mousePress(&Tabs(), button, {}, at); }
    QPoint TabCentre(int index) const { return Tabs().tabRect(index).center(); }
    // Chooses a tab as the strip's own change does.
    void Choose(int index) const {
        fForm->fSuppressEvents = true;
        Tabs().setCurrentIndex(index);
        fForm->fSuppressEvents = false;
        fForm->TsPagesChange();
    }
};

TEST_F(PageTabs, TheTabsStandUnderTheCanvas) {
    const QLayout& edit = *fForm->PnEdit->layout();
    EXPECT_EQ(edit.indexOf(&Tabs()), edit.count() - 1);
    EXPECT_TRUE(edit.itemAt(0)->widget()->isAncestorOf(fForm->IvMain));
    EXPECT_EQ(Tabs().shape(), QTabBar::RoundedSouth);
}

// A title set's tabs are its pages; a tab makes its page current and the views follow.
TEST_F(PageTabs, ATabMakesItsPageOfTheTitleSetCurrent) {
    TDVDTitleSet* const titleSet = AddTitleSet("Titles");
    RefreshAll();
    ASSERT_EQ(Tabs().count(), 2);
    const struct {
        int tab;
        bool suppressed;
        int current;
    } rows[] = {{1, false, 1}, {0, false, 0}, {1, true, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tab);
        fForm->fSuppressEvents = row.suppressed;
        Tabs().setCurrentIndex(row.tab);
        fForm->fSuppressEvents = false;
        TDVDPage* const current = titleSet->fPageList->GetPage(row.current);
        EXPECT_EQ(Editor().GetCurrentPage(), current);
        if (!row.suppressed) {
            EXPECT_EQ(Heading(), "Edit - " + current->fName);
        }
    }
}

// The main-menu context: the scheme's tab shows the scheme with no page
// current; the last tab is the main page. A custom project has no scheme tab.
TEST_F(PageTabs, TheMainMenuTabsShowTheSchemeOrTheMainPage) {
    for (const bool custom : {false, true}) {
        SCOPED_TRACE(custom);
        Project().fCustomMode = custom;
        TDVDPage* const mainPage = SetMainPage();
        Editor().SetProject(&Project());
        RefreshAll();
        ASSERT_EQ(Tabs().count(), custom ? 1 : 2);
        Editor().fMainPageHidden = true;
        Choose(0);
        if (!custom) {
            EXPECT_EQ(Editor().GetCurrentPage(), nullptr);
            EXPECT_EQ(Editor().GetCurrentMediaObject(), TDummyObject::Scheme());
            EXPECT_EQ(Heading(), "View - Project scheme");
            Choose(1);
        }
        EXPECT_EQ(Editor().GetCurrentPage(), mainPage);
        EXPECT_EQ(Heading(), "Edit - Title Page");
    }
}

// The right button chooses the tab under the pointer before the context
// menu; elsewhere on the strip it changes nothing.
TEST_F(PageTabs, TheRightButtonChoosesTheTabUnderThePointer) {
    TDVDTitleSet* const titleSet = AddTitleSet("Titles");
    RefreshAll();
    Tabs().resize(600, Tabs().sizeHint().height());
    const struct {
        Qt::MouseButton button;
        QPoint at;
        int current;
    } rows[] = {
        {Qt::RightButton, TabCentre(1), 1},
        {Qt::RightButton, QPoint(Tabs().width() - 2, 2), 1},
        {Qt::RightButton, TabCentre(0), 0},
        {Qt::LeftButton, TabCentre(1), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.current);
        Press(row.button, row.at);
        EXPECT_EQ(Tabs().currentIndex(), row.current);
        EXPECT_EQ(Editor().GetCurrentPage(), titleSet->fPageList->GetPage(row.current));
    }
}

// The position roll-out follows the selection: whole pixels of the bounds,
// the empty mark without a selection, and no change without a page.
TEST_F(PageTabs, TheBoundsLabelsFollowTheSelection) {
    TDVDTitleSet* const titleSet = AddTitleSet("Titles");
    TDVDPage* const page = titleSet->fPageList->GetPage(0);
    const auto box = Evo::MakeRef<Evo::TEvoRect>();
    Evo::TEvoBaseRect& rect = *box->GetRect();
    rect.x1 = 10.7f;
    rect.y1 = -3.7f;
    rect.x2 = 200.2f;
    rect.y2 = 150.9f;
    Evo::TEvoLayer* const drawing = AppTest::CanvasScene::Append(*page->fLayers, "Box", box.Get());
    RefreshAll();
    const auto shown = [this] {
        std::vector<std::string> texts;
        for (const QLabel* label : {fForm->LblBRLeft, fForm->LblBRTop, fForm->LblBRRight, fForm->LblBRBottom,
                                    fForm->LblBRWidth, fForm->LblBRHeight})
            texts.push_back(label->text().toStdString());
        return texts;
    };
    Editor().SelectObject(drawing, false);
    fForm->UpdateViews(false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"10", "-3", "200", "150", "189", "154"}));
    Editor().ClearSelection();
    fForm->UpdateViews(false);
    EXPECT_EQ(shown(), std::vector<std::string>(6, "-||-"));

    Project().fTitleSets->fCurrent = nullptr;
    fForm->LblBRLeft->setText("kept");
    fForm->ShowSelectionBounds();
    EXPECT_EQ(fForm->LblBRLeft->text(), "kept");
}

}  // namespace
