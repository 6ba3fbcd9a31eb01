// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "app/MediaListView.h"
#include "app/ViewModes.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace {

using Items = std::map<std::string, bool>;

// A title set as a new project makes it, with two videos; its first page current.
class ContextMenus : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // Lengths in milliseconds. The rows need its first two pages and the first video.
        fTitleSet = NewTitleSetOfFiles({2000, 3000});
        Editor().SetCurrentPage(Page(0));
        // The tests run with events let through, as in a window in use.
        fForm->fSuppressEvents = false;
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    TDVDPage* Page(int32_t index) const { return fTitleSet->fPageList->GetPage(index); }
    // The chosen menu's name; "none" for no menu.
    std::string Chosen(QObject* sender) const {
        // No menu becomes the word "none", so a table can expect it like any other name.
        const QMenu* menu = fForm->ChooseContextMenu(sender);
        return menu != nullptr ? menu->objectName().toStdString() : "none";
    }
    Items Visibility(const char* menu, const Items& asked) const {
        Items shown;
        const auto* popup = fForm->findChild<QMenu*>(menu);
        // Only the names are taken from "asked"; its values play no part. The result has the same
        // keys, so the caller can compare whole maps and see at once which item differs. A name
        // the menu does not have reads as hidden.
        for (const auto& [name, visible] : asked) {
            const auto* item = popup->findChild<QAction*>(QString::fromStdString(name));
            shown[name] = item != nullptr && item->isVisible();
        }
        return shown;
    }

    TDVDTitleSet* fTitleSet = nullptr;
};

// Each row sets up what is current, asks for the menu of one sender, and then compares the items.
// The same sender gives different menus as the selection changes, and the same selection gives
// different items as the sender changes: the background offers MiBgAddLayer from the file list but
// not from the tree.
TEST_F(ContextMenus, TheSenderAndWhatIsCurrentChooseTheMenuAndItsItems) {
    // The chapter items belong to the timeline and the ruler. MiNextScene is hidden in both lists;
    // the next test covers when it shows.
    const Items chaptersShown = {{"MiTLCreateChapter", true}, {"MiTLCreateChapterFileBegin", true},
                                 {"MiTLRemoveChapter", true}, {"MiTLRemoveAllChapters", true},
                                 {"MiTLAutoChapters", true},  {"MiNextScene", false}};
    // The same items for a custom project, or when PmVideo is opened from the tree or the file
    // list.
    const Items chaptersHidden = {{"MiTLCreateChapter", false}, {"MiTLCreateChapterFileBegin", false},
                                  {"MiTLRemoveChapter", false}, {"MiTLRemoveAllChapters", false},
                                  {"MiTLAutoChapters", false},  {"MiNextScene", false}};
    // State and sender are functions, so they run when their row does, after the reset, and not
    // while the table is built. An empty "items" means that only the choice of menu is checked.
    const struct {
        const char* name;
        bool custom;
        std::function<void()> state;
        std::function<QObject*()> sender;
        const char* menu;
        Items items;
    } rows[] = {
        {"timeline", false, [] {}, [this] { return fForm->TlMain; }, "PmVideo", chaptersShown},
        {"ruler", false, [] {}, [this] { return fForm->SsMain; }, "PmVideo", chaptersShown},
        {"timeline of a custom project", true, [] {}, [this] { return fForm->TlMain; }, "PmVideo",
         chaptersHidden},
        {"a video in the tree", false,
         [this] { Editor().SelectObject(Editor().GetCurrentMediaList()->GetFile(0), false); },
         [this] { return fForm->TvTreeView; }, "PmVideo", chaptersHidden},
        {"the video list in the file list", false,
         [this] { Editor().SelectObject(Editor().GetCurrentMediaList(), false); },
         [this] { return fForm->LvListView; }, "PmVideo", chaptersHidden},
        {"the background from the tree",
         false,
         [this] { Editor().SelectLayer(Page(0)->fBackground.Get(), false); },
         [this] { return fForm->TvTreeView; },
         "PmBackground",
         {{"MiBgAddLayer", false}, {"MiBgAddLayerSplit", false}, {"MiBkgSetFill", true}}},
        {"the background from the file list",
         false,
         [this] { Editor().SelectLayer(Page(0)->fBackground.Get(), false); },
         [this] { return fForm->LvListView; },
         "PmBackground",
         {{"MiBgAddLayer", true}, {"MiBgAddLayerSplit", true}}},
        {"a button from the tree",
         false,
         [this] { Editor().SelectLayer(Page(0)->fButtons->GetItem(0), false); },
         [this] { return fForm->TvTreeView; },
         "PmButtons",
         {{"MiBtnAddLayer", false}, {"MiBtnAsText", true}}},
        {"a drawing",
         false,
         [this] {
             // Adds a rectangle to the first page and selects its new layer. It stays there for
             // the rows that follow, none of which counts the drawings.
             Editor().SelectLayer(
                 AppTest::CanvasScene::Append(*Page(0)->fLayers, "Box", Evo::MakeRef<Evo::TEvoRect>().Get()),
                 false);
         },
         [this] { return fForm->LvListView; },
         "PmLayers",
         {}},
        {"the current page's drawings group",
         false,
         [this] { Editor().SelectObject(Page(0)->fLayers, false); },
         [this] { return fForm->TvTreeView; },
         "PmNewLayers",
         {}},
        {"another page's drawings group",
         false,
         [this] { Editor().SelectObject(Page(1)->fLayers, false); },
         [this] { return fForm->TvTreeView; },
         "none",
         {}},
        {"a page",
         false,
         [this] { Editor().SelectObject(Page(1), false); },
         [this] { return fForm->TvTreeView; },
         "PmPages",
         {}},
        {"the page list",
         false,
         [this] { Editor().SelectObject(fTitleSet->fPageList.Get(), false); },
         [this] { return fForm->TvTreeView; },
         "none",
         {}},
        {"the page list of a custom project",
         true,
         [this] { Editor().SelectObject(fTitleSet->fPageList.Get(), false); },
         [this] { return fForm->TvTreeView; },
         "PmPages",
         {}},
        {"the title set",
         false,
         [this] { Editor().SelectObject(fTitleSet, false); },
         [this] { return fForm->TvTreeView; },
         "PmTitleSets",
         {}},
        {"the page's music",
         false,
         [this] { Editor().SelectObject(Page(0)->fClipParams.Get(), false); },
         [this] { return fForm->TvTreeView; },
         "PmBackgroundMusic",
         {}},
        {"the page tabs", false, [] {}, [this] { return fForm->TsPages; }, "PmPages", {}},
        {"the page tabs without a page",
         false,
         [this] {
             // With neither a title set nor a page, the tabs have nothing to offer a menu for. The
             // reset at the head of the loop would bring both back for a further row.
             Editor().SetCurrentTitleSet(nullptr);
             Editor().SetCurrentPage(nullptr);
         },
         [this] { return fForm->TsPages; },
         "none",
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts back what an earlier row may have changed. The title set comes before its page, and
        // both the object and the layer selection are cleared; otherwise the menu could be chosen
        // by the row before.
        Editor().SetCurrentTitleSet(fTitleSet);
        Editor().SetCurrentPage(Page(0));
        Editor().SelectObject(nullptr, false);
        Editor().SelectLayer(nullptr, false);
        // Set for each row, also to false, so that custom mode does not carry over.
        Editor().GetProject()->fCustomMode = row.custom;
        row.state();
        EXPECT_EQ(Chosen(row.sender()), row.menu);
        if (!row.items.empty()) {
            // Read after Chosen(), because choosing the menu is also what shows and hides its
            // items.
            EXPECT_EQ(Visibility(row.menu, row.items), row.items);
        }
    }
}

// Both conditions are needed: the title preview with the player's button disabled hides the items,
// and so does the file preview with the button enabled.
TEST_F(ContextMenus, NextSceneShowsInTheTitlePreviewWhileThePlayerCanSearch) {
    const struct {
        int32_t viewMode;
        bool buttonEnabled;
        bool shown;
    } rows[] = {
        {ViewModes::kTitlePreview, true, true},
        {ViewModes::kTitlePreview, false, false},
        {ViewModes::kFilePreview, true, false},
    };
    for (const auto& row : rows) {
        // Makes one number of both inputs, the view mode in front and the button as the last
        // digit, so the three rows can be told apart in a failure.
        SCOPED_TRACE(row.viewMode * 10 + row.buttonEnabled);
        fForm->fViewMode = row.viewMode;
        fForm->FramePlayer->btnNextScene->setEnabled(row.buttonEnabled);
        // The call itself matters, not just its answer: it brings the items up to date with the
        // view mode and the button set above.
        ASSERT_EQ(Chosen(fForm->TlMain), "PmVideo");
        // The values passed in only fill the map. The plain item and its separator-like companion
        // must agree, so both are compared with the same flag.
        EXPECT_EQ(Visibility("PmVideo", {{"MiNextScene", true}, {"MiNextSceneSplit", true}}),
                  (Items{{"MiNextScene", row.shown}, {"MiNextSceneSplit", row.shown}}));
        EXPECT_EQ(fForm->MiNextScene->text(), "NextScene");
    }
}

TEST_F(ContextMenus, OnlyWidgetsGetAMenuAtTheirPoint) {
    QObject notAWidget;
    // Nothing is expected here but a return without a crash, as a plain QObject has no place on
    // the screen for a menu.
    fForm->ContextPopup(&notAWidget, QPoint(3, 4));
    fForm->ContextPopup(fForm->TlMain, QPoint(3, 4));
    // The call has returned with the menu still open, so showing it does not wait for the user's
    // choice.
    EXPECT_TRUE(fForm->PmVideo->isVisible());
    // Closed here so that no popup is left open when the window is torn down.
    fForm->PmVideo->hide();
}

}  // namespace
