// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <QBoxLayout>
#include <QToolButton>

#include "app/MainForm.h"
#include "app/MenuStructureBuilder.h"
#include "designer/TemplatePages.h"
#include "dvd/AutoNavigation.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"

using Flag = TEditorRefreshFlags::TFlag;

namespace {

// Adds the buttons for chapter editing to PnSystem and handles their four commands: add, remove,
// align and link. Each handler starts from ChaptersPage and does nothing when the current page is
// of another type, then stops the preview before it changes a layer. Remove, align and link put
// their changes in one history step and update the views after it, while add hands its new button
// to AddNewLayer. Align and link gather their buttons through StructureButtons, so navigation
// buttons take part as well as chapters.
constexpr int32_t kChapterText = 38;
// A new chapter button's placeholder, centred on the page.
constexpr int32_t kHalfWidth = 150;
constexpr int32_t kHalfHeight = 100;
// The navigation band's places: previous, main and next.
constexpr std::array<uint32_t, 3> kNavigationRoles = {3, 2, 4};
// More chapter buttons than this take a smaller layout.
constexpr size_t kFullSizeChapters = 6;
// Shrinks the width and the navigation band, not the page area's height: the width share goes from
// 0.85 to 0.85 * 0.8 = 0.68, the band from 0.15 to 0.12.
constexpr double kSmallScale = 0.8;
constexpr double kArea = 0.85;
constexpr double kNavigationBand = 0.15;
// Larger than the navigation band, so 0.19 - 0.15 = 0.04 of the area stays empty between chapters
// and navigation.
constexpr double kChapterBandGap = 0.19;

// The structure buttons of the page's "Buttons" group in layer order.
std::vector<TDVDButton*> StructureButtons(const TDVDPage& page) {
    std::vector<TDVDButton*> buttons;
    for (int32_t i = 0; i < page.fButtons->GetCount(); ++i) {
        auto* const button = dynamic_cast<TDVDButton*>(page.fButtons->GetItem(i)->fContent.Get());
        // The cast gives null for a layer that holds no button, and such layers are skipped. The
        // bit test is wider than a comparison with kChapterButton.
        if (button != nullptr && (button->fType & ButtonTypes::kStructureBit) != 0) buttons.push_back(button);
    }
    return buttons;
}

void ArrangeBand(std::vector<TDVDButton*>& buttons, double x1, double y1, double x2, double y2) {
    TFrmMain::ArrangeButtons(buttons.data(), static_cast<int32_t>(buttons.size()), static_cast<float>(x1),
                             static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                             ChapterButtonLayout);
}

}  // namespace

void TFrmMain::CreateChapterTools() {
    const struct {
        QToolButton** button;
        const char* name;
        void (TFrmMain::*click)();
        bool hinted;
    } tools[] = {
        {&BtnAddChapterBtn, "BtnAddChapterBtn", &TFrmMain::BtnAddChapterBtnClick, true},
        {&BtnRemoveChapterBtn, "BtnRemoveChapterBtn", &TFrmMain::RemoveChapterBtnClick, false},
        {&BtnAlignChapters, "BtnAlignChapters", &TFrmMain::BtnAlignChaptersClick, false},
        {&BtnLink, "BtnLink", &TFrmMain::BtnLinkClick, false},
    };
    // A widget takes one layout in Qt, so this must run once for PnSystem.
    auto* row = new QHBoxLayout(PnSystem);
    row->setContentsMargins(2, 2, 2, 2);
    for (const auto& tool : tools) {
        auto* button = new QToolButton(PnSystem);
        button->setObjectName(tool.name);
        button->setText(QString::fromStdString(SiLang.Text(tool.name)));
        if (tool.hinted)
            button->setToolTip(QString::fromStdString(SiLang.Text(std::string(tool.name) + ".Hint")));
        button->setAutoRaise(true);
        row->addWidget(button);
        *tool.button = button;
        connect(button, &QToolButton::clicked, this, tool.click);
    }
    row->addStretch(1);
}

// Null stands both for no page and for a page of another type, so callers need one test.
TDVDPage* TFrmMain::ChaptersPage() const {
    TDVDPage* const page = fEditor->GetCurrentPage();
    return page != nullptr && page->fType == TemplatePages::kChaptersPage ? page : nullptr;
}

void TFrmMain::BtnAddChapterBtnClick() {
    TDVDPage* const page = ChaptersPage();
    if (page == nullptr) return;
    StopPreview();
    const int32_t cx = page->GetWidth() / 2;
    const int32_t cy = page->GetHeight() / 2;
    const auto button = Evo::MakeRef<TDVDButton>();
    // The content goes in before GetContentRect is used, since its result is not checked for null
    // here. On a 720 by 576 page the centre is 360, 288 and the rectangle 210, 188 to 510, 388.
    button->SetContent(Evo::MakeRef<TButtonDefaultRect>().Get());
    button->GetContentRect()->SetRect(
        static_cast<float>(cx - kHalfWidth), static_cast<float>(cy - kHalfHeight),
        static_cast<float>(cx + kHalfWidth), static_cast<float>(cy + kHalfHeight));
    button->fType = ButtonTypes::kChapterButton;
    // While the button has no action, AddChapter can take it as a free slot.
    AddNewLayer(button.Get(), IDS(kChapterText), true);
}

// The removed button is no target any more: the arrow-key links of the
// other buttons that pointed at it read as none, and go back with Undo.
void TFrmMain::RemoveChapterBtnClick() {
    TDVDPage* const page = ChaptersPage();
    TDVDButton* const button = fEditor->GetSelectedButton();
    if (page == nullptr || button == nullptr || button->fType != ButtonTypes::kChapterButton) return;
    // This reference keeps the layer and its button alive after Extract takes the layer off the
    // page; UnregisterLink still needs the button.
    const auto layer = Evo::Ref<Evo::TEvoLayer>::Share(fEditor->GetSelectedLayer());
    StopPreview();
    BeginHistoryStep();
    page->fButtons->Extract(layer.Get());
    button->UnregisterLink();
    // The selection must leave the extracted layer, so the page's background takes it.
    fEditor->SelectObject(page->fBackground.Get(), false);
    page->Invalidate();
    fEditor->fRefresh.Set({Flag::PageObjects, Flag::PageImage});
    EndHistoryStep();
    UpdateViews(false);
}

// Previous, main and next go in the band at the bottom, the chapter buttons
// above; a navigation role that is missing leaves no gap.
void TFrmMain::BtnAlignChaptersClick() {
    TDVDPage* const page = ChaptersPage();
    if (page == nullptr) return;
    StopPreview();
    std::array<TDVDButton*, kNavigationRoles.size()> places{};
    std::vector<TDVDButton*> chapters;
    for (TDVDButton* const button : StructureButtons(*page)) {
        const uint32_t role = button->fType & ButtonTypes::kRoleBits;
        // A place that is already taken is passed over. Of two buttons with role 3, the first gets
        // place 0 and the second runs to the end of the array and is laid out with the chapters.
        size_t place = 0;
        while (place < places.size() && (kNavigationRoles[place] != role || places[place] != nullptr))
            ++place;
        if (place < places.size())
            places[place] = button;
        else
            chapters.push_back(button);
    }
    std::vector<TDVDButton*> navigation;
    for (TDVDButton* const button : places)
        if (button != nullptr) navigation.push_back(button);
    const double width = page->GetWidth();
    const double height = page->GetHeight();
    const double cx = page->GetWidth() / 2;
    const double cy = page->GetHeight() / 2;
    const double scale = chapters.size() > kFullSizeChapters ? kSmallScale : 1.0;
    const double x1 = cx - width * kArea * scale * 0.5;
    const double x2 = cx + width * kArea * scale * 0.5;
    // With a height of 576 the area runs from 43.2 to 532.8, so band is 489.6. At full scale the
    // navigation starts at 532.8 - 73.44 = 459.36 and the chapters end at 43.2 + 396.576 =
    // 439.776.
    const double top = cy - height * kArea * 0.5;
    const double bottom = cy + height * kArea * 0.5;
    const double band = std::abs(bottom - top);
    BeginHistoryStep();
    ArrangeBand(navigation, x1, bottom - band * kNavigationBand * scale, x2, bottom);
    ArrangeBand(chapters, x1, top, x2, top + band * (1 - kChapterBandGap * scale));
    // Both groups are linked in one call, navigation first, so the arrow keys can lead from one
    // band to the other.
    std::vector<TDVDButton*> collected = navigation;
    collected.insert(collected.end(), chapters.begin(), chapters.end());
    AutoNavigateButtons(collected.data(), static_cast<int32_t>(collected.size()));
    page->Invalidate();
    fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::BtnLinkClick() {
    TDVDPage* const page = ChaptersPage();
    if (page == nullptr) return;
    StopPreview();
    // Links the buttons where they stand. No button moves, so the page image is not marked for
    // refresh.
    std::vector<TDVDButton*> buttons = StructureButtons(*page);
    BeginHistoryStep();
    AutoNavigateButtons(buttons.data(), static_cast<int32_t>(buttons.size()));
    fEditor->fRefresh.Set({Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}
