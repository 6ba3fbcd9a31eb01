// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "app/DummyObject.h"
#include "app/StructureTreeSupport.h"
#include "app/ViewModes.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "media/MediaSources.h"
#include "skinned/Rollouts.h"
#include "support/MediaClips.h"
#include "support/Patience.h"

namespace {

using namespace ViewModes;
using Names = std::vector<std::string>;

// The shown window over "Title 1" (pages "Menu" with two drawings and two
// buttons, and "Chapters"; three generated clips) and "Title 2" (one
// video), with "Menu" current; the content allocator Undo needs.
class TreeNavigation : public AppTest::StructureWindow {
protected:
    // The model is filled first, RefreshAll then builds the tree from it, and the window is shown
    // last and waited for, because the tests send mouse events to positions in the tree's
    // viewport. A fatal assertion here keeps the test body from running, so the tests can rely on
    // three videos and an exposed window.
    void SetUp() override {
        StructureWindow::SetUp();
        Evo::GlobalCA = fAllocator.Get();
        Evo::GlobalPainter = fPainter.Get();
        fTitle = AddTitleSet("Title 1");
        TDVDPageList& pages = *fTitle->fPageList;
        pages.Clear();
        fMenu = AddPage(pages, "Menu", 2, {"Frame", "Logo"}, {"Play", "Chapters"});
        fChapters = AddPage(pages, "Chapters", 3, {}, {"Chapter 1"});
        pages.fCurrent = fMenu;
        for (const char* clip : {"pattern_3s.mp4", "seek.mkv", "h264_aac.mp4"}) {
            int32_t result = 0;
            const Evo::Ref<TMediaFile> file =
                TMediaFile::CreateFromFile(TestSupport::MediaClip(clip), false, &result);
            ASSERT_TRUE(file) << clip;
            // The local reference ends with each pass of the loop, so from here on the list keeps
            // the file alive for the raw pointers that Video() hands out.
            fTitle->fMediaFiles->Add(file.Get());
        }
        fOther = AddNamedTitleSet("Title 2");
        fOther->fMediaFiles->Add(Evo::MakeRef<TMediaFile>().Get());
        Editor().SetProject(&Project());
        RefreshAll();
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }
    // The base class tears down while the allocator and painter are still reachable through the
    // globals. The two objects themselves go later, with the fixture's members, so the globals are
    // cleared here before they could dangle.
    void TearDown() override {
        StructureWindow::TearDown();
        Evo::GlobalPainter = nullptr;
        Evo::GlobalCA = nullptr;
    }

    TNavigationTree& Tree() const { return *fForm->TvTreeView; }
    QWidget* Viewport() const { return Tree().viewport(); }
    QTreeWidgetItem* Node(const Evo::IEvoShareObject* data) const {
        return fForm->FindNodeByData(data, nullptr);
    }
    Evo::TEvoLayer* Drawing(int32_t index) const { return fMenu->fLayers->GetItem(index); }
    TMediaFile* Video(int32_t index) const { return fTitle->fMediaFiles->GetFile(index); }
    // The middle of the node's label, scrolled into view.
    QPoint Label(const QTreeWidgetItem* node) const {
        // Scrolling shifts the node's rectangle within the viewport, so the rectangle has to be
        // read afterwards; one read before could give a point on another row.
        Tree().scrollToItem(node);
        return Tree().HitRect(node).center();
    }
    QPoint Label(const Evo::IEvoShareObject* data) const { return Label(Node(data)); }
    void Click(QPoint point, Qt::KeyboardModifiers shift = {}) const {
        QTest::mouseClick(Viewport(), Qt::LeftButton, shift, point);
    }
    // As the platform delivers one: a click, then the double click in place of the second press.
    void DoubleClick(QPoint point) const {
        Click(point);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, point);
    }
    static int32_t Steps() { return Evo::History->GetUndoCount(); }
    static Names Order(const Evo::TEvoLayerList& layers) {
        Names names;
        for (int32_t i = 0; i < layers.GetCount(); ++i) names.push_back(layers.GetItem(i)->fName);
        return names;
    }
    std::vector<TMediaFile*> Videos() const {
        std::vector<TMediaFile*> files;
        for (int32_t i = 0; i < fTitle->fMediaFiles->GetCount(); ++i) files.push_back(Video(i));
        return files;
    }
    // What a click on the node chose: its layer selected or its object current.
    bool Chosen(Evo::IEvoShareObject* data) const {
        // The cast gives null for whatever is not a layer, such as a video or the list of videos,
        // and the editor's current media object decides then. A drawing or button is judged by its
        // own selected flag.
        const auto* const layer = dynamic_cast<Evo::TEvoLayer*>(data);
        return layer != nullptr ? layer->fSelected : Editor().GetCurrentMediaObject() == data;
    }
    void ClearChoice() const {
        Editor().ClearSelection();
        fForm->UpdateViews(false);
    }

    TDVDTitleSet* fTitle = nullptr;
    TDVDTitleSet* fOther = nullptr;
    TDVDPage* fMenu = nullptr;
    TDVDPage* fChapters = nullptr;

private:
    Evo::Ref<Evo::TEvoDCA> fAllocator = Evo::MakeRef<Evo::TEvoDCA>();
    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
};

// Each row derives a point from the node's hit rectangle, which spans image and label. With a
// rectangle from x 60 to 120 the four rows give 90, 62, 57 and 128; the first two lie inside and
// choose the node, the others lie beside it and choose nothing.
TEST_F(TreeNavigation, APressChoosesANodeOnlyOnItsLabelOrImage) {
    Evo::IEvoShareObject* const videos = fTitle->fMediaFiles.Get();
    const struct {
        const char* name;
        Evo::IEvoShareObject* data;
        std::function<QPoint(const QRect& hit)> point;
        bool chosen;
    } rows[] = {
        {"the label", Drawing(1), [](const QRect& hit) { return hit.center(); }, true},
        {"the image", Drawing(1), [](const QRect& hit) { return QPoint(hit.left() + 2, hit.center().y()); },
         true},
        {"left of the image", Drawing(1),
         [](const QRect& hit) { return QPoint(hit.left() - 3, hit.center().y()); }, false},
        {"right of the label", videos,
         [](const QRect& hit) { return QPoint(hit.right() + 8, hit.center().y()); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClearChoice();
        Tree().scrollToItem(Node(row.data));
        const QPoint point = row.point(Tree().HitRect(Node(row.data)));
        // The point must still belong to the node's row. Without this check a row that expects no
        // choice would also pass if the point had missed the node altogether.
        ASSERT_EQ(Tree().itemAt(point), Node(row.data));
        Click(point);
        EXPECT_EQ(Chosen(row.data), row.chosen);
        EXPECT_EQ(fForm->fLastMousePoint, point);
    }
}

// The startup and scheme markers leave the main-menu context without a page,
// unless the project is a custom one, where the main page is all there is.
TEST_F(TreeNavigation, APressMakesTheNodesPageCurrent) {
    SCOPED_TRACE("a layer of another page");
    // Opening a page node as a user does makes its page current, so the node is opened with events
    // suppressed. That leaves the change of page to the click on the layer below it.
    fForm->fSuppressEvents = true;
    Node(fChapters)->setExpanded(true);
    fForm->fSuppressEvents = false;
    Evo::TEvoLayer* const chapter = fChapters->fButtons->GetItem(0);
    Click(Label(chapter));
    EXPECT_EQ(Editor().GetCurrentPage(), fChapters);
    EXPECT_TRUE(chapter->fSelected);

    TDVDPage* const mainPage = SetMainPage();
    const struct {
        const char* name;
        bool custom;
        Evo::IEvoShareObject* marker;
        TDVDPage* page;
    } rows[] = {
        {"the scheme", false, TDummyObject::Scheme(), nullptr},
        {"startup", false, TDummyObject::Startup(), nullptr},
        {"startup in a custom project", true, TDummyObject::Startup(), mainPage},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Project().fCustomMode = row.custom;
        // Without a title set the window is in its main-menu context, where the markers have
        // nodes. The main page is made current before each press, so a null page afterwards is the
        // press's doing, and in the custom row the press has to leave the page as it is.
        Editor().SetCurrentTitleSet(nullptr);
        Editor().SetCurrentPage(mainPage);
        RefreshAll();
        ASSERT_EQ(Editor().GetCurrentPage(), mainPage);
        Click(Label(row.marker));
        EXPECT_EQ(Editor().GetCurrentPage(), row.page);
        EXPECT_EQ(Editor().GetCurrentMediaObject(), row.marker);
    }
}

TEST_F(TreeNavigation, ShiftAddsToTheSelection) {
    Click(Label(Drawing(0)));
    Click(Label(Drawing(1)), Qt::ShiftModifier);
    EXPECT_TRUE(Drawing(0)->fSelected);
    EXPECT_TRUE(Drawing(1)->fSelected);
    // A press without Shift on a layer that is already selected still narrows the selection to
    // that layer.
    Click(Label(Drawing(0)));
    EXPECT_TRUE(Drawing(0)->fSelected);
    EXPECT_FALSE(Drawing(1)->fSelected);
}

// Anything but a video brings the page back in place of the title preview.
TEST_F(TreeNavigation, APressOnAnythingButAVideoEndsTheTitlePreview) {
    const struct {
        const char* name;
        Evo::IEvoShareObject* data;
        int32_t viewMode;
    } rows[] = {{"a drawing", Drawing(0), kPageView}, {"a video", Video(1), kTitlePreview}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fForm->ShowTitlePreview();
        ASSERT_EQ(fForm->fViewMode, kTitlePreview);
        Click(Label(row.data));
        EXPECT_EQ(fForm->fViewMode, row.viewMode);
        EXPECT_TRUE(Chosen(row.data));
    }
}

// The double click's own press would stop the preview it started. Beside
// the label, where a press chooses nothing, a double click plays nothing.
TEST_F(TreeNavigation, ADoubleClickOnAVideoPlaysIt) {
    const QRect hit = Tree().HitRect(Node(Video(1)));
    DoubleClick(QPoint(hit.left() - 3, hit.center().y()));
    EXPECT_EQ(fForm->fPreviewState, kNoPreviewLoaded);

    DoubleClick(Label(Video(1)));
    EXPECT_EQ(Editor().GetCurrentMediaFile(), Video(1));
    EXPECT_EQ(fForm->fPreviewState, kFilePreviewLoaded);
    EXPECT_EQ(fForm->fViewMode, kFilePreview);
    // The flag has to be down again once the double click is over. The next press proves that
    // presses count again: it unloads the preview and selects the drawing.
    EXPECT_FALSE(fForm->fSkipMouseDown);

    Click(Label(Drawing(0)));
    EXPECT_EQ(fForm->fPreviewState, kNoPreviewLoaded);
    EXPECT_TRUE(Drawing(0)->fSelected);
}

// A picture's default action is the picture frame's "Select Image".
TEST_F(TreeNavigation, ADoubleClickOnALayerRunsItsDefaultAction) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const std::string path = (fProgram.Path() / "picture.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    fFiles.answers = {TestSupport::FakeFileDialogs::Chosen({path})};
    fForm->AddImageClick();
    Evo::TEvoLayer* const layer = Editor().GetSelectedLayer();
    ASSERT_NE(layer, nullptr);
    fForm->RlBitmap->setVisible(true);
    // The request made while adding the picture is forgotten, so the count below covers the double
    // click alone. The cancelled answer ends the new request without a file.
    fFiles.asked.clear();
    fFiles.answers = {TestSupport::FakeFileDialogs::Cancelled()};

    DoubleClick(Label(layer));
    EXPECT_EQ(fFiles.asked.size(), 1U);
    EXPECT_TRUE(layer->fSelected);
}

// The tree's selection shows the editor's: the user's presses and keys and
// a change outside a refresh leave it as the last refresh set it.
TEST_F(TreeNavigation, OnlyARefreshChangesTheTreesSelection) {
    Click(Label(Drawing(0)));
    QTreeWidgetItem* const shown = Node(Drawing(0));
    ASSERT_EQ(Tree().selectedItems(), QList<QTreeWidgetItem*>{shown});
    const QTreeWidgetItem* const current = Tree().currentItem();
    // Builds a gesture for the table. The inner function copies the key, because it runs in the
    // loop below, after the outer call and its parameter are gone.
    const auto key = [this](int key) {
        return [this, key] {
            Tree().setFocus();
            QTest::keyClick(&Tree(), static_cast<Qt::Key>(key));
        };
    };
    const struct {
        const char* name;
        std::function<void()> gesture;
    } rows[] = {
        {"a press right of a label",
         [this] {
             const QRect row = Tree().visualItemRect(Node(Drawing(1)));
             Click(QPoint(Tree().HitRect(Node(Drawing(1))).right() + 4, row.center().y()));
         }},
        {"Down", key(Qt::Key_Down)},
        {"End", key(Qt::Key_End)},
        {"Space", key(Qt::Key_Space)},
        {"a letter", key(Qt::Key_L)},
        {"a change outside a refresh", [this] { Node(Drawing(1))->setSelected(true); }},
    };
    // Nothing is reset between the rows, so each gesture has to leave the state exactly as it
    // found it. The letter L could lead an item view's keyboard search to Logo, and the last row
    // selects a node directly and expects the old selection to be back at once.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.gesture();
        EXPECT_EQ(Tree().selectedItems(), QList<QTreeWidgetItem*>{shown});
        EXPECT_EQ(Tree().currentItem(), current);
        EXPECT_TRUE(Drawing(0)->fSelected);
        EXPECT_FALSE(Drawing(1)->fSelected);
    }
}

TEST_F(TreeNavigation, OpeningAPageNodeMakesThePageCurrent) {
    QTreeWidgetItem* const node = Node(fChapters);
    ASSERT_FALSE(node->isExpanded());
    Tree().scrollToItem(node);
    const QRect row = Tree().visualItemRect(node);
    // The row's rectangle starts after the indentation, so half an indentation to its left is the
    // middle of the expand mark. With an indentation of 20 the click lands 10 pixels before the
    // row.
    Click(QPoint(row.left() - Tree().indentation() / 2, row.center().y()));
    EXPECT_TRUE(Node(fChapters)->isExpanded());
    EXPECT_EQ(Editor().GetCurrentPage(), fChapters);
    EXPECT_FALSE(Node(fMenu)->isExpanded());
}

// A drag starts with the press that selects the node; the pointer shows
// whether the node under it takes the drop.
TEST_F(TreeNavigation, DraggingMovesALayerOrAVideoWithinItsList) {
    // The tree shows one title set at a time; a node standing for the other
    // title set's video takes the place of a tree that would show both.
    const auto stranger = [this] {
        auto* const node = new QTreeWidgetItem(Node(fTitle->fMediaFiles.Get()));
        node->setText(0, "Other title's video");
        // The pointer is converted to the interface before it becomes a void pointer, because it
        // can only be read back correctly as the type it had then; the two addresses may differ
        // under inheritance.
        auto* const data = static_cast<Evo::IEvoShareObject*>(fOther->fMediaFiles->GetFile(0));
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(data)));
        return node;
    };
    Evo::TEvoLayer* const frame = Drawing(0);
    Evo::TEvoLayer* const logo = Drawing(1);
    TMediaFile* const first = Video(0);
    TMediaFile* const second = Video(1);
    TMediaFile* const third = Video(2);
    // Two pixels more than the platform asks for before a press counts as a drag, so a start
    // distance of 10 gives a move of 12. The move goes sideways and stays in the same row.
    const int distance = QApplication::startDragDistance() + 2;
    // A dropped object takes the index of its target. Frame dropped on Logo gives Logo, Frame, and
    // the first video dropped on the third goes from index 0 to 2, giving second, third, first. A
    // drop on the object itself is accepted but changes nothing and adds no undo step.
    const struct {
        const char* name;
        Evo::IEvoShareObject* dragged;
        std::function<QPoint(QPoint from)> drop;
        bool accepted;
        int32_t steps;
        Names drawings;
        std::vector<TMediaFile*> videos;
    } rows[] = {
        {"a drawing within its group",
         frame,
         [&](QPoint) { return Label(logo); },
         true,
         1,
         {"Logo", "Frame"},
         {first, second, third}},
        {"a drawing onto a button",
         frame,
         [&](QPoint) { return Label(fMenu->fButtons->GetItem(0)); },
         false,
         0,
         {"Frame", "Logo"},
         {first, second, third}},
        {"a drawing onto itself",
         frame,
         [&](QPoint from) { return from + QPoint(distance, 0); },
         true,
         0,
         {"Frame", "Logo"},
         {first, second, third}},
        {"a video within its list",
         first,
         [&](QPoint) { return Label(third); },
         true,
         1,
         {"Frame", "Logo"},
         {second, third, first}},
        {"a video onto another title set's video",
         first,
         [&](QPoint) { return Label(stranger()); },
         false,
         0,
         {"Frame", "Logo"},
         {first, second, third}},
        {"a video onto itself",
         first,
         [&](QPoint from) { return from + QPoint(distance, 0); },
         true,
         0,
         {"Frame", "Logo"},
         {first, second, third}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t steps = Steps();
        const QPoint from = Label(row.dragged);
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
        ASSERT_TRUE(Tree().dragEnabled());
        // The target is worked out after the press, so it fits the tree as the press left it, and
        // the node for the other title set's video is added only once its row's drag has begun.
        const QPoint to = row.drop(Label(row.dragged));
        QTest::mouseMove(Viewport(), to);
        EXPECT_EQ(Viewport()->cursor().shape(), row.accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
        EXPECT_EQ(Viewport()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(Steps(), steps + row.steps);
        EXPECT_EQ(Order(*fMenu->fLayers), row.drawings);
        EXPECT_EQ(Videos(), row.videos);
        // Undo runs just for rows that added a step; elsewhere it would take back something older.
        // Either way the next row starts from the original orders.
        if (row.steps == 0) continue;
        fForm->UndoClick();
        EXPECT_EQ(Order(*fMenu->fLayers), (Names{"Frame", "Logo"}));
        EXPECT_EQ(Videos(), (std::vector<TMediaFile*>{first, second, third}));
    }
}

// The background moves with no other layer; no drag of it starts either.
TEST_F(TreeNavigation, TheBackgroundIsNoLayerToDrag) {
    Click(Label(fMenu->fBackground.Get()));
    ASSERT_TRUE(Editor().IsBackgroundSelected());
    EXPECT_FALSE(Tree().dragEnabled());
    const QPoint drop = Label(Drawing(0));
    // The handler is called directly because no drag starts for the background. The flag starts as
    // true, so a handler that did nothing would fail the test.
    bool accept = true;
    fForm->TvTreeViewDragOver(&Tree(), &Tree(), drop.x(), drop.y(), dsDragMove, accept);
    EXPECT_FALSE(accept);
}

TEST_F(TreeNavigation, TheNavigationTabsShowTheTreeOrTheChapterList) {
    ASSERT_EQ(fForm->TsNavigationMode->count(), 2);
    for (const int tab : {1, 0, 1}) {
        SCOPED_TRACE(tab);
        fForm->TsNavigationMode->setCurrentIndex(tab);
        EXPECT_EQ(fForm->PnChapters->isVisible(), tab == 1);
        EXPECT_EQ(fForm->PnStructure->isVisible(), tab == 0);
    }
}

// The panel starts at its designed width and keeps it while the window
// changes size; its splitter's handle stops at the limits.
TEST_F(TreeNavigation, TheNavigationPanelStaysWithinItsLimits) {
    // The limits are 190 and 270, both included: 100 is raised to 190, 400 is cut to 270, and 215
    // passes unchanged. The size is corrected and not refused, so accept stays true.
    const struct {
        int32_t asked, given;
    } sizes[] = {{100, 190}, {190, 190}, {215, 215}, {270, 270}, {400, 270}};
    for (const auto& size : sizes) {
        int32_t newSize = size.asked;
        bool accept = true;
        fForm->SplNavigationCanResize(fForm->SplNavigation, newSize, accept);
        EXPECT_EQ(newSize, size.given) << size.asked;
        EXPECT_TRUE(accept);
    }

    QWidget& panel = *fForm->PnNavigation;
    fForm->setWindowState(Qt::WindowNoState);
    for (const QSize window : {TFrmMain::kClientSize, QSize(1400, 900), TFrmMain::kMinimumSize}) {
        fForm->resize(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(panel.width(), 215) << window.width();
    }

    QSplitterHandle* const handle = fForm->SplNavigation->handle(1);
    const QPoint grip = handle->rect().center();
    // Each move starts from the width the last one left. From 215, a move of 200 asks for 415 and
    // stops at 270; 200 back asks for 70 and stops at 190; 30 more gives 220.
    for (const auto& [move, width] : {std::pair{200, 270}, std::pair{-200, 190}, std::pair{30, 220}}) {
        SCOPED_TRACE(move);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(move, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(move, 0));
        EXPECT_EQ(panel.width(), width);
    }
}

}  // namespace
