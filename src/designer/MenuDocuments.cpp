// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/MenuDocuments.h"

#include <algorithm>
#include <array>
#include <vector>

#include "designer/BaseFolderScope.h"
#include "designer/MenuThumbnail.h"
#include "designer/TemplatePages.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayers.h"
#include "evo/EvoXMLText.h"

namespace {

using TemplatePages::TTemplatePair;

// The style reader in MenuStyleApplier.cpp selects its music by this same name, so the two must
// change together; with a different name there the style's music would be passed over without an
// error.
constexpr char kDefaultMusicName[] = "menu_music";

// The content of the last button of the type on the page; null without one.
Evo::TEvoContent* ContentOf(const TDVDPage& page, uint32_t type) {
    const TDVDButton* const button = TemplatePages::LastOfType(page, type);
    return button != nullptr ? button->GetContent() : nullptr;
}

// Holds the clips of both pages, because ApplyMusic reads "main" and "chapters" before it picks
// one for its page. Neither page of the pair may be null here; both callers check first.
std::string MusicElement(const TTemplatePair& pair, const std::string& name) {
    return "<" + name + ">\r\n" + pair.titleSetPage->fClipParams->GetXML("main") +
           pair.chaptersPage->fClipParams->GetXML("chapters") + "</" + name + ">\r\n";
}

// An empty list writes no element at all, which StyleLayers reads back as no list.
std::string LayersElement(Evo::TEvoLayerList& layers, const std::string& name) {
    return layers.GetCount() > 0 ? layers.GetXML(name) : std::string();
}

// The place of the button in the list; -1 for null or a button not in it.
int32_t PlaceOf(const std::vector<TDVDButton*>& buttons, const TDVDButton* button) {
    if (button == nullptr) return -1;
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    // A link to a button outside the layout also becomes -1, and the applier turns a negative
    // place into no neighbour.
    return found == buttons.end() ? -1 : static_cast<int32_t>(found - buttons.begin());
}

// Describes one button of a layout. The neighbours are written as indexes into the given list, so
// it must be the same list, in the same order, for each button of the document.
std::string ButtonInfo(const std::vector<TDVDButton*>& buttons, const TDVDButton& button, bool withRects) {
    // The type word is written as a signed number: a word with bit 31 set comes out negative, for
    // example 0x80000001 as -2147483647. ReadButtonInfo casts it back before it tests that bit.
    std::string xml = Evo::Leaf("type", std::to_string(static_cast<int32_t>(button.fType)));
    // Without a "rect" the applier leaves the button where it is, so a layout written with
    // withRects false carries just links and keys.
    if (Evo::TEvoBaseRect* const rect = button.GetContentRect(); withRects && rect != nullptr)
        xml += rect->GetXML("rect");
    xml += Evo::Leaf("action_left", std::to_string(PlaceOf(buttons, button.GetLeftButton())));
    xml += Evo::Leaf("action_right", std::to_string(PlaceOf(buttons, button.GetRightButton())));
    xml += Evo::Leaf("action_up", std::to_string(PlaceOf(buttons, button.GetUpButton())));
    xml += Evo::Leaf("action_down", std::to_string(PlaceOf(buttons, button.GetDownButton())));
    xml += Evo::Leaf("action_key", std::to_string(button.fActionKey));
    return Evo::Element("button_info", xml);
}

}  // namespace

// The result is still null when the editor has no current list, so callers test it again after the
// call.
TDVDPageList* TMenuDocuments::Resolve(TDVDPageList* pages) const {
    return pages != nullptr ? pages : fEditor.GetCurrentPageList();
}

// Joins the style and the two page layouts under one root. The checks come first, so nothing is
// written or drawn for a list that lacks a page or a navigation button. The style and the layouts
// are built by the same methods that write them as documents of their own.
std::string TMenuDocuments::GetMenuTemplateXML(TDVDPageList* pages, Evo::Ref<Evo::TEvoBitmap>* thumbnail,
                                               const std::string& folder) const {
    pages = Resolve(pages);
    if (pages == nullptr) return {};
    const TTemplatePair pair = TemplatePages::Find(*pages);
    if (pair.titleSetPage == nullptr || pair.chaptersPage == nullptr) return {};
    const TDVDPage& chapters = *pair.chaptersPage;

    MenuThumbnail::TParts parts;
    for (const uint32_t type :
         {ButtonTypes::kPreviousChapters, ButtonTypes::kShowMenuPage, ButtonTypes::kNextChapters}) {
        Evo::TEvoContent* const content = ContentOf(chapters, type);
        // One missing navigation button gives up the whole template, not just its picture.
        if (content == nullptr) return {};
        parts.navigation.push_back(content);
    }
    // The frames of the chapter buttons go to the picture as the places of the chapters; a button
    // whose content has no rectangle is left out.
    for (const TDVDButton* const button : TemplatePages::Buttons(chapters))
        if (const Evo::TEvoBaseRect* const rect = button->GetContentRect();
            button->fType == ButtonTypes::kChapterButton && rect != nullptr)
            parts.slotFrames.push_back(rect);

    // The version must stay one that ApplyMenuTemplate accepts. Only the style gets the folder,
    // since a layout holds numbers and rectangles but no paths.
    std::string xml = "<menu_template ver = \"2\">\r\n" + GetMenuStyleXML(pages, folder) +
                      GetPageLayoutXML(pair.titleSetPage, true, "main_layout") +
                      GetPageLayoutXML(pair.chaptersPage, true, "chapters_layout") + "</menu_template>\r\n";
    if (thumbnail != nullptr) {
        const TDVDProject* const project = fEditor.GetProject();
        // Without a project the colour comes from the default button mask.
        parts.maskColor = (project != nullptr ? *project->fButtonMask : DefaultButtonMask()).color;
        *thumbnail = MenuThumbnail::Render(chapters, pair.titleSetPage->GetWidth(),
                                           pair.titleSetPage->GetHeight(), parts);
    }
    return xml;
}

// Writes both backgrounds, the faces of the fixed buttons, the layers and the music. ReadStyle
// picks these elements out by name, so a renamed element here must be renamed there as well.
std::string TMenuDocuments::GetMenuStyleXML(TDVDPageList* pages, const std::string& folder) const {
    pages = Resolve(pages);
    if (pages == nullptr) return {};
    const TTemplatePair pair = TemplatePages::Find(*pages);
    if (pair.titleSetPage == nullptr || pair.chaptersPage == nullptr) return {};
    const TDVDPage& titleSet = *pair.titleSetPage;
    const TDVDPage& chapters = *pair.chaptersPage;

    struct TFixed {
        const char* element;
        Evo::TEvoContent* content;
    };
    const std::array<TFixed, 5> buttons{{
        {"play_button", ContentOf(titleSet, ButtonTypes::kPlayTitleSet)},
        {"chapters_button", ContentOf(titleSet, ButtonTypes::kShowChapters)},
        {"prev_button", ContentOf(chapters, ButtonTypes::kPreviousChapters)},
        {"main_button", ContentOf(chapters, ButtonTypes::kShowMenuPage)},
        {"next_button", ContentOf(chapters, ButtonTypes::kNextChapters)},
    }};
    // ReadStyle rejects a style that lacks one of these five faces, so no style is written when a
    // button is missing or has no content.
    if (std::any_of(buttons.begin(), buttons.end(),
                    [](const TFixed& fixed) { return fixed.content == nullptr; }))
        return {};

    // Must live until the last element is written: the contents, layers and clips below write
    // their paths while this folder is in force.
    const TBaseFolderScope scope(folder);
    std::string xml = "<menu_style>\r\n";
    xml += Evo::TEvoContent::ContentToXML(titleSet.fBackground->fContent.Get(), "main_background");
    xml += Evo::TEvoContent::ContentToXML(chapters.fBackground->fContent.Get(), "chapters_background");
    for (const TFixed& fixed : buttons) xml += Evo::TEvoContent::ContentToXML(fixed.content, fixed.element);
    // The title button is optional; ReadStyle gives it the "chapters_button" face when the element
    // is absent.
    if (const TDVDButton* const title = TemplatePages::LastOfType(titleSet, ButtonTypes::kShowMainPage))
        xml += Evo::TEvoContent::ContentToXML(title->GetContent(), "title_button");
    xml += LayersElement(*titleSet.fLayers, "main_page_layers");
    xml += LayersElement(*chapters.fLayers, "chapter_page_layers");
    xml += MusicElement(pair, kDefaultMusicName);
    return xml + "</menu_style>\r\n";
}

std::string TMenuDocuments::GetMenuMusicXML(TDVDPageList* pages, const std::string& folder,
                                            const std::string& name) const {
    pages = Resolve(pages);
    if (pages == nullptr) return {};
    const TTemplatePair pair = TemplatePages::Find(*pages);
    if (pair.titleSetPage == nullptr || pair.chaptersPage == nullptr) return {};
    // Opened before the clips are written, so that their paths come out relative to the folder.
    const TBaseFolderScope scope(folder);
    return MusicElement(pair, name.empty() ? kDefaultMusicName : name);
}

std::string TMenuDocuments::GetPageLayoutXML(TDVDPage* page, bool withRects, const std::string& name) const {
    if (page == nullptr) page = fEditor.GetCurrentPage();
    if (page == nullptr) return {};
    // Taken once, so that the order of the entries and the neighbour indexes inside them agree.
    // SetPageLayoutXML pairs entries and buttons by the same LayoutButtons order.
    const std::vector<TDVDButton*> buttons = TemplatePages::LayoutButtons(*page);
    std::string xml = "<" + name + " ver=\"1\" >\r\n";
    for (const TDVDButton* const button : buttons) xml += ButtonInfo(buttons, *button, withRects);
    return xml + "</" + name + ">\r\n";
}

void TMenuDocuments::SortLayoutButtons(TDVDButton** buttons, int32_t count) {
    TemplatePages::SortLayoutButtons(buttons, count);
}
