// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/MenuTemplateApplier.h"

#include <algorithm>
#include <string>
#include <vector>

#include "designer/DesignerHost.h"
#include "designer/MenuDocuments.h"
#include "designer/MenuStyleApplier.h"
#include "designer/TemplatePages.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoXMLObject.h"
#include "evo/EvoXMLParser.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

using Evo::Ref;
using Flag = TEditorRefreshFlags::TFlag;

// Chapters pages made for chapters that do not fit when one page is re-cut.
constexpr int32_t kOverflowSlots = 4;
// Ids for the host's IDS texts: the base name of an overflow page, the name stem of a new chapter
// button's layer, and the question asked before an emptied page is removed.
constexpr int32_t kChaptersText = 36;
constexpr int32_t kChapterText = 38;
constexpr int32_t kRemoveEmptyPageText = 71;

// Collect and FillPage both walk the chapter buttons through this function, so chapters are handed
// out in the order in which they were gathered.
std::vector<TDVDButton*> ChapterButtons(const TDVDPage& page) {
    std::vector<TDVDButton*> buttons = TemplatePages::Buttons(page);
    std::erase_if(buttons,
                  [](const TDVDButton* button) { return button->fType != ButtonTypes::kChapterButton; });
    return buttons;
}

// The chapter slotPlaces of a page layout; 0 when it cannot be read.
int32_t ChapterSlots(const std::string& layout) {
    // An unreadable layout gives no entries and so 0, the same as a layout without chapter
    // buttons. ApplyMenuTemplate then applies the look but moves no chapters.
    const std::vector<TButtonInfo> entries = TMenuStyleApplier::GetPageLayoutButtonsInfo(layout);
    return static_cast<int32_t>(std::count_if(entries.begin(), entries.end(), [](const TButtonInfo& entry) {
        return entry.type == static_cast<int32_t>(ButtonTypes::kChapterButton);
    }));
}

}  // namespace

// The parts of a template as separate XML texts. A part that the document lacks stays empty and is
// skipped when the template is applied.
struct TMenuTemplateApplier::TTemplate {
    std::string style;
    std::string mainLayout;
    std::string chaptersLayout;
    std::string baseFolder;
    // 2 a template, -1 a page layout alone; others are not applied.
    int32_t version = 0;
    // A root without "ver": the whole document is a menu style.
    bool bareStyle = false;
};

// One flow of chapters over a title set's pages.
struct TMenuTemplateApplier::TFlow {
    TTemplate parts;
    TDVDPageList* pages = nullptr;
    // Null: every chapters page is re-cut and restyled.
    TDVDPage* given = nullptr;
    // Has a meaning only together with given.
    int32_t givenIndex = 0;
    // With 0 no chapter is collected or moved and no page is added, hidden or removed.
    int32_t slotsPerPage = 0;
    // The title set's template before the change, for overflow pages.
    std::string keptTemplate;
    // Runs parallel to actions: the same index in both is one chapter. The references keep the
    // chapters alive while SetChapterButtonCount clears the buttons that held them.
    std::vector<Ref<Evo::TEvoContent>> contents;
    std::vector<Ref<TButtonAction>> actions;
    // The places of the chapter slotPlaces of the pages after the given one.
    std::vector<Ref<Evo::TEvoBaseRect>> slotPlaces;
    // Advances for each slot visited, also for blank ones, so it can run past the number of
    // chapters; compare it with "<", not for equality.
    size_t handedOut = 0;
    // The next entry of slotPlaces to use. It moves only on pages other than the given one.
    size_t slotsUsed = 0;

    // The chapters pages before the given one keep their chapters.
    bool Skips(int32_t index) const { return given != nullptr && index < givenIndex; }
    // Just the given page, or each chapters page without one, gets the new number of slots and the
    // new look; later pages only take chapters that flow on to them.
    bool Recuts(const TDVDPage& page) const { return given == nullptr || &page == given; }
    // A chapter's content, which another slot may show by now.
    bool Collected(const Evo::TEvoContent* content) const {
        return std::any_of(contents.begin(), contents.end(),
                           [content](const Ref<Evo::TEvoContent>& each) { return each.Get() == content; });
    }
    // Saves copies, not pointers, because the contents that own the rectangles move to other
    // buttons during the flow.
    void KeepSlotsOf(const TDVDPage& page) {
        for (const TDVDButton* const button : ChapterButtons(page)) {
            const Evo::TEvoBaseRect* const rect = button->GetContentRect();
            if (rect == nullptr) continue;
            auto copy = Evo::MakeRef<Evo::TEvoBaseRect>();
            copy->fHistoryOn = false;
            copy->Assign(rect);
            slotPlaces.push_back(std::move(copy));
        }
    }
};

namespace {

// Sorts a document by its root. A page layout alone is kept whole as the chapters layout, a root
// without "ver" is marked as a bare style, and otherwise the version is read and the known
// children are cut out as text. The version itself is judged by ApplyMenuTemplate.
bool ReadTemplate(const std::string& document, std::string& style, std::string& mainLayout,
                  std::string& chaptersLayout, int32_t& version, bool& bareStyle) {
    return Evo::ReadXMLText(document, [&](Evo::TEvoXMLParser& parser) {
        const std::string root = parser.GetNodeName();
        if (root == "page_style" || root == "page_layout") {
            version = -1;
            chaptersLayout = document;
            return;
        }
        if (!parser.TrySelectAttribute("ver")) {
            bareStyle = true;
            return;
        }
        version = parser.GetIntNodeValue();
        parser.DeselectAttribute();
        // A template without children still reads successfully, with its parts left empty.
        if (!parser.HasChildNodes()) return;
        parser.Explode();
        for (auto [name, text] : {std::pair{"menu_style", &style},
                                  {"main_layout", &mainLayout},
                                  {"chapters_layout", &chaptersLayout}})
            if (parser.TrySelectNode(name)) *text = parser.GetNodeXML();
        parser.Raise();
    });
}

}  // namespace

// Works in one of four ways: a bare style goes to the style applier, a title-set page gets its
// layout and style, a chapters page outside a list is re-cut on its own, and otherwise the
// chapters flow over the pages of the list. The flow gathers the chapters first and then deals
// them out again.
bool TMenuTemplateApplier::ApplyMenuTemplate(const std::string& document, TDVDPage* page,
                                             const std::string& baseFolder) {
    // Other page types and the main menu have no use for a template, which counts as success.
    if (page == nullptr
            ? fEditor.IsMainMenuMode()
            : page->fType != TemplatePages::kTitleSetPage && page->fType != TemplatePages::kChaptersPage)
        return true;
    TTemplate parts;
    parts.baseFolder = baseFolder;
    if (!ReadTemplate(document, parts.style, parts.mainLayout, parts.chaptersLayout, parts.version,
                      parts.bareStyle))
        return false;
    if (parts.bareStyle) return TMenuStyleApplier(fEditor, fHost).SetMenuStyleXML(document, page, baseFolder);
    if (parts.version != 2 && parts.version != -1) return false;
    // No chapters live on a title-set page, so nothing has to flow.
    if (page != nullptr && page->fType == TemplatePages::kTitleSetPage) {
        ApplyToTitleSetPage(parts, *page);
        return true;
    }
    const int32_t slotsPerPage = ChapterSlots(parts.chaptersLayout);
    // Without an owner there are no other pages to flow over. AddOverflowPage comes this way with
    // its new page, so that call starts no second flow.
    if (page != nullptr && page->fOwner == nullptr) {
        // Comes before the layout, because SetPageLayoutXML refuses a layout whose entry count
        // differs from the page's buttons.
        SetChapterButtonCount(page, slotsPerPage);
        ApplyToChaptersPage(parts, *page);
        return true;
    }

    TFlow flow;
    flow.parts = parts;
    flow.pages = page != nullptr ? page->fOwner : fEditor.GetCurrentPageList();
    if (flow.pages == nullptr) return true;
    flow.given = page;
    flow.slotsPerPage = slotsPerPage;
    if (page != nullptr) {
        flow.givenIndex = flow.pages->IndexOf(page);
        // Has to be taken before Collect changes the pages, so that overflow pages get the look
        // the title set had. The empty folder matches the one AddOverflowPage reads it with.
        flow.keptTemplate = TMenuDocuments(fEditor).GetMenuTemplateXML(flow.pages, nullptr, "");
    }
    // Must finish for the whole list before Distribute starts, as filling a page overwrites
    // contents that have to be collected first.
    Collect(flow);
    Distribute(flow);
    return true;
}

void TMenuTemplateApplier::ApplyToTitleSetPage(const TTemplate& parts, TDVDPage& page) {
    TMenuStyleApplier applier(fEditor, fHost);
    // The layout goes first, so the rectangles it sets are the ones the new faces of the style
    // take over.
    if (!parts.mainLayout.empty()) applier.SetPageLayoutXML(parts.mainLayout, &page);
    if (!parts.style.empty()) applier.SetMenuStyleXML(parts.style, &page, parts.baseFolder);
}

void TMenuTemplateApplier::ApplyToChaptersPage(const TTemplate& parts, TDVDPage& page) {
    TMenuStyleApplier applier(fEditor, fHost);
    if (!parts.chaptersLayout.empty()) applier.SetPageLayoutXML(parts.chaptersLayout, &page);
    if (!parts.style.empty()) applier.SetMenuStyleXML(parts.style, &page, parts.baseFolder);
}

// Gathers the chapters in page order and brings the pages to the new number of slots. Title-set
// pages are finished here, and only when the template goes to the whole title set.
void TMenuTemplateApplier::Collect(TFlow& flow) {
    TDVDPageList& pages = *flow.pages;
    for (int32_t i = 0; i < pages.GetCount(); ++i) {
        TDVDPage& page = *pages.GetPage(i);
        if (page.fType == TemplatePages::kTitleSetPage && flow.given == nullptr)
            ApplyToTitleSetPage(flow.parts, page);
        if (page.fType != TemplatePages::kChaptersPage || flow.slotsPerPage == 0 || flow.Skips(i)) continue;
        for (TDVDButton* const button : ChapterButtons(page)) {
            // A button without an action is an empty slot, not a chapter.
            if (button->GetAction() == nullptr) continue;
            flow.contents.push_back(Ref<Evo::TEvoContent>::Share(button->GetContent()));
            flow.actions.push_back(Ref<TButtonAction>::Share(button->GetAction()));
        }
        // Pages after the given one keep their slots where they are, so the places are saved
        // before other contents move in.
        if (flow.given != nullptr && &page != flow.given) flow.KeepSlotsOf(page);
        // Follows the collecting, because surplus buttons lose their content and action when they
        // are removed.
        if (flow.Recuts(page)) SetChapterButtonCount(&page, flow.slotsPerPage);
    }
}

// Deals the chapters out in page order. The page count is read again on each pass, as pages may be
// added or removed on the way. For example, 9 chapters on two pages at 4 slots each leave one over
// after the second page; a third page is added, and the loop goes on to fill it with 1 chapter and
// 3 blanks.
void TMenuTemplateApplier::Distribute(TFlow& flow) {
    TDVDPageList& pages = *flow.pages;
    for (int32_t i = 0; i < pages.GetCount(); ++i) {
        TDVDPage& page = *pages.GetPage(i);
        if (page.fType == TemplatePages::kChaptersPage) {
            if (flow.Skips(i)) continue;
            const bool hasChapters = flow.slotsPerPage > 0 && FillPage(flow, page);
            // Follows FillPage, because the layout sets the rectangles of the contents the buttons
            // hold at that moment; before it, the chapters would arrive with the rectangles of
            // their old slots.
            if (flow.Recuts(page)) ApplyToChaptersPage(flow.parts, page);
            page.Invalidate();
            if (fEditor.GetCurrentPage() == &page) fEditor.fRefresh.Set({Flag::PageObjects, Flag::PageImage});
            if (flow.slotsPerPage > 0 && UpdateVisibility(flow, page, hasChapters)) {
                // The page was removed and the next one now has its index, so the index steps back
                // to visit it.
                --i;
                continue;
            }
        }
        // Tested at the last page of the list, whatever its type, since more chapters pages may
        // follow before it.
        if (flow.slotsPerPage > 0 && i == pages.GetCount() - 1 && flow.handedOut < flow.contents.size())
            AddOverflowPage(flow);
    }
}

// Gives each slot the next chapter, or blanks it once the chapters have run out. Returns true when
// the page got at least one chapter, which decides whether it is shown.
bool TMenuTemplateApplier::FillPage(TFlow& flow, TDVDPage& page) {
    bool hasChapters = false;
    for (TDVDButton* const button : ChapterButtons(page)) {
        if (flow.handedOut < flow.contents.size()) {
            Evo::TEvoContent* const content = flow.contents[flow.handedOut].Get();
            TButtonAction* const action = flow.actions[flow.handedOut].Get();
            // A slot that already holds the right chapter is not set again; the same goes for its
            // action.
            if (button->GetContent() != content) button->SetContent(content);
            if (button->GetAction() != action) button->SetAction(action);
            hasChapters = true;
        } else {
            // A default rectangle can stay as the blank face unless it belongs to a collected
            // chapter. That one may be on another button by now, and two buttons must not share a
            // content.
            if (dynamic_cast<TButtonDefaultRect*>(button->GetContent()) == nullptr ||
                flow.Collected(button->GetContent())) {
                Ref<TButtonDefaultRect> blank;
                {
                    // Only the creation is unrecorded; SetContent below runs with the lock
                    // released and can be undone.
                    const TDesignerHistoryLock unrecorded(fHost);
                    blank = Evo::MakeRef<TButtonDefaultRect>();
                }
                button->SetContent(blank.Get());
            }
            if (button->GetAction() != nullptr) button->SetAction(nullptr);
        }
        // A content brings the rectangle of the slot it came from, so on the pages after the given
        // one the saved place is written over it. The given page gets its rectangles from the new
        // layout instead.
        if (flow.given != nullptr && &page != flow.given && flow.slotsUsed < flow.slotPlaces.size()) {
            if (Evo::TEvoBaseRect* const rect = button->GetContentRect())
                rect->Assign(flow.slotPlaces[flow.slotsUsed].Get());
            ++flow.slotsUsed;
        }
        ++flow.handedOut;
    }
    return hasChapters;
}

// Shows a page that has chapters and hides one that has none. Returns true only when the page was
// removed, which tells Distribute to correct its index.
bool TMenuTemplateApplier::UpdateVisibility(TFlow& flow, TDVDPage& page, bool hasChapters) {
    // A page that was already hidden and stays empty ends here, so the user is not asked about it
    // again.
    if (page.fVisible == hasChapters) return false;
    page.SetVisible(hasChapters);
    const bool currentList = flow.pages == fEditor.GetCurrentPageList();
    // The page list display and the question concern only the list the editor is showing.
    if (!currentList) return false;
    fEditor.fRefresh.Set({Flag::PageList, Flag::DiscUsage});
    if (hasChapters) return false;
    const std::string question =
        ZEZEVIVE::FormatString(fHost.IDS(kRemoveEmptyPageText), "\"" + page.fName + "\"");
    // Any answer but yes keeps the page in the list, hidden.
    if (ShowMessageDlgEx(question, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), nullptr) != mrYes)
        return false;
    RemovePage(*flow.pages, page);
    return true;
}

// Takes the page out of the list and moves the editor to a neighbour when it was the current page
// or object.
void TMenuTemplateApplier::RemovePage(TDVDPageList& pages, TDVDPage& page) {
    const bool wasCurrent = fEditor.GetCurrentPage() == &page;
    const bool wasCurrentObject =
        fEditor.GetCurrentMediaObject() == static_cast<Evo::IEvoShareObject*>(&page);
    // The selection is dropped while the page is still in the list.
    if (wasCurrentObject) fEditor.SelectObject(nullptr, false);
    // Read before the removal, because the choice of the next page depends on the old place.
    const int32_t index = page.GetIndex();
    // Keeps the page alive after the list has let go of it, as UnregisterLink still needs it.
    const auto removed = Ref<TDVDPage>::Share(&page);
    pages.Remove(&page);
    removed->UnregisterLink();
    if (!wasCurrent) return;
    // Prefers the page before the removed one: index 3 leads to 2, and index 0 to the new first
    // page. An emptied list gives null.
    TDVDPage* const next = pages.GetCount() > 0 ? pages.GetPage(std::max(index - 1, 0)) : nullptr;
    fEditor.SetCurrentPage(next);
    if (wasCurrentObject) fEditor.SelectObject(next, false);
    fEditor.fRefresh.Set({Flag::CurrentPage, Flag::PageObjects, Flag::PageImage, Flag::Selection});
}

// Adds a page for the chapters that are left over; Distribute fills it on its next pass. Without a
// given page it has the new slot count and gets the new template there, otherwise it gets the kept
// look of the title set here.
void TMenuTemplateApplier::AddOverflowPage(TFlow& flow) {
    Ref<TDVDPage> page;
    {
        // The page is built unrecorded and only its Add to the list is recorded, so the history
        // gets one change for a finished page.
        const TDesignerHistoryLock unrecorded(fHost);
        page = fHost.CreateChaptersPage(flow.given != nullptr ? kOverflowSlots : flow.slotsPerPage);
        if (!page) return;
        if (flow.given != nullptr) {
            // Relies on the page not being in a list yet. The kept template also brings its own
            // number of chapter slots, which replaces the starting count.
            TMenuTemplateApplier(fEditor, fHost).ApplyMenuTemplate(flow.keptTemplate, page.Get(), "");
            // Appends the new page's places after those already saved, where FillPage goes on
            // reading.
            flow.KeepSlotsOf(*page);
        }
        page->SetName(fHost.MakeUniquePageName(fHost.IDS(kChaptersText), flow.pages));
    }
    flow.pages->Add(page.Get());
    if (flow.pages == fEditor.GetCurrentPageList()) fEditor.fRefresh.Set({Flag::PageList, Flag::DiscUsage});
}

// Brings a chapters page to count chapter buttons by removing surplus ones from the end or adding
// blank ones. A count of 0 or less changes nothing, so an unreadable layout cannot empty a page.
void TMenuTemplateApplier::SetChapterButtonCount(TDVDPage* page, int32_t count) {
    if (page == nullptr || page->fType != TemplatePages::kChaptersPage || count <= 0) return;
    const bool current = fEditor.GetCurrentPage() == page;
    Evo::TEvoLayerList& group = *page->fButtons;
    int32_t found = 0;
    for (int32_t i = 0; i < group.GetCount(); ++i) {
        Evo::TEvoLayer* const layer = group.GetItem(i);
        auto* const button = dynamic_cast<TDVDButton*>(layer->fContent.Get());
        // The count goes up for chapter buttons only, and the first count of them stay. With 6
        // buttons and a count of 4, the fifth raises found to 5, is removed and lowers it to 4
        // again, and the sixth goes the same way.
        if (button == nullptr || button->fType != ButtonTypes::kChapterButton || ++found <= count) continue;
        // As long as the layer is selected, the selection refers to it, so it leaves there first.
        if (layer->fSelected) page->fSelection->Remove(layer);
        button->UnregisterLink();
        button->SetContent(nullptr);
        button->SetAction(nullptr);
        group.ExtractAt(i--);
        --found;
        if (current) SelectBackgroundOf(*page);
        page->Invalidate();
    }
    if (found >= count) return;
    // Asks for one name per missing button: 2 found of 5 wanted gives 3 names. They are fetched
    // together, before the new layers are added.
    const std::vector<std::string> names = page->fLayerSystem->GetUniqueLayerNames(
        fHost.IDS(kChapterText) + " ", static_cast<size_t>(count - found));
    for (const std::string& name : names) {
        Ref<Evo::TEvoLayer> layer;
        {
            // The button and its layer are assembled unrecorded; the Add to the page's group is
            // the step that undo takes back.
            const TDesignerHistoryLock unrecorded(fHost);
            const auto button = Evo::MakeRef<TDVDButton>();
            button->fType = ButtonTypes::kChapterButton;
            button->SetContent(Evo::MakeRef<TButtonDefaultRect>().Get());
            layer = Evo::MakeRef<Evo::TEvoLayer>();
            layer->SetName(name);
            layer->SetContent(button.Get());
        }
        group.Add(layer.Get());
    }
    // Reached only when buttons were added; on the removal path the background is selected inside
    // the loop.
    if (current) SelectBackgroundOf(*page);
    page->Invalidate();
}

void TMenuTemplateApplier::SelectBackgroundOf(TDVDPage& page) {
    fEditor.SelectObject(page.fBackground.Get(), false);
    fEditor.fRefresh.Set({Flag::PageObjects, Flag::PageImage});
}
