// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/MainWindowFixture.h"
#include "designer/EditNameForm.h"
#include "support/ModalDialogs.h"
#include "support/Patience.h"

namespace {

using AppTest::MainWindow;

// Both conversions are called on the class itself and count 25 frames to 1000 ms, so one frame
// lasts 40 ms.
TEST_F(MainWindow, TimelineFramesIgnoreTheOutputProfile) {
    EXPECT_EQ(TFrmMain::TimeToFrame(1000), 25);
    EXPECT_EQ(TFrmMain::FrameToTime(1), 40);
}

// With no current title set the name is that of the first-play video. AddTitleSet makes its new
// set the current one, so the second call needs no further step.
TEST_F(MainWindow, TitleNameInBothContexts) {
    EXPECT_EQ(fForm->GetTitleName(), "First Play Video") << "main-menu context";
    AddTitleSet("Holiday");
    EXPECT_EQ(fForm->GetTitleName(), "Holiday");
}

// Children are packed from left to right in the order of their old left edges, starting one gap
// from the container's edge. In "three" the edges 10, 60 and 100 with widths 20, 40 and 30 become
// 3, 3+20+3=26 and 26+40+3=69. Top and width have to stay as they were.
TEST(ArrangeChildControls, OneRowInTheOrderOfTheLeftEdges) {
    struct Child {
        int x, width;
        bool hidden = false;
    };
    const struct {
        const char* name;
        std::vector<Child> children;
        int gap;
        // The expected left edges in the order of the children, not in the order of the finished
        // row.
        std::vector<int> placed;
    } rows[] = {
        {"none", {}, 3, {}},
        {"one stays", {{50, 20}}, 3, {50}},
        {"three", {{100, 30}, {10, 20}, {60, 40}}, 3, {69, 3, 26}},
        {"equal left edges in child order", {{10, 20}, {10, 30}, {5, 10}}, 3, {16, 39, 3}},
        {"a hidden child keeps its place", {{0, 20}, {30, 20, true}, {60, 20}}, 3, {3, 26, 49}},
        {"a negative gap counts as 0", {{40, 20}, {0, 10}, {80, 5}}, -2, {10, 0, 30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget container;
        std::vector<QWidget*> children;
        for (const Child& child : row.children) {
            auto* widget = new QWidget(&container);
            widget->setGeometry(child.x, 7, child.width, 20);
            // The container is never shown, so no child is visible here. What sets the hidden
            // child apart is its own hidden flag, and it still takes up its width and gap.
            widget->setHidden(child.hidden);
            children.push_back(widget);
        }
        TFrmMain::ArrangeChildControls(&container, row.gap);
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_EQ(children[i]->x(), row.placed[i]) << "child " << i;
            EXPECT_EQ(children[i]->y(), 7) << "child " << i;
            EXPECT_EQ(children[i]->width(), row.children[i].width) << "child " << i;
        }
    }
}

// The buttons are created in the reverse of their left edges, so packing in child order would be
// noticed. The packing has to happen in show(), as nothing else here asks for it.
TEST_F(MainWindow, FirstShowPacksTheToolBars) {
    for (QWidget* bar : {fForm->PnGeneral, fForm->PnTimeLineActions}) {
        auto* second = new QPushButton(bar);
        second->setGeometry(90, 2, 40, 24);
        auto* first = new QPushButton(bar);
        first->setGeometry(20, 2, 30, 24);
    }
    fForm->show();
    for (QWidget* bar : {fForm->PnGeneral, fForm->PnTimeLineActions}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        // findChildren returns children in the order of creation, so buttons[0] is the one placed
        // at 90 and buttons[1] the one placed at 20.
        const QList<QPushButton*> buttons = bar->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_LT(buttons[1]->x(), buttons[0]->x()) << "in the order of their left edges";
        // The bar's own buttons share the row.
        QList<QWidget*> row = bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Child order says nothing about the position, so the row is sorted before each neighbour
        // is compared with the next.
        std::sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        EXPECT_EQ(row.front()->x(), 3);
        for (qsizetype i = 1; i < row.size(); ++i)
            EXPECT_EQ(row[i]->x(), row[i - 1]->x() + row[i - 1]->width() + 3) << "child " << i;
    }
}

// The name dialog's left edge is the middle of the editing area less half
// the dialog, its top the middle.
TEST_F(MainWindow, EditNameAsksBelowTheMiddleOfTheEditingArea) {
    TFrmEditName dialog(nullptr);
    // The form keeps a pointer to this local dialog, so it is taken back at the end, before the
    // dialog goes out of scope.
    fForm->SetNameDialog(&dialog);
    fForm->show();
    // The global position below is taken from the window once it is on the screen.
    ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    ASSERT_TRUE(fForm->PnViewEdit->isAncestorOf(fForm->PnEdit));
    ASSERT_GT(fForm->PnEdit->width(), 0);
    // A dialog's pos() is in screen coordinates, so the middle of PnEdit is mapped to them as
    // well.
    const QPoint centre =
        fForm->PnEdit->mapToGlobal(QPoint(fForm->PnEdit->width() / 2, fForm->PnEdit->height() / 2));

    const struct {
        const char* name;
        bool ok;
        std::string result;
    } rows[] = {{"OK", true, "Intro"}, {"Cancel", false, "untouched"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPoint place;
        QString prompt, proposal;
        // Has to be arranged before EditName, which returns after the dialog has closed. The
        // values are copied out while it is open and compared afterwards. "Intro" is typed in the
        // Cancel row too, to show that it is then dropped.
        TestSupport::WithModal<TFrmEditName>([&](TFrmEditName& open) {
            place = open.pos();
            prompt = open.LblCaption->text();
            proposal = open.EdName->text();
            open.EdName->setText("Intro");
            (row.ok ? open.BtnOk : open.BtnCancel)->click();
        });
        std::string name = "untouched";
        EXPECT_EQ(fForm->EditName(name, "Page 3"), row.ok);
        EXPECT_EQ(name, row.result);
        // With a centre at x 500 and a dialog 300 wide, the left edge is at 500-150=350.
        EXPECT_EQ(place, QPoint(centre.x() - dialog.width() / 2, centre.y()));
        EXPECT_EQ(prompt, "Enter name");
        EXPECT_EQ(proposal, "Page 3");
    }
    fForm->SetNameDialog(nullptr);
}

// The points are in the coordinates of visualItemRect, and -1 stands for no row: below the last
// one, left of the list, or in an empty list.
TEST(ListItemAt, FirstRowHoldingThePoint) {
    QListWidget list;
    list.addItems({"One", "Two", "Three"});
    list.resize(200, 200);
    list.show();
    for (int row = 0; row < 3; ++row) {
        const QRect bounds = list.visualItemRect(list.item(row));
        EXPECT_EQ(TFrmMain::ListItemAt(&list, bounds.center().x(), bounds.center().y()), row);
        EXPECT_EQ(TFrmMain::ListItemAt(&list, bounds.left(), bounds.top()), row);
    }
    const QRect last = list.visualItemRect(list.item(2));
    // QRect::bottom() is still inside the row, so the point has to lie beyond it. The list is 200
    // high to leave room below three rows.
    EXPECT_EQ(TFrmMain::ListItemAt(&list, last.left(), last.bottom() + 5), -1) << "below the rows";
    EXPECT_EQ(TFrmMain::ListItemAt(&list, -1, 0), -1);
    list.clear();
    EXPECT_EQ(TFrmMain::ListItemAt(&list, 5, 5), -1);
}

}  // namespace
