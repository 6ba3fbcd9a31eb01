// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/MenuDocuments.h"
#include "designer/MenuDocumentsFixture.h"
#include "designer/MenuTemplateApplier.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoStyles.h"
#include "support/ScriptedMessages.h"
#include "support/XmlDeclarations.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

using namespace Evo;
using DesignerTest::ButtonOf;
using DesignerTest::MenuDocuments;
using DesignerTest::PageAt;

// Applies menu templates, page layouts and bare styles to a title set with six chapters and checks
// where the chapters end up. The fixture builds the project and keeps its XML in fBefore. Tests
// make documents with TemplateWithSlots or TMenuDocuments and run them through Apply, which makes
// the whole application one undo step. ChapterTimes then turns a page into a list of times that
// can be compared. A test that changes the project first and ends with ExpectUndoneToTheStart must
// take fBefore anew before applying. Where a question is expected, its answer is scripted before
// Apply runs.
std::vector<TDVDButton*> ChapterButtonsOf(const TDVDPage& page) {
    std::vector<TDVDButton*> buttons;
    for (int32_t i = 0; i < page.fButtons->GetCount(); ++i)
        if (auto* const button = dynamic_cast<TDVDButton*>(page.fButtons->GetItem(i)->fContent.Get());
            button != nullptr && button->fType == ButtonTypes::kChapterButton)
            buttons.push_back(button);
    return buttons;
}

// The chapter times of the page's slots in group order, -1 for an empty slot.
std::vector<double> ChapterTimes(const TDVDPage& page) {
    std::vector<double> times;
    for (const TDVDButton* const button : ChapterButtonsOf(page)) {
        // The cast also gives null for a missing action or one of another kind, so -1 means "no
        // play action here" and can't be mistaken for the chapter at time 0.
        auto* const play = dynamic_cast<TPlayAction*>(button->GetAction());
        times.push_back(play != nullptr ? play->fTime : -1);
    }
    return times;
}

// Title set A with its page and two chapters pages of four slots holding
// chapters 0 to 5 (times 0 to 5000 ms), both shown.
class MenuTemplateApplier : public MenuDocuments {
protected:
    // The order matters: the chapters need the pages to exist, and fBefore must be taken last,
    // because one undo of a later step has to lead back to exactly this state.
    void SetUp() override {
        MenuDocuments::SetUp();
        BuildTwoTitleSets();
        Step([&] { GiveChapters(6); });
        fBefore = ProjectXML();
    }

    // Fills the slots in page order from page 1 on, skipping the menu page at index 0, and
    // overwrites actions already there. With 6 chapters and four slots a page, page 1 gets 0 to
    // 3000 and page 2 gets 4000, 5000 and two untouched slots. When there are fewer slots than
    // chapters, the rest are dropped silently, so add pages before asking for more.
    void GiveChapters(int32_t count) {
        int32_t given = 0;
        for (int32_t p = 1; p < fTitleSetA->fPageList->GetCount(); ++p) {
            TDVDPage& page = PageAt(*fTitleSetA, p);
            for (TDVDButton* const button : ChapterButtonsOf(page)) {
                if (given == count) return;
                const auto action = MakeRef<TPlayAction>();
                action->SetTime(1000.0 * given++);
                button->SetAction(action.Get());
                // Only pages that receive a chapter are shown; a page that is never reached keeps
                // its visibility.
                page.SetVisible(true);
            }
        }
    }

    // A's template with a chapters layout of that many slots (0: none).
    std::string TemplateWithSlots(int32_t count) {
        const TMenuDocuments documents(Editor());
        const std::string full = documents.GetMenuTemplateXML(fTitleSetA->fPageList.Get(), nullptr, "");
        // The head is everything before the first chapters layout, so styles and the other layouts
        // stay A's own and only the slot count differs between the templates.
        const std::string head = full.substr(0, full.find("<chapters_layout "));
        if (count == 0)
            return head + "<chapters_layout ver=\"1\" >\r\n" + LayoutOfNavigationOnly() +
                   "</menu_template>\r\n";
        const Ref<TDVDPage> page = Host().CreateChaptersPage(count);
        return head + documents.GetPageLayoutXML(page.Get(), true, "chapters_layout") +
               "</menu_template>\r\n";
    }
    std::string LayoutOfNavigationOnly() {
        // Keeps what lies between the opening line and the first button of the given type. With
        // the first line break at 30 and that button at 500, the cut starts at 32 and is 500 - 30
        // - 2 = 468 long, so it ends right before the button. Everything from there on is dropped,
        // hence the closing tag added by hand; the caller writes the opening one.
        const std::string layout =
            TMenuDocuments(Editor()).GetPageLayoutXML(&PageAt(*fTitleSetA, 1), true, "chapters_layout");
        return layout.substr(layout.find("\r\n") + 2,
                             layout.find("<button_info>\r\n<type>-1073741823") - layout.find("\r\n") - 2) +
               "</chapters_layout>\r\n";
    }

    bool Apply(const std::string& document, TDVDPage* page) {
        bool applied = false;
        // The result is carried out of the lambda by reference, since Step is what wraps the
        // change for the history.
        Step([&] { applied = TMenuTemplateApplier(Editor(), Host()).ApplyMenuTemplate(document, page, ""); });
        return applied;
    }
    void ExpectUndoneToTheStart() {
        // A failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(History->Undo());
        ExpectConsistent();
        EXPECT_EQ(ProjectXML(), fBefore);
    }

    std::string fBefore;
};

// Six slots let page 1 take all the chapters, which empties page 2 and raises one question about
// it. Yes removes the page; No keeps it, but hidden and with six empty slots of the new layout.
// The undo at the end of each round gives the next answer the same start.
TEST_F(MenuTemplateApplier, MoreSlotsGatherTheChaptersAndOfferToRemoveTheEmptyPage) {
    for (const int32_t answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
        TestSupport::ScriptedMessages messages({answer});
        TDVDPage* const second = &PageAt(*fTitleSetA, 2);
        // Copied before applying, because with Yes the page has left the list by the time the
        // message is compared.
        const std::string name = second->fName;
        EXPECT_TRUE(Apply(TemplateWithSlots(6), nullptr));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, ZEZEVIVE::FormatString(Host().IDS(71), "\"" + name + "\""));
        EXPECT_EQ(ChapterTimes(PageAt(*fTitleSetA, 1)),
                  (std::vector<double>{0, 1000, 2000, 3000, 4000, 5000}));
        if (answer == mrYes) {
            EXPECT_EQ(fTitleSetA->fPageList->GetCount(), 2);
        } else {
            ASSERT_EQ(fTitleSetA->fPageList->GetCount(), 3);
            EXPECT_FALSE(second->fVisible);
            EXPECT_EQ(ChapterTimes(*second), (std::vector<double>(6, -1)));
        }
        ExpectUndoneToTheStart();
    }
}

// Six chapters at two a page need three chapters pages, so one is added after the existing two:
// four pages with the menu page. No page ends up empty.
TEST_F(MenuTemplateApplier, FewerSlotsLetTheChaptersFlowOntoNewPages) {
    EXPECT_TRUE(Apply(TemplateWithSlots(2), nullptr));
    ASSERT_EQ(fTitleSetA->fPageList->GetCount(), 4);
    EXPECT_EQ(ChapterTimes(PageAt(*fTitleSetA, 1)), (std::vector<double>{0, 1000}));
    EXPECT_EQ(ChapterTimes(PageAt(*fTitleSetA, 2)), (std::vector<double>{2000, 3000}));
    TDVDPage& added = PageAt(*fTitleSetA, 3);
    EXPECT_EQ(ChapterTimes(added), (std::vector<double>{4000, 5000}));
    EXPECT_EQ(added.fName, Host().IDS(36) + " 2") << "the first free number";
    EXPECT_TRUE(added.fVisible);
    ExpectUndoneToTheStart();
}

// Three pages of four slots hold chapters 0 to 11. A six-slot layout on the second page makes it
// take 4 to 9, so the third keeps its four slots but has only 10 and 11 left to show. The first
// page must stay identical down to its XML.
TEST_F(MenuTemplateApplier, PageLayoutOnOnePageLeavesTheEarlierPagesAndTheLaterPlaces) {
    Step([&] {
        const Ref<TDVDPage> third = Host().CreateChaptersPage(4);
        third->SetName("Third");
        fTitleSetA->fPageList->Add(third.Get());
        // Hands out all the times again from 0, so the two slots left empty by SetUp and the four
        // new ones are filled as well.
        GiveChapters(12);
    });
    TestSupport::ScriptedMessages none;
    // Taken again because the third page is now part of the starting state.
    fBefore = ProjectXML();
    TDVDPage& first = PageAt(*fTitleSetA, 1);
    TDVDPage& second = PageAt(*fTitleSetA, 2);
    TDVDPage& third = PageAt(*fTitleSetA, 3);
    const std::string firstBefore = first.GetXML("");
    // The corners of each slot, read before applying; they are compared exactly, so even a slight
    // move of a later page's slots fails the test.
    std::vector<std::vector<float>> places;
    for (const TDVDButton* button : ChapterButtonsOf(third)) {
        const TEvoBaseRect* const rect = button->GetContentRect();
        places.push_back({rect->x1, rect->y1, rect->x2, rect->y2});
    }
    const Ref<TDVDPage> six = Host().CreateChaptersPage(6);
    const std::string layout = TMenuDocuments(Editor()).GetPageLayoutXML(six.Get(), true, "page_layout");

    EXPECT_TRUE(Apply(layout, &second));
    EXPECT_EQ(first.GetXML(""), firstBefore);
    EXPECT_EQ(ChapterTimes(second), (std::vector<double>{4000, 5000, 6000, 7000, 8000, 9000}));
    ASSERT_EQ(fTitleSetA->fPageList->GetCount(), 4);
    EXPECT_EQ(ChapterTimes(third), (std::vector<double>{10000, 11000, -1, -1}));
    std::vector<std::vector<float>> after;
    for (const TDVDButton* button : ChapterButtonsOf(third)) {
        const TEvoBaseRect* const rect = button->GetContentRect();
        after.push_back({rect->x1, rect->y1, rect->x2, rect->y2});
    }
    EXPECT_EQ(after, places) << "the later page keeps its slot positions";
}

// The style is written out first and the button's colour changed afterwards, so applying the style
// must bring the old colour back. Refused documents must leave the project XML as it was, changed
// colour included.
TEST_F(MenuTemplateApplier, BareStyleAndOtherVersions) {
    const std::string style = TMenuDocuments(Editor()).GetMenuStyleXML(fTitleSetA->fPageList.Get(), "");
    TDVDButton* const play = ButtonOf(PageAt(*fTitleSetA, 0), ButtonTypes::kPlayTitleSet);
    // Works only for buttons whose content is vector content, as the cast result is used directly.
    const auto brushOf = [](TDVDButton* button) {
        return dynamic_cast<IEvoVectorContent*>(button->GetContent())->GetBrush();
    };
    const int32_t colour = brushOf(play)->fColor1;
    Step([&] { brushOf(play)->SetColor1(0x123456); });
    const std::string before = ProjectXML();

    std::string versioned = style;
    versioned.replace(0, std::string("<menu_style>").size(), "<menu_style ver=\"1\">");
    std::string old = TemplateWithSlots(2);
    // The 9 is the length of the searched text, quotes and spaces included. If the writer ever
    // spaces the attribute differently, find returns npos and replace throws instead of letting
    // the test pass with an unchanged document.
    old.replace(old.find("ver = \"2\""), 9, "ver = \"1\"");
    // The last entry is a bare opening tag with the right version but no content and no end.
    for (const std::string& refused : {versioned, old, std::string("<menu_template ver = \"2\">")})
        EXPECT_FALSE(Apply(refused, nullptr));
    EXPECT_EQ(ProjectXML(), before);

    EXPECT_TRUE(Apply(style, nullptr)) << "a style without version";
    EXPECT_EQ(brushOf(ButtonOf(PageAt(*fTitleSetA, 0), ButtonTypes::kPlayTitleSet))->fColor1, colour);
    // A style carries no layout, so the chapters keep their slots.
    EXPECT_EQ(ChapterTimes(PageAt(*fTitleSetA, 2)), (std::vector<double>{4000, 5000, -1, -1}));
}

// A template another XML tool wrote opens with a declaration.
TEST_F(MenuTemplateApplier, DeclarationsAreReadOrRefusedByTheirEncoding) {
    // The chapters of each page; links take new ids at each application.
    const auto chapters = [&] {
        std::vector<std::vector<double>> pages;
        for (int32_t p = 0; p < fTitleSetA->fPageList->GetCount(); ++p)
            pages.push_back(ChapterTimes(PageAt(*fTitleSetA, p)));
        return pages;
    };
    const std::string document = TemplateWithSlots(2);
    // The document without a declaration sets the result that each readable declaration has to
    // reproduce.
    ASSERT_TRUE(Apply(document, nullptr));
    const std::vector<std::vector<double>> applied = chapters();
    ExpectUndoneToTheStart();
    for (const TestSupport::XmlDeclaration& d : TestSupport::XmlDeclarations()) {
        SCOPED_TRACE(d.name);
        // An empty refusal text marks a declaration that must be read.
        const bool read = d.refused.empty();
        EXPECT_EQ(Apply(d.text + document, nullptr), read);
        if (read) {
            EXPECT_EQ(chapters(), applied);
            ExpectUndoneToTheStart();
        } else {
            // A refused document changes nothing, so there is no application to undo here.
            EXPECT_EQ(ProjectXML(), fBefore);
        }
    }
}

// In the first case page 2 is current, is emptied and removed, and the page before it, index 1,
// becomes current. In the second the first page is removed, so no page comes before it and the one
// that moves up to index 0 takes over.
TEST_F(MenuTemplateApplier, RemovingTheCurrentPageMakesItsNeighbourCurrent) {
    struct Case {
        const char* name;
        // Before: the chapters pages first, and no chapters at all.
        bool chaptersFirst;
        std::deque<int32_t> answers;
        int32_t expected;
    };
    const Case cases[] = {{"the current page", false, {mrYes}, 1},
                          {"the first page", true, {mrYes, mrNo}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDVDPageList& pages = *fTitleSetA->fPageList;
        // Looked up before the menu page moves to the end: the page at index 1 now is the first
        // page once the step has run.
        TDVDPage* const emptied = &PageAt(*fTitleSetA, c.chaptersFirst ? 1 : 2);
        Step([&] {
            if (c.chaptersFirst) {
                // The extra reference keeps the menu page alive between Remove and Add.
                const auto menu = Ref<TDVDPage>::Share(pages.GetPage(0));
                pages.Remove(menu.Get());
                pages.Add(menu.Get());
                // With no chapters left, both chapters pages are empty after applying, so two
                // questions come, in page order: Yes for the first page, No for the second.
                for (int32_t p = 0; p < 2; ++p)
                    for (TDVDButton* const button : ChapterButtonsOf(*pages.GetPage(p)))
                        button->SetAction(nullptr);
            }
            Editor().SetCurrentPage(emptied);
        });
        TestSupport::ScriptedMessages messages(c.answers);
        const std::string before = ProjectXML();
        EXPECT_TRUE(Apply(TemplateWithSlots(6), nullptr));
        EXPECT_EQ(pages.IndexOf(emptied), -1);
        EXPECT_EQ(Editor().GetCurrentPage(), pages.GetPage(c.expected));
        ASSERT_TRUE(History->Undo());
        EXPECT_EQ(ProjectXML(), before);
        // Undo has to restore the current page too, which the XML comparison alone may not show.
        EXPECT_EQ(Editor().GetCurrentPage(), emptied);
        ASSERT_TRUE(History->Undo());
    }
}

// A count of 0 changes nothing. Going from 4 to 5 adds an empty slot at the end, numbered by its
// position; going down to 3 cuts from the end, and the chapter at 3000 leaves the page with its
// slot.
TEST_F(MenuTemplateApplier, ChapterButtonCountCutsAndAdds) {
    TDVDPage& page = PageAt(*fTitleSetA, 1);
    TMenuTemplateApplier applier(Editor(), Host());
    Step([&] { applier.SetChapterButtonCount(&page, 0); });
    EXPECT_EQ(ProjectXML(), fBefore);
    Step([&] { applier.SetChapterButtonCount(&page, 5); });
    EXPECT_EQ(ChapterTimes(page), (std::vector<double>{0, 1000, 2000, 3000, -1}));
    EXPECT_EQ(page.fButtons->GetItem(page.fButtons->GetCount() - 1)->fName, Host().IDS(38) + " 5");
    Step([&] { applier.SetChapterButtonCount(&page, 3); });
    EXPECT_EQ(ChapterTimes(page), (std::vector<double>{0, 1000, 2000}));
    // Two undos, one for each of the two counts that changed the page.
    ASSERT_TRUE(History->Undo());
    ASSERT_TRUE(History->Undo());
    EXPECT_EQ(ProjectXML(), fBefore);
}

// With no slot to flow into, the chapters stay where they are, and page 2 is neither hidden nor
// offered for removal.
TEST_F(MenuTemplateApplier, LayoutWithoutSlotsMovesNoChapter) {
    TestSupport::ScriptedMessages none;
    EXPECT_TRUE(Apply(TemplateWithSlots(0), nullptr));
    EXPECT_EQ(ChapterTimes(PageAt(*fTitleSetA, 1)), (std::vector<double>{0, 1000, 2000, 3000}));
    EXPECT_EQ(ChapterTimes(PageAt(*fTitleSetA, 2)), (std::vector<double>{4000, 5000, -1, -1}));
    EXPECT_TRUE(PageAt(*fTitleSetA, 2).fVisible);
    EXPECT_EQ(fTitleSetA->fPageList->GetCount(), 3);
    ExpectUndoneToTheStart();
}

TEST_F(MenuTemplateApplier, RemovedPageIsNoLongerALinkTarget) {
    TDVDPage* const emptied = &PageAt(*fTitleSetA, 2);
    // The test holds its own reference, so it can look at the link both while the page is gone and
    // after the undo.
    const auto go = MakeRef<TGotoPageAction>();
    Step([&] {
        go->SetPage(emptied);
        ButtonOf(PageAt(*fTitleSetA, 0), ButtonTypes::kPlayTitleSet)->SetAction(go.Get());
    });
    // The link belongs to the starting state, and the undo must bring it back.
    fBefore = ProjectXML();
    TestSupport::ScriptedMessages messages({mrYes});
    EXPECT_TRUE(Apply(TemplateWithSlots(6), nullptr));
    EXPECT_EQ(go->GetPage(), nullptr);
    ExpectUndoneToTheStart();
    EXPECT_EQ(go->GetPage(), emptied);
}

}  // namespace
