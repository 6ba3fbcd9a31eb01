// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PictureMenu.h"
#include "support/Patience.h"

#include <QGridLayout>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Hue steps of 7 stay below 360 for up to 52 pictures, so each picture in these tests has its own
// colour.
QList<QIcon> Pictures(int count) {
    QList<QIcon> pictures;
    for (int index = 0; index < count; ++index) {
        QPixmap pixmap(15, 15);
        pixmap.fill(QColor::fromHsv(index * 7 % 360, 255, 255));
        pictures.append(QIcon(pixmap));
    }
    return pictures;
}

// The grid cell of the item.
std::pair<int, int> Cell(const TPictureMenu& menu, int index) {
    // Reaches the grid through the item's parent widget, so the item must already exist and lie in
    // a QGridLayout.
    auto* const grid = qobject_cast<QGridLayout*>(menu.Item(index)->parentWidget()->layout());
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(menu.Item(index)), &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

// Item n belongs in row n / columns and column n % columns: 17 in 7 columns is row 2, column 3.
// One menu serves all cases, so the items must also shrink from 50 to 5 and, in the last case,
// move when only the column count changes.
TEST(PictureMenu, ItemsFollowThePictureCountAndLieRowByRow) {
    const QList<QIcon> fifty = Pictures(50);
    const QList<QIcon> five = Pictures(5);
    struct Case {
        const QList<QIcon>* pictures;
        int columns;
        int item;
        std::pair<int, int> cell;
    };
    const Case cases[] = {
        {&fifty, 7, 17, {2, 3}}, {&fifty, 7, 49, {7, 0}}, {&five, 1, 4, {4, 0}}, {&five, 7, 4, {0, 4}}};
    // Declared after the lists whose addresses it is given, so it is destroyed before them.
    TPictureMenu menu(nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pictures->size());
        SCOPED_TRACE(test.columns);
        menu.SetImages(test.pictures);
        menu.SetColumns(test.columns);
        menu.SyncItems();
        ASSERT_EQ(menu.ItemCount(), test.pictures->size());
        EXPECT_EQ(Cell(menu, test.item), test.cell);
        EXPECT_EQ(menu.Item(test.item)->iconSize(), QSize(15, 15));
    }
}

// Only a changed count may replace the buttons. A new list of equal length reuses them, which the
// unchanged pointer to item 2 shows.
TEST(PictureMenu, SyncKeepsItemsOfTheSameCount) {
    const QList<QIcon> first = Pictures(5);
    const QList<QIcon> second = Pictures(5);
    TPictureMenu menu(nullptr);
    menu.SyncItems();
    EXPECT_EQ(menu.ItemCount(), 0) << "no picture list, no items";
    menu.SetImages(&first);
    menu.SyncItems();
    QToolButton* const item = menu.Item(2);
    menu.SetImages(&second);
    menu.SyncItems();
    EXPECT_EQ(menu.Item(2), item);
}

TEST(PictureMenu, MarksOneItemOrNone) {
    const QList<QIcon> pictures = Pictures(5);
    TPictureMenu menu(nullptr);
    menu.SetImages(&pictures);
    // An index set before the items exist is dropped, not kept for the sync.
    menu.SetItemIndex(3);
    menu.SyncItems();
    EXPECT_EQ(menu.ItemIndex(), -1) << "no item to mark before the sync";
    // 5 lies past the last item and follows 0, so it has to clear an existing mark and not merely
    // be ignored.
    for (const int index : {3, 0, 5, -1}) {
        SCOPED_TRACE(index);
        menu.SetItemIndex(index);
        const int marked = index < 5 ? index : -1;
        EXPECT_EQ(menu.ItemIndex(), marked);
        for (int item = 0; item < 5; ++item) EXPECT_EQ(menu.Item(item)->isChecked(), item == marked);
    }
}

TEST(PictureMenu, AClickMarksTheItemClosesTheMenuAndReportsThePick) {
    const QList<QIcon> pictures = Pictures(50);
    TPictureMenu menu(nullptr);
    menu.SetImages(&pictures);
    menu.SetColumns(7);
    menu.SyncItems();
    std::vector<int> picks;
    // The handler reads the index from the sender, so the click must set the mark before it calls
    // OnChange.
    menu.OnChange = [&picks](TPictureMenu& sender) { picks.push_back(sender.ItemIndex()); };
    menu.popup(QPoint(10, 10));
    // popup() returns at once, so the test waits for the menu to be on screen before it clicks.
    ASSERT_TRUE(TestSupport::WaitExposed(&menu));
    QTest::mouseClick(menu.Item(17), Qt::LeftButton);
    EXPECT_EQ(picks, std::vector<int>{17});
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(menu.Item(17)->isChecked());
}

}  // namespace
