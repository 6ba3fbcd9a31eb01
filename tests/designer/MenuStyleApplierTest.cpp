// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/MenuDocuments.h"
#include "designer/MenuDocumentsFixture.h"
#include "designer/MenuStyleApplier.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "evo/EvoStyles.h"
#include "support/FileText.h"

namespace {

using namespace Evo;
using DesignerTest::ButtonOf;
using DesignerTest::MenuDocuments;
using DesignerTest::PageAt;
using TestSupport::Replaced;

using MenuStyleApplier = MenuDocuments;

// Gives "" for null and for content that has no text, as the cast of either yields null.
std::string TextOf(TEvoContent* content) {
    auto* const text = dynamic_cast<IEvoTextContent*>(content);
    return text != nullptr ? text->GetText() : "";
}

// Gives -1 when there is no content, no vector content or no brush. The colours set in these tests
// are not negative, so -1 cannot pass for one of them.
int32_t BrushColourOf(TEvoContent* content) {
    auto* const vector = dynamic_cast<IEvoVectorContent*>(content);
    return vector != nullptr && vector->GetBrush() != nullptr ? vector->GetBrush()->fColor1 : -1;
}

// Copies the numbers, so a value taken before a change can still be compared after it. The button
// must have a content rectangle.
std::vector<float> RectOf(const TDVDButton& button) {
    const TEvoBaseRect* const rect = button.GetContentRect();
    return {rect->x1, rect->y1, rect->x2, rect->y2};
}

// In list order from item 0, so a comparison checks the order of the layers as well as their
// names.
std::vector<std::string> LayerNames(const TEvoLayerList& layers) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < layers.GetCount(); ++i) names.push_back(layers.GetItem(i)->fName);
    return names;
}

// The text without the element that starts with opening, up to its closing text.
std::string Without(const std::string& text, const std::string& opening, const std::string& closing) {
    const size_t from = text.find(opening);
    // Starts at the opening, so it finds the first closing text after it and not an earlier one of
    // the same name.
    const size_t to = text.find(closing, from);
    // An unmatched element gives the text back unchanged. A caller has to check that something was
    // removed, or its test may prove nothing.
    if (from == std::string::npos || to == std::string::npos) return text;
    return text.substr(0, from) + text.substr(to + closing.size());
}

// The name is what LayerNames recognises later. The layer has to keep the shape alive by itself,
// as the local reference ends with this function.
Ref<TEvoLayer> DecorationLayer(const std::string& name, int32_t colour) {
    const auto shape = MakeRef<TEvoRect>();
    shape->fRect->SetRect(10, 10, 100, 60);
    shape->fBrush->SetColor1(colour);
    auto layer = MakeRef<TEvoLayer>();
    layer->SetName(name);
    layer->SetContent(shape.Get());
    return layer;
}

// A broken layout is refused twice: the reader gives no entries, and applying it returns false and
// leaves the page alone.
TEST_F(MenuStyleApplier, LayoutReaderRefusesBrokenLayouts) {
    const TDVDTitleSet* const golden = BuildGoldenTitleSet();
    TDVDPage& chapters = PageAt(*golden, 1);
    const std::string project = ProjectXML();
    const char* const files[] = {"layout-ver-second.xml", "layout-ver-2.xml", "layout-no-children.xml",
                                 "layout-foreign-child.xml", "layout-type-bit31-clear.xml"};
    // Written out here are an element that is not closed, a root without its ver attribute and an
    // entry with nothing in it. The stored files are added below under their own names.
    std::vector<std::pair<std::string, std::string>> layouts = {
        {"not XML", "<page_layout ver=\"1\" >"},
        {"no attribute", "<page_layout>\r\n<button_info/>\r\n</page_layout>\r\n"},
        {"an empty entry",
         "<page_layout ver=\"1\" >\r\n<button_info>\r\n</button_info>\r\n</page_layout>\r\n"},
    };
    for (const char* file : files) layouts.emplace_back(file, DataFile(std::string("bad/") + file));
    for (const auto& [name, layout] : layouts) {
        SCOPED_TRACE(name);
        // An empty text would be refused for being empty and say nothing about the fault the case
        // is named after.
        ASSERT_FALSE(layout.empty());
        EXPECT_TRUE(TMenuStyleApplier::GetPageLayoutButtonsInfo(layout).empty());
        // Starts as true, so the false expected below must come from the call.
        bool applied = true;
        Step([&] { applied = TMenuStyleApplier(Editor(), Host()).SetPageLayoutXML(layout, &chapters); });
        EXPECT_FALSE(applied);
        EXPECT_EQ(ProjectXML(), project);
    }
}

TEST_F(MenuStyleApplier, LayoutReaderReplacesValuesOutOfRange) {
    const TDVDTitleSet* const golden = BuildGoldenTitleSet();
    TDVDPage& chapters = PageAt(*golden, 1);
    // Entries Prev, Main, Next, chapter 1, chapter 2.
    std::string layout = DataFile("golden-chapters-layout.xml");
    // Places count from 0, so five entries allow 0 to 4, and 7 is just a number that names no
    // button.
    layout = Replaced(layout, "<action_up>3</action_up>", "<action_up>7</action_up>");
    layout = Replaced(layout, "<action_left>1</action_left>", "<action_left>-5</action_left>");
    // The key line alone would not tell the entries apart. The match therefore runs on into the
    // type of the next entry, which fixes it to the first one.
    layout = Replaced(layout,
                      "<action_down>-1</action_down>\r\n<action_key>-1</action_key>\r\n</button_info>\r\n"
                      "<button_info>\r\n<type>-1073741822</type>",
                      "<action_down>-1</action_down>\r\n<action_key>10</action_key>\r\n</button_info>\r\n"
                      "<button_info>\r\n<type>-1073741822</type>");
    layout = Replaced(layout, "<action_key>2</action_key>", "<action_key>9</action_key>");
    // Takes the rectangle out of the first chapter slot's entry, the one that starts at 50, 50.
    layout = Without(layout, "<rect>\r\n<save_aspect>0</save_aspect>\r\n<x1>50</x1>\r\n<y1>50</y1>",
                     "</rect>\r\n");

    const std::vector<TButtonInfo> entries = TMenuStyleApplier::GetPageLayoutButtonsInfo(layout);
    // The entries are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].up, -1) << "7 in five entries";
    EXPECT_EQ(entries[0].actionKey, -1) << "10 is no key";
    // Key 0 is a real key and must not be mixed up with -1, which stands for none.
    EXPECT_EQ(entries[1].actionKey, 0);
    EXPECT_EQ(entries[4].actionKey, 9);
    // The reader hands -5 on as it is. It loses its meaning only on the page, where it gives no
    // left neighbour.
    EXPECT_EQ(entries[2].left, -5) << "other negative values pass";
    // Types are signed in the layout and unsigned on the button, with the same bits.
    EXPECT_EQ(entries[3].type, -1073741823);
    EXPECT_FALSE(entries[3].hasRectangle);
    EXPECT_TRUE(entries[4].hasRectangle);
    EXPECT_EQ(entries[4].rectangle->x1, 200);

    // The chapter slots come first in the button group, so item 0 is the slot whose entry has lost
    // its rectangle.
    auto* const first = dynamic_cast<TDVDButton*>(chapters.fButtons->GetItem(0)->fContent.Get());
    ASSERT_NE(first, nullptr);
    Step([&] {
        // An odd rectangle set in the same step just before the layout. If the missing rectangle
        // were read as zeros or as a default, these numbers would be gone.
        first->GetContentRect()->SetRect(1, 2, 3, 4);
        EXPECT_TRUE(TMenuStyleApplier(Editor(), Host()).SetPageLayoutXML(layout, &chapters));
    });
    EXPECT_EQ(RectOf(*first), (std::vector<float>{1, 2, 3, 4})) << "an entry without rect keeps the place";
    const TDVDButton* const prev = ButtonOf(chapters, ButtonTypes::kPreviousChapters);
    EXPECT_EQ(prev->GetUpButton(), nullptr);
    EXPECT_EQ(prev->fActionKey, -1);
    EXPECT_EQ(ButtonOf(chapters, ButtonTypes::kNextChapters)->GetLeftButton(), nullptr);
    // ButtonOf takes the last chapter slot, which belongs to entry 4, the one given key 9.
    EXPECT_EQ(ButtonOf(chapters, ButtonTypes::kChapterButton)->fActionKey, 9);
}

TEST_F(MenuStyleApplier, LayoutPutsButtonsBackAndUndoTakesItBack) {
    const TDVDTitleSet* const golden = BuildGoldenTitleSet();
    TDVDPage& chapters = PageAt(*golden, 1);
    const std::string layout = DataFile("golden-chapters-layout.xml");
    TDVDButton* const prev = ButtonOf(chapters, ButtonTypes::kPreviousChapters);
    TDVDButton* const main = ButtonOf(chapters, ButtonTypes::kShowMenuPage);
    // One change each to a place, a neighbour and a key, the three things that a layout restores.
    // It is a step of its own, so the undo below stops at this state.
    Step([&] {
        prev->GetContentRect()->SetRect(0, 0, 10, 10);
        prev->SetRightButton(nullptr);
        main->SetActionKey(5);
    });
    const std::string moved = ProjectXML();
    // The layout is applied with a null page, which means the current one. The refresh flags are
    // cleared after this call, so what is set later comes from the layout.
    Editor().SetCurrentPage(&chapters);
    Editor().fRefresh.Clear();
    bool applied = false;
    Step([&] { applied = TMenuStyleApplier(Editor(), Host()).SetPageLayoutXML(layout, nullptr); });
    EXPECT_TRUE(applied);
    EXPECT_TRUE(Editor().fRefresh.fPageImageChanged);
    EXPECT_TRUE(Editor().fRefresh.fSelectionChanged);
    // Writing the page again gives the stored text, which covers every value of the five entries
    // at once.
    EXPECT_EQ(TMenuDocuments(Editor()).GetPageLayoutXML(&chapters, true, "chapters_layout"), layout);

    // A single undo must take back all of the layout's changes and leave the buttons where the
    // first step had moved them.
    ASSERT_TRUE(History->Undo());
    ExpectConsistent();
    EXPECT_EQ(ProjectXML(), moved);
}

TEST_F(MenuStyleApplier, LayoutOfAnotherCountChangesNothing) {
    const TDVDTitleSet* const golden = BuildGoldenTitleSet();
    TDVDPage& chapters = PageAt(*golden, 1);
    const std::string five = DataFile("golden-chapters-layout.xml");
    const std::string four = Without(five, "<button_info>\r\n<type>-1073741820</type>", "</button_info>\r\n");
    // The reader accepts four entries, so the refusal below comes from comparing their number with
    // the page's five: three navigation buttons and two slots, without the user's own button.
    ASSERT_EQ(TMenuStyleApplier::GetPageLayoutButtonsInfo(four).size(), 4u);
    // Moves a button away from its stored place. Otherwise a layout applied in part could leave
    // the project text as it was and go unnoticed.
    Step([&] { ButtonOf(chapters, ButtonTypes::kNextChapters)->GetContentRect()->SetRect(0, 0, 10, 10); });
    const std::string project = ProjectXML();
    bool applied = true;
    Step([&] { applied = TMenuStyleApplier(Editor(), Host()).SetPageLayoutXML(four, &chapters); });
    EXPECT_FALSE(applied);
    EXPECT_EQ(ProjectXML(), project);
}

// Title set A's look carried to title set B.
class StyleTransfer : public MenuDocuments {
protected:
    // Gives title set A a look of its own, keeps it as a style in fStyle and makes B current. In
    // the tests a null page therefore means the pages of B.
    void SetUp() override {
        MenuDocuments::SetUp();
        BuildTwoTitleSets();
        Step([&] {
            for (int32_t i = 0; i < fTitleSetA->fPageList->GetCount(); ++i) {
                TDVDPage& page = PageAt(*fTitleSetA, i);
                // Backgrounds and button faces get different colours, so a test can tell which
                // part of the style a colour came from. The chapter slots keep theirs.
                BrushOf(page.fBackground->fContent.Get())->SetColor1(0x112233);
                for (TDVDButton* const button : TemplateButtonsOf(page))
                    if (button->fType != ButtonTypes::kChapterButton)
                        BrushOf(button->GetContent())->SetColor1(0x445566);
            }
            PageAt(*fTitleSetA, 0).fLayers->Add(DecorationLayer("Stripe", 0x00FF00).Get());
            // Two layers on one page, so that their order can be checked as well.
            PageAt(*fTitleSetA, 1).fLayers->Add(DecorationLayer("Corner A", 0x0000FF).Get());
            PageAt(*fTitleSetA, 1).fLayers->Add(DecorationLayer("Corner B", 0xFF0000).Get());
            // Only the title-set page gets music. The chapters page must then end up with none,
            // not with a copy of this path.
            PageAt(*fTitleSetA, 0).fClipParams->SetFilePath("/music/theme.mp3");
        });
        fStyle = TMenuDocuments(Editor()).GetMenuStyleXML(fTitleSetA->fPageList.Get(), "");
        // Without a style the tests have nothing to apply. A fatal failure in SetUp makes
        // GoogleTest skip the test body.
        ASSERT_NE(fStyle, "");
        Step([&] { Editor().SetCurrentTitleSet(fTitleSetB); });
    }

    // For content known to be vector content, as neither the cast nor its result is checked.
    // BrushColourOf is the one to use where the content may be of another kind.
    static TEvoBrush* BrushOf(TEvoContent* content) {
        return dynamic_cast<IEvoVectorContent*>(content)->GetBrush();
    }
    // Goes through the group in order and keeps the items whose content is a TDVDButton. Items
    // with other content are passed over.
    static std::vector<TDVDButton*> TemplateButtonsOf(const TDVDPage& page) {
        std::vector<TDVDButton*> buttons;
        for (int32_t i = 0; i < page.fButtons->GetCount(); ++i)
            if (auto* const button = dynamic_cast<TDVDButton*>(page.fButtons->GetItem(i)->fContent.Get()))
                buttons.push_back(button);
        return buttons;
    }
    // Applies the style as one user step, so one undo takes it back. A null page means all pages
    // of the current title set. The empty folder leaves no base for relative paths.
    bool Apply(const std::string& style, TDVDPage* page) {
        bool applied = false;
        Step([&] { applied = TMenuStyleApplier(Editor(), Host()).SetMenuStyleXML(style, page, ""); });
        return applied;
    }

    // The look of A as SetUp left it. Tests that change A later must write a new style.
    std::string fStyle;
};

TEST_F(StyleTransfer, PagesOfBTakeTheLookOfA) {
    TDVDPage& menu = PageAt(*fTitleSetB, 0);
    TDVDPage& chapters = PageAt(*fTitleSetB, 1);
    TDVDButton* const play = ButtonOf(menu, ButtonTypes::kPlayTitleSet);
    // A label unlike the one in the style, so that taking over the style's text would show.
    Step([&] { dynamic_cast<IEvoTextContent*>(play->GetContent())->SetText("Start"); });
    const std::vector<float> playRect = RectOf(*play);
    const std::vector<float> nextRect = RectOf(*ButtonOf(chapters, ButtonTypes::kNextChapters));
    // Taken after the label change, as the undo at the end must lead back to this state and not
    // further.
    const std::string before = ProjectXML();
    Editor().fRefresh.Clear();

    EXPECT_TRUE(Apply(fStyle, nullptr));
    EXPECT_EQ(BrushColourOf(menu.fBackground->fContent.Get()), 0x112233);
    EXPECT_EQ(BrushColourOf(chapters.fBackground->fContent.Get()), 0x112233);
    EXPECT_EQ(BrushColourOf(play->GetContent()), 0x445566);
    EXPECT_EQ(TextOf(play->GetContent()), "Start") << "each button keeps its label";
    EXPECT_EQ(RectOf(*play), playRect) << "and its place";
    TDVDButton* const next = ButtonOf(chapters, ButtonTypes::kNextChapters);
    EXPECT_EQ(BrushColourOf(next->GetContent()), 0x445566);
    EXPECT_EQ(RectOf(*next), nextRect);
    EXPECT_EQ(BrushColourOf(ButtonOf(menu, ButtonTypes::kShowMainPage)->GetContent()), 0x445566);
    // B had no such layers before, and each page must get those of its own kind: one from the
    // title-set page, two from the chapters page.
    EXPECT_EQ(LayerNames(*menu.fLayers), (std::vector<std::string>{"Stripe"}));
    EXPECT_EQ(LayerNames(*chapters.fLayers), (std::vector<std::string>{"Corner A", "Corner B"}));
    EXPECT_EQ(menu.fClipParams->fFilePath, "/music/theme.mp3");
    // The style has no music for chapters pages, as A's has none.
    EXPECT_EQ(chapters.fClipParams->fFilePath, "");
    EXPECT_TRUE(Editor().fRefresh.fPageObjectsChanged) << "B's page is current";
    EXPECT_TRUE(Editor().fRefresh.fPageImageChanged);
    EXPECT_EQ(BrushColourOf(PageAt(*fTitleSetA, 0).fBackground->fContent.Get()), 0x112233) << "A unchanged";

    // Both pages were changed within one step, so a single undo must restore them together.
    ASSERT_TRUE(History->Undo());
    ExpectConsistent();
    EXPECT_EQ(ProjectXML(), before);
}

TEST_F(StyleTransfer, TitleButtonWithoutAFaceOfItsOwnLooksLikeChapters) {
    TDVDPage& menu = PageAt(*fTitleSetB, 0);
    Step([&] {
        // A colour that no other face of A has, so the title button can have got it only from
        // "Chapters".
        BrushOf(ButtonOf(PageAt(*fTitleSetA, 0), ButtonTypes::kShowChapters)->GetContent())
            ->SetColor1(0x778899);
    });
    // The style kept in fStyle was written before this colour was set.
    const std::string changed = TMenuDocuments(Editor()).GetMenuStyleXML(fTitleSetA->fPageList.Get(), "");
    const std::string withoutTitle = Without(changed, "<title_button ", "</title_button>\r\n");
    // Shows that the element was there and has been removed. Without gives the text back unchanged
    // if it finds nothing.
    ASSERT_NE(withoutTitle, changed);
    TDVDButton* const title = ButtonOf(menu, ButtonTypes::kShowMainPage);
    const std::string label = TextOf(title->GetContent());
    const std::vector<float> place = RectOf(*title);

    EXPECT_TRUE(Apply(withoutTitle, &menu));
    EXPECT_EQ(BrushColourOf(title->GetContent()), 0x778899);
    EXPECT_EQ(TextOf(title->GetContent()), label);
    EXPECT_EQ(RectOf(*title), place);
    // The face must be a copy. If both buttons shared one content object, a later change to one
    // would show on the other.
    EXPECT_NE(title->GetContent(), ButtonOf(menu, ButtonTypes::kShowChapters)->GetContent());
}

TEST_F(StyleTransfer, StyleLayersGoFirstAndReplaceTheOldStyleLayers) {
    TDVDPage& chapters = PageAt(*fTitleSetB, 1);
    // A layer of the user's, there before the style comes. It must outlast every style applied
    // below.
    Step([&] { chapters.fLayers->Add(DecorationLayer("Mine", 0x808080).Get()); });
    EXPECT_TRUE(Apply(fStyle, &chapters));
    EXPECT_EQ(LayerNames(*chapters.fLayers), (std::vector<std::string>{"Corner A", "Corner B", "Mine"}));
    // Bit 0 of the options marks a layer that came from a style. The mark decides which layers the
    // next style may remove.
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(chapters.fLayers->GetItem(i)->fOptions & 1, 1);
    EXPECT_EQ(chapters.fLayers->GetItem(2)->fOptions & 1, 0);

    // Selects a layer that the next style replaces, so that the selection would otherwise go on
    // pointing to a layer no longer on the page.
    Step([&] {
        Editor().SetCurrentPage(&chapters);
        Editor().SelectLayer(chapters.fLayers->GetItem(0), false);
    });
    Editor().fRefresh.Clear();
    EXPECT_TRUE(Apply(fStyle, &chapters));
    EXPECT_TRUE(Editor().fRefresh.fSelectionChanged);
    // Applying the style again must not add its layers to the first ones: two and "Mine", not four
    // and "Mine".
    EXPECT_EQ(LayerNames(*chapters.fLayers), (std::vector<std::string>{"Corner A", "Corner B", "Mine"}));
    // Whatever is still selected has to be in the page's layer list. An empty selection passes
    // too.
    for (int32_t i = 0; i < chapters.fSelection->GetCount(); ++i)
        EXPECT_GE(chapters.fLayers->IndexOf(chapters.fSelection->GetItem(i)), 0);

    // A style without layers still removes those of the style before it, and leaves what the user
    // made.
    const std::string bare = Without(fStyle, "<chapter_page_layers>", "</chapter_page_layers>\r\n");
    EXPECT_TRUE(Apply(bare, &chapters));
    EXPECT_EQ(LayerNames(*chapters.fLayers), (std::vector<std::string>{"Mine"}));
}

TEST_F(StyleTransfer, RefusedDocumentsChangeNothing) {
    const std::vector<std::pair<std::string, std::string>> documents = {
        {"not XML", "<menu_style>\r\n<main_background content_id=\"0\" >"},
        {"no play_button", DataFile("bad/style-no-play.xml")},
        {"content_id 0", DataFile("bad/style-empty-play.xml")},
        {"nothing", ""},
    };
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        const std::string before = ProjectXML();
        // The count shows what the unchanged project text cannot: an undo entry that does nothing.
        const int32_t undoCount = History->GetUndoCount();
        // The operation is opened by hand here, so that the count can be compared as soon as it
        // ends. Both calls, for the whole title set and for one page, fall within it.
        History->BeginOperation("style");
        EXPECT_FALSE(TMenuStyleApplier(Editor(), Host()).SetMenuStyleXML(document, nullptr, ""));
        EXPECT_FALSE(
            TMenuStyleApplier(Editor(), Host()).SetMenuStyleXML(document, &PageAt(*fTitleSetB, 1), ""));
        History->EndOperation();
        EXPECT_EQ(History->GetUndoCount(), undoCount) << "no history entry";
        EXPECT_EQ(ProjectXML(), before);
        ExpectConsistent();
    }
}

TEST_F(StyleTransfer, MainMenuContextTakesNoStyle) {
    // With no current title set the editor is on the main menu, which has no pages that a title
    // set's style could go to.
    Step([&] { Editor().SetCurrentTitleSet(nullptr); });
    const std::string before = ProjectXML();
    EXPECT_TRUE(Apply(fStyle, nullptr)) << "nothing to refuse";
    EXPECT_EQ(ProjectXML(), before);
    bool applied = false;
    // The music reader behaves in the same way: it reports success and changes nothing.
    Step([&] { applied = TMenuStyleApplier(Editor(), Host()).SetMenuMusicXML(fStyle, nullptr, ""); });
    EXPECT_TRUE(applied);
    EXPECT_EQ(ProjectXML(), before);
}

TEST_F(StyleTransfer, MusicGoesToItsPageKind) {
    const std::string music = TMenuDocuments(Editor()).GetMenuMusicXML(fTitleSetA->fPageList.Get(), "", "");
    const std::string before = ProjectXML();
    bool applied = true;
    // A document with no music for the chapters pages is refused as a whole, so the part it does
    // have must not reach the title-set page.
    Step([&] {
        applied = TMenuStyleApplier(Editor(), Host())
                      .SetMenuMusicXML(DataFile("bad/music-no-chapters.xml"), nullptr, "");
    });
    EXPECT_FALSE(applied);
    EXPECT_EQ(ProjectXML(), before);

    Step([&] { applied = TMenuStyleApplier(Editor(), Host()).SetMenuMusicXML(music, nullptr, ""); });
    EXPECT_TRUE(applied);
    // The path comes from A's title-set page and goes to the page of the same kind in B, while the
    // chapters page stays without music.
    EXPECT_EQ(PageAt(*fTitleSetB, 0).fClipParams->fFilePath, "/music/theme.mp3");
    EXPECT_EQ(PageAt(*fTitleSetB, 1).fClipParams->fFilePath, "");
    // The refused document before it left nothing to undo, so one undo leads back to the first
    // state.
    ASSERT_TRUE(History->Undo());
    EXPECT_EQ(ProjectXML(), before);
}

}  // namespace
