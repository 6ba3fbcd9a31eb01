// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "app/MenuStructureBuilder.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"

namespace {

using namespace Evo;
using AppTest::CanvasScene;
using Box = std::array<float, 4>;

// Copies the edges as left, top, right and bottom, so the result stays valid when the button moves
// later. The button must have a content rectangle.
Box RectOf(const TDVDButton* button) {
    const TEvoBaseRect& rect = *button->GetContentRect();
    return {rect.x1, rect.y1, rect.x2, rect.y2};
}

// The rectangles the chapter layout gives count buttons in the band.
std::vector<Box> Expected(size_t count, Box band) {
    // The first vector owns the buttons and the second holds the plain pointers that
    // ArrangeButtons takes, so both have to live until the boxes are read.
    std::vector<Ref<TDVDButton>> made;
    std::vector<TDVDButton*> buttons;
    for (size_t i = 0; i < count; ++i) {
        made.push_back(MakeRef<TDVDButton>());
        made.back()->SetContent(MakeRef<TButtonDefaultRect>().Get());
        buttons.push_back(made.back().Get());
    }
    // This is the program's own layout function, so the tests check which band, order and number
    // of buttons a command chooses, not the layout within a band.
    TFrmMain::ArrangeButtons(buttons.data(), static_cast<int32_t>(count), band[0], band[1], band[2], band[3],
                             ChapterButtonLayout);
    std::vector<Box> boxes;
    for (const TDVDButton* button : buttons) boxes.push_back(RectOf(button));
    return boxes;
}

// The edges come out of float arithmetic, so they are compared to within a hundredth of a pixel.
void ExpectNear(const Box& actual, const Box& expected) {
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.01) << "edge " << i;
}

// A new project's title set with its 720 x 576 chapters page current: four
// chapter buttons, then previous, main and next.
class ChapterTools : public AppTest::ShownMainWindow {
protected:
    // The chapters page is found by its type 3 rather than by its index. A failed assertion here
    // keeps the test body from running, so the tests can use fChapters without a check.
    void SetUp() override {
        ShownMainWindow::SetUp();
        fTitleSet = NewTitleSetOfFiles({10000});
        TDVDPageList& pages = *fTitleSet->fPageList;
        for (int32_t i = 0; i < pages.GetCount(); ++i)
            if (pages.GetPage(i)->fType == 3) fChapters = pages.GetPage(i);
        ASSERT_NE(fChapters, nullptr);
        ASSERT_EQ(fChapters->GetWidth(), 720);
        ASSERT_EQ(fChapters->GetHeight(), 576);
        GoTo(fChapters);
    }

    // Changing the page in the editor is not enough: the refresh flags are set and UpdateViews run
    // so that the window catches up before a tool is used.
    void GoTo(TDVDPage* page) {
        Editor().SetCurrentPage(page);
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
    }

    // Replaces the selection, which is what the remove tool acts on, and refreshes the window as
    // GoTo does.
    void Select(TEvoLayer* layer) {
        Editor().SelectObject(layer, false);
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
    }

    // Tests compare this before and after a command: one more means a single undoable step, the
    // same number means that nothing was recorded.
    static int32_t Steps() { return History->GetUndoCount(); }

    // The names are in list order, so comparing two results also shows a button that changed its
    // place.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < fChapters->fButtons->GetCount(); ++i)
            names.push_back(fChapters->fButtons->GetItem(i)->fName);
        return names;
    }

    // Gives the first layer of that name, or null when the page has none, which is how a test sees
    // that a button is gone.
    TEvoLayer* Layer(const std::string& name) const {
        for (int32_t i = 0; i < fChapters->fButtons->GetCount(); ++i)
            if (fChapters->fButtons->GetItem(i)->fName == name) return fChapters->fButtons->GetItem(i);
        return nullptr;
    }

    TDVDButton* Button(const std::string& name) const { return CanvasScene::ButtonOf(Layer(name)); }

    // The way back from a button to its layer, found by comparing content pointers; null when the
    // button is not on the chapters page.
    TEvoLayer* LayerOf(const TDVDButton* button) const {
        for (int32_t i = 0; i < fChapters->fButtons->GetCount(); ++i)
            if (fChapters->fButtons->GetItem(i)->fContent.Get() == button)
                return fChapters->fButtons->GetItem(i);
        return nullptr;
    }

    // The structure buttons by role: chapters, then previous, main and next.
    std::vector<TDVDButton*> Role(uint32_t role) const {
        std::vector<TDVDButton*> buttons;
        // The whole type value has to match, so role 1 finds 0xC0000001 and a button without the
        // high bits is passed over. Each layer on the page must hold a button, as the type is read
        // without a null check.
        for (int32_t i = 0; i < fChapters->fButtons->GetCount(); ++i)
            if (TDVDButton* const button = CanvasScene::ButtonOf(fChapters->fButtons->GetItem(i));
                button->fType == (0xC0000000u | role))
                buttons.push_back(button);
        return buttons;
    }

    TDVDTitleSet* fTitleSet = nullptr;
    TDVDPage* fChapters = nullptr;
};

TEST_F(ChapterTools, AddPutsANumberedChapterButtonInTheMiddle) {
    const struct {
        const char* name;
        bool emptied;
        std::string added;
    } rows[] = {
        {"an empty page", true, "Chapter 1"},
        {"the next free number", false, "Chapter 2"},
    };
    // The rows build on each other: the first empties the page and leaves Chapter 1 on it, and the
    // second adds to that page and so gets Chapter 2.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.emptied) fChapters->fButtons->Clear();
        // Counted after the page is emptied, so that the clearing cannot be taken for a step of
        // the command.
        const int32_t steps = Steps();
        fForm->BtnAddChapterBtnClick();
        EXPECT_EQ(Steps(), steps + 1);
        TEvoLayer* const layer = Editor().GetSelectedLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->fName, row.added);
        EXPECT_EQ(layer->fOwner, fChapters->fButtons);
        const TDVDButton* const button = CanvasScene::ButtonOf(layer);
        EXPECT_EQ(button->fType, 0xC0000001u);
        EXPECT_EQ(button->GetAction(), nullptr);
        EXPECT_NE(dynamic_cast<TButtonDefaultRect*>(button->GetContent()), nullptr);
        // The new button is 300 x 200 around the page centre (360, 288): 360 - 150 = 210 and 288 -
        // 100 = 188.
        EXPECT_EQ(RectOf(button), (Box{210, 188, 510, 388}));
    }
}

TEST_F(ChapterTools, TheToolsWorkOnAChaptersPageOnly) {
    TDVDPage* const menu = fTitleSet->fPageList->GetPage(0);
    GoTo(menu);
    TEvoLayer* const user = CanvasScene::Append(*menu->fButtons, "User", MakeRef<TDVDButton>().Get());
    // The button gets the type of a chapter button, so the page is the one thing left that can
    // stop the remove tool.
    CanvasScene::ButtonOf(user)->fType = 0xC0000001;
    Select(user);
    const int32_t steps = Steps();
    const int32_t count = menu->fButtons->GetCount();
    for (void (TFrmMain::*tool)() : {&TFrmMain::BtnAddChapterBtnClick, &TFrmMain::RemoveChapterBtnClick,
                                     &TFrmMain::BtnAlignChaptersClick, &TFrmMain::BtnLinkClick})
        (fForm.get()->*tool)();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(menu->fButtons->GetCount(), count);
}

// The removed button is no arrow-key target any more; Undo brings both back.
TEST_F(ChapterTools, RemoveTakesTheChapterButtonAndItsLinks) {
    TDVDButton* const first = Button("Chapter 1");
    TDVDButton* const second = Button("Chapter 2");
    // The link gives the removal something to clear besides the button itself.
    first->SetRightButton(second);
    ASSERT_EQ(first->GetRightButton(), second);
    Select(Layer("Chapter 2"));
    const int32_t steps = Steps();
    fForm->RemoveChapterBtnClick();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Layer("Chapter 2"), nullptr);
    EXPECT_TRUE(Editor().IsBackgroundSelected());
    EXPECT_EQ(first->GetRightButton(), nullptr);

    ASSERT_TRUE(History->Undo());
    // Undo brings back the selection along with the button and the link that pointed to it.
    EXPECT_EQ(Layer("Chapter 2"), Editor().GetSelectedLayer());
    EXPECT_EQ(first->GetRightButton(), second);
    ASSERT_TRUE(History->Redo());
    EXPECT_EQ(first->GetRightButton(), nullptr);
}

TEST_F(ChapterTools, RemoveLeavesOtherButtonsAlone) {
    TEvoLayer* const user = CanvasScene::Append(*fChapters->fButtons, "User", MakeRef<TDVDButton>().Get());
    const std::vector<std::string> names = Names();
    // None of these has the chapter role: a fresh button, a structure button of another role, and
    // a layer that is not in the button list.
    const struct {
        const char* name;
        TEvoLayer* selected;
    } rows[] = {
        {"a user button", user},
        {"the main button", LayerOf(Role(2).at(0))},
        {"the background", fChapters->fBackground.Get()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        const int32_t steps = Steps();
        fForm->RemoveChapterBtnClick();
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(Names(), names);
    }
}

// Seven chapters take the smaller layout, six the full one; a navigation
// role that is missing leaves no gap in its band.
TEST_F(ChapterTools, ArrangePutsChaptersAboveTheNavigationBand) {
    // The bands are shares of the page. For six chapters the margins are 7.5 %, so 720 x 0.075 =
    // 54 and 576 x 0.075 = 43.2; of the 489.6 between top and bottom, the chapters take 81 % (43.2
    // + 396.576 = 439.776) and the navigation the last 15 % (532.8 - 73.44 = 459.36). For seven,
    // the side margins are 16 % and the shares 84.8 % and 12 %.
    const struct {
        const char* name;
        int32_t chapters;
        bool withoutMain;
        Box chapterBand, navigationBand;
    } rows[] = {
        {"six chapters", 6, false, {54, 43.2f, 666, 439.776f}, {54, 459.36f, 666, 532.8f}},
        {"seven chapters", 7, false, {115.2f, 43.2f, 604.8f, 458.3808f}, {115.2f, 474.048f, 604.8f, 532.8f}},
        {"without the main button",
         7,
         true,
         {115.2f, 43.2f, 604.8f, 458.3808f},
         {115.2f, 474.048f, 604.8f, 532.8f}},
    };
    // Holds the extracted main button's layer so that it outlives its removal from the page.
    Ref<TEvoLayer> removed;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        while (static_cast<int32_t>(Role(1).size()) < row.chapters) fForm->BtnAddChapterBtnClick();
        if (row.withoutMain) {
            removed = Ref<TEvoLayer>::Share(LayerOf(Role(2).at(0)));
            // History is off for the extraction, so the missing button is part of the starting
            // state and not an undo step.
            fChapters->fButtons->fHistoryOn = false;
            fChapters->fButtons->Extract(removed.Get());
            fChapters->fButtons->fHistoryOn = true;
        }
        std::vector<TDVDButton*> navigation;
        // Roles 3, 2 and 4 are previous, main and next, the order in which they stand in the band.
        // A missing role adds nothing, so the expected layout is worked out for two buttons.
        for (const uint32_t role : {3u, 2u, 4u})
            for (TDVDButton* const button : Role(role)) navigation.push_back(button);
        ASSERT_EQ(navigation.size(), row.withoutMain ? 2u : 3u);
        const std::vector<TDVDButton*> chapters = Role(1);
        ASSERT_EQ(static_cast<int32_t>(chapters.size()), row.chapters);
        const int32_t steps = Steps();
        fForm->BtnAlignChaptersClick();
        EXPECT_EQ(Steps(), steps + 1);
        const std::vector<Box> chapterBoxes = Expected(chapters.size(), row.chapterBand);
        for (size_t i = 0; i < chapters.size(); ++i) ExpectNear(RectOf(chapters[i]), chapterBoxes[i]);
        const std::vector<Box> navigationBoxes = Expected(navigation.size(), row.navigationBand);
        for (size_t i = 0; i < navigation.size(); ++i) ExpectNear(RectOf(navigation[i]), navigationBoxes[i]);
        EXPECT_NE(chapters.front()->GetRightButton(), nullptr) << "the navigation is recomputed";
    }
}

TEST_F(ChapterTools, LinkNavigatesTheStructureButtonsInOneStep) {
    std::vector<TDVDButton*> buttons;
    for (int32_t i = 0; i < fChapters->fButtons->GetCount(); ++i) {
        TDVDButton* const button = CanvasScene::ButtonOf(fChapters->fButtons->GetItem(i));
        // All four directions are cleared on every button first, so a link found later can only
        // come from the command.
        for (void (TDVDButton::*clear)(TDVDButton*) :
             {&TDVDButton::SetLeftButton, &TDVDButton::SetRightButton, &TDVDButton::SetUpButton,
              &TDVDButton::SetDownButton})
            (button->*clear)(nullptr);
        buttons.push_back(button);
    }
    // Taken after the clearing, which may have added steps of its own.
    const int32_t steps = Steps();
    fForm->BtnLinkClick();
    EXPECT_EQ(Steps(), steps + 1);
    for (const TDVDButton* button : buttons) {
        EXPECT_NE(button->GetLeftButton(), nullptr);
        EXPECT_NE(button->GetRightButton(), nullptr);
    }
    ASSERT_TRUE(History->Undo());
    // One Undo leads back to the cleared links, not to those the page had at first.
    for (const TDVDButton* button : buttons) EXPECT_EQ(button->GetRightButton(), nullptr);
}

}  // namespace
