// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/MenuStyleApplier.h"

#include <array>
#include <functional>
#include <optional>

#include "designer/BaseFolderScope.h"
#include "designer/DesignerHost.h"
#include "designer/TemplatePages.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoXMLObject.h"
#include "evo/EvoXMLParser.h"
#include "media/ClipParams.h"

namespace {

using Evo::Ref;
using Evo::TEvoContent;
using Evo::TEvoXMLParser;
using Flag = TEditorRefreshFlags::TFlag;

// Marks a layer that a menu style put on the page.
constexpr int32_t kStyleLayer = 1;
// Bit 31 of a button's type word. A layout entry without it is rejected as corrupt.
constexpr uint32_t kTemplateBit = 0x80000000;
// The layout's version is not 1.
constexpr int32_t kUnknownLayoutVersion = 11;

// A button role and the face the style gives it.
struct TRoleFace {
    uint32_t type;
    // May be null for the title button, when the style has a "title_button" element with empty
    // content; buttons of that role then keep the face they have.
    Ref<TEvoContent> face;
    // A second button of the role gets a copy, so no two buttons share a face.
    bool used = false;
};

// A style read in full before the page is touched, so that a broken document leaves the page as it
// was. The references keep the parsed objects alive until the page takes them over.
struct TStyleDocument {
    Ref<TEvoContent> mainBackground;
    Ref<TEvoContent> chaptersBackground;
    // ReadStyle fills this table by index, 0 to 5, so a change in the order of the roles needs the
    // same change there.
    std::array<TRoleFace, 6> faces{{
        {ButtonTypes::kPlayTitleSet, {}},
        {ButtonTypes::kShowChapters, {}},
        {ButtonTypes::kPreviousChapters, {}},
        {ButtonTypes::kShowMenuPage, {}},
        {ButtonTypes::kNextChapters, {}},
        {ButtonTypes::kShowMainPage, {}},
    }};
    Ref<Evo::TEvoLayerList> mainLayers;
    Ref<Evo::TEvoLayerList> chapterLayers;
    // The raw text of the music element, parsed later by ApplyMusic; unset when the style has no
    // music, and the page then keeps its clip.
    std::optional<std::string> music;
};

// The content of the named element; a missing element or an empty content
// is a broken style.
Ref<TEvoContent> RequiredContent(TEvoXMLParser& parser, const char* name) {
    parser.SelectNode(name);
    Ref<TEvoContent> content = TEvoContent::XMLToContent(parser);
    if (!content) EvoXMLRaise(Evo::xeInvalidStructure, "TMenuStyleApplier::SetMenuStyleXML");
    return content;
}

// The named layer list, its layers marked as the style's; none without the element.
Ref<Evo::TEvoLayerList> StyleLayers(TEvoXMLParser& parser, const char* name) {
    if (!parser.TrySelectNode(name)) return {};
    auto layers = Evo::MakeRef<Evo::TEvoLayerList>();
    // Turned off before the list is filled, so that reading this temporary list records no undo
    // steps.
    layers->fHistoryOn = false;
    layers->SetXML(parser);
    // The mark lets ApplyStyle find these layers again and take them away when the next style
    // comes, while layers without the mark stay.
    for (int32_t i = 0; i < layers->GetCount(); ++i) layers->GetItem(i)->fOptions |= kStyleLayer;
    return layers;
}

bool ReadStyle(const std::string& text, TStyleDocument& style) {
    return Evo::ReadXMLText(text, [&](TEvoXMLParser& parser) {
        // Opens the root's children for the selections below; the Raise at the end is its
        // counterpart.
        parser.Explode();
        style.mainBackground = RequiredContent(parser, "main_background");
        style.chaptersBackground = RequiredContent(parser, "chapters_background");
        for (const auto& [index, name] : {std::pair{0, "play_button"},
                                          {1, "chapters_button"},
                                          {2, "prev_button"},
                                          {3, "main_button"},
                                          {4, "next_button"}})
            style.faces[index].face = RequiredContent(parser, name);
        // Without a face of its own the title button looks like "Chapters".
        style.faces[5].face = RequiredContent(parser, "chapters_button");
        // An element that is present but empty replaces the fallback with null and is no error,
        // unlike the required contents above.
        if (parser.TrySelectNode("title_button")) style.faces[5].face = TEvoContent::XMLToContent(parser);
        style.mainLayers = StyleLayers(parser, "main_page_layers");
        style.chapterLayers = StyleLayers(parser, "chapter_page_layers");
        // Kept as text because ApplyMusic parses it under a folder scope of its own.
        if (parser.TrySelectNode("menu_music")) style.music = parser.GetNodeXML();
        parser.Raise();
    });
}

// The face for one more button of the role: the style's object first, copies after.
Ref<TEvoContent> TakeFace(TRoleFace& role) {
    // A null face is handed out as null each time, and the caller then skips the button. With two
    // buttons of one role, the first gets the style's own object and the second gets the copy made
    // below.
    if (!role.used || !role.face) {
        role.used = true;
        return role.face;
    }
    // Copies by writing the face out and reading it back. The first button's rectangle and text
    // are already in the face by now, but the caller overwrites the rectangle, and also the text
    // when both faces carry one.
    return TEvoContent::XMLTextToContent(TEvoContent::ContentToXML(role.face.Get(), "content"));
}

// Turns an index past the end into -1 and lets negative ones through: with a count of 6, 7 becomes
// -1 while 5 and -3 stay. Neighbour treats negative values as no button.
int32_t LimitedNeighbour(TEvoXMLParser& parser, const char* name, int32_t count) {
    parser.SelectNode(name);
    const int32_t index = parser.GetIntNodeValue();
    return index >= count ? -1 : index;
}

// Reads the selected child of the layout into the entry. Raising an error in here ends the whole
// read, and GetPageLayoutButtonsInfo then drops the entries read so far.
void ReadButtonInfo(TEvoXMLParser& parser, TButtonInfo& entry, int32_t count) {
    parser.CheckNodeName("button_info");
    parser.Explode();
    parser.SelectNode("type");
    entry.type = parser.GetIntNodeValue();
    if ((static_cast<uint32_t>(entry.type) & kTemplateBit) == 0)
        EvoXMLRaise(Evo::xeCorruptValue, "TMenuStyleApplier::GetPageLayoutButtonsInfo");
    entry.left = LimitedNeighbour(parser, "action_left", count);
    entry.right = LimitedNeighbour(parser, "action_right", count);
    entry.up = LimitedNeighbour(parser, "action_up", count);
    entry.down = LimitedNeighbour(parser, "action_down", count);
    parser.SelectNode("action_key");
    const int32_t key = parser.GetIntNodeValue();
    // A key outside 0 to 9 is not an error but counts as no key: 12 becomes -1.
    entry.actionKey = key < 0 || key > 9 ? -1 : key;
    entry.hasRectangle = parser.TrySelectNode("rect");
    if (entry.hasRectangle) {
        // The entry's rectangle is a temporary, so filling it must not be recorded.
        entry.rectangle->fHistoryOn = false;
        entry.rectangle->SetXML(parser);
    }
    parser.Raise();
}

// Checks no upper bound. The index is below the number of entries thanks to LimitedNeighbour, and
// SetPageLayoutXML has made sure that there are as many buttons as entries.
TDVDButton* Neighbour(const std::vector<TDVDButton*>& buttons, int32_t index) {
    return index >= 0 ? buttons[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Gives no pages in main menu mode or without a current list; ForPages then reports success, since
// nothing failed.
std::vector<TDVDPage*> TMenuStyleApplier::StylePages() const {
    std::vector<TDVDPage*> pages;
    TDVDPageList* const list = fEditor.IsMainMenuMode() ? nullptr : fEditor.GetCurrentPageList();
    if (list == nullptr) return pages;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        TDVDPage* const page = list->GetPage(i);
        if (page->fType == TemplatePages::kTitleSetPage || page->fType == TemplatePages::kChaptersPage)
            pages.push_back(page);
    }
    return pages;
}

bool TMenuStyleApplier::SetMenuStyleXML(const std::string& style, TDVDPage* page,
                                        const std::string& baseFolder) {
    // The text is parsed again for each page, so two pages do not end up sharing one content
    // object.
    return ForPages(page, [&](TDVDPage& each) { return ApplyStyle(style, each, baseFolder); });
}

bool TMenuStyleApplier::SetMenuMusicXML(const std::string& music, TDVDPage* page,
                                        const std::string& baseFolder) {
    return ForPages(page, [&](TDVDPage& each) { return ApplyMusic(music, each, baseFolder); });
}

bool TMenuStyleApplier::ForPages(TDVDPage* page, const std::function<bool(TDVDPage&)>& apply) const {
    if (page != nullptr) return apply(*page);
    bool applied = true;
    // The call stands before the && on purpose: the other way round, one failed page would keep
    // the rest from being tried.
    for (TDVDPage* const each : StylePages()) applied = apply(*each) && applied;
    return applied;
}

// Reads the style, then replaces the button faces, the background, the style layers and the music
// in that order. New objects are prepared with the history locked and put on the page with it
// unlocked, so that undo sees the change to the page and not the preparation.
bool TMenuStyleApplier::ApplyStyle(const std::string& text, TDVDPage& page, const std::string& baseFolder) {
    const bool titleSetPage = page.fType == TemplatePages::kTitleSetPage;
    // The style has nothing for other page types, which counts as success.
    if (!titleSetPage && page.fType != TemplatePages::kChaptersPage) return true;
    TStyleDocument style;
    {
        const TBaseFolderScope scope(baseFolder);
        if (!ReadStyle(text, style)) return false;
    }
    const bool current = fEditor.GetCurrentPage() == &page;

    for (TDVDButton* const button : TemplatePages::Buttons(page)) {
        Evo::TEvoBaseRect* const rect = button->GetContentRect();
        TRoleFace* const role =
            std::find_if(style.faces.begin(), style.faces.end(),
                         [&](const TRoleFace& each) { return each.type == button->fType; });
        // Chapter buttons have no role in the table, so they keep their contents here.
        if (rect == nullptr || role == style.faces.end()) continue;
        Ref<TEvoContent> face;
        {
            // Covers the preparation of the face and ends before SetContent, which must be
            // recorded to be undoable.
            const TDesignerHistoryLock unrecorded(fHost);
            face = TakeFace(*role);
            auto* const faceRect = dynamic_cast<Evo::IEvoRectangularContent*>(face.Get());
            // A face without a rectangle could not take over the button's place, so the button
            // keeps its old content.
            if (faceRect == nullptr) continue;
            // Has to happen before SetContent, because the rectangle belongs to the content that
            // is about to be replaced.
            faceRect->GetRect()->Assign(rect);
            // The text is carried over when both the old and the new face have one; otherwise the
            // new face keeps what the style gave it.
            auto* const oldText = dynamic_cast<Evo::IEvoTextContent*>(button->GetContent());
            if (auto* const newText = dynamic_cast<Evo::IEvoTextContent*>(face.Get()); oldText && newText)
                newText->SetText(oldText->GetText());
        }
        button->SetContent(face.Get());
    }

    TEvoContent* const background = (titleSetPage ? style.mainBackground : style.chaptersBackground).Get();
    auto* const newPlace = dynamic_cast<Evo::IEvoRectangularContent*>(background);
    // The background is exchanged only when both the old and the new one have a rectangle, since
    // the new one takes the old one's place; otherwise the old background stays.
    if (auto* const oldPlace = dynamic_cast<Evo::IEvoRectangularContent*>(page.fBackground->fContent.Get());
        newPlace != nullptr && oldPlace != nullptr) {
        {
            const TDesignerHistoryLock unrecorded(fHost);
            newPlace->GetRect()->Assign(oldPlace->GetRect());
        }
        page.fBackground->SetContent(background);
    }

    Evo::TEvoLayerList& group = *page.fLayers;
    for (int32_t i = 0; i < group.GetCount(); ++i) {
        Evo::TEvoLayer* const layer = group.GetItem(i);
        // Layers without the style's mark are the page's own and stay. Removing the marked ones
        // makes a second style replace the first instead of piling up on it.
        if ((layer->fOptions & kStyleLayer) == 0) continue;
        if (layer->fSelected) {
            // A selected layer must leave the selection before it leaves the page, or the
            // selection would still hold it.
            page.fSelection->Remove(layer);
            if (current) fEditor.fRefresh.Set({Flag::Selection});
        }
        // The step back makes up for the layers moving down by one. With two marked layers at 1
        // and 2, taking out 1 moves the second to 1, where the next pass finds it.
        group.ExtractAt(i--);
    }
    if (Evo::TEvoLayerList* const layers = (titleSetPage ? style.mainLayers : style.chapterLayers).Get()) {
        // Moves the layers from the last to the first, each to the front, which keeps their order:
        // style layers A, B and a page layer X give B, X and then A, B, X.
        for (int32_t n = layers->GetCount(); n > 0; --n) {
            // This reference keeps the layer alive between leaving one list and entering the
            // other.
            const auto last = Ref<Evo::TEvoLayer>::Share(layers->GetItem(layers->GetCount() - 1));
            layers->Extract(last.Get());
            group.Insert(0, last.Get());
        }
    }
    page.Invalidate();
    if (style.music) ApplyMusic(*style.music, page, baseFolder);
    if (current) fEditor.fRefresh.Set({Flag::PageImage, Flag::Selection, Flag::PageObjects});
    return true;
}

// Reads both clips into temporaries and assigns the one that fits the page type. As both elements
// are selected, music for a title-set page still needs a "chapters" element, and the other way
// round.
bool TMenuStyleApplier::ApplyMusic(const std::string& music, TDVDPage& page, const std::string& baseFolder) {
    const bool titleSetPage = page.fType == TemplatePages::kTitleSetPage;
    if (!titleSetPage && page.fType != TemplatePages::kChaptersPage) return true;
    const auto main = Evo::MakeRef<TClipParams>();
    const auto chapters = Evo::MakeRef<TClipParams>();
    // Keeps the reading out of the history; the Assign to the page's own clip below is the change
    // that counts.
    main->fHistoryOn = false;
    chapters->fHistoryOn = false;
    {
        const TBaseFolderScope scope(baseFolder);
        const bool read = Evo::ReadXMLText(music, [&](TEvoXMLParser& parser) {
            parser.Explode();
            parser.SelectNode("main");
            main->SetXML(parser);
            parser.SelectNode("chapters");
            chapters->SetXML(parser);
            parser.Raise();
        });
        if (!read) return false;
    }
    page.fClipParams->Assign(titleSetPage ? *main : *chapters);
    // The page's clip may itself be the selected object, and then what is shown for the selection
    // has to be refreshed.
    if (fEditor.GetCurrentMediaObject() == static_cast<Evo::IEvoShareObject*>(page.fClipParams.Get()))
        fEditor.fRefresh.Set({Flag::Selection});
    return true;
}

std::vector<TButtonInfo> TMenuStyleApplier::GetPageLayoutButtonsInfo(const std::string& layout) {
    std::vector<TButtonInfo> entries;
    const bool read = Evo::ReadXMLText(layout, [&](TEvoXMLParser& parser) {
        // "ver" has to be the first attribute of the root; with another one in front of it the
        // layout is not read.
        parser.SelectFirstAttribute();
        parser.CheckNodeName("ver");
        if (parser.GetIntNodeValue() != 1)
            EvoXMLRaise(kUnknownLayoutVersion, "TMenuStyleApplier::GetPageLayoutButtonsInfo");
        // Returns from the attribute to the element, whose children are counted next.
        parser.DeselectAttribute();
        const int32_t count = parser.GetChildNodeCount();
        // An empty layout is an error, so an empty result has one meaning for the callers: not
        // readable.
        if (count == 0) EvoXMLRaise(Evo::xeInvalidStructure, "TMenuStyleApplier::GetPageLayoutButtonsInfo");
        // Each new entry creates its own rectangle, so no two entries share one.
        entries.resize(static_cast<size_t>(count));
        parser.Explode();
        for (int32_t i = 0; i < count; ++i) {
            // The first child is already selected after Explode, so moving on starts with the
            // second entry.
            if (i > 0) parser.SelectNextNode();
            ReadButtonInfo(parser, entries[static_cast<size_t>(i)], count);
        }
        parser.Raise();
    });
    // An error in a later entry leaves the earlier ones filled in, and half a layout must not
    // reach the callers.
    if (!read) entries.clear();
    return entries;
}

bool TMenuStyleApplier::SetPageLayoutXML(const std::string& layout, TDVDPage* page) {
    if (page == nullptr) page = fEditor.GetCurrentPage();
    if (page == nullptr) return false;
    // Fetched before a rectangle moves, so the pairing with the entries and the neighbour indexes
    // hold through the whole loop.
    const std::vector<TDVDButton*> buttons = TemplatePages::LayoutButtons(*page);
    const std::vector<TButtonInfo> entries = GetPageLayoutButtonsInfo(layout);
    // Tested before the first change, so a layout that does not fit leaves the page untouched.
    // Equal sizes also keep the neighbour indexes within the list.
    if (entries.empty() || entries.size() != buttons.size()) return false;
    // Entry j goes to button j by position alone; the types are not compared.
    for (size_t j = 0; j < buttons.size(); ++j) {
        TDVDButton& button = *buttons[j];
        const TButtonInfo& entry = entries[j];
        if (Evo::TEvoBaseRect* const rect = button.GetContentRect(); entry.hasRectangle && rect != nullptr)
            rect->Assign(entry.rectangle.Get());
        button.SetLeftButton(Neighbour(buttons, entry.left));
        button.SetRightButton(Neighbour(buttons, entry.right));
        button.SetUpButton(Neighbour(buttons, entry.up));
        button.SetDownButton(Neighbour(buttons, entry.down));
        button.SetActionKey(entry.actionKey);
    }
    page->Invalidate();
    if (fEditor.GetCurrentPage() == page) fEditor.fRefresh.Set({Flag::Selection, Flag::PageImage});
    return true;
}
