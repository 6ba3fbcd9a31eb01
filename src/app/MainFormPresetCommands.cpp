// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include "app/MainForm.h"
#include "designer/CollectionView.h"
#include "designer/EditNameForm.h"
#include "designer/Preset.h"
#include "designer/SelectPresetForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

// Builds the preset panel and runs its apply, add, remove and rename commands.
// TsCollectionModeChange picks the collection for the current tab, loads it if it is empty and
// keeps it in fCurrentPresets, where SelectedPreset looks up the chosen row. Applying goes through
// ApplyInOneStep for the project's history, while changes to a collection are bracketed by the
// view's BeginUpdate and EndUpdate. CreatePresetPanel has to run before SetUpCollectionView and
// SetNameDialog, which use the view it creates.
constexpr int kPresetHeaderHeight = 28;
constexpr QSize kPresetButtonSize(24, 24);
constexpr int kPresetHeaderMargin = 4;

// The main window's texts the commands use.
constexpr int32_t kRemoveQuestion = 14;
constexpr int32_t kNewPresetName = 34;
constexpr int32_t kNotSaved = 96;

using SaveCommand = TPreset* (TFrmMain::*)(const std::string&);
// By TPresetType.
constexpr SaveCommand kSaveCommands[] = {&TFrmMain::SaveButtonPreset,     &TFrmMain::SavePageLayoutPreset,
                                         &TFrmMain::SaveBrushPreset,      &TFrmMain::SaveTextPreset,
                                         &TFrmMain::SaveBackgroundPreset, &TFrmMain::SaveMenuPreset};

}  // namespace

void TFrmMain::CreatePresetPanel() {
    auto* header = new QWidget(PnCollection);
    header->setFixedHeight(kPresetHeaderHeight);
    LblCollectionHeader = new QLabel(header);
    LblCollectionHeader->setObjectName("LblCollectionHeader");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(kPresetHeaderMargin, 0, kPresetHeaderMargin, 0);
    row->addWidget(LblCollectionHeader, 1);
    // The name is both the object name and the key of the tooltip text, so changing it affects
    // both.
    const auto tool = [this, header, row](const char* name, QStyle::StandardPixmap image,
                                          void (TFrmMain::*handler)()) {
        auto* button = new QToolButton(header);
        button->setObjectName(name);
        button->setToolTip(QString::fromStdString(SiLang.Text(name)));
        button->setIcon(style()->standardIcon(image));
        button->setFixedSize(kPresetButtonSize);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, handler);
        row->addWidget(button);
        return button;
    };
    BtnApplyPreset = tool("BtnApplyPreset", QStyle::SP_DialogApplyButton, &TFrmMain::ApplyPresetClick);
    BtnAddPreset = tool("BtnAddPreset", QStyle::SP_FileDialogNewFolder, &TFrmMain::AddPresetClick);
    BtnRemovePreset = tool("BtnRemovePreset", QStyle::SP_TrashIcon, &TFrmMain::RemovePresetClick);

    CollectionView = new TCollectionView(PnCollection);
    CollectionView->setObjectName("CollectionView");
    PmPresets = new QMenu(this);
    PmPresets->setObjectName("PmPresets");
    // Menu items run the same handlers as the buttons; renaming is offered only here.
    const auto item = [this](const char* name, void (TFrmMain::*handler)()) {
        QAction* action = PmPresets->addAction(QString::fromStdString(SiLang.Text(name)));
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    MiApplyPreset = item("MiApplyPreset", &TFrmMain::ApplyPresetClick);
    MiAddPreset = item("MiAddPreset", &TFrmMain::AddPresetClick);
    MiDelPreset = item("MiDelPreset", &TFrmMain::RemovePresetClick);
    MiRenamePreset = item("MiRenamePreset", &TFrmMain::MiRenamePresetClick);
    TCollectionListView* list = CollectionView->LvCollection;
    list->setWordWrap(false);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list reports the point in its viewport's coordinates, so the viewport has to map it to
    // the screen.
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& point) { PmPresets->popup(list->viewport()->mapToGlobal(point)); });
    connect(list, &QAbstractItemView::doubleClicked, this, &TFrmMain::ApplyPresetClick);

    auto* panel = new QVBoxLayout(PnCollection);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(header);
    panel->addWidget(CollectionView, 1);
    connect(TsCollectionMode, &QTabBar::currentChanged, this, &TFrmMain::TsCollectionModeChange);
}

// Categories can be edited only when the window runs with fSwitchPresetAuthoring.
void TFrmMain::SetUpCollectionView() {
    if (fSwitchPresetAuthoring) CollectionView->SetCategoryEditing(true);
    CollectionView->OnSelect = [this](TCollectionView&) { CollectionViewChange(); };
}

// The window and the collection view are given the same dialog for asking names.
void TFrmMain::SetNameDialog(TFrmEditName* dialog) {
    fEditNameDialog = dialog;
    CollectionView->SetNameDialog(dialog);
}

// Null without a collection, without a selected row or with an index past the end. The commands
// rely on this check and do not test the index again.
TPreset* TFrmMain::SelectedPreset() const {
    const int32_t index = CollectionView->ItemIndex();
    if (fCurrentPresets == nullptr || index < 0 || index >= fCurrentPresets->GetCount()) return nullptr;
    return fCurrentPresets->GetItem(index);
}

void TFrmMain::TsCollectionModeChange() {
    if (fSuppressEvents) return;
    StopPreview();
    CollectionView->BeginUpdate();
    // A negative kind means the tab has no presets; the timeline panel is shown then and
    // fCurrentPresets becomes null.
    const int32_t kind = CurrentPresetKind();
    if (kind >= 0) {
        BringToFront(PnCollection);
        fCurrentPresets = fPresets[static_cast<size_t>(kind)].get();
        // Tests GetAllCount, not GetCount, which the commands use for the rows on show. A
        // collection that is still empty after loading is loaded again on the next visit.
        if (fCurrentPresets->GetAllCount() == 0) LoadPresetCollection(fCurrentPresets, kind);
        CollectionView->SetCollection(fCurrentPresets);
        // Categories show when the collection has some, and in authoring mode even when there are
        // none yet.
        CollectionView->SetCategoriesVisible(fCurrentPresets->GetFilterManager().GetCount() > 0 ||
                                             fSwitchPresetAuthoring);
        UpdatePresetCommands(kind);
    } else {
        BringToFront(PnTimeline);
        fCurrentPresets = nullptr;
        CollectionView->SetCollection(nullptr);
    }
    CollectionView->EndUpdate();
    LblCollectionHeader->setText(TsCollectionMode->tabText(TsCollectionMode->currentIndex()));
}

void TFrmMain::ApplyPresetClick() {
    TPreset* const preset = SelectedPreset();
    if (!fCanApplyPreset || preset == nullptr) return;
    StopPreview();
    ApplyInOneStep([this, preset] { return ApplyPreset(preset); });
}

// The result of apply decides about the step: true keeps it, false cancels it, so a failed apply
// leaves no entry in the history. The views are updated in both cases.
bool TFrmMain::ApplyInOneStep(const std::function<bool()>& apply) {
    BeginHistoryStep();
    const bool applied = apply();
    if (applied)
        EndHistoryStep();
    else
        CancelHistoryStep();
    UpdateViews(false);
    return applied;
}

void TFrmMain::AddPresetClick() {
    if (!fCanAddPreset) return;
    StopPreview();
    const int32_t kind = CurrentPresetKind();
    // The kind is the index into kSaveCommands below, so a negative one must stop here.
    if (kind < 0) return;
    std::string name;
    if (!EditName(name, IDS(kNewPresetName))) return;
    CollectionView->BeginUpdate();
    (this->*kSaveCommands[kind])(name);
    // Outside authoring mode, a collection showing another category is switched to
    // kUserPresetCategory after the save, and the view's category choice follows. Collections
    // without categories are left as they are.
    if (fCurrentPresets != nullptr && !fSwitchPresetAuthoring &&
        fCurrentPresets->GetFilterManager().GetCount() > 0 &&
        fCurrentPresets->GetFilterIndex() != kUserPresetCategory) {
        fCurrentPresets->SetFilter(kUserPresetCategory);
        CollectionView->SelectCurrentCategory();
    }
    CollectionView->EndUpdate();
}

void TFrmMain::RemovePresetClick() {
    if (!fCanRemovePreset) return;
    StopPreview();
    const TPreset* const preset = SelectedPreset();
    if (preset == nullptr) return;
    const std::string question = ZEZEVIVE::FormatString(IDS(kRemoveQuestion), preset->GetName());
    if (ShowMessageDlgEx(question, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), nullptr) != mrYes) return;
    // SelectedPreset returned a preset, so fCurrentPresets is set and the selected index lies
    // within it.
    const int32_t index = CollectionView->ItemIndex();
    CollectionView->BeginUpdate();
    fCurrentPresets->RemovePreset(index);
    CollectionView->EndUpdate();
}

// Uses fCanRemovePreset as well, so a preset can be renamed only where it could be removed.
void TFrmMain::MiRenamePresetClick() {
    if (!fCanRemovePreset) return;
    StopPreview();
    TPreset* const preset = SelectedPreset();
    if (preset == nullptr) return;
    // Kept so that the same row can be selected again once the view has been updated.
    const int32_t index = CollectionView->ItemIndex();
    std::string name;
    if (!EditName(name, preset->GetName())) return;
    CollectionView->BeginUpdate();
    const bool renamed = preset->Rename(name);
    CollectionView->EndUpdate();
    CollectionView->SetItemIndex(index);
    // The name lives in the preset's file; one that cannot be rewritten keeps the old name.
    if (!renamed)
        ShowMessageDlg(ZEZEVIVE::FormatString(IDS(kNotSaved), preset->GetPath()), mtError,
                       MsgDlgButtons({mbOK}));
}

// Lets the user pick a menu preset for the project. A custom project or a window without the
// selection dialog is passed over.
void TFrmMain::OfferMenuStyle() {
    if (fEditor->GetProject()->fCustomMode || fFrmSelectPreset == nullptr) return;
    TPresetCollection* const styles = fPresets[ptMenu].get();
    // The menu tab may not have been opened yet, so the collection is loaded here on the same
    // condition as in TsCollectionModeChange.
    if (styles->GetAllCount() == 0) LoadPresetCollection(styles, ptMenu);
    const int32_t index = fFrmSelectPreset->Execute(styles, 0);
    // A negative index means no style was chosen, and the project stays untouched.
    if (index < 0) return;
    TPreset* const style = styles->GetItem(index);
    ApplyInOneStep([this, style] { return ApplyMenuPreset(style, nullptr); });
}
