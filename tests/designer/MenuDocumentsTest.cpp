// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "designer/MenuDocuments.h"
#include "designer/MenuDocumentsFixture.h"
#include "designer/MenuStyleApplier.h"
#include "designer/MenuThumbnail.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoStyles.h"
#include "evo/EvoUtils.h"

namespace {

using namespace Evo;
using DesignerTest::ButtonOf;
using DesignerTest::MenuDocuments;
using DesignerTest::PageAt;

// A plain substring search. The passages searched for below often span "\r\n", so they also pin
// which element directly follows which.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each writer's text is compared with a stored file byte for byte, line ends included. The golden
// title set is current, so the calls with a null page list must give the same title set as those
// that name it.
TEST_F(MenuDocuments, WritesTheHandWrittenDocuments) {
    const TDVDTitleSet* const golden = BuildGoldenTitleSet();
    // Taken before the writers run, to be compared with the project after them.
    const std::string project = ProjectXML();
    const TMenuDocuments documents(Editor());

    Ref<TEvoBitmap> thumbnail;
    EXPECT_EQ(documents.GetMenuTemplateXML(nullptr, &thumbnail, ""), DataFile("golden-template.xml"));
    EXPECT_EQ(documents.GetMenuStyleXML(golden->fPageList.Get(), ""), DataFile("golden-style.xml"));
    EXPECT_EQ(documents.GetMenuMusicXML(nullptr, "", ""), DataFile("golden-music.xml"));
    EXPECT_EQ(documents.GetPageLayoutXML(&PageAt(*golden, 0), true, "main_layout"),
              DataFile("golden-main-layout.xml"));
    EXPECT_EQ(documents.GetPageLayoutXML(&PageAt(*golden, 1), true, "chapters_layout"),
              DataFile("golden-chapters-layout.xml"));
    // The pointer started out null, so a value here means that the writer made a picture. The
    // check has to stop the test, as the next lines dereference it.
    ASSERT_TRUE(thumbnail);
    // The 720 × 576 page is scaled to 80 on its longer side: 576 * 80 / 720 = 64.
    EXPECT_EQ(thumbnail->GetWidth(), 80u);
    EXPECT_EQ(thumbnail->GetHeight(), 64u);

    EXPECT_EQ(ProjectXML(), project) << "the writers change nothing";
    ExpectConsistent();
}

TEST_F(MenuDocuments, PageLayoutIsOfTheCurrentPageUnderTheNameGiven) {
    const TDVDTitleSet* const golden = BuildGoldenTitleSet();
    const TMenuDocuments documents(Editor());
    // From here on a null page in GetPageLayoutXML means the chapters page, not the title-set
    // page.
    Editor().SetCurrentPage(&PageAt(*golden, 1));
    // The expected text is the stored chapters layout with its root element renamed, so the name
    // given may affect nothing but the opening and the closing tag.
    std::string expected = DataFile("golden-chapters-layout.xml");
    expected.replace(0, std::string("<chapters_layout").size(), "<page_layout");
    // Counted back from the end of the already shortened text. The "</" in front of the name
    // stays, and npos replaces everything after it.
    expected.replace(expected.size() - std::string("chapters_layout>\r\n").size(), std::string::npos,
                     "page_layout>\r\n");
    EXPECT_EQ(documents.GetPageLayoutXML(nullptr, true, "page_layout"), expected);

    // The same page without rectangles: types, neighbours and keys remain.
    const std::string bare = documents.GetPageLayoutXML(nullptr, false, "page_layout");
    EXPECT_FALSE(Has(bare, "<rect>"));
    // With no rectangle in between, action_left follows the type directly. Neighbours are written
    // as places among the entries of the document, so a neighbour that has no entry becomes -1.
    EXPECT_TRUE(Has(bare, "<type>-1073741823</type>\r\n<action_left>-1</action_left>"))
        << "a chapter slot whose left neighbour is the user's button";
}

// Which pages and buttons the writers describe.
TEST_F(MenuDocuments, WritersFollowTheShapeOfTheTitleSet) {
    // A change made to a fresh golden title set, and what the template, the style and the
    // thumbnail must then be. The flag tells whether the template writer set a thumbnail at all.
    struct Case {
        const char* name;
        std::function<void(TDVDTitleSet&, TestSupport::DesignerTestHost&)> change;
        std::function<void(const std::string& templ, const std::string& style, bool thumbnail)> expect;
    };
    // Used to show that a template without a style goes from its opening line straight to the main
    // layout.
    const std::string header = "<menu_template ver = \"2\">\r\n";
    const std::string footer = "</menu_template>\r\n";
    const Case cases[] = {
        {"chapters, title-set and chapters pages",
         [](TDVDTitleSet& titleSet, TestSupport::DesignerTestHost& host) {
             TDVDPageList& pages = *titleSet.fPageList;
             // The extra reference keeps the page alive between leaving the list and being added
             // again.
             const auto menu = Ref<TDVDPage>::Share(pages.GetPage(0));
             pages.Remove(menu.Get());
             pages.Add(menu.Get());
             // The order is now golden chapters page, title-set page, new chapters page.
             pages.Add(host.CreateChaptersPage(3).Get());
         },
         [&](const std::string& templ, const std::string&, bool thumbnail) {
             // The same text as for the unchanged set: the writers find the pages by their kind
             // and describe the first chapters page. Going by place, or taking the last one, would
             // fail here.
             EXPECT_EQ(templ, DataFile("golden-template.xml"));
             EXPECT_TRUE(thumbnail);
         }},
        {"no title button",
         [](TDVDTitleSet& titleSet, TestSupport::DesignerTestHost&) {
             TDVDPage& menu = PageAt(titleSet, 0);
             // The link is cleared before the extraction, so that this button cannot go on naming
             // one that has left the page.
             ButtonOf(menu, ButtonTypes::kShowChapters)->SetDownButton(nullptr);
             menu.fButtons->Extract(ButtonOf(menu, ButtonTypes::kShowMainPage)->Owner);
         },
         [](const std::string& templ, const std::string& style, bool) {
             EXPECT_FALSE(Has(style, "title_button"));
             EXPECT_FALSE(Has(templ, "<type>-1073741817</type>"));
             // The title button's element stands between these two otherwise, so its absence
             // leaves no empty element behind.
             EXPECT_TRUE(Has(style, "</next_button>\r\n<chapter_page_layers>"));
         }},
        {"no decoration layers",
         [](TDVDTitleSet& titleSet, TestSupport::DesignerTestHost&) {
             // "Deco" is the one layer of the golden chapters page, so the page is left without
             // any.
             PageAt(titleSet, 1).fLayers->ExtractAt(0);
         },
         [](const std::string&, const std::string& style, bool) {
             // The search text has no "<", so it also covers names that merely end in it, such as
             // chapter_page_layers.
             EXPECT_FALSE(Has(style, "page_layers"));
             EXPECT_TRUE(Has(style, "</title_button>\r\n<menu_music>"));
         }},
        {"\"Play\" without content",
         [](TDVDTitleSet& titleSet, TestSupport::DesignerTestHost&) {
             ButtonOf(PageAt(titleSet, 0), ButtonTypes::kPlayTitleSet)->SetContent(nullptr);
         },
         [&](const std::string& templ, const std::string& style, bool thumbnail) {
             // A style needs the face of "Play", but the template does not: it leaves the style
             // out and still carries both layouts and the thumbnail.
             EXPECT_EQ(style, "");
             EXPECT_FALSE(Has(templ, "menu_style"));
             // A search backwards from position 0 can match nowhere but at 0, so this asks whether
             // the text starts so.
             EXPECT_EQ(templ.rfind(header + "<main_layout ver=\"1\" >", 0), 0u);
             EXPECT_TRUE(Has(templ, "</main_layout>\r\n<chapters_layout ver=\"1\" >"));
             EXPECT_TRUE(thumbnail);
         }},
        {"\"Main\" without content",
         [](TDVDTitleSet& titleSet, TestSupport::DesignerTestHost&) {
             // Unlike "Play", a missing face on this button of the chapters page leaves no
             // template and no thumbnail either.
             ButtonOf(PageAt(titleSet, 1), ButtonTypes::kShowMenuPage)->SetContent(nullptr);
         },
         [](const std::string& templ, const std::string& style, bool thumbnail) {
             EXPECT_EQ(style, "");
             EXPECT_EQ(templ, "");
             EXPECT_FALSE(thumbnail);
         }},
        {"no chapters page",
         [](TDVDTitleSet& titleSet, TestSupport::DesignerTestHost&) {
             // Both documents need a page of each kind. With the title-set page alone the writers
             // give empty texts and no thumbnail.
             titleSet.fPageList->Remove(&PageAt(titleSet, 1));
         },
         [](const std::string& templ, const std::string& style, bool thumbnail) {
             EXPECT_EQ(style, "");
             EXPECT_EQ(templ, "");
             EXPECT_FALSE(thumbnail);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, made current by the builder, so the changes of earlier cases
        // stay in sets that are no longer written.
        TDVDTitleSet* const golden = BuildGoldenTitleSet();
        Step([&] { c.change(*golden, Host()); });
        const TMenuDocuments documents(Editor());
        Ref<TEvoBitmap> thumbnail;
        // The template gets the page list by hand and the style gets null for the current set.
        // Both must describe the same title set.
        const std::string templ = documents.GetMenuTemplateXML(golden->fPageList.Get(), &thumbnail, "");
        c.expect(templ, documents.GetMenuStyleXML(nullptr, ""), thumbnail.Get() != nullptr);
        // An empty template is a valid outcome. Without this check size() - footer.size() would
        // wrap round and substr would throw.
        if (!templ.empty()) {
            EXPECT_EQ(templ.substr(templ.size() - footer.size()), footer);
        }
    }
}

TEST_F(MenuDocuments, WritersGiveNothingWithoutATitleSetOrPage) {
    const TMenuDocuments documents(Editor());
    // The caller's variable starts with a picture of its own, which tells "left alone" from "set
    // to null" when there is nothing to write.
    const auto kept = MakeRef<TEvoBitmap>(1, 1);
    Ref<TEvoBitmap> thumbnail = kept;
    EXPECT_EQ(documents.GetMenuTemplateXML(nullptr, &thumbnail, ""), "");
    EXPECT_EQ(thumbnail.Get(), kept.Get()) << "left untouched";
    EXPECT_EQ(documents.GetMenuStyleXML(nullptr, ""), "");
    EXPECT_EQ(documents.GetMenuMusicXML(nullptr, "", ""), "");
    EXPECT_EQ(documents.GetPageLayoutXML(nullptr, true, "page_layout"), "");
}

TEST_F(MenuDocuments, PathsAreRelativeToTheFolderGivenElseAbsolute) {
    TDVDTitleSet* const golden = BuildGoldenTitleSet();
    const std::filesystem::path folder = fAppData.Path() / "Presets" / "Menu";
    const std::string picture = (folder / "pics" / "a.png").string();
    // One path goes into the title-set page's background and one into the chapters page's clip, so
    // a single style holds both an image_path and a file_path.
    Step([&] {
        const auto image = MakeRef<TEvoImage>();
        image->SetImagePath(picture);
        PageAt(*golden, 0).fBackground->SetContent(image.Get());
        PageAt(*golden, 1).fClipParams->SetFilePath(picture);
    });
    const TMenuDocuments documents(Editor());
    // Type 0 marks a path relative to the folder given, type 1 an absolute one. Below Presets/Menu
    // the picture becomes "pics/a.png", and the Base64 text is made from that shortened path.
    const std::string relative = "type =\"0\" encoded =\"1\" >" + EncodeBase64("pics/a.png") + "<";
    const std::string absolute = "type =\"1\" encoded =\"1\" >" + EncodeBase64(picture) + "<";

    const std::string withFolder = documents.GetMenuStyleXML(nullptr, folder.string());
    EXPECT_TRUE(Has(withFolder, "<image_path " + relative));
    EXPECT_TRUE(Has(withFolder, "<file_path " + relative));
    const std::string withoutFolder = documents.GetMenuStyleXML(nullptr, "");
    EXPECT_TRUE(Has(withoutFolder, "<image_path " + absolute));
    EXPECT_TRUE(Has(documents.GetMenuMusicXML(nullptr, "", "music"), "<file_path " + absolute));
    // The template takes the same folder for the style inside it. A null thumbnail pointer is
    // allowed and means that no picture is wanted.
    EXPECT_TRUE(
        Has(documents.GetMenuTemplateXML(nullptr, nullptr, folder.string()), "<image_path " + relative));
}

TEST(MenuDocumentsSort, PutsTemplateButtonsInLayoutOrder) {
    struct Case {
        const char* name;
        // Type words in the order in which the buttons are handed to the sort.
        std::vector<uint32_t> types;
        // Places in the input, in sorted order.
        std::vector<int32_t> expected;
    };
    constexpr uint32_t kChapter = ButtonTypes::kChapterButton;
    // In the mixed page "Play" at place 7 comes first, then 6, 5, 4, 2 and 1, and the two chapter
    // slots 0 and 3 end the list in their input order. Types without a place in the layout order,
    // as in the last case, go before "Play" and also keep their order.
    const Case cases[] = {
        {"a mixed page",
         {kChapter, ButtonTypes::kNextChapters, ButtonTypes::kShowMenuPage, kChapter,
          ButtonTypes::kPreviousChapters, ButtonTypes::kShowMainPage, ButtonTypes::kShowChapters,
          ButtonTypes::kPlayTitleSet},
         {7, 6, 5, 4, 2, 1, 0, 3}},
        {"equal roles keep their order",
         {kChapter, kChapter, kChapter, ButtonTypes::kShowMenuPage},
         {3, 0, 1, 2}},
        {"an unknown word first",
         {ButtonTypes::kPlayTitleSet, ButtonTypes::kShowTitleSetPage, kChapter, 0x80000000},
         {1, 3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the buttons alive and in input order, while the plain pointers beside it are what
        // gets sorted.
        std::vector<Ref<TDVDButton>> owned;
        std::vector<TDVDButton*> buttons;
        for (const uint32_t type : c.types) {
            owned.push_back(MakeRef<TDVDButton>());
            owned.back()->fType = type;
            buttons.push_back(owned.back().Get());
        }
        TMenuDocuments::SortLayoutButtons(buttons.data(), static_cast<int32_t>(buttons.size()));
        std::vector<int32_t> places;
        // Turns each sorted pointer back into its input place. Comparing addresses rather than
        // types is what tells two chapter slots apart and shows that the sort is stable.
        for (const TDVDButton* button : buttons)
            for (size_t i = 0; i < owned.size(); ++i)
                if (owned[i].Get() == button) places.push_back(static_cast<int32_t>(i));
        EXPECT_EQ(places, c.expected);
    }
}

TEST(MenuDocumentsThumbnail, IsEightyOnTheLongerSide) {
    struct Case {
        int32_t width, height, thumbWidth, thumbHeight;
    };
    // The shorter side follows in proportion and drops its fraction: 480 * 80 / 720 = 53.3 gives
    // 53. For 400 × 800 the height is the longer side, so the width becomes 40. A page of 80 × 80
    // stays as it is.
    const Case cases[] = {{720, 576, 80, 64}, {720, 480, 80, 53}, {400, 800, 40, 80}, {80, 80, 80, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const MenuThumbnail::TSize size = MenuThumbnail::SizeFor(c.width, c.height);
        EXPECT_EQ(size.width, c.thumbWidth);
        EXPECT_EQ(size.height, c.thumbHeight);
    }
}

TEST_F(MenuDocuments, ThumbnailShowsTheChaptersPageUprightOverWhite) {
    TDVDTitleSet* const golden = BuildGoldenTitleSet();
    Step([&] {
        // A page of twice the thumbnail's size, so that frames stay visible.
        PageAt(*golden, 0).SetSize(160, 128);
        TDVDPage& chapters = PageAt(*golden, 1);
        // Transparent but for a red band at the top.
        const auto clear = MakeRef<TEvoRect>();
        clear->fRect->SetRect(0, 0, 160, 128);
        // With brush and pen at alpha 0 the background paints nothing, so white in the thumbnail
        // can come only from what lies under the page.
        clear->fBrush->SetAlpha1(0);
        clear->fPen->SetAlpha(0);
        chapters.fBackground->SetContent(clear.Get());
        const auto band = MakeRef<TEvoRect>();
        // At half size the band covers rows 0 to 30 of the 64, so a picture turned upside down
        // would have red at the bottom, where white is checked.
        band->fRect->SetRect(0, 0, 160, 60);
        // The low byte of a colour word is red, so this is red and not blue.
        band->fBrush->SetColor1(0x0000FF);
        band->fPen->SetAlpha(0);
        chapters.fLayers->GetItem(0)->SetContent(band.Get());
        // ButtonOf returns the last button of the type, so this is the second chapter slot.
        // Halved, its rectangle is 20, 40 to 60, 62.
        ButtonOf(chapters, ButtonTypes::kChapterButton)->GetContentRect()->SetRect(40, 80, 120, 124);
        fProject->fButtonMask->SetColor(0x00FF00);
    });
    Ref<TEvoBitmap> thumbnail;
    // An empty text would mean that no template was written, and the pixels below would have
    // nothing to show.
    ASSERT_NE(TMenuDocuments(Editor()).GetMenuTemplateXML(nullptr, &thumbnail, ""), "");
    ASSERT_TRUE(thumbnail);
    QImage image;
    thumbnail->AssignToBitmap(&image);
    ASSERT_EQ(image.size(), QSize(80, 64));
    // Left of the slot and below the band, where nothing is painted.
    EXPECT_EQ(image.pixel(0, 63), qRgb(255, 255, 255)) << "a transparent corner shows white";
    EXPECT_EQ(image.pixel(79, 35), qRgb(255, 255, 255));
    // Inside the band and away from its edges. The limits below leave room for colours that
    // scaling has changed slightly.
    const QRgb top = image.pixel(70, 2);
    EXPECT_GT(qRed(top), 200) << "the red band stays at the top";
    EXPECT_LT(qGreen(top), 60);
    // The slot's frame runs down x = 20 from y = 40 to 62.
    bool green = false;
    // Halving the page can put the thin frame on either side of x = 20, so one green column of the
    // three is enough.
    for (int x = 19; x <= 21; ++x) {
        const QRgb pixel = image.pixel(x, 52);
        // White has equal red and green and does not count, while a frame blended with white still
        // does.
        green = green || qGreen(pixel) > qRed(pixel) + 40;
    }
    EXPECT_TRUE(green) << "the mask colour outlines the chapter slot";
    // Between the slot's edges at 20 and 60, so the mask colour must draw an outline and not fill
    // the slot.
    EXPECT_EQ(image.pixel(50, 52), qRgb(255, 255, 255)) << "inside the slot";
}

// Every writer and reader leaves the base folder empty, also when a path
// conversion throws in the middle of reading a style.
TEST_F(MenuDocuments, BaseFolderIsEmptyAfterEveryDocument) {
    TDVDTitleSet* const golden = BuildGoldenTitleSet();
    const std::string folder = fAppData.Path().string();
    TMenuDocuments documents(Editor());
    TMenuStyleApplier applier(Editor(), Host());
    // Valid documents, written first, as input for the readers in the list below.
    const std::string style = documents.GetMenuStyleXML(nullptr, folder);
    const std::string music = documents.GetMenuMusicXML(nullptr, folder, "");
    // The writers, the readers with good input, and the readers with input they refuse, since an
    // early return must reset the folder too.
    const std::vector<std::function<void()>> calls = {
        [&] { documents.GetMenuTemplateXML(nullptr, nullptr, folder); },
        [&] { documents.GetMenuStyleXML(nullptr, folder); },
        [&] { documents.GetMenuMusicXML(nullptr, folder, ""); },
        [&] { applier.SetMenuStyleXML(style, nullptr, folder); },
        [&] { applier.SetMenuMusicXML(music, nullptr, folder); },
        [&] { applier.SetMenuStyleXML("<menu_style>", nullptr, folder); },
        [&] { applier.SetMenuMusicXML(DataFile("bad/music-no-chapters.xml"), nullptr, folder); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        Step(calls[i]);
        // The converter is a global shared by all documents. A folder left in it would make paths
        // written later relative to the wrong place.
        EXPECT_EQ(PathConverter->fBaseFolder, "");
    }

    // The style needs a path in it, or the reader would have nothing to convert and the hook below
    // would not run.
    Step([&] {
        const auto image = MakeRef<TEvoImage>();
        image->SetImagePath(folder + "/a.png");
        PageAt(*golden, 0).fBackground->SetContent(image.Get());
    });
    // The style and the project text are both taken before the hook is set, so the exception can
    // come only from the reader.
    const std::string withImage = documents.GetMenuStyleXML(nullptr, folder);
    const std::string before = ProjectXML();
    PathConverter->OnConvert = [](TEvoPathConverter*, bool, const std::string&, std::string&) {
        throw std::runtime_error("conversion failed");
    };
    // The exception must reach the caller and not be turned into a false result.
    EXPECT_THROW(applier.SetMenuStyleXML(withImage, &PageAt(*golden, 0), folder), std::runtime_error);
    // Removed before the project is written again, as its image path may pass through the same
    // converter.
    PathConverter->OnConvert = nullptr;
    EXPECT_EQ(PathConverter->fBaseFolder, "");
    // The style failed halfway through reading, and no page may have taken a part of it by then.
    EXPECT_EQ(ProjectXML(), before);
}

}  // namespace
