// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "app/MenuStructureBuilder.h"
#include "app/MenuStructureFixture.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"

namespace {

using namespace Evo;
using AppTest::MenuStructure;

// Builds menu pages, title sets and title buttons through the menu structure builder and compares
// what comes out with literal tables. Live pages are first flattened into plain views, so that one
// comparison covers type, visibility, names, texts, action keys and rectangles. Most tests use a
// bare editor and project. The TitleStructure tests start from a main page with one title set and
// check how title buttons and title-page buttons follow the number of title sets, also through
// Undo and Redo. The last test reaches the builder through the real main window. Rectangles may
// differ by this much, since the expected values are rounded, such as 68.27 for 68.268.
constexpr float kNear = 0.01f;

// Two corners in page units, not a position and a size: {200, 305.28, 520, 425.28} is 320 wide and
// 120 high.
struct TRect {
    float x1, y1, x2, y2;
};

// What a structure button shows; text and font size are empty and 0 for a
// content without text.
struct TButtonView {
    uint32_t type;
    // Name of the layer that owns the button, or empty while the button is in no layer, as with
    // one fresh from CreateTitleButton.
    std::string layer;
    std::string text;
    float fontSize;
    // The chapter number on chapter buttons; the navigation and title buttons expect 0 or -1 here.
    int32_t actionKey;
    TRect rect;
};

// Value copy of a page, so it can be compared as a whole and stays valid when the page changes
// later.
struct TPageView {
    int32_t type;
    bool visible;
    std::string name;
    std::vector<TButtonView> buttons;
};

// Reads a button without needing it to be complete: a missing owner gives an empty layer name, and
// a missing rectangle leaves zeros.
TButtonView ViewOf(const TDVDButton& button) {
    TButtonView view{
        button.fType, button.Owner != nullptr ? button.Owner->fName : "", "", 0, button.fActionKey, {}};
    // The cast also yields null for a button without content, so text and font size then keep
    // their empty defaults.
    if (auto* const text = dynamic_cast<IEvoTextContent*>(button.GetContent())) {
        view.text = text->GetText();
        view.fontSize = text->GetTextSettings()->fFontSize;
    }
    if (const TEvoBaseRect* const rect = button.GetContentRect())
        view.rect = {rect->x1, rect->y1, rect->x2, rect->y2};
    return view;
}

// Collects the buttons in layer order, which the tests rely on when they index the result. The
// pointers are not owning, so the page must outlive them.
std::vector<TDVDButton*> ButtonsOf(const TDVDPage& page) {
    std::vector<TDVDButton*> buttons;
    // A layer whose content is not a button is skipped, so an index in the result need not be the
    // layer's index.
    for (int32_t i = 0; i < page.fButtons->GetCount(); ++i)
        if (auto* const button = dynamic_cast<TDVDButton*>(page.fButtons->GetItem(i)->fContent.Get()))
            buttons.push_back(button);
    return buttons;
}

// Flattens the page and its buttons in layer order; the background and the ordinary layers are
// left out.
TPageView ViewOf(const TDVDPage& page) {
    TPageView view{page.fType, page.fVisible, page.fName, {}};
    for (const TDVDButton* button : ButtonsOf(page)) view.buttons.push_back(ViewOf(*button));
    return view;
}

// Compares corner by corner, so a failure names the edge that is off.
void ExpectRect(const TRect& actual, const TRect& expected) {
    EXPECT_NEAR(actual.x1, expected.x1, kNear);
    EXPECT_NEAR(actual.y1, expected.y1, kNear);
    EXPECT_NEAR(actual.x2, expected.x2, kNear);
    EXPECT_NEAR(actual.y2, expected.y2, kNear);
}

// Compares buttons by position, so a changed layer order fails even when the same buttons are
// present.
void ExpectPage(const TPageView& actual, const TPageView& expected) {
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.visible, expected.visible);
    EXPECT_EQ(actual.name, expected.name);
    // The loop below indexes both vectors, so a different count must stop here. The assertion
    // leaves only this function; the calling test goes on.
    ASSERT_EQ(actual.buttons.size(), expected.buttons.size());
    for (size_t i = 0; i < expected.buttons.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const TButtonView& button = actual.buttons[i];
        const TButtonView& wanted = expected.buttons[i];
        // Streams the actual type in hexadecimal, to match the way the types are written in the
        // tables.
        EXPECT_EQ(button.type, wanted.type) << std::hex << button.type;
        EXPECT_EQ(button.layer, wanted.layer);
        EXPECT_EQ(button.text, wanted.text);
        // Font sizes are compared exactly, unlike rectangles, because they are set and not
        // computed from the page size.
        EXPECT_EQ(button.fontSize, wanted.fontSize);
        EXPECT_EQ(button.actionKey, wanted.actionKey);
        ExpectRect(button.rect, wanted.rect);
    }
}

// Goes through ViewOf, so a button without a content rectangle gives zeros instead of a null
// access.
TRect RectOf(const TDVDButton& button) {
    return ViewOf(button).rect;
}

// Play and Chapters of a new title-set page on a 720 × 576 page.
const TButtonView kPlay{0xC0000005, "Play", "Play", 50, 1, {200, 150.72f, 520, 270.72f}};
// The column is centred on the page: 150.72 to 425.28 has its middle at 288, half of 576, with a
// gap of 34.56 between the two buttons.
const TButtonView kChapters{0xC0000006, "Chapters", "Chapters", 50, 2, {200, 305.28f, 520, 425.28f}};

// The chapters page's navigation, under the chapter buttons.
const std::vector<TButtonView> kNavigation{
    {0xC0000003, "Prev", "Prev", 40, -1, {54, 459.36f, 237.6f, 532.8f}},
    {0xC0000002, "Main", "Main", 40, 0, {268.2f, 459.36f, 451.8f, 532.8f}},
    {0xC0000004, "Next", "Next", 40, -1, {482.4f, 459.36f, 666, 532.8f}},
};

// The number appears twice, in the layer name and as the action key. Text and font size stay empty
// because a chapter button holds a placeholder rectangle, not text.
TButtonView Chapter(int32_t number, TRect rect) {
    const std::string name = "Chapter " + std::to_string(number);
    return {0xC0000001, name, "", 0, number, rect};
}

// Takes the chapters by value so it can append to them. Navigation follows the chapters, so with
// four chapters Prev, Main and Next are at 4, 5 and 6.
std::vector<TButtonView> ChaptersPageButtons(std::vector<TButtonView> chapters) {
    chapters.insert(chapters.end(), kNavigation.begin(), kNavigation.end());
    return chapters;
}

// Runs the page builders against one project. The odd chapter counts show the limits: one is
// raised to two and nine is cut to six. Title-set and chapters pages come out unnamed here, as
// CreateTitleSet gives them their names.
TEST_F(MenuStructure, PagesAreBuiltWithTheirTypeNameAndButtons) {
    struct Case {
        const char* name;
        bool customMode;
        std::function<Ref<TDVDPage>(TMenuStructureBuilder&)> build;
        TPageView expected;
    };
    // The inner function captures the count by value, because it is stored in the case table and
    // called long after this call has returned.
    const auto chapters = [](int32_t count) {
        return [count](TMenuStructureBuilder& builder) { return builder.CreateChaptersPage(count); };
    };
    // Chapter rows of the 85 % area's upper 81 %: two per row at x 140 and 380;
    // three per row at x 54, 254.4 and 454.8, a shorter last row centred.
    const Case cases[] = {
        {"blank page", false, [](auto& builder) { return builder.CreateBlankPage(); }, {0, true, "", {}}},
        {"main menu page",
         false,
         [](auto& builder) { return builder.CreateMainMenuPage(); },
         {1, false, "Title Page", {}}},
        {"title-set page",
         false,
         [](auto& builder) { return builder.CreateTitleSetPage(); },
         {2, true, "", {kPlay, kChapters}}},
        {"title-set page of a custom project",
         true,
         [](auto& builder) { return builder.CreateTitleSetPage(); },
         {2, true, "", {}}},
        {"four chapters",
         false,
         chapters(4),
         {3, false, "",
          ChaptersPageButtons(
              {Chapter(1, {140, 68.27f, 340, 228.27f}), Chapter(2, {380, 68.27f, 580, 228.27f}),
               Chapter(3, {140, 254.71f, 340, 414.71f}), Chapter(4, {380, 254.71f, 580, 414.71f})})}},
        {"one chapter makes two",
         false,
         chapters(1),
         {3, false, "",
          ChaptersPageButtons(
              {Chapter(1, {140, 161.49f, 340, 321.49f}), Chapter(2, {380, 161.49f, 580, 321.49f})})}},
        {"five chapters, three and two",
         false,
         chapters(5),
         {3, false, "",
          ChaptersPageButtons(
              {Chapter(1, {54, 68.27f, 237.6f, 228.27f}), Chapter(2, {268.2f, 68.27f, 451.8f, 228.27f}),
               Chapter(3, {482.4f, 68.27f, 666, 228.27f}), Chapter(4, {161.1f, 254.71f, 344.7f, 414.71f}),
               Chapter(5, {375.3f, 254.71f, 558.9f, 414.71f})})}},
        {"nine chapters make six",
         false,
         chapters(9),
         {3, false, "",
          ChaptersPageButtons(
              {Chapter(1, {54, 68.27f, 237.6f, 228.27f}), Chapter(2, {268.2f, 68.27f, 451.8f, 228.27f}),
               Chapter(3, {482.4f, 68.27f, 666, 228.27f}), Chapter(4, {54, 254.71f, 237.6f, 414.71f}),
               Chapter(5, {268.2f, 254.71f, 451.8f, 414.71f}),
               Chapter(6, {482.4f, 254.71f, 666, 414.71f})})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one project, so the mode is set for each of them; otherwise the custom
        // case would carry over into the chapter cases.
        fProject->fCustomMode = c.customMode;
        // Holds the page for the whole round, since the buttons listed below are reached through
        // plain pointers.
        const Ref<TDVDPage> page = c.build(Builder());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetWidth(), 720);
        EXPECT_EQ(page->GetHeight(), 576);
        ExpectPage(ViewOf(*page), c.expected);
        // Checks both directions: a chapter button must hold the placeholder, and a button of
        // another type must not.
        for (const TDVDButton* button : ButtonsOf(*page))
            EXPECT_EQ(dynamic_cast<TButtonDefaultRect*>(button->GetContent()) != nullptr,
                      button->fType == 0xC0000001u)
                << "the chapters show placeholders";
    }
}

// A blank page has no buttons or layers to select, so its selection is the background layer
// itself, which spans the full 720 × 576.
TEST_F(MenuStructure, ABlankPageHasItsBackgroundSelected) {
    const Ref<TDVDPage> page = Builder().CreateBlankPage();
    TEvoLayer& background = *page->fBackground;
    EXPECT_EQ(background.fName, "Background");
    auto* const rect = dynamic_cast<TEvoRect*>(background.fContent.Get());
    ASSERT_NE(rect, nullptr);
    ExpectRect({rect->fRect->x1, rect->fRect->y1, rect->fRect->x2, rect->fRect->y2}, {0, 0, 720, 576});
    // With alpha 0 the pen draws no visible outline around the page.
    EXPECT_EQ(rect->fPen->fAlpha, 0);
    // Equal XML shows equal settings, while the pointer check after it shows separate objects.
    // Both are needed to prove a copy.
    EXPECT_EQ(rect->fBrush->GetXML(""), fPageBrush->GetXML(""));
    EXPECT_NE(rect->fBrush.Get(), fPageBrush.Get()) << "a copy, not the window's brush";
    EXPECT_EQ(rect->fBrush->fType, btGradient);
    EXPECT_EQ(rect->fBrush->fGradient, 2);
    ASSERT_EQ(page->fSelection->GetCount(), 1);
    EXPECT_EQ(page->fSelection->GetItem(0), &background);
    EXPECT_TRUE(page->fLayers->IsEmpty());
    EXPECT_TRUE(page->fButtons->IsEmpty());
}

TEST_F(MenuStructure, TextButtonsCopyTheDefaultPenAndBrush) {
    const Ref<TDVDPage> page = Builder().CreateChaptersPage(2);
    const std::vector<TDVDButton*> buttons = ButtonsOf(*page);
    // Two chapters and three navigation buttons; the chapters come first, so the text buttons are
    // at 2, 3 and 4.
    ASSERT_EQ(buttons.size(), 5u);
    for (const TDVDButton* button : {buttons[2], buttons[3], buttons[4]}) {
        auto* const text = dynamic_cast<TEvoText*>(button->GetContent());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fPen->GetXML(""), fPen->GetXML(""));
        EXPECT_EQ(text->fBrush->GetXML(""), fBrush->GetXML(""));
        // A shared pen or brush would let a change to one button show up in the defaults and in
        // the other buttons.
        EXPECT_NE(text->fPen.Get(), fPen.Get());
        EXPECT_NE(text->fBrush.Get(), fBrush.Get());
    }
}

// Every button's arrow keys lead to a button of the same page, chosen by place.
TEST_F(MenuStructure, BuiltButtonsAreLinkedByPlace) {
    const Ref<TDVDPage> titleSetPage = Builder().CreateTitleSetPage();
    const std::vector<TDVDButton*> column = ButtonsOf(*titleSetPage);
    ASSERT_EQ(column.size(), 2u);
    // The two buttons stand one above the other, so only the vertical links are checked.
    EXPECT_EQ(column[0]->GetDownButton(), column[1]);
    EXPECT_EQ(column[1]->GetUpButton(), column[0]);

    const Ref<TDVDPage> chaptersPage = Builder().CreateChaptersPage(4);
    const std::vector<TDVDButton*> grid = ButtonsOf(*chaptersPage);
    // Four chapters in two rows of two, then the navigation row: 0 and 1, 2 and 3, then 4, 5 and
    // 6. Right of 0 is therefore 1, and below it is 2.
    ASSERT_EQ(grid.size(), 7u);
    EXPECT_EQ(grid[0]->GetRightButton(), grid[1]);
    EXPECT_EQ(grid[0]->GetDownButton(), grid[2]);
    EXPECT_EQ(grid[4]->GetRightButton(), grid[5]) << "Prev to Main";
    EXPECT_EQ(grid[5]->GetRightButton(), grid[6]) << "Main to Next";
}

TEST_F(MenuStructure, TitleButtonShowsTheFirstTitleSetPage) {
    const auto titleSet = MakeRef<TDVDTitleSet>();
    titleSet->fName = "Holidays";
    // Built while the title set has no pages. Keeping a reference to the action lets it outlive
    // the button, which is gone at the end of this statement.
    const Ref<TButtonAction> none = Builder().CreateTitleButton(titleSet.Get())->fAction;

    std::array<Ref<TDVDPage>, 3> pages{MakeRef<TDVDPage>(), MakeRef<TDVDPage>(), MakeRef<TDVDPage>()};
    // The chapters type comes first and the title-set type twice, so taking simply the first page
    // or the last match would give the wrong target. The answer is index 1.
    const std::array<int32_t, 3> types{3, 2, 2};
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->fType = types[i];
        titleSet->fPageList->Add(pages[i].Get());
    }
    const Ref<TDVDButton> button = Builder().CreateTitleButton(titleSet.Get());
    ASSERT_TRUE(button);
    const TButtonView view = ViewOf(*button);
    EXPECT_EQ(view.type, 0xC0000008u);
    EXPECT_EQ(view.text, "Holidays");
    EXPECT_EQ(view.fontSize, 50);
    EXPECT_EQ(view.actionKey, -1);
    // A new title button is 100 × 60 around the page centre (360, 288); ArrangeTitleButtons gives
    // it its final size and place later.
    ExpectRect(view.rect, {310, 258, 410, 318});
    auto* const action = dynamic_cast<TGotoPageAction*>(button->GetAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetPage(), pages[1].Get());

    // The action still exists without a page to go to; only its target is null.
    auto* const noTarget = dynamic_cast<TGotoPageAction*>(none.Get());
    ASSERT_NE(noTarget, nullptr) << "a title set without a title-set page";
    EXPECT_EQ(noTarget->GetPage(), nullptr);
}

TEST_F(MenuStructure, TitleSetsGetTheirPages) {
    for (const bool customMode : {false, true}) {
        SCOPED_TRACE(customMode ? "custom" : "standard");
        fProject->fCustomMode = customMode;
        const Ref<TDVDTitleSet> titleSet = Builder().CreateTitleSet();
        ASSERT_TRUE(titleSet);
        // The title set is left unnamed. The caller names it, as AddTitleSet below does with
        // MakeUniqueTitleSetName.
        EXPECT_EQ(titleSet->fName, "");
        const TDVDPageList& pages = *titleSet->fPageList;
        ASSERT_EQ(pages.GetCount(), customMode ? 1 : 2);
        // The title-set page is first and current, so a new title set opens on it and not on its
        // chapters page.
        EXPECT_EQ(pages.fCurrent, pages.GetPage(0));
        ExpectPage(
            ViewOf(*pages.GetPage(0)),
            {2, true, "Main Page", customMode ? std::vector<TButtonView>{} : std::vector{kPlay, kChapters}});
        // A custom project gets no chapters page, so there is no second page to look at.
        if (customMode) continue;
        const TPageView chapters = ViewOf(*pages.GetPage(1));
        EXPECT_EQ(chapters.type, 3);
        EXPECT_EQ(chapters.name, "Chapters");
        EXPECT_FALSE(chapters.visible);
        // Four chapter buttons and three navigation buttons.
        EXPECT_EQ(chapters.buttons.size(), 7u);
    }
}

TEST_F(MenuStructure, WithoutAProjectNothingIsBuilt) {
    // A real title set is passed in below, so the null result comes from the missing project and
    // not from a null argument.
    const auto titleSet = MakeRef<TDVDTitleSet>();
    Editor().SetProject(nullptr);
    EXPECT_FALSE(Builder().CreateBlankPage());
    EXPECT_FALSE(Builder().CreateMainMenuPage());
    EXPECT_FALSE(Builder().CreateTitleSetPage());
    EXPECT_FALSE(Builder().CreateChaptersPage(4));
    EXPECT_FALSE(Builder().CreateTitleButton(titleSet.Get()));
    EXPECT_FALSE(Builder().CreateTitleSet());
    // These two return nothing, so the check is that they come back without touching a project.
    Builder().ArrangeTitleButtons();
    Builder().UpdateTitlePageButtons();
    // Naming still works without a project: the title set gets the first number, while the page
    // name comes back unnumbered because there is no list to compare with.
    EXPECT_EQ(Builder().MakeUniqueTitleSetName(""), "Title 1");
    EXPECT_EQ(Builder().MakeUniquePageName("Extras", nullptr), "Extras");
}

TEST_F(MenuStructure, ButtonsAreArrangedInCentredRows) {
    struct Case {
        const char* name;
        int32_t count;
        // A reference, so a case has to name a layout object that outlives the table, not a
        // temporary.
        const TButtonGridLayout& layout;
        TRect area;
        std::vector<TRect> expected;
    };
    // On 1000 × 600 the gaps are held to 40 and the chapter buttons to 200 × 160.
    const Case cases[] = {
        {"one: two columns", 1, ChapterButtonLayout, {0, 0, 1000, 600}, {{400, 220, 600, 380}}},
        {"one, corners given the other way",
         1,
         ChapterButtonLayout,
         {1000, 600, 0, 0},
         {{400, 220, 600, 380}}},
        {"two side by side",
         2,
         ChapterButtonLayout,
         {0, 0, 1000, 600},
         {{280, 220, 480, 380}, {520, 220, 720, 380}}},
        {"three in a row",
         3,
         ChapterButtonLayout,
         {0, 0, 1000, 600},
         {{160, 220, 360, 380}, {400, 220, 600, 380}, {640, 220, 840, 380}}},
        {"four: two by two",
         4,
         ChapterButtonLayout,
         {0, 0, 1000, 600},
         {{280, 120, 480, 280}, {520, 120, 720, 280}, {280, 320, 480, 480}, {520, 320, 720, 480}}},
        {"five: three and two centred",
         5,
         ChapterButtonLayout,
         {0, 0, 1000, 600},
         {{160, 120, 360, 280},
          {400, 120, 600, 280},
          {640, 120, 840, 280},
          {280, 320, 480, 480},
          {520, 320, 720, 480}}},
        {"six: three by two",
         6,
         ChapterButtonLayout,
         {0, 0, 1000, 600},
         {{160, 120, 360, 280},
          {400, 120, 600, 280},
          {640, 120, 840, 280},
          {160, 320, 360, 480},
          {400, 320, 600, 480},
          {640, 320, 840, 480}}},
        {"seven: three rows, the last one centred",
         7,
         ChapterButtonLayout,
         {0, 0, 1000, 600},
         {{160, 30, 360, 190},
          {400, 30, 600, 190},
          {640, 30, 840, 190},
          {160, 220, 360, 380},
          {400, 220, 600, 380},
          {640, 220, 840, 380},
          {400, 410, 600, 570}}},
        {"one column",
         3,
         ColumnButtonLayout,
         {0, 0, 1000, 600},
         {{340, 90, 660, 210}, {340, 240, 660, 360}, {340, 390, 660, 510}}},
        {"title buttons",
         2,
         TitleButtonLayout,
         {0, 0, 1000, 600},
         {{180, 210, 480, 390}, {520, 210, 820, 390}}},
        {"a small area, nothing held",
         2,
         ChapterButtonLayout,
         {0, 0, 100, 50},
         {{0, 0, 46.667f, 50}, {53.333f, 0, 100, 50}}},
        {"a zero-size area",
         4,
         ChapterButtonLayout,
         {300, 200, 300, 200},
         {{300, 200, 300, 200}, {300, 200, 300, 200}, {300, 200, 300, 200}, {300, 200, 300, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owns the buttons while they are arranged, since ArrangeButtons takes an array of plain
        // pointers.
        std::vector<Ref<TDVDButton>> held;
        std::vector<TDVDButton*> buttons;
        for (int32_t i = 0; i < c.count; ++i) {
            held.push_back(MakeRef<TDVDButton>());
            held.back()->SetContent(MakeRef<TButtonDefaultRect>().Get());
            buttons.push_back(held.back().Get());
        }
        // Called on the class, without a builder or project: the result depends only on the
        // buttons, the area and the layout. Seven chapter buttons, for example, make three rows of
        // 160 with gaps of 30, which is 540 high and starts at 30 in a height of 600.
        TMenuStructureBuilder::ArrangeButtons(buttons.data(), c.count, c.area.x1, c.area.y1, c.area.x2,
                                              c.area.y2, c.layout);
        for (int32_t i = 0; i < c.count; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            ExpectRect(RectOf(*buttons[static_cast<size_t>(i)]), c.expected[static_cast<size_t>(i)]);
        }
    }
}

// The middle button has no content and so nothing to place, but it still counts as a column. The
// outer two land at x 160 and 640, just as in a full row of three.
TEST_F(MenuStructure, ButtonsWithoutARectangleKeepTheirPlaceInTheGrid) {
    const std::array<Ref<TDVDButton>, 3> held{MakeRef<TDVDButton>(), MakeRef<TDVDButton>(),
                                              MakeRef<TDVDButton>()};
    held[0]->SetContent(MakeRef<TButtonDefaultRect>().Get());
    held[2]->SetContent(MakeRef<TButtonDefaultRect>().Get());
    const std::array<TDVDButton*, 3> buttons{held[0].Get(), held[1].Get(), held[2].Get()};
    TMenuStructureBuilder::ArrangeButtons(buttons.data(), 3, 0, 0, 1000, 600, ChapterButtonLayout);
    ExpectRect(RectOf(*held[0]), {160, 220, 360, 380});
    ExpectRect(RectOf(*held[2]), {640, 220, 840, 380});
}

// The project of a new document: the main page with one title button, and
// one title set "Title 1" made current.
class TitleStructure : public MenuStructure {
protected:
    void SetUp() override {
        // The base must run first, because it provides the project and the builder used in the
        // next lines.
        MenuStructure::SetUp();
        // The main page has to be in place before AddTitleSet, which puts the title button on it.
        fProject->SetMainPage(Builder().CreateMainMenuPage().Get());
        fFirst = AddTitleSet();
    }

    // A new title set named as the program names it, added to the project
    // with its title button; recorded when a step is open.
    TDVDTitleSet* AddTitleSet() {
        const Ref<TDVDTitleSet> titleSet = Builder().CreateTitleSet();
        // Named before it joins the project, so its own name does not count as taken, and before
        // the title button is built, which copies the name as its text.
        titleSet->SetName(Builder().MakeUniqueTitleSetName(""));
        Editor().AddTitleSet(titleSet.Get());
        const Ref<TDVDButton> button = Builder().CreateTitleButton(titleSet.Get());
        const auto layer = MakeRef<TEvoLayer>();
        // The layer name is made unique within the main page, so several title buttons can be
        // there together.
        layer->SetName(fProject->fMainPage->fLayerSystem->GetUniqueLayerName("Title Button "));
        layer->SetContent(button.Get());
        // The button is only added here. Tests that check its place call ArrangeTitleButtons
        // themselves.
        fProject->fMainPage->fButtons->Add(layer.Get());
        // The local reference ends here; the pointer stays valid because the project's list holds
        // the title set.
        return titleSet.Get();
    }

    // CreateTitleSet puts the title-set page first, so index 0 is right as long as a test does not
    // reorder the pages.
    static TDVDPage& TitleSetPage(TDVDTitleSet& titleSet) { return *titleSet.fPageList->GetPage(0); }

    // The texts of the page's buttons in layer order.
    static std::vector<std::string> ButtonTexts(const TDVDPage& page) {
        std::vector<std::string> texts;
        // Buttons without text contribute an empty string, so positions in the result match those
        // of ButtonsOf.
        for (const TButtonView& button : ViewOf(page).buttons) texts.push_back(button.text);
        return texts;
    }

    // Not owning; set in SetUp, and the title set belongs to the project.
    TDVDTitleSet* fFirst = nullptr;
};

TEST_F(TitleStructure, OneTitleButtonFillsTheMainPage) {
    Builder().ArrangeTitleButtons();
    const std::vector<TDVDButton*> buttons = ButtonsOf(*fProject->fMainPage);
    ASSERT_EQ(buttons.size(), 1u);
    // One button is 300 × 180 and centred: (720 - 300) / 2 gives x 210, and (576 - 180) / 2 gives
    // y 198.
    ExpectRect(RectOf(*buttons[0]), {210, 198, 510, 378});

    AddTitleSet();
    Builder().ArrangeTitleButtons();
    const std::vector<TDVDButton*> two = ButtonsOf(*fProject->fMainPage);
    ASSERT_EQ(two.size(), 2u);
    // Two buttons and a gap of 40 take 640 of the 720, which leaves 40 at either side. The first
    // button has to move left from 210 to make room.
    ExpectRect(RectOf(*two[0]), {40, 198, 340, 378});
    ExpectRect(RectOf(*two[1]), {380, 198, 680, 378});
    EXPECT_EQ(two[0]->GetRightButton(), two[1]);
}

TEST_F(TitleStructure, ArrangingTitleButtonsMarksTheMainPageOnlyWhenItShows) {
    // The title set is deselected first, so that the main page can become the current page.
    Editor().SetCurrentTitleSet(nullptr);
    Editor().SetCurrentPage(fProject->fMainPage.Get());
    ASSERT_EQ(Editor().GetCurrentPage(), fProject->fMainPage.Get());
    // Changing the current page may itself raise refresh flags, so they are cleared to leave only
    // those of the arranging.
    Editor().fRefresh.Clear();
    Builder().ArrangeTitleButtons();
    EXPECT_EQ(Editor().fRefresh.fPageImageChanged, true);
    EXPECT_EQ(Editor().fRefresh.fSelectionChanged, true);
    // The two expected flags are lowered by hand, so that IsClear then tells whether a further one
    // was raised.
    Editor().fRefresh.fPageImageChanged = false;
    Editor().fRefresh.fSelectionChanged = false;
    EXPECT_TRUE(Editor().fRefresh.IsClear()) << "no other view";

    // Now a title set's page is showing, so the main page still gets arranged but nothing on
    // screen needs a redraw.
    Editor().SetCurrentTitleSet(fFirst);
    Editor().fRefresh.Clear();
    Builder().ArrangeTitleButtons();
    EXPECT_TRUE(Editor().fRefresh.IsClear());
}

TEST_F(TitleStructure, ASecondTitleSetBringsTitlePageButtonsInOneStep) {
    TDVDPage& firstPage = TitleSetPage(*fFirst);
    const std::vector<std::string> alone{"Play", "Chapters"};
    // With a single title set there is no choice to go back to, so the update leaves Play and
    // Chapters alone.
    Builder().UpdateTitlePageButtons();
    EXPECT_EQ(ButtonTexts(firstPage), alone) << "one title set has none";

    TDVDTitleSet* second = nullptr;
    std::vector<TEvoHistoryObject*> recorded;
    // Adding the title set and updating the buttons share one step, so a single Undo has to take
    // back both.
    Step([&] {
        second = AddTitleSet();
        Builder().UpdateTitlePageButtons();
        // Read inside the step, while the operation that collects its changes is still open.
        const TEvoOperation& operation = *History->GetOperation();
        for (int32_t i = 0; i < operation.GetCount(); ++i)
            recorded.push_back(operation.GetAction(i)->GetOwner());
    });
    EXPECT_EQ(second->fName, "Title 2");
    const std::vector<std::string> withTitlePage{"Play", "Chapters", "Title Page"};
    // The first title set gains the button too, not just the new one. Three buttons of 120 with
    // gaps of 25.92 are 411.84 high, so the column starts at 288 - 205.92 = 82.08.
    for (TDVDTitleSet* titleSet : {fFirst, second}) {
        TDVDPage& page = TitleSetPage(*titleSet);
        SCOPED_TRACE(titleSet->fName);
        ExpectPage(ViewOf(page),
                   {2,
                    true,
                    "Main Page",
                    {{0xC0000005, "Play", "Play", 50, 1, {200, 82.08f, 520, 202.08f}},
                     {0xC0000006, "Chapters", "Chapters", 50, 2, {200, 228, 520, 348}},
                     {0xC0000007, "Title Page", "Title Page", 50, -1, {200, 373.92f, 520, 493.92f}}}});
        const std::vector<TDVDButton*> buttons = ButtonsOf(page);
        EXPECT_EQ(buttons[1]->GetDownButton(), buttons[2]);
        EXPECT_EQ(buttons[2]->GetUpButton(), buttons[1]);
    }

    // The title-page button was built before the step recorded anything of it.
    const Ref<TDVDButton> titlePage = Ref<TDVDButton>::Share(ButtonsOf(firstPage)[2]);
    // Remembered so the check after Undo can tell that the content is the same object and was not
    // replaced.
    auto* const text = dynamic_cast<TEvoText*>(titlePage->GetContent());
    ASSERT_NE(text, nullptr);
    // Holds the layer across Undo, which takes it off the page, so its name can still be read
    // afterwards.
    const Ref<TEvoLayer> layer = Ref<TEvoLayer>::Share(titlePage->Owner);
    // Had the step recorded the text, pen, brush, text settings or layer, Undo would set them back
    // to their state before they were filled in.
    for (const TEvoHistoryObject* owner : recorded) {
        EXPECT_NE(owner, text);
        EXPECT_NE(owner, text->fPen.Get());
        EXPECT_NE(owner, text->fBrush.Get());
        EXPECT_NE(owner, text->fTextSettings.Get());
        EXPECT_NE(owner, layer.Get());
    }

    ASSERT_TRUE(History->Undo());
    EXPECT_EQ(fProject->fTitleSets->GetCount(), 1);
    // Undo also returns Play and Chapters to their two-button places, such as Play from y 82.08 to
    // 150.72.
    ExpectPage(ViewOf(firstPage), {2, true, "Main Page", {kPlay, kChapters}});
    EXPECT_EQ(titlePage->GetContent(), text) << "Undo keeps the button as built";
    EXPECT_EQ(text->GetText(), "Title Page");
    EXPECT_EQ(layer->fName, "Title Page");

    ASSERT_TRUE(History->Redo());
    EXPECT_EQ(ButtonTexts(firstPage), withTitlePage);
    EXPECT_EQ(ButtonTexts(TitleSetPage(*second)), withTitlePage);
}

TEST_F(TitleStructure, RemovingTheSecondTitleSetTakesTheTitlePageButtonsAway) {
    TDVDTitleSet* second = nullptr;
    Step([&] {
        second = AddTitleSet();
        Builder().UpdateTitlePageButtons();
    });
    TDVDPage& firstPage = TitleSetPage(*fFirst);
    // RemoveTitleSet takes no argument and works on the current title set, so the second one is
    // made current first.
    Editor().SetCurrentTitleSet(second);
    // Brings fCanRemoveTitleSet up to date with the new selection before it is read.
    Editor().UpdateCommandStates();
    ASSERT_TRUE(Editor().fCanRemoveTitleSet);
    // The update follows the removal, because it decides by the number of title sets left. Being
    // in the same step, both come back with one Undo.
    Step([&] {
        Editor().RemoveTitleSet();
        Builder().UpdateTitlePageButtons();
    });
    ASSERT_EQ(fProject->fTitleSets->GetCount(), 1);
    ExpectPage(ViewOf(firstPage), {2, true, "Main Page", {kPlay, kChapters}});
    const std::vector<TDVDButton*> buttons = ButtonsOf(firstPage);
    // The links are rebuilt after the removal; one still leading to the removed button would send
    // the arrow keys off the page.
    EXPECT_EQ(buttons[0]->GetDownButton(), buttons[1]);
    EXPECT_EQ(buttons[1]->GetDownButton(), buttons[0]) << "round again, past no title-page button";
    // The selection falls back to the background, so the removed button is not left selected.
    ASSERT_EQ(firstPage.fSelection->GetCount(), 1);
    EXPECT_EQ(firstPage.fSelection->GetItem(0), firstPage.fBackground.Get());

    ASSERT_TRUE(History->Undo());
    EXPECT_EQ(ButtonTexts(firstPage), (std::vector<std::string>{"Play", "Chapters", "Title Page"}));
}

// A button that is not part of the built structure neither moves nor takes up a slot when the
// title-page button comes and goes.
TEST_F(TitleStructure, OnlyStructureButtonsAreLaidOut) {
    TDVDPage& page = TitleSetPage(*fFirst);
    const auto own = MakeRef<TDVDButton>();
    own->SetContent(MakeRef<TButtonDefaultRect>().Get());
    // Set after SetContent, since the rectangle belongs to the content. The odd values would show
    // any move.
    own->GetContentRect()->SetRect(1, 2, 3, 4);
    const auto layer = MakeRef<TEvoLayer>();
    layer->SetContent(own.Get());
    page.fButtons->Add(layer.Get());
    AddTitleSet();
    Builder().UpdateTitlePageButtons();
    // The title-page button is appended behind the button placed by hand, so it is at index 3.
    EXPECT_EQ(ButtonTexts(page), (std::vector<std::string>{"Play", "Chapters", "", "Title Page"}));
    ExpectRect(RectOf(*own), {1, 2, 3, 4});
    // Index 3 on the page but third in the column: the layout counts structure buttons only.
    ExpectRect(RectOf(*ButtonsOf(page)[3]), {200, 373.92f, 520, 493.92f});

    // Outside a step the taken button goes at once.
    fProject->fTitleSets->Remove(fProject->fTitleSets->GetTitleSet(1));
    // One title set is left, so the button goes and Chapters returns from y 228 to 305.28.
    Builder().UpdateTitlePageButtons();
    EXPECT_EQ(ButtonTexts(page), (std::vector<std::string>{"Play", "Chapters", ""}));
    ExpectRect(RectOf(*own), {1, 2, 3, 4});
    ExpectRect(RectOf(*ButtonsOf(page)[1]), kChapters.rect);
}

TEST_F(MenuStructure, UniqueNamesTakeTheFirstFreeNumber) {
    struct Case {
        const char* name;
        std::vector<std::string> taken;
        std::string base;
        std::string expected;
    };
    // Counting starts at 1 and takes the first number whose full name is free: with "Page 1" and
    // "Page 3" taken, that is "Page 2". Case and trailing spaces count as differences, and an
    // empty base stands for "Page".
    const Case pageCases[] = {
        {"a gap", {"Page 1", "Page 3"}, "Page", "Page 2"},
        {"an empty base", {}, "", "Page 1"},
        {"an empty base among pages", {"Page 1"}, "", "Page 2"},
        {"exact names only", {"page 1", "Page 1 ", "Page 10"}, "Page", "Page 1"},
        {"another base", {"Page 1"}, "Extras", "Extras 1"},
    };
    for (const Case& c : pageCases) {
        SCOPED_TRACE(c.name);
        // The list is passed in directly, so the names do not depend on a current title set.
        const auto pages = MakeRef<TDVDPageList>();
        for (const std::string& name : c.taken) {
            const auto page = MakeRef<TDVDPage>();
            page->fName = name;
            pages->Add(page.Get());
        }
        EXPECT_EQ(Builder().MakeUniquePageName(c.base, pages.Get()), c.expected);
    }

    // The same rules for title sets, with "Title" for an empty base. "Title 10" must not be taken
    // for "Title 1".
    const Case titleSetCases[] = {
        {"none", {}, "", "Title 1"},
        {"the first one removed", {"Title 2"}, "Title", "Title 1"},
        {"a tenth is not the first", {"Title 10", "Title 2"}, "Title", "Title 1"},
        {"after the others", {"Title 1", "Title 2"}, "", "Title 3"},
        {"exact names only", {"title 1", "Title 1 "}, "Title", "Title 1"},
    };
    for (const Case& c : titleSetCases) {
        SCOPED_TRACE(c.name);
        // The names are read from the project, so those of the previous case have to go first.
        fProject->fTitleSets->Clear();
        for (const std::string& name : c.taken) {
            const auto titleSet = MakeRef<TDVDTitleSet>();
            titleSet->fName = name;
            fProject->fTitleSets->Add(titleSet.Get());
        }
        EXPECT_EQ(Builder().MakeUniqueTitleSetName(c.base), c.expected);
    }
}

TEST_F(MenuStructure, PageNamesFollowTheCurrentTitleSet) {
    EXPECT_EQ(Builder().MakeUniquePageName("Extras", nullptr), "Extras")
        << "the main-menu context has no list";
    // Without a list even an empty base is returned as it is; with an empty list it would become
    // "Page 1".
    EXPECT_EQ(Builder().MakeUniquePageName("", nullptr), "");
    const auto titleSet = MakeRef<TDVDTitleSet>();
    const auto page = MakeRef<TDVDPage>();
    page->fName = "Extras 1";
    titleSet->fPageList->Add(page.Get());
    // Adding the title set through the editor also makes it current, so a null list now means this
    // one's pages. "Extras 1" is taken there, which gives "Extras 2".
    Editor().AddTitleSet(titleSet.Get());
    EXPECT_EQ(Builder().MakeUniquePageName("Extras", nullptr), "Extras 2");
}

using AppTest::MainWindow;

// Checks that the window passes its own brushes, pen and translated texts to the builder. Expected
// texts come from IDS, so the test does not depend on the interface language.
TEST_F(MainWindow, BuildersUseTheWindowsPenBrushesAndTexts) {
    const Ref<TDVDPage> page = fForm->CreateChaptersPage(4);
    ASSERT_TRUE(page);
    auto* const background = dynamic_cast<TEvoRect*>(page->fBackground->fContent.Get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->fBrush->GetXML(""), fForm->fPageBackBrush->GetXML(""));
    EXPECT_EQ(page->fBackground->fName, fForm->IDS(26));
    const std::vector<TDVDButton*> buttons = ButtonsOf(*page);
    ASSERT_EQ(buttons.size(), 7u);
    // The first button after the four chapters, which is Prev.
    auto* const prev = dynamic_cast<TEvoText*>(buttons[4]->GetContent());
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->GetText(), fForm->IDS(39));
    EXPECT_EQ(prev->fPen->GetXML(""), fForm->fDefaultPen->GetXML(""));
    EXPECT_EQ(prev->fBrush->GetXML(""), fForm->fDefaultBrush->GetXML(""));
    // The fixture has emptied the project, so no title set name is taken and the number is 1.
    EXPECT_EQ(fForm->MakeUniqueTitleSetName(""), fForm->IDS(4) + " 1");
}

}  // namespace
