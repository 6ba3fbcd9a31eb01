// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"
#include "skinned/DiskInfoView.h"
#include "timeline/LineContainer.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace {

using AppTest::MainWindow;

// A page image that counts its drawings.
class CountingLayers : public Evo::TEvoLayerSystem {
public:
    // Counts instead of drawing: the base method is not called.
    void Redraw() override { ++draws; }
    int draws = 0;
};

// A window with a main page and one current title set of two pages. The tests set refresh flags on
// the editor, run UpdateViews and look at the widgets, the flags left over and the recorded canvas
// switches.
class MainWindowViews : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        const auto mainPage = Evo::MakeRef<TDVDPage>();
        mainPage->fName = "Main";
        // The main page is there for the main-menu context, which the tests enter with
        // SetCurrentTitleSet(nullptr).
        Editor().GetProject()->SetMainPage(mainPage.Get());
        fTitleSet = AddTitleSet("Titles");
        Editor().SetCurrentTitleSet(fTitleSet);
        // Starts each test without pending flags, so a pass does just the work the test asks for.
        // It has to follow the calls above, as choosing a title set raises flags itself.
        Editor().fRefresh.Clear();
        // Installed last, so that the record holds nothing from the set-up.
        fForm->fCanvasAutoRefresh = [this](bool on) { fAutoRefresh.push_back(on); };
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    // Page 0 is "Menu" and page 1 "Extra", as AddTitleSet creates them.
    TDVDPage* Menu() const { return fTitleSet->fPageList->GetPage(0); }
    // The brackets and guards every pass must leave as it found them.
    void ExpectBalanced() const {
        EXPECT_EQ(fForm->TlMain->Container()->UpdateCount(), 0);
        EXPECT_EQ(fForm->SsMain->UpdateCount(), 0);
        EXPECT_EQ(fForm->fCanvasLockCount, 0);
        EXPECT_FALSE(fForm->fSuppressEvents);
        // True is the resting state. A pass that keeps the flags has to put it back, or the next
        // normal pass would not clear them.
        EXPECT_TRUE(fForm->fClearRefreshFlags);
    }
    // The position in this list matters to the expectations: index 2 is the current title set and
    // index 5 the current page.
    std::vector<bool> Flags() const {
        const TEditorRefreshFlags& f = Editor().fRefresh;
        return {f.fDiscUsageChanged,   f.fTitleSetListChanged, f.fCurrentTitleSetChanged,
                f.fMediaListChanged,   f.fPageListChanged,     f.fCurrentPageChanged,
                f.fPageObjectsChanged, f.fPageImageChanged,    f.fSelectionChanged};
    }

    TDVDTitleSet* fTitleSet = nullptr;
    // One entry for each switch of the canvas repaint, in order: false when a pass holds it, true
    // when it lets it go again.
    std::vector<bool> fAutoRefresh;
};

TEST_F(MainWindowViews, APassWithoutFlagsChangesNothing) {
    auto* build = fForm->MiFile->addAction("Build");
    // The added action serves as a probe. It carries the object name of a command that is disabled
    // without profiles, so it turns grey as soon as the command states are applied.
    build->setObjectName("MiBuildDVD");
    ASSERT_TRUE(build->isEnabled()) << "no profiles: the command states would disable it";
    fForm->LblDiskUsageInfo->setText("kept");
    fForm->UpdateViews(false);
    EXPECT_TRUE(build->isEnabled());
    EXPECT_EQ(fForm->LblDiskUsageInfo->text(), "kept");
    // A pass without flags does not even hold the canvas.
    EXPECT_TRUE(fAutoRefresh.empty());

    Editor().fRefresh.Set({TEditorRefreshFlags::Selection});
    fForm->UpdateViews(false);
    EXPECT_FALSE(build->isEnabled()) << "a pass with work applies the command states";
    EXPECT_EQ(fAutoRefresh, (std::vector<bool>{false, true})) << "the canvas repaints once per pass";
}

// A media import's per-file pass keeps the flags for the next normal pass,
// but the title structure and the current page are rebuilt only once.
TEST_F(MainWindowViews, AKeepFlagsPassLeavesAllButTheTitleStructureAndTheCurrentPage) {
    Editor().fRefresh.SetAll();
    fForm->UpdateViews(true);
    // In the order of Flags(), the two false entries are the current title set and the current
    // page. The other seven wait for the normal pass below.
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false, true, true, false, true, true, true}));
    ExpectBalanced();
    fForm->UpdateViews(false);
    EXPECT_TRUE(Editor().fRefresh.IsClear());
    ExpectBalanced();
    // Two passes, each holding the canvas once and releasing it once.
    EXPECT_EQ(fAutoRefresh, (std::vector<bool>{false, true, false, true}));
}

TEST_F(MainWindowViews, TheNavigationHeadingNamesTheChosenTitleSetTab) {
    // As the tab refresh fills them: no change of the title set.
    fForm->fSuppressEvents = true;
    // The first tab added to an empty tab bar becomes the current one and signals a change, hence
    // the guard around the loop.
    for (const char* tab : {"Startup", "Titles"}) fForm->TsTitleSets->addTab(tab);
    fForm->fSuppressEvents = false;
    Editor().fRefresh.Set({TEditorRefreshFlags::CurrentTitleSet});
    fForm->UpdateViews(false);
    // Tab 0 is the start-up entry, so the first title set of the project has tab 1.
    EXPECT_EQ(fForm->TsTitleSets->currentIndex(), 1);
    EXPECT_EQ(fForm->LblNavigationTitle->text(), "Navigation - Titles");
    ExpectBalanced();

    // No flag is set by hand here: choosing a title set raises what the next pass needs, otherwise
    // the heading would stay as it was.
    Editor().SetCurrentTitleSet(nullptr);
    fForm->UpdateViews(false);
    EXPECT_EQ(fForm->LblNavigationTitle->text(), "Navigation - Startup");
}

// Step 9 picks the page's tab; in the main-menu context tab 0 is the scheme,
// and a strip with the main page's tab alone (custom mode) shows that one.
TEST_F(MainWindowViews, TheCurrentPageSelectsItsTab) {
    const struct {
        const char* name;
        bool mainMenu;
        bool pageHidden;
        std::vector<const char*> tabs;
        int selected;
    } rows[] = {
        {"second page of a title set", false, false, {"Menu", "Extra"}, 1},
        {"main page", true, false, {"Scheme", "Main"}, 1},
        {"main page hidden", true, true, {"Scheme", "Main"}, 0},
        {"custom mode", true, false, {"Main"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        while (fForm->TsPages->count() > 0) fForm->TsPages->removeTab(0);
        for (const char* tab : row.tabs) fForm->TsPages->addTab(tab);
        // Starts on the other tab, so the pass has to move the selection: with two tabs and 1
        // expected it starts on 2-1-1=0, with 0 expected on 1. A single tab gives 1-1-0=0, and the
        // row checks that it stays.
        fForm->TsPages->setCurrentIndex(fForm->TsPages->count() - 1 - row.selected);
        Editor().SetCurrentTitleSet(row.mainMenu ? nullptr : fTitleSet);
        // Page 1 is not the one AddTitleSet made current. The main-menu rows need no such call, as
        // the main page is the one page there.
        if (!row.mainMenu) Editor().SetCurrentPage(fTitleSet->fPageList->GetPage(1));
        Editor().fMainPageHidden = row.pageHidden;
        Editor().fRefresh.Set({TEditorRefreshFlags::CurrentPage});
        fForm->UpdateViews(false);
        EXPECT_EQ(fForm->TsPages->currentIndex(), row.selected);
        ExpectBalanced();
    }
}

// The page is drawn only while the page view shows, and once when it shows again.
TEST_F(MainWindowViews, AHiddenPageImageIsDrawnWhenThePageViewShows) {
    const auto layers = Evo::MakeRef<CountingLayers>();
    // The replacement takes over the page's own layer list, which has to be read before the page's
    // layer system is exchanged. The local reference keeps the counter readable.
    layers->fLayerList = Menu()->fLayerSystem->fLayerList;
    Menu()->fLayerSystem = Evo::Ref<Evo::TEvoLayerSystem>::Share(layers.Get());
    // Request 4 leads to view mode 2, the title preview, which hides the page view.
    fForm->fPreviewRequest = 4;
    Editor().fRefresh.Set({TEditorRefreshFlags::PageImage});
    fForm->UpdateViews(false);
    EXPECT_EQ(fForm->fViewMode, 2);
    EXPECT_EQ(layers->draws, 0);
    // The refresh flag is used up by the pass, so fPageImagePending is what remembers the missing
    // drawing until the page view returns.
    EXPECT_TRUE(fForm->fPageImagePending);
    EXPECT_FALSE(Editor().fRefresh.fPageImageChanged);

    fForm->fPreviewRequest = 0;
    // The page image flag is not set again. The one drawing below comes from the pending mark, and
    // any flag will do to make the pass run.
    Editor().fRefresh.Set({TEditorRefreshFlags::Selection});
    fForm->UpdateViews(false);
    EXPECT_EQ(fForm->fViewMode, 0);
    EXPECT_EQ(layers->draws, 1);
    EXPECT_FALSE(fForm->fPageImagePending);

    fForm->RefreshPageImage(false);
    EXPECT_EQ(layers->draws, 2) << "the page view shows";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass went with the drawing";
}

// A cursor some longer work set stays after the drawing.
TEST_F(MainWindowViews, TheDrawingLeavesACursorItDidNotSet) {
    // View mode 0 is the page view. In another mode the image would be left pending and no drawing
    // would touch the cursor.
    fForm->fViewMode = 0;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    fForm->RefreshPageImage(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // Qt keeps override cursors on a stack. After the test's own one is taken off the stack must
    // be empty, which shows that the drawing left none behind. The stack belongs to the
    // application and would reach into later tests.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The values index the objects array in the test below, so both have to keep the same order.
enum class Current { Nothing, MediaFile, MediaList, Page, PageList };

// A preview request decides first: 4 gives mode 2, 5 gives mode 3, and 7 gives mode 4 with the
// scheme. With request 0 the selected object decides: a media file or a list gives mode 1, a page
// mode 0. With nothing selected the context does, and a hidden main page falls back to the scheme.
TEST_F(MainWindowViews, TheCentralViewFollowsThePreviewAndWhatIsCurrent) {
    const auto file = Evo::MakeRef<TMediaFile>();
    const struct {
        const char* name;
        int request;
        Current current;
        bool mainMenu;
        bool pageHidden;
        // With 0 a selected list still gives mode 1, but the scheme is in front and names the
        // heading, as in "list without content".
        int listContent;
        int mode;
        const char* heading;
        const char* front;
    } rows[] = {
        {"title preview", 4, Current::Page, false, false, 0, 2, "Preview - Timeline", "PnPreviewVideo"},
        {"file preview", 5, Current::Page, false, false, 0, 3, "Preview - clip.mpg", "PnPreviewVideo"},
        {"other request", 7, Current::Page, false, false, 0, 4, "View - Project scheme", "PnScheme"},
        {"media file", 0, Current::MediaFile, false, false, 1, 1, "View - Video Files", "PnListView"},
        {"first-play list", 0, Current::MediaList, true, false, 1, 1, "View - First Play Video",
         "PnListView"},
        {"page", 0, Current::Page, false, false, 0, 0, "Edit - Menu", "PnEditPage"},
        {"page list", 0, Current::PageList, false, false, 2, 1, "View - DVD Menu", "PnListView"},
        {"list without content", 0, Current::PageList, false, false, 0, 1, "View - Project scheme",
         "PnScheme"},
        {"main page hidden", 0, Current::Nothing, true, true, 0, 4, "View - Project scheme", "PnScheme"},
        {"main page", 0, Current::Nothing, true, false, 0, 0, "Edit - Main", "PnEditPage"},
        {"nothing in a title set", 0, Current::Nothing, false, false, 0, 0, "Edit - Menu", "PnEditPage"},
    };
    fForm->fPreviewFileName = "clip.mpg";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Editor().SetCurrentTitleSet(row.mainMenu ? nullptr : fTitleSet);
        Editor().fMainPageHidden = row.pageHidden;
        // Built anew for each row, because the current lists and the current page depend on the
        // title set chosen just above.
        Evo::IEvoShareObject* const objects[] = {nullptr, file.Get(), Editor().GetCurrentMediaList(),
                                                 Editor().GetCurrentPage(), Editor().GetCurrentPageList()};
        Editor().SelectObject(objects[static_cast<int>(row.current)], false);
        Editor().UpdateCommandStates();
        fForm->fPreviewRequest = row.request;
        fForm->fListContent = row.listContent;
        // Each row starts from the scheme's mode, so a result of 0 to 3 comes from this call and
        // not from the row before.
        fForm->fViewMode = 4;
        fForm->UpdateViewMode();
        EXPECT_EQ(fForm->fViewMode, row.mode);
        EXPECT_EQ(fForm->LblViewEditHead->text().toStdString(), row.heading);
        // The close button belongs to the two previews, modes 2 and 3.
        EXPECT_EQ(fForm->BtnClose->isHidden(), row.mode != 2 && row.mode != 3);
        EXPECT_EQ(fForm->MiPage->menuAction()->isEnabled(),
                  row.mode == 0 && Editor().GetCurrentPage() != nullptr);
        // isVisibleTo tells whether the panel would show along with the form, so the window need
        // not be on the screen.
        EXPECT_TRUE(fForm->findChild<QWidget*>(row.front)->isVisibleTo(fForm.get()));
    }
    Editor().SelectObject(nullptr, false);
}

}  // namespace
