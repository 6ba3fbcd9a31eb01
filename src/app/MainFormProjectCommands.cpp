// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include "app/EventHook.h"
#include "app/MainForm.h"
#include "app/ViewModes.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "player/FramePlayer.h"
#include "skinned/DiskInfoView.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

using Flag = TEditorRefreshFlags::TFlag;

// The chapter buttons are re-sorted after a video moves; empty pages are
// removed when the user agrees.
constexpr int32_t kReconcileAskToRemove = 4;
// The type of a title set's own menu page.
constexpr int32_t kTitleSetPageType = 2;

constexpr TFrmMain::TMenuEntry kProjectItems[] = {
    {"MiCreateTitleSet", "Create Title Set", &TFrmMain::CreateTSClick},
    {"MiRemoveTitleSet", "Remove Title", &TFrmMain::RemoveTSClick},
    {"MiRenameTitleSet", "Rename", &TFrmMain::RenameTitleSetClick},
    {"MiAddFirstPlayVideo", "Add First Play Video", &TFrmMain::MiAddFirstPlayVideoClick},
    {"MiProjectSettings", "Settings", &TFrmMain::SettingsClick},
};

constexpr TFrmMain::TMenuEntry kOrderItems[] = {
    {"MiEdMakeFirst", "Make First", &TFrmMain::MakeFirstClick},
    {"MiEdSendPrev", "Move Forward", &TFrmMain::SendPrevClick},
    {"MiEdSendNext", "Move Backward", &TFrmMain::SendNextClick},
    {"MiEdMakeLast", "Make Last", &TFrmMain::MakeLastClick},
};

// The video tools beside the chapter tools over the timeline, as pictures
// with their words as hints, so that the strip fits the narrowest window.
struct VideoTool {
    const char* name;
    QStyle::StandardPixmap picture;
    void (TFrmMain::*handler)();
};

constexpr VideoTool kVideoTools[] = {
    {"BtnRemoveVideo", QStyle::SP_TrashIcon, &TFrmMain::RemoveClick},
    {"BtnMakeFirst", QStyle::SP_MediaSkipBackward, &TFrmMain::MakeFirstClick},
    {"BtnSendPrev", QStyle::SP_MediaSeekBackward, &TFrmMain::SendPrevClick},
    {"BtnSendNext", QStyle::SP_MediaSeekForward, &TFrmMain::SendNextClick},
    {"BtnMakeLast", QStyle::SP_MediaSkipForward, &TFrmMain::MakeLastClick},
};

// The captions are null because CreateProjectCommands reads just the name and the handler of these
// entries; their order decides their places in the tool bar.
constexpr TFrmMain::TMenuEntry kTools[] = {
    {"BtnCreateTSGen", nullptr, &TFrmMain::CreateTSClick},
    {"BtnRemoveTS", nullptr, &TFrmMain::RemoveTSClick},
    {"BtnSettings", nullptr, &TFrmMain::SettingsClick},
};

// The title buttons of the main page's "Buttons" group, in layer order.
std::vector<Evo::TEvoLayer*> TitleButtonLayers(const TDVDPage& page) {
    // The result is a separate list of plain pointers that own nothing. RemoveTSClick relies on
    // this when it extracts layers from the page's buttons while walking the list.
    std::vector<Evo::TEvoLayer*> layers;
    for (int32_t i = 0; i < page.fButtons->GetCount(); ++i) {
        Evo::TEvoLayer* const layer = page.fButtons->GetItem(i);
        // Layers whose content is empty or not a button give null here and are passed over.
        const auto* const button = dynamic_cast<TDVDButton*>(layer->fContent.Get());
        if (button != nullptr && button->fType == ButtonTypes::kShowTitleSetPage) layers.push_back(layer);
    }
    return layers;
}

// Takes only layers that TitleButtonLayers has returned, since the content is cast to a button
// without a check. The result is null when the button has no action or its action does not go to a
// page.
TDVDPage* TitleButtonTarget(const Evo::TEvoLayer& layer) {
    auto* const action =
        dynamic_cast<TGotoPageAction*>(static_cast<TDVDButton*>(layer.fContent.Get())->GetAction());
    return action != nullptr ? action->GetPage() : nullptr;
}

}  // namespace

void TFrmMain::CreateProjectCommands() {
    MiProject->addSeparator();
    AddMenuItems(MiProject, kProjectItems);
    QMenu* const order = MiEdit->addMenu("Video Order");
    order->setObjectName("MiEdVideoOrder");
    AddMenuItems(order, kOrderItems);
    // The timeline menu opens with its video, then the chapter commands.
    AddMenuItem(MiTimeline, "MiRemoveVideo", "Remove Video", &TFrmMain::RemoveClick);
    MiTimeline->addSeparator();
    // The tools take places 7, 8 and 9 in the order of their table.
    int place = 7;
    for (const TFrmMain::TMenuEntry& item : kTools)
        connect(AddToolButton(item.name, place++), &QToolButton::clicked, this, item.handler);
    for (const VideoTool& tool : kVideoTools)
        AddTimelineTool(tool.name, tool.handler, style()->standardIcon(tool.picture));
    AddDiskUsageButton("BtnProjectSettings2", 1, &TFrmMain::SettingsClick);
    connect(BtnClose, &QToolButton::clicked, this, &TFrmMain::BtnCloseClick);
    // The disc warning and the gauge lead to the output settings.
    new EventHook(ImgWarning, QEvent::MouseButtonPress, [this](QEvent*) { SettingsClick(); });
    new EventHook(PbDiskSizeInfo, QEvent::MouseButtonDblClick, [this](QEvent*) { SettingsClick(); });
    connect(TsTitleSets, &QTabBar::currentChanged, this, &TFrmMain::TsTitleSetsChange);
    // Only the user's choices: the views set the boxes without a change of the project.
    connect(CbxSystem, &QComboBox::activated, this, &TFrmMain::CbxSystemChange);
    connect(CbxDVDFormat, &QComboBox::activated, this, &TFrmMain::CbxDVDFormatChange);
    connect(CbxDiskFormat, &QComboBox::activated, this, &TFrmMain::CbxDiskFormatChange);
}

// Asks for a name, then adds the title set and, outside custom mode, a button for it on the main
// page. Both go into one history step, and the views are updated once that step is closed.
void TFrmMain::CreateTSClick() {
    StopPreview();
    std::string name;
    // Nothing has been created or recorded yet, so backing out of the name leaves the project as
    // it was.
    if (!EditName(name, MakeUniqueTitleSetName(IDS(4)))) return;
    TDVDProject& project = *fEditor->GetProject();
    const Evo::Ref<TDVDTitleSet> titleSet = CreateTitleSet();
    titleSet->SetName(name);
    Evo::Ref<Evo::TEvoLayer> layer;
    TDVDPage* const mainPage = project.fMainPage.Get();
    // In custom mode the layer stays empty, which also skips adding and arranging a button below.
    if (!project.fCustomMode) {
        layer = Evo::MakeRef<Evo::TEvoLayer>();
        // The name must be unique among the main page's layers, so it is sought only when there is
        // such a page. Without one the layer is never added and is released on return.
        if (mainPage != nullptr) layer->SetName(mainPage->fLayerSystem->GetUniqueLayerName(IDS(46) + " "));
        layer->SetContent(CreateTitleButton(titleSet.Get()).Get());
    }
    BeginHistoryStep();
    fEditor->AddTitleSet(titleSet.Get());
    if (mainPage != nullptr && layer) {
        mainPage->fButtons->Add(layer.Get());
        ArrangeTitleButtons();
        UpdateTitlePageButtons();
    }
    // The main page starts to show with the second title set; RemoveTSClick hides it again when no
    // more than one is left.
    if (mainPage != nullptr && project.fTitleSets->GetCount() > 1) mainPage->SetVisible(true);
    fEditor->fRefresh.SetAll();
    EndHistoryStep();
    UpdateViews(false);
    // The menu style is offered only when the wizard was run and returned false; in custom mode
    // neither appears.
    if (!project.fCustomMode && !RunWizard(false, true, nullptr)) OfferMenuStyle();
}

// Only Yes removes: Esc and the close box leave the title set alone.
void TFrmMain::RemoveTSClick() {
    if (!fEditor->fCanRemoveTitleSet) return;
    StopPreview();
    TDVDTitleSet* const titleSet = fEditor->GetCurrentTitleSet();
    if (titleSet == nullptr) return;
    if (ShowMessageDlgEx(ZEZEVIVE::FormatString(IDS(86), titleSet->fName), mtConfirmation,
                         MsgDlgButtons({mbYes, mbNo}), nullptr) != mrYes)
        return;
    TDVDProject& project = *fEditor->GetProject();
    BeginHistoryStep();
    // Found before the removal, while the title set still has its page list. It stays null when no
    // page has this type, and the last one wins if there are several.
    TDVDPage* menuPage = nullptr;
    const TDVDPageList& pages = *titleSet->fPageList;
    for (int32_t i = 0; i < pages.GetCount(); ++i)
        if (pages.GetPage(i)->fType == kTitleSetPageType) menuPage = pages.GetPage(i);
    // Compared with the buttons' targets after the title set is gone.
    const Evo::Ref<TDVDPage> keptPage = Evo::Ref<TDVDPage>::Share(menuPage);
    // From here on titleSet may be gone and is not used again; only menuPage, held by keptPage, is
    // still compared.
    fEditor->RemoveTitleSet();
    TDVDPage* const mainPage = project.fMainPage.Get();
    if (!project.fCustomMode && mainPage != nullptr) {
        for (Evo::TEvoLayer* layer : TitleButtonLayers(*mainPage)) {
            const TDVDPage* const target = TitleButtonTarget(*layer);
            // A button goes when it leads to the removed menu page or no longer leads anywhere.
            // Without keptPage the address could belong to another page by now, and the comparison
            // could pick the wrong button.
            if (target == nullptr || target == menuPage) mainPage->fButtons->Extract(layer);
        }
        // The selection could still hold a layer that was just extracted.
        mainPage->fSelection->Clear();
        ArrangeTitleButtons();
        // Unlike CreateTSClick, which updates these buttons after every addition, this does so
        // only when a single title set remains: going from 2 to 1 does it, from 3 to 2 does not.
        if (project.fTitleSets->GetCount() == 1) UpdateTitlePageButtons();
    }
    if (mainPage != nullptr && project.fTitleSets->GetCount() <= 1) mainPage->SetVisible(false);
    fEditor->fRefresh.SetAll();
    EndHistoryStep();
    UpdateViews(false);
}

// Renames the selected object if it is a title set, otherwise the current title set, and carries
// the new name over to its button on the main page.
void TFrmMain::RenameTitleSetClick() {
    auto* titleSet = dynamic_cast<TDVDTitleSet*>(fEditor->GetCurrentMediaObject());
    if (titleSet == nullptr) titleSet = fEditor->GetCurrentTitleSet();
    if (titleSet == nullptr) return;
    StopPreview();
    std::string name;
    if (!EditName(name, titleSet->fName)) return;
    // Kept because SetName replaces the name, while the button is recognised by the old text it
    // still shows.
    const std::string old = titleSet->fName;
    BeginHistoryStep();
    titleSet->SetName(name);
    if (TDVDPage* const mainPage = fEditor->GetMainPage()) {
        for (Evo::TEvoLayer* layer : TitleButtonLayers(*mainPage)) {
            auto* const text = dynamic_cast<Evo::IEvoTextContent*>(
                static_cast<TDVDButton*>(layer->fContent.Get())->GetContent());
            // Only the first button in layer order that still shows the old name is changed. A
            // button with a picture, or with text of its own, keeps its face.
            if (text == nullptr || text->GetText() != old) continue;
            text->SetText(name);
            break;
        }
        mainPage->Invalidate();
    }
    // Just the views that can show a title set's name are marked, where adding or removing a title
    // set marks everything. The marks are set before UpdateViews reads them.
    fEditor->fRefresh.Set({Flag::TitleSetList, Flag::CurrentTitleSet, Flag::MediaList, Flag::PageList,
                           Flag::CurrentPage, Flag::PageObjects, Flag::PageImage, Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::MiRenameClick() {
    StopPreview();
    RenameCurrentObject();
}

// Tab 0 stands for no title set and the others are shifted by one, so tab 3 selects title set 2. A
// tab beyond the list also gives null, the same as tab 0.
void TFrmMain::TsTitleSetsChange() {
    if (fSuppressEvents) return;
    const int tab = TsTitleSets->currentIndex();
    TDVDTitleSetList* const titleSets = fEditor->GetTitleSetList();
    TDVDTitleSet* titleSet = nullptr;
    if (tab > 0 && titleSets != nullptr && tab - 1 < titleSets->GetCount())
        titleSet = titleSets->GetTitleSet(tab - 1);
    // The views select the current title set's tab themselves.
    if (titleSet == fEditor->GetCurrentTitleSet()) return;
    StopPreview();
    fEditor->SetCurrentTitleSet(titleSet);
    UpdateViews(false);
}

// The import goes into the current media list, which is the first-play list
// once that is the current object of the main-menu context.
void TFrmMain::MiAddFirstPlayVideoClick() {
    StopPreview();
    fEditor->SetCurrentTitleSet(nullptr);
    fEditor->SelectObject(fEditor->GetProject()->fFirstPlayFiles.Get(), false);
    UpdateViews(false);
    ImportVideoClick();
}

// The four commands below pass negative codes, not places in the list: Make First sends -4, Make
// Last -3, Move Forward -2 and Move Backward -1. Moving the video and sorting the chapter buttons
// share one history step, so the menus and the list change together.
void TFrmMain::MoveCurrentMedia(int32_t target) {
    StopPreview();
    BeginHistoryStep();
    fEditor->MoveMediaFile(target);
    SortChapterButtons(false, kReconcileAskToRemove);
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::MakeFirstClick() {
    MoveCurrentMedia(-4);
}

void TFrmMain::SendPrevClick() {
    MoveCurrentMedia(-2);
}

void TFrmMain::SendNextClick() {
    MoveCurrentMedia(-1);
}

void TFrmMain::MakeLastClick() {
    MoveCurrentMedia(-3);
}

// Without a current file PlayCurrentFile returns false, and the command then simply does nothing.
void TFrmMain::MiPlayFileClick() {
    PlayCurrentFile();
}

// The same command starts and stops the search. StartSceneSearch would open the title preview by
// itself, so this check is what keeps the command without effect in the other views.
void TFrmMain::MiNextSceneClick() {
    if (fViewMode != ViewModes::kTitlePreview) return;
    if (FramePlayer->IsSceneSearching())
        StopSceneSearch();
    else
        StartSceneSearch();
}

void TFrmMain::BtnCloseClick() {
    RefreshPageImage(true);
    StopPreview();
    // Stopping a file preview has already dropped the request and updated the view. A title
    // preview is merely paused and keeps its request, so that one is cleared here to leave the
    // view.
    if (fViewMode == 0) return;
    fPreviewRequest = 0;
    UpdateViewMode();
}

void TFrmMain::SettingsClick() {
    StopPreview();
    ShowProjectSettings(1, nullptr);
}

// A new system brings its own list of profiles. The first of them is chosen and then applied by
// CbxDVDFormatChange as if the user had picked it.
void TFrmMain::CbxSystemChange() {
    if (fSuppressEvents || CbxSystem->currentIndex() < 0) return;
    FillProfileList();
    // Set only around the change of the box. It must be false again before the call below, because
    // CbxDVDFormatChange returns at once while events are suppressed. If the refilled list is
    // empty, the index stays -1 and that call changes nothing.
    fSuppressEvents = true;
    CbxDVDFormat->setCurrentIndex(0);
    fSuppressEvents = false;
    CbxDVDFormatChange();
}

void TFrmMain::CbxDVDFormatChange() {
    if (fSuppressEvents || CbxDVDFormat->currentIndex() < 0 || CbxSystem->currentIndex() < 0) return;
    StopPreview();
    // The profile's index is the data stored with the row, not the row number: row 0 may carry
    // index 5, and 5 is what gets saved.
    const int32_t index = CbxDVDFormat->currentData().toInt();
    fEditor->GetProject()->fProfileVersion = fProfiles.Version;
    fEditor->fSettings->fLastProfileIndex = index;
    // The version is saved with the index because CheckRememberedFormat discards an index whose
    // version differs from the loaded table's.
    fEditor->fSettings->fLastProfileVersion = fProfiles.Version;
    // Starts from the project's present settings so that only the profile differs.
    TProjectSettings settings = ProjectSettings();
    settings.profileIndex = index;
    ChangeProjectSettings(settings);
}

void TFrmMain::CbxDiskFormatChange() {
    if (fSuppressEvents || CbxDiskFormat->currentIndex() < 0) return;
    StopPreview();
    // Here the row number itself is the index, as LoadProfiles fills this box row by row from its
    // table.
    const int32_t index = CbxDiskFormat->currentIndex();
    fEditor->fSettings->fLastDiskIndex = index;
    TProjectSettings settings = ProjectSettings();
    settings.discIndex = index;
    ChangeProjectSettings(settings);
}
