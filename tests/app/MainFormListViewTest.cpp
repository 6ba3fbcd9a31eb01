// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPainter>
#include <QTest>

#include "app/ListCell.h"
#include "app/ListCellGeometry.h"
#include "app/MainWindowFixture.h"
#include "app/MediaListModel.h"
#include "app/MediaListView.h"
#include "app/ViewModes.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoPainter.h"
#include "media/MediaSources.h"
#include "support/EditorConsistency.h"
#include "support/MediaClips.h"

namespace {

using Times = std::vector<double>;
using namespace ViewModes;

// The order matters: row n of the list shows clip n, so the tests expect "h264_aac.mp4" at row 1
// and "seek.mkv" at row 2. The lengths of 3, 2 and 5 s enter the expected chapter times.
const char* const kClips[] = {"pattern_3s.mp4", "h264_aac.mp4", "seek.mkv"};

// A project of two title sets; the first has the three clips (3 s, 2 s and
// 5 s, with thumbnails), a chapter in the first and one in the last, its
// title-set page and a chapters page. Its first video is current and the
// list shows it; pages are drawn.
class ListView : public AppTest::ShownMainWindow {
protected:
    // A failed ASSERT here leaves only SetUp, but GoogleTest then skips the test body and still
    // runs TearDown. The order of steps counts: File() reads the editor's current media list, so
    // the project has to be handed to the editor before chapters are added and a video is
    // selected.
    void SetUp() override {
        ShownMainWindow::SetUp();
        Evo::GlobalPainter = fPainter.Get();
        TDVDTitleSet* const first = NewTitleSetOfFiles({});
        for (const char* name : kClips) {
            int32_t result = 0;
            const Evo::Ref<TMediaFile> file =
                TMediaFile::CreateFromFile(TestSupport::MediaClip(name), true, &result);
            ASSERT_TRUE(file) << name;
            first->fMediaFiles->Add(file.Get());
            file->RegisterLinkTarget();
        }
        AddTitleSet("Second");
        // Set explicitly after the second title set is added, so that the first one is current
        // whichever set the adding left current.
        Project().fTitleSets->fCurrent = first;
        Editor().SetProject(&Project());
        // The time counts from the start of the video in milliseconds: 1 s into the 3 s clip here,
        // 2 s into the 5 s clip below.
        fForm->AddChapter(File(0), 1000, false);
        fForm->AddChapter(File(2), 2000, false);
        Select(File(0));
    }

    // The painter stays set while the window is torn down and is cleared only afterwards, the
    // reverse of the order in SetUp.
    void TearDown() override {
        ShownMainWindow::TearDown();
        Evo::GlobalPainter = nullptr;
    }

    TMediaListView& List() const { return *fForm->LvListView; }
    QWidget* Viewport() const { return List().viewport(); }
    TMediaFile* File(int32_t index) const { return Editor().GetCurrentMediaList()->GetFile(index); }
    TDVDPageList& Pages() const { return *Editor().GetCurrentPageList(); }

    // The object current, and the views refreshed as after opening the project.
    void Select(Evo::IEvoShareObject* object) const {
        // Marks every view for refresh before updating, so a test does not depend on which views
        // the selection alone would have touched. The queued events are run last, so that cell
        // positions read afterwards belong to the new content.
        Editor().SelectObject(object, false);
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }

    // In the viewport's coordinates, which are also those the simulated mouse events use. The
    // place is valid only until the content changes, so the tests ask for it again after each
    // selection.
    QRect Cell(int row) const { return List().visualRect(List().Model()->index(row)); }
    int Rows() const { return List().Model()->rowCount(); }
    // A point of the list's window under no cell, wherever the window's width
    // wraps the cells.
    QPoint NoCell() const {
        // Tries a 4 px grid from the bottom up, because the cells fill the list from the top and
        // free space is likeliest below them. The window's own hit test decides, so a point found
        // here is one that the handlers also take as no cell.
        for (int y = Viewport()->height() - 2; y > 0; y -= 4)
            for (int x = 2; x < Viewport()->width() - 2; x += 4)
                if (TFrmMain::ListItemAt(&List(), x, y) < 0) return {x, y};
        ADD_FAILURE() << "every point of the list is on a cell";
        return {};
    }
    // -1 stands for no current cell, as when the list of videos or pages itself is selected.
    int CurrentRow() const { return List().currentIndex().isValid() ? List().currentIndex().row() : -1; }

    // Plain pointers in list order, so that a reordering can be checked by comparing two of these
    // vectors.
    std::vector<TMediaFile*> Files() const {
        std::vector<TMediaFile*> files;
        for (int32_t i = 0; i < Editor().GetCurrentMediaList()->GetCount(); ++i) files.push_back(File(i));
        return files;
    }

    // The chapter times in the order of the chapter buttons.
    Times ChapterTimes() const {
        // Goes page by page and button by button, so the result shows both the order of the
        // buttons and their targets. The times run through the whole title set: the chapter 2 s
        // into the third clip comes out as 3000 + 2000 + 2000 = 7000.
        Times times;
        for (int32_t p = 0; p < Pages().GetCount(); ++p)
            for (int32_t i = 0; i < Pages().GetPage(p)->fButtons->GetCount(); ++i) {
                const auto* button =
                    dynamic_cast<TDVDButton*>(Pages().GetPage(p)->fButtons->GetItem(i)->fContent.Get());
                const auto* play =
                    button != nullptr ? dynamic_cast<TPlayAction*>(button->fAction.Get()) : nullptr;
                if (button->fType == ButtonTypes::kChapterButton && play != nullptr)
                    times.push_back(TFrmMain::GetChapterTime(const_cast<TPlayAction*>(play)));
            }
        return times;
    }

    // A snapshot of the project as text; equal text before and after an action is how the tests
    // show that it changed nothing.
    std::string Xml() const { return Project().GetXML(""); }

    // As the platform reports a double click: press, release, press, double click, release.
    void DoubleClick(QPoint point) const {
        QTest::mouseClick(Viewport(), Qt::LeftButton, {}, point);
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, point);
    }

    // Leaves the button pressed, so that a test can look at the drag while it is under way. The
    // caller must release the button itself, also after ending the drag with Escape.
    void Drag(QPoint from, const std::vector<QPoint>& path) const {
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
        for (const QPoint& point : path) QTest::mouseMove(Viewport(), point);
    }

    // Holds the painter until the fixture is destroyed, which is after TearDown has cleared the
    // global pointer to it.
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
};

TEST_F(ListView, TheCellsFollowTheCurrentObject) {
    // The objects are given as functions because they are looked up in the current title set when
    // their row's turn comes. Four rows for the videos are the three clips and the import cell. An
    // empty dragging means that the setting is not checked.
    const struct {
        const char* name;
        std::function<Evo::IEvoShareObject*()> current;
        int content;
        int rows;
        int currentRow;
        std::optional<bool> dragging;
    } rows[] = {
        {"a video", [&] { return File(1); }, kListMediaFiles, 4, 1, true},
        {"the videos", [&] { return Editor().GetCurrentMediaList(); }, kListMediaFiles, 4, -1, std::nullopt},
        {"a page", [&] { return Pages().GetPage(1); }, kListPages, 2, 1, false},
        {"the pages", [&] { return &Pages(); }, kListPages, 2, -1, std::nullopt},
        {"a layer", [&] { return Pages().GetPage(0)->fBackground.Get(); }, 0, 0, -1, std::nullopt},
        {"the first-play videos",
         [&] {
             // With no title set current, the media list is the first-play one, which is empty
             // here and so shows just the import cell. This case has to stay last, since the
             // others need the first title set to be current.
             Editor().SetCurrentTitleSet(nullptr);
             return Editor().GetCurrentMediaList();
         },
         kListMediaFiles, 1, -1, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.current());
        EXPECT_EQ(fForm->fListContent, row.content);
        EXPECT_EQ(Rows(), row.rows);
        EXPECT_EQ(CurrentRow(), row.currentRow);
        if (row.dragging) {
            EXPECT_EQ(List().dragEnabled(), *row.dragging);
        }
        // The model gives the same fixed text for each kind of cell, here even for the import cell
        // of the empty first-play list. In an empty model index 0 is invalid, and its data
        // converts to an empty string.
        EXPECT_EQ(List().Model()->data(List().Model()->index(0), Qt::DisplayRole).toString(),
                  row.rows > 0 ? "_ITEM_" : "");
    }
}

TEST_F(ListView, TheImportCellRunsTheImportCommand) {
    const std::string before = Xml();
    // The file dialog is answered with a cancel, so the click gets as far as asking for files and
    // must leave both project and selection alone.
    fFiles.answers = {TestSupport::FakeFileDialogs::Cancelled()};
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Cell(3).center());
    // Fatal on failure, because the next check reads the first entry.
    ASSERT_EQ(fFiles.asked.size(), 1u);
    EXPECT_EQ(fFiles.asked[0].kind, "open");
    EXPECT_EQ(Xml(), before);
    EXPECT_EQ(Editor().GetCurrentMediaObject(), File(0));
}

TEST_F(ListView, AClickSelectsAVideoAndThePlayMarkPlaysTheCurrentOne) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Cell(2).center());
    EXPECT_EQ(Editor().GetCurrentMediaObject(), File(2));
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_EQ(fForm->fPreviewState, kNoPreviewLoaded);
    // Painted at once, so that the play mark's place is read for the newly current cell and not
    // for the one before.
    Viewport()->repaint();
    QImage thumbnail;
    File(2)->GetThumbnail()->AssignToBitmap(&thumbnail);
    const QRect icon = ListCellGeometry::IconRect(Cell(2), thumbnail.size());
    ASSERT_FALSE(fForm->fListPlayRect.isEmpty());
    EXPECT_EQ(fForm->fListPlayRect, ListCellGeometry::PlayMarkRect(icon, fForm->fPlayMark.size()));
    // QRect::right() is the last pixel inside, so 1 is added on both sides to compare outer edges.
    // With a picture whose outer edge is at 110, the mark's has to be at 108.
    EXPECT_EQ(fForm->fListPlayRect.right() + 1, icon.right() + 1 - 2) << "2 px inside the picture";
    EXPECT_EQ(fForm->fListPlayRect.bottom() + 1, icon.bottom() + 1 - 2);

    // Just inside the picture's top left corner, away from the mark at the bottom right. It shows
    // that a click on the current video is not enough to play it.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, icon.topLeft() + QPoint(3, 3));
    EXPECT_EQ(fForm->fPreviewState, kNoPreviewLoaded) << "elsewhere on the current video";
    EXPECT_EQ(Editor().GetCurrentMediaObject(), File(2));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, fForm->fListPlayRect.center());
    EXPECT_EQ(fForm->fPreviewState, kFilePreviewLoaded);
    EXPECT_EQ(fForm->fPreviewFileName, "seek.mkv");
    EXPECT_EQ(fForm->fViewMode, kFilePreview);
}

TEST_F(ListView, AClickOnNoCellDoesNothing) {
    const QPoint empty = NoCell();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, empty);
    // The point is recorded even when it hits no cell, since the double-click handler gets no
    // position of its own and relies on this field.
    EXPECT_EQ(fForm->fLastMousePoint, empty);
    EXPECT_EQ(Editor().GetCurrentMediaObject(), File(0));
    fForm->fLastMousePoint = empty;
    fForm->LvListViewDblClick();
    EXPECT_FALSE(fForm->fSkipMouseDown);
    EXPECT_EQ(fForm->fPreviewState, kNoPreviewLoaded);
}

TEST_F(ListView, ADoubleClickOnAPageOpensItWithItsBackgroundSelected) {
    Select(&Pages());
    DoubleClick(Cell(1).center());
    EXPECT_EQ(Editor().GetCurrentPage(), Pages().GetPage(1));
    EXPECT_TRUE(Editor().IsBackgroundSelected());
    EXPECT_EQ(fForm->fViewMode, kPageView);
    EXPECT_FALSE(fForm->fSkipMouseDown) << "the press that follows the double click was ignored";

    // The handlers one by one: the press after the double click is ignored once.
    Select(&Pages());
    // Called directly, the double-click handler takes its cell from fLastMousePoint, so the point
    // is set by hand first.
    fForm->fLastMousePoint = Cell(0).center();
    fForm->LvListViewDblClick();
    EXPECT_TRUE(fForm->fSkipMouseDown);
    EXPECT_EQ(Editor().GetCurrentPage(), Pages().GetPage(0));
    // Selecting the pages again does not clear the skip flag. The next press on cell 1 therefore
    // only uses up the flag, and the second press on the same cell selects the page.
    Select(&Pages());
    fForm->LvListViewMouseDown(Qt::LeftButton, {}, Cell(1).center());
    EXPECT_EQ(Editor().GetCurrentMediaObject(), &Pages()) << "ignored";
    EXPECT_FALSE(fForm->fSkipMouseDown);
    fForm->LvListViewMouseDown(Qt::LeftButton, {}, Cell(1).center());
    EXPECT_EQ(Editor().GetCurrentMediaObject(), Pages().GetPage(1));
    EXPECT_EQ(Editor().GetCurrentPage(), Pages().GetPage(1));
}

TEST_F(ListView, ADoubleClickOnAVideoPlaysIt) {
    // The first video is current at the start, so this also shows that the double click selects
    // the video under the mouse before playing it.
    DoubleClick(Cell(1).center());
    EXPECT_EQ(Editor().GetCurrentMediaObject(), File(1));
    EXPECT_EQ(fForm->fPreviewState, kFilePreviewLoaded);
    EXPECT_EQ(fForm->fPreviewFileName, "h264_aac.mp4");
    EXPECT_FALSE(fForm->fSkipMouseDown);
}

TEST_F(ListView, EnterAndSpacePlayTheVideoOrOpenThePage) {
    // Return and Enter are two key codes in Qt, the main key and the one on the keypad, and the
    // table uses each once. The last case has no single page to open, so nothing may happen.
    const struct {
        const char* name;
        std::function<Evo::IEvoShareObject*()> current;
        Qt::Key key;
        bool plays;
        bool opens;
    } rows[] = {
        {"Enter on a video", [&] { return File(1); }, Qt::Key_Return, true, false},
        {"Space on a video", [&] { return File(1); }, Qt::Key_Space, true, false},
        {"another key", [&] { return File(1); }, Qt::Key_A, false, false},
        {"Enter on a page", [&] { return Pages().GetPage(1); }, Qt::Key_Enter, false, true},
        {"Space on the pages", [&] { return &Pages(); }, Qt::Key_Space, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A preview started by one row would make the next seem to play, so each row begins with
        // the preview stopped and its state reset.
        fForm->StopPreview();
        fForm->fPreviewState = kNoPreviewLoaded;
        Select(row.current());
        // Kept from before the key press, because opening a page moves the selection on to its
        // background.
        Evo::IEvoShareObject* const current = row.current();
        QTest::keyClick(&List(), row.key);
        EXPECT_EQ(fForm->fPreviewState == kFilePreviewLoaded, row.plays);
        EXPECT_EQ(Editor().IsBackgroundSelected(), row.opens);
        if (row.opens) {
            EXPECT_EQ(Editor().GetCurrentPage(), current);
        }
    }
}

TEST_F(ListView, DraggingAVideoMovesItInOneUndoableStep) {
    const std::vector<TMediaFile*> files = Files();
    const Times chapters = ChapterTimes();
    ASSERT_EQ(chapters, (Times{1000, 7000}));
    const std::string before = Xml();
    const int32_t undoCount = Evo::History->GetUndoCount();

    // Passes over cell 1 on the way, so the drop target has to follow the mouse to cell 2. Nothing
    // is moved until the button is released.
    Drag(Cell(0).center(), {Cell(1).center(), Cell(2).center()});
    EXPECT_EQ(List().DragCell(), 0);
    EXPECT_EQ(List().DropCell(), 2) << "shown as the drop target";
    EXPECT_EQ(fForm->fListDropIndex, 2);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Cell(2).center());
    // The video ends up at the index of the cell it was dropped on: with a, b, c, dropping a on
    // cell 2 gives b, c, a. Inserting it before the target would give b, a, c.
    EXPECT_EQ(Files(), (std::vector<TMediaFile*>{files[1], files[2], files[0]}));
    // The new order has lengths of 2, 5 and 3 s. The chapter in "seek.mkv" is now at 2000 + 2000 =
    // 4000 and the one in "pattern_3s.mp4" at 7000 + 1000 = 8000, so the two buttons have also
    // changed places.
    EXPECT_EQ(ChapterTimes(), (Times{4000, 8000})) << "the chapter buttons follow their videos";
    EXPECT_EQ(Evo::History->GetUndoCount(), undoCount + 1);
    EXPECT_EQ(fForm->fListDropIndex, -1);
    EXPECT_EQ(List().DropCell(), -1);
    EXPECT_EQ(CurrentRow(), 2) << "the moved video stays current";
    EXPECT_EQ(TestSupport::EditorProblems(Editor()), "");

    // A single undo has to bring back the videos and the chapter buttons together.
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(ChapterTimes(), chapters);
    EXPECT_EQ(Xml(), before);
}

TEST_F(ListView, DropsThatMoveNothing) {
    // Here accepted means that the list shows a drop target at the last point, not that something
    // moves: a video's own cell is a valid target, yet dropping there must add no undo step.
    const struct {
        const char* name;
        std::function<QPoint()> to;
        bool accepted;
    } rows[] = {
        {"onto its own cell", [&] { return Cell(0).center() + QPoint(2, 0); }, true},
        {"onto the import cell", [&] { return Cell(3).center(); }, false},
        {"beside the cells", [&] { return NoCell(); }, false},
        // Left over another cell: that cell is not where it was dropped.
        {"out of the list", [&] { return QPoint(-30, Cell(0).center().y()); }, false},
    };
    const std::string before = Xml();
    const int32_t undoCount = Evo::History->GetUndoCount();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each drag first goes over cell 1, a valid target, so the rejected cases also show that
        // the target is dropped again when the mouse moves on.
        Drag(Cell(0).center(), {Cell(1).center(), row.to()});
        EXPECT_EQ(List().DropCell() >= 0, row.accepted);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, row.to());
        EXPECT_EQ(Xml(), before);
        EXPECT_EQ(Evo::History->GetUndoCount(), undoCount) << "no step";
        EXPECT_EQ(TestSupport::EditorProblems(Editor()), "");
        EXPECT_EQ(fForm->fListDropIndex, -1);
    }
    // Escape ends a drag over another cell without a drop.
    Drag(Cell(0).center(), {Cell(2).center()});
    EXPECT_EQ(fForm->fListDropIndex, 2);
    QTest::keyClick(&List(), Qt::Key_Escape);
    EXPECT_EQ(List().DropCell(), -1);
    // The button is still down after Escape, and releasing it over a cell that was a valid target
    // must not bring the drop back.
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Cell(2).center());
    EXPECT_EQ(Xml(), before);
    EXPECT_EQ(Evo::History->GetUndoCount(), undoCount);
}

TEST_F(ListView, OnlyTheListsOwnVideoDragsAreAccepted) {
    QObject stranger;
    // Starts as true, so a false result can only come from the handler refusing the drag.
    const auto accepts = [&](QObject* source, QPoint point, TDragState state) {
        bool accept = true;
        fForm->LvListViewDragOver(&List(), source, point.x(), point.y(), state, accept);
        return accept;
    };
    EXPECT_FALSE(accepts(&stranger, Cell(1).center(), dsDragMove)) << "another control's drag";
    // The list is the right source and the cell holds a video, but no button was pressed on a cell
    // before, so there is nothing to move.
    EXPECT_FALSE(accepts(&List(), Cell(1).center(), dsDragMove)) << "no drag started on the current video";
    Select(&Pages());
    EXPECT_FALSE(accepts(&List(), Cell(1).center(), dsDragMove)) << "pages";
    Select(Pages().GetPage(0));
    EXPECT_FALSE(List().dragEnabled()) << "a page's cells cannot be dragged";
    // The same gesture that moves a video must not even start a drag here, hence -1 for the
    // dragged cell. The press still selects page 0, and moving on to cell 1 does not change that.
    Drag(Cell(0).center(), {Cell(1).center()});
    EXPECT_EQ(List().DragCell(), -1);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Cell(1).center());
    EXPECT_EQ(Editor().GetCurrentPage(), Pages().GetPage(0));
}

TEST_F(ListView, CellsShowThePictureTheNameAndTheArrowToTheNextVideo) {
    Viewport()->repaint();
    const QImage shown = Viewport()->grab().toImage();
    const auto arrowShows = [&](int row) {
        // Compares one pixel, a third across and halfway down the arrow, with the same pixel of
        // the arrow's picture. For an arrow of 30 by 20 that is (10, 10); subtracting the place
        // turns list coordinates back into those of the picture.
        const QPoint place = ListCellGeometry::ArrowPlace(Cell(row), fForm->fListArrow.size());
        const QPoint middle = place + QPoint(fForm->fListArrow.width() / 3, fForm->fListArrow.height() / 2);
        return shown.pixelColor(middle) == fForm->fListArrow.pixelColor(middle - place);
    };
    // Arrows stand between neighbouring videos, so three videos have two of them, on rows 0 and 1.
    EXPECT_TRUE(arrowShows(0));
    EXPECT_TRUE(arrowShows(1));
    EXPECT_FALSE(arrowShows(2)) << "the last video";
    EXPECT_FALSE(arrowShows(3)) << "the import cell";
}

// The caption's rows on a cell drawn on white pictures: below the picture,
// or across the middle of a cell without one.
TEST(ListCell, AVideoWithoutThumbnailShowsItsNameOverTheWholeCell) {
    QImage white(ListCellGeometry::kCellSize, QImage::Format_ARGB32);
    white.fill(Qt::white);
    // Those pictures that are not null are white and as large as the cell, so dark pixels can be
    // counted as the caption's.
    const ListCell::TPictures pictures{white, white, white, white, white, QImage(), QImage()};
    // Draws one cell into an image and returns the first and last row with a pixel darker than
    // mid-grey. A null icon stands for a video without a thumbnail.
    const auto inkRows = [&](const QImage& icon) {
        ListCell::TCell cell;
        cell.icon = icon;
        cell.caption = "clip.mp4";
        cell.font.setPixelSize(12);
        QImage picture(ListCellGeometry::kCellSize, QImage::Format_ARGB32);
        QPainter painter(&picture);
        ListCell::Draw(painter, picture.rect(), cell, pictures);
        painter.end();
        int top = picture.height();
        int bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 20; x < 104; ++x)
                if (qGray(picture.pixel(x, y)) < 128 && (icon.isNull() || y >= 86)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair(top, bottom);
    };
    const auto [top, bottom] = inkRows(QImage());
    // The middle of the caption's rows may be up to 3 px from the middle of the cell, which leaves
    // room for the shapes of the letters. Dividing by 2.0 keeps the halves: rows 60 and 69 give
    // 64.5.
    EXPECT_NEAR((top + bottom) / 2.0, ListCellGeometry::kCellSize.height() / 2.0, 3);
    QImage thumbnail(160, 120, QImage::Format_ARGB32);
    // White as well, so that the thumbnail adds no dark pixels of its own.
    thumbnail.fill(Qt::white);
    const auto [belowTop, belowBottom] = inkRows(thumbnail);
    EXPECT_GE(belowTop, 86);
    EXPECT_LE(belowBottom, 115);
}

}  // namespace
