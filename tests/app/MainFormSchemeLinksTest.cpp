// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "app/SchemeLinks.h"
#include "app/StructureTreeSupport.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"
#include "support/Patience.h"

namespace {

using SchemeLinks::TAction;
using SchemeLinks::TTarget;
using Flag = TEditorRefreshFlags::TFlag;

// Text before the hash is ignored, so "S2.html#3" gives 3. What follows must be a number to its
// very end: "#3#4" leaves "3#4" and fails, as do a blank, trailing letters and a value too large
// for 32 bits. A negative number is accepted here and turned away by ActionOf.
TEST(SchemeLinkNumber, IsTheWholeTextAfterTheFirstHash) {
    const struct {
        const char* link;
        std::optional<int32_t> k;
    } rows[] = {
        {"#1", 1},
        {"#12", 12},
        {"S2.html#3", 3},
        {"#-1", -1},
        {"", std::nullopt},
        {"3", std::nullopt},
        {"#", std::nullopt},
        {"#x", std::nullopt},
        {"#3abc", std::nullopt},
        {"# 3", std::nullopt},
        {"#3#4", std::nullopt},
        {"#99999999999", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(SchemeLinks::LinkNumber(row.link), row.k) << row.link;
}

// With one title set the numbers 1 to 4 mean first play, menu, chapters and videos. With more, 2
// is the main page and k from 3 on is title set k - 3, so 9 of 7 gives index 6 and 10 of 7 gives
// no action. An index of -1 means that no title set is involved.
TEST(SchemeLinkAction, DependsOnTheNumberOfTitleSets) {
    const struct {
        int32_t k, titleSets;
        TAction action;
    } rows[] = {
        {1, 1, {TTarget::kFirstPlay, -1}},
        {2, 1, {TTarget::kTitleSetPage, 0}},
        {3, 1, {TTarget::kChaptersPage, 0}},
        {4, 1, {TTarget::kVideos, 0}},
        {5, 1, {}},
        {0, 1, {}},
        {1, 2, {TTarget::kFirstPlay, -1}},
        {2, 2, {TTarget::kMainPage, -1}},
        {3, 2, {TTarget::kTitleSetPage, 0}},
        {4, 2, {TTarget::kTitleSetPage, 1}},
        {5, 2, {}},
        {9, 7, {TTarget::kTitleSetPage, 6}},
        {10, 7, {}},
        {-1, 3, {}},
        {1, 0, {}},
    };
    for (const auto& row : rows) {
        const TAction action = SchemeLinks::ActionOf(row.k, row.titleSets);
        EXPECT_EQ(action, row.action) << "#" << row.k << " of " << row.titleSets;
    }
}

// Where a scheme link leaves the window: the current title set and page,
// the selected layer, the current object, and whether the views were refreshed.
struct Outcome {
    // Null when the link leads outside the title sets, as the main page and the first-play list
    // do.
    TDVDTitleSet* titleSet;
    TDVDPage* page;
    Evo::TEvoLayer* selected;
    Evo::IEvoShareObject* current;
    // Read from the editor's pending selection flag: true once an update has cleared it.
    bool refreshed;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. The objects
// appear as addresses, since outcomes are compared by identity.
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "{title set " << outcome.titleSet << ", page " << outcome.page << ", layer " << outcome.selected
         << ", object " << outcome.current << (outcome.refreshed ? ", refreshed}" : "}");
}

// Projects of one or two title sets, each with the pages "Extra" (an added
// page), "Menu" (its title-set menu) and "Chapters", and a video; the
// window in the main-menu context showing the scheme.
class SchemeLinksWindow : public AppTest::StructureWindow {
protected:
    // Puts the shipped pages into the folder beside the test's program, where the window looks for
    // them.
    void SetUp() override {
        StructureWindow::SetUp();
        std::filesystem::copy(TESSALY_SCHEME_PAGES, fProgram.Path() / "Scheme");
    }

    // The three page vectors grow in step with the title sets, so fMenus[1] belongs to the title
    // set with index 1. The editor gets the project once the sets are complete.
    void MakeTitleSets(int count) {
        for (int index = 0; index < count; ++index) {
            const auto titleSet = Evo::MakeRef<TDVDTitleSet>();
            titleSet->fName = "Title " + std::to_string(index + 1);
            TDVDPageList& pages = *titleSet->fPageList;
            fExtras.push_back(AddPage(pages, "Extra", 0));
            fMenus.push_back(AddPage(pages, "Menu", 2));
            fChapters.push_back(AddPage(pages, "Chapters", 3));
            titleSet->fMediaFiles->Add(Evo::MakeRef<TMediaFile>().Get());
            Project().fTitleSets->Add(titleSet.Get());
        }
        Editor().SetProject(&Project());
    }
    // The scheme shown, nothing chosen, each title set at its "Extra" page;
    // the selection's refresh left pending so that a refresh shows.
    void ShowScheme() const {
        // Making "Extra" current gives a start that no link leads to by itself, so opening the
        // menu or the chapters shows as a change.
        for (TDVDPage* const extra : fExtras) extra->fOwner->fCurrent = extra;
        Editor().SetCurrentTitleSet(nullptr);
        Editor().SetCurrentPage(nullptr);
        Editor().ClearSelection();
        RefreshAll();
        // Raised after RefreshAll, which would otherwise use it up. If it is gone later, the link
        // has refreshed the views.
        Editor().fRefresh.Set({Flag::Selection});
    }
    // A negative index gives null, in line with the -1 that actions use for no title set.
    TDVDTitleSet* TitleSet(int32_t index) const {
        return index < 0 ? nullptr : Project().fTitleSets->GetTitleSet(index);
    }

    // Starts from the same state for each link, so the rows of a table do not depend on their
    // order.
    Outcome Follow(const std::string& link) const {
        ShowScheme();
        fForm->WbSchemeBeforeNavigate2(link);
        return {Editor().GetCurrentTitleSet(), Editor().GetCurrentPage(), Editor().GetSelectedLayer(),
                Editor().GetCurrentMediaObject(), !Editor().fRefresh.fSelectionChanged};
    }
    // Exactly the state ShowScheme leaves, with the refresh still pending.
    Outcome Unchanged() const { return {nullptr, nullptr, nullptr, nullptr, false}; }
    // Opening a page also selects its background layer and leaves no media object current.
    Outcome Opened(int32_t titleSet, TDVDPage* page) const {
        return {TitleSet(titleSet), page, page->fBackground.Get(), nullptr, true};
    }

    std::vector<TDVDPage*> fExtras;
    std::vector<TDVDPage*> fMenus;
    std::vector<TDVDPage*> fChapters;
};

// "#4" chooses the video list without choosing a page, so the title set keeps "Extra", the page
// ShowScheme made current. "#5" is past the last action and changes nothing.
TEST_F(SchemeLinksWindow, OneTitleSet) {
    MakeTitleSets(1);
    TDVDTitleSet* const titleSet = TitleSet(0);
    const struct {
        const char* link;
        Outcome outcome;
    } rows[] = {
        {"#1", {nullptr, nullptr, nullptr, Project().fFirstPlayFiles.Get(), true}},
        {"#2", Opened(0, fMenus[0])},
        {"#3", Opened(0, fChapters[0])},
        {"#4", {titleSet, fExtras[0], nullptr, titleSet->fMediaFiles.Get(), true}},
        {"#5", Unchanged()},
    };
    for (const auto& row : rows) EXPECT_EQ(Follow(row.link), row.outcome) << row.link;
}

TEST_F(SchemeLinksWindow, MoreTitleSets) {
    MakeTitleSets(2);
    // Has to run before SetMainPage: the number is valid for two title sets, but there is no page
    // yet to open.
    EXPECT_EQ(Follow("#2"), Unchanged()) << "without a main page";
    TDVDPage* const mainPage = SetMainPage();
    const struct {
        const char* link;
        Outcome outcome;
    } rows[] = {
        {"#1", {nullptr, nullptr, nullptr, Project().fFirstPlayFiles.Get(), true}},
        {"#2", {nullptr, mainPage, mainPage->fBackground.Get(), nullptr, true}},
        {"#3", Opened(0, fMenus[0])},
        {"#4", Opened(1, fMenus[1])},
        {"#9", Unchanged()},
        {"S2.html", Unchanged()},
        {"#x", Unchanged()},
        {"#3abc", Unchanged()},
    };
    for (const auto& row : rows) EXPECT_EQ(Follow(row.link), row.outcome) << row.link;
}

TEST_F(SchemeLinksWindow, NothingHappensWhileEventsAreSuppressed) {
    MakeTitleSets(2);
    ShowScheme();
    fForm->fSuppressEvents = true;
    fForm->WbSchemeBeforeNavigate2("#4");
    fForm->fSuppressEvents = false;
    EXPECT_EQ(Editor().GetCurrentTitleSet(), nullptr);
    // The flag is still pending, which shows that the link was dropped before any refresh and not
    // merely without effect.
    EXPECT_TRUE(Editor().fRefresh.fSelectionChanged);
}

// A click on the "Title 2" box of the shown page opens that title set's menu
// page; the browser stays on the scheme.
TEST_F(SchemeLinksWindow, AClickOnABoxOfTheShownPage) {
    MakeTitleSets(2);
    fForm->show();
    ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    // Comes after the window is exposed, so that the selection is empty and the page is laid out
    // whatever the first show did.
    ShowScheme();
    QTextBrowser& browser = *fForm->WbScheme;
    ASSERT_TRUE(browser.isVisible());
    const QUrl scheme = browser.source();
    const QTextCursor found = browser.document()->find("Title 2");
    ASSERT_FALSE(found.isNull());
    QTextCursor inside(browser.document());
    // One character into the found text, so that the point lies within the link and not on its
    // edge.
    inside.setPosition(found.selectionStart() + 1);
    browser.setTextCursor(inside);
    // Scrolls first and measures afterwards, because cursorRect gives viewport coordinates that
    // change with scrolling.
    browser.ensureCursorVisible();
    const QPoint point = browser.cursorRect(inside).center();
    // Title set index 1 has the number 1 + 3 = 4. Checking the anchor first separates a misplaced
    // point from a click that is not handled.
    ASSERT_EQ(browser.anchorAt(point), "#4");
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(Editor().GetCurrentTitleSet(), TitleSet(1));
    EXPECT_EQ(Editor().GetCurrentPage(), fMenus[1]);
    // The browser must not follow the link itself; the window acts on it and the source stays the
    // same.
    EXPECT_EQ(browser.source(), scheme);
}

}  // namespace
