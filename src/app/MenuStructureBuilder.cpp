// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MenuStructureBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "dvd/AutoNavigation.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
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

using namespace Evo;
using Flag = TEditorRefreshFlags::TFlag;

namespace {

// The window's texts the builders use.
enum TText : int32_t {
    // These numbers are handed to fTexts as they stand, so changing one changes the caption that
    // is fetched.
    kTitle = 4,
    kMainPage = 7,
    kTitlePage = 8,
    kPage = 18,
    kBackground = 26,
    kChapters = 36,
    kPlay = 37,
    kChapter = 38,
    kPrev = 39,
    kMain = 40,
    kNext = 41,
};

// The bit of the buttons the program lays out itself.
constexpr uint32_t kStructureButton = 0x80000000;
constexpr float kFontSize = 50;
constexpr float kNavigationFontSize = 40;

// The title-page button is built unrecorded: the open step records only
// the adding of its layer.
class THistoryLock {
public:
    // Locks for as long as the object lives and does nothing without a history.
    THistoryLock() {
        if (History != nullptr) History->Lock();
    }
    ~THistoryLock() {
        if (History != nullptr) History->Unlock();
    }
    // A copy would unlock a second time when destroyed.
    THistoryLock(const THistoryLock&) = delete;
    THistoryLock& operator=(const THistoryLock&) = delete;
};

// The buttons of the group's own layers, in layer order.
std::vector<TDVDButton*> GroupButtons(const TEvoLayerList& group) {
    // The pointers do not own the buttons, so they hold only while the layers do. Layers with
    // other content are skipped, and groups within the group are not searched.
    std::vector<TDVDButton*> buttons;
    for (int32_t i = 0; i < group.GetCount(); ++i)
        if (auto* const button = dynamic_cast<TDVDButton*>(group.GetItem(i)->fContent.Get()))
            buttons.push_back(button);
    return buttons;
}

Ref<TEvoLayer> ButtonLayer(TDVDButton* button, const std::string& name) {
    const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->SetName(name);
    layer->SetContent(button);
    return layer;
}

void LinkButtons(const std::vector<TDVDButton*>& buttons) {
    AutoNavigateButtons(buttons.data(), static_cast<int32_t>(buttons.size()));
}

// base, a space and the first number from 1 that is not taken.
template <class Taken>
std::string FirstFreeName(const std::string& base, const Taken& taken) {
    // Ends at the latest one number after as many as there are names taken. The base alone is
    // never returned: with "Menu 1" and "Menu 3" taken, "Menu" gives "Menu 2".
    for (int32_t number = 1;; ++number) {
        std::string name = base + " " + std::to_string(number);
        if (!taken(name)) return name;
    }
}

}  // namespace

// One caption button of a page: text is the number given to fTexts, and the other two go into the
// button's type and action key.
struct TMenuStructureBuilder::TTextButtonRole {
    int32_t text;
    uint32_t type;
    int32_t actionKey;
};

TMenuStructureBuilder::TMenuStructureBuilder(TDVDEditor& editor, const TEvoPen& defaultPen,
                                             const TEvoBrush& defaultBrush, const TEvoBrush& pageBackBrush,
                                             TBuilderTexts texts)
    : fEditor(editor),
      fDefaultPen(defaultPen),
      fDefaultBrush(defaultBrush),
      fPageBackBrush(pageBackBrush),
      fTexts(std::move(texts)) {}

// The start of all pages built here: the project's size, a filled background layer, and that layer
// selected. Without a project the result is empty, and the page builders pass that on.
Ref<TDVDPage> TMenuStructureBuilder::CreateBlankPage() const {
    const TDVDProject* const project = fEditor.GetProject();
    if (project == nullptr) return {};
    const int32_t width = project->fPageWidth;
    const int32_t height = project->fPageHeight;
    Ref<TDVDPage> page = MakeRef<TDVDPage>();
    page->fBackground->SetName(fTexts(kBackground));
    page->fBackground->SetContent(CreatePageFill().Get());
    page->fSelection->Add(page->fBackground.Get());
    page->SetSize(width, height);
    return page;
}

Ref<TEvoRect> TMenuStructureBuilder::CreatePageFill() const {
    const TDVDProject* const project = fEditor.GetProject();
    if (project == nullptr) return {};
    Ref<TEvoRect> fill = MakeRef<TEvoRect>();
    fill->fRect->SetRect(0, 0, static_cast<float>(project->fPageWidth),
                         static_cast<float>(project->fPageHeight));
    // The pen is made fully transparent, so the fill has no visible outline.
    fill->fPen->SetAlpha(0);
    fill->fBrush->Assign(&fPageBackBrush);
    return fill;
}

// Pen and brush are assigned from the defaults into the text's own objects.
Ref<TEvoText> TMenuStructureBuilder::CreateText(const std::string& text, float fontSize) const {
    Ref<TEvoText> content = MakeRef<TEvoText>();
    content->SetText(text);
    content->fPen->Assign(&fDefaultPen);
    content->fBrush->Assign(&fDefaultBrush);
    content->fTextSettings->SetFontSize(fontSize);
    return content;
}

// The page starts hidden and without buttons; ArrangeTitleButtons lays out title buttons once the
// main page has some.
Ref<TDVDPage> TMenuStructureBuilder::CreateMainMenuPage() const {
    Ref<TDVDPage> page = CreateBlankPage();
    if (!page) return page;
    page->fType = 1;
    page->SetName(fTexts(kTitlePage));
    page->SetVisible(false);
    return page;
}

Ref<TDVDPage> TMenuStructureBuilder::CreateTitleSetPage() const {
    Ref<TDVDPage> page = CreateBlankPage();
    if (!page) return page;
    // CreateTitleButton and UpdateTitlePageButtons find a title set's menu page by this type. It
    // is set before the custom-mode return, so a page without buttons has it as well.
    page->fType = 2;
    if (fEditor.GetProject()->fCustomMode) return page;
    static constexpr std::array<TTextButtonRole, 2> kButtons{{
        {kPlay, ButtonTypes::kPlayTitleSet, 1},
        {kChapters, ButtonTypes::kShowChapters, 2},
    }};
    std::vector<TDVDButton*> buttons;
    AddTextButtons(*page, kButtons, kFontSize, buttons);
    ArrangeColumn(*page, buttons);
    return page;
}

// Builds a page of 2 to 6 chapter buttons in a grid with a row of three navigation buttons below;
// other counts are brought into that range.
Ref<TDVDPage> TMenuStructureBuilder::CreateChaptersPage(int32_t count) const {
    count = std::clamp(count, 2, 6);
    Ref<TDVDPage> page = CreateBlankPage();
    if (!page) return page;
    page->fType = 3;
    // Shown once it holds a chapter.
    page->SetVisible(false);
    const auto width = static_cast<float>(page->GetWidth());
    const auto height = static_cast<float>(page->GetHeight());
    const auto cx = static_cast<float>(page->GetWidth() / 2);
    const auto cy = static_cast<float>(page->GetHeight() / 2);
    // The buttons keep within 42.5% of the page on each side of its centre. At a width of 720 that
    // is 360 - 306 = 54 to 360 + 306 = 666.
    const float left = cx - 0.425f * width;
    const float right = cx + 0.425f * width;
    const float top = cy - 0.425f * height;
    const float bottom = cy + 0.425f * height;

    static constexpr std::array<TTextButtonRole, 3> kNavigation{{
        {kPrev, ButtonTypes::kPreviousChapters, -1},
        {kMain, ButtonTypes::kShowMenuPage, 0},
        {kNext, ButtonTypes::kNextChapters, -1},
    }};
    std::vector<TDVDButton*> buttons;
    for (int32_t i = 0; i < count; ++i) {
        const auto button = MakeRef<TDVDButton>();
        button->SetContent(MakeRef<TButtonDefaultRect>().Get());
        button->SetActionKey(i + 1);
        button->fType = ButtonTypes::kChapterButton;
        // The name is asked for before the layer is added, and each layer is added before the next
        // name is asked for.
        const std::string name = page->fLayerSystem->GetUniqueLayerName(fTexts(kChapter) + " ");
        page->fButtons->Add(ButtonLayer(button.Get(), name).Get());
        buttons.push_back(button.Get());
    }
    // Chapters take the upper 81% of the area and navigation the lowest 15%, leaving 4% between
    // them. With a page height of 480 the area runs from 36 to 444, the grid down to about 366 and
    // the navigation from about 383.
    ArrangeButtons(buttons.data(), count, left, top, right, top + 0.81f * (bottom - top),
                   ChapterButtonLayout);
    AddTextButtons(*page, kNavigation, kNavigationFontSize, buttons);
    // The navigation buttons follow the chapters in the vector. data() is fetched anew because
    // adding them may have moved its storage.
    ArrangeButtons(buttons.data() + count, static_cast<int32_t>(kNavigation.size()), left,
                   bottom - 0.15f * (bottom - top), right, bottom, ChapterButtonLayout);
    // Linked in one call, so the navigation covers chapters and the row below together.
    LinkButtons(buttons);
    return page;
}

// Makes the main menu's button for a title set, not yet on a layer. It is empty without a project
// or a title set.
Ref<TDVDButton> TMenuStructureBuilder::CreateTitleButton(TDVDTitleSet* titleSet) const {
    const TDVDProject* const project = fEditor.GetProject();
    if (project == nullptr || titleSet == nullptr) return {};
    Ref<TDVDButton> button = CreateTextButton(titleSet->fName, kFontSize, ButtonTypes::kShowTitleSetPage);
    const auto cx = static_cast<float>(project->fPageWidth / 2);
    const auto cy = static_cast<float>(project->fPageHeight / 2);
    // A 100 by 60 box around the page's centre, which ArrangeTitleButtons replaces once the button
    // is on the main page.
    button->GetContentRect()->SetRect(cx - 50, cy - 30, cx + 50, cy + 30);
    const auto action = MakeRef<TGotoPageAction>();
    const TDVDPageList& pages = *titleSet->fPageList;
    for (int32_t i = 0; i < pages.GetCount(); ++i) {
        // The first page of type 2 is the target. If there is none, the action is attached without
        // a page.
        if (pages.GetPage(i)->fType != 2) continue;
        action->SetPage(pages.GetPage(i));
        break;
    }
    button->SetAction(action.Get());
    return button;
}

Ref<TDVDTitleSet> TMenuStructureBuilder::CreateTitleSet() const {
    const TDVDProject* const project = fEditor.GetProject();
    if (project == nullptr) return {};
    Ref<TDVDTitleSet> titleSet = MakeRef<TDVDTitleSet>();
    TDVDPageList& pages = *titleSet->fPageList;
    // Not empty here: CreateTitleSetPage fails only without a project, which was checked above.
    const Ref<TDVDPage> page = CreateTitleSetPage();
    page->SetName(fTexts(kMainPage));
    pages.Add(page.Get());
    pages.fCurrent = page.Get();
    // In custom mode the title set starts with its main page alone; otherwise a chapters page with
    // four buttons follows it.
    if (project->fCustomMode) return titleSet;
    const Ref<TDVDPage> chapters = CreateChaptersPage(4);
    chapters->SetName(fTexts(kChapters));
    pages.Add(chapters.Get());
    return titleSet;
}

// Lays count buttons out in rows as a block centred in the area. In 600 by 400 with 5 buttons, 3
// columns and no limit reached, there are 2 rows, gaps of 30 and about 26.7, and buttons 180 wide
// and about 186.7 high.
void TMenuStructureBuilder::ArrangeButtons(TDVDButton* const* buttons, int32_t count, float x1, float y1,
                                           float x2, float y2, const TButtonGridLayout& layout) {
    if (count <= 0) return;
    // A negative Columns lets the count choose: up to 2 buttons and exactly 4 use two columns, the
    // others three. A fixed value must be at least 1, since the rows are found by dividing by it.
    const int32_t columns = layout.Columns >= 0 ? layout.Columns : (count < 3 || count == 4 ? 2 : 3);
    const int32_t rows = (count - 1) / columns + 1;
    const auto columnCount = static_cast<float>(columns);
    const auto rowCount = static_cast<float>(rows);
    const float areaWidth = std::fabs(x2 - x1);
    const float areaHeight = std::fabs(y2 - y1);
    // A fifth of the area goes to gaps, split as if there were one more than between the buttons:
    // 400 * 0.2 / 3 for two rows.
    float rowGap = areaHeight * 0.2f / (rowCount + 1);
    float columnGap = areaWidth * 0.2f / (columnCount + 1);
    float width = (areaWidth - (columnCount - 1) * columnGap) / columnCount;
    float height = (areaHeight - (rowCount - 1) * rowGap) / rowCount;
    // Limits come after the sizes are worked out, so a capped gap does not widen the buttons. The
    // block then gets smaller and stays centred.
    rowGap = std::clamp(rowGap, 0.0f, layout.MaxRowGap);
    columnGap = std::clamp(columnGap, 0.0f, layout.MaxColumnGap);
    width = std::clamp(width, 0.0f, layout.MaxButtonWidth);
    height = std::clamp(height, 0.0f, layout.MaxButtonHeight);
    const float cx = (x1 + x2) * 0.5f;
    const float cy = (y1 + y2) * 0.5f;
    const float firstTop = cy - (rowCount * height + (rowCount - 1) * rowGap) * 0.5f;
    for (int32_t index = 0; index < count; ++index) {
        const int32_t row = index / columns;
        // The last row may be shorter and is centred by its own number. In the example its two
        // buttons take 390, so they start at 105 and 315.
        const auto inRow = static_cast<float>(std::min(columns, count - row * columns));
        const float top = firstTop + static_cast<float>(row) * (height + rowGap);
        const float left = cx - (inRow * width + (inRow - 1) * columnGap) * 0.5f;
        const float x = left + static_cast<float>(index % columns) * (columnGap + width);
        // A button without a content rectangle is passed over, and its place stays empty.
        if (TEvoBaseRect* const rect = buttons[index]->GetContentRect())
            rect->SetRect(x, top, x + width, top + height);
    }
}

// Spreads the main page's title buttons over the page less a 5% margin on each side and links them
// in layer order. Buttons of other types keep their place and are not part of this linking.
void TMenuStructureBuilder::ArrangeTitleButtons() const {
    TDVDPage* const page = fEditor.GetMainPage();
    if (page == nullptr) return;
    std::vector<TDVDButton*> buttons = GroupButtons(*page->fButtons);
    std::erase_if(buttons,
                  [](const TDVDButton* button) { return button->fType != ButtonTypes::kShowTitleSetPage; });
    if (buttons.empty()) return;
    const auto width = static_cast<float>(page->GetWidth());
    const auto height = static_cast<float>(page->GetHeight());
    ArrangeButtons(buttons.data(), static_cast<int32_t>(buttons.size()), 0.05f * width, 0.05f * height,
                   0.95f * width, 0.95f * height, TitleButtonLayout);
    LinkButtons(buttons);
    page->Invalidate();
    // The views need a refresh only if the main page is the one being shown.
    if (fEditor.GetCurrentPage() == page) fEditor.fRefresh.Set({Flag::PageImage, Flag::Selection});
}

// Keeps the button to the title page in step with the number of title sets: with a single one it
// is removed from each page of type 2, with more it is added where it is missing. Pages that
// already fit are not laid out again.
void TMenuStructureBuilder::UpdateTitlePageButtons() const {
    const TDVDProject* const project = fEditor.GetProject();
    if (project == nullptr) return;
    const TDVDTitleSetList& titleSets = *project->fTitleSets;
    const int32_t titleSetCount = titleSets.GetCount();
    for (int32_t t = 0; t < titleSetCount; ++t) {
        const TDVDPageList& pages = *titleSets.GetTitleSet(t)->fPageList;
        for (int32_t p = 0; p < pages.GetCount(); ++p) {
            TDVDPage& page = *pages.GetPage(p);
            if (page.fType != 2) continue;
            std::vector<TDVDButton*> buttons = GroupButtons(*page.fButtons);
            // Buttons without the structure bit are dropped from the vector only. They stay on the
            // page and are neither moved nor linked here.
            std::erase_if(buttons,
                          [](const TDVDButton* button) { return (button->fType & kStructureButton) == 0; });
            const auto titlePage = std::find_if(buttons.begin(), buttons.end(), [](const TDVDButton* button) {
                return button->fType == ButtonTypes::kShowMainPage;
            });
            if (titleSetCount == 1 && titlePage != buttons.end()) {
                // Read before the erase, which makes the iterator invalid. The button must leave
                // the vector, or ArrangeColumn would still give it a place and link others to it.
                TEvoLayer* const layer = (*titlePage)->Owner;
                buttons.erase(titlePage);
                page.fButtons->Extract(layer);
                // The removed layer may be among the selected ones, so the selection goes back to
                // the background.
                page.fSelection->Clear();
                page.fSelection->Add(page.fBackground.Get());
            } else if (titleSetCount > 1 && titlePage == buttons.end()) {
                Ref<TDVDButton> button;
                Ref<TEvoLayer> layer;
                {
                    // The lock ends with this block, before the layer is added, so the adding is
                    // recorded. The references are declared outside to outlive it.
                    const THistoryLock unrecorded;
                    button = CreateTextButton(fTexts(kTitlePage), kFontSize, ButtonTypes::kShowMainPage);
                    layer = ButtonLayer(button.Get(), fTexts(kTitlePage));
                }
                page.fButtons->Add(layer.Get());
                buttons.push_back(button.Get());
            } else {
                // Nothing was added or removed, so the present places and links are kept.
                continue;
            }
            page.Invalidate();
            // The remaining structure buttons are laid out again together, with a new one last.
            ArrangeColumn(page, buttons);
        }
    }
}

// Gives a page name that is free within list, or within the current title set's pages if list is
// null. With neither at hand, base comes back unchanged, even if empty.
std::string TMenuStructureBuilder::MakeUniquePageName(std::string base, TDVDPageList* list) const {
    if (list == nullptr && fEditor.GetCurrentTitleSet() != nullptr)
        list = fEditor.GetCurrentTitleSet()->fPageList.Get();
    if (list == nullptr) return base;
    if (base.empty()) base = fTexts(kPage);
    return FirstFreeName(base, [list](const std::string& name) {
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if (list->GetPage(i)->fName == name) return true;
        return false;
    });
}

// As for pages, but compared with all title sets. Without a list no name is taken, so the number
// is 1.
std::string TMenuStructureBuilder::MakeUniqueTitleSetName(std::string base) const {
    if (base.empty()) base = fTexts(kTitle);
    const TDVDTitleSetList* const titleSets = fEditor.GetTitleSetList();
    return FirstFreeName(base, [titleSets](const std::string& name) {
        if (titleSets == nullptr) return false;
        for (int32_t i = 0; i < titleSets->GetCount(); ++i)
            if (titleSets->GetTitleSet(i)->fName == name) return true;
        return false;
    });
}

// The button comes without a layer, name or action key; the caller adds what it needs.
Ref<TDVDButton> TMenuStructureBuilder::CreateTextButton(const std::string& text, float fontSize,
                                                        uint32_t type) const {
    Ref<TDVDButton> button = MakeRef<TDVDButton>();
    button->SetContent(CreateText(text, fontSize).Get());
    button->fType = type;
    return button;
}

// Adds one button per role, on a layer named like its caption, and appends it to buttons in the
// same order. The pointers stay good after the local reference ends because the page's layers hold
// the buttons.
void TMenuStructureBuilder::AddTextButtons(TDVDPage& page, std::span<const TTextButtonRole> roles,
                                           float fontSize, std::vector<TDVDButton*>& buttons) const {
    for (const TTextButtonRole& role : roles) {
        const std::string text = fTexts(role.text);
        const Ref<TDVDButton> button = CreateTextButton(text, fontSize, role.type);
        button->SetActionKey(role.actionKey);
        page.fButtons->Add(ButtonLayer(button.Get(), text).Get());
        buttons.push_back(button.Get());
    }
}

// Places the buttons within a 5% margin and links them in the vector's order. For a width of 720
// the area runs from 36 to 684.
void TMenuStructureBuilder::ArrangeColumn(TDVDPage& page, const std::vector<TDVDButton*>& buttons) {
    const auto cx = static_cast<float>(page.GetWidth() / 2);
    const auto cy = static_cast<float>(page.GetHeight() / 2);
    ArrangeButtons(buttons.data(), static_cast<int32_t>(buttons.size()), 0.1f * cx, 0.1f * cy, 1.9f * cx,
                   1.9f * cy, ColumnButtonLayout);
    LinkButtons(buttons);
}
