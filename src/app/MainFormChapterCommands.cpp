// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>

#include "app/EventHook.h"
#include "app/MainForm.h"
#include "app/ViewModes.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "timeline/Line.h"
#include "timeline/ScaleSlider.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

namespace {

using Flag = TEditorRefreshFlags;
using Handler = void (TFrmMain::*)();

// How SortChapterButtons treats chapters pages left empty: ask before
// removing one that shows.
constexpr int32_t kReconcileAskToRemove = 4;

// A control of a chapter command: its object name, which is also its text's key.
struct ChapterControl {
    const char* name;
    Handler handler;
};

constexpr ChapterControl kTimelineItems[] = {
    {"MiCreateChapter", &TFrmMain::CreateChapterClick},
    {"MiCreateChapterFileBegin", &TFrmMain::CreateChapterFileBeginClick},
    {"MiRemoveChapter", &TFrmMain::RemoveChapterClick},
    {"MiRemoveAllChapters", &TFrmMain::RemoveAllChaptersClick},
    {"MiAutoChapters", &TFrmMain::AutoChaptersClick},
};

constexpr ChapterControl kListItems[] = {
    {"MiChaptAutoChaptersWizard", &TFrmMain::AutoChaptersClick},
    {"MiLVRemoveChapter", &TFrmMain::RemoveChapterClick},
    {"MiLVRemoveAllChapters", &TFrmMain::RemoveAllChaptersClick},
};

// An entry without a handler is a bevel between the buttons.
constexpr ChapterControl kTools[] = {
    {"BtnCreateChapter", &TFrmMain::CreateChapterClick},
    {"BtnRemoveChapter", &TFrmMain::RemoveChapterClick},
    {"BtnRemoveAllChapters", &TFrmMain::RemoveAllChaptersClick},
    {"BvlAutoChapters", nullptr},
    {"BtnAutoChapters", &TFrmMain::AutoChaptersClick},
};

// The first clip whose frames, both ends included, hold the frame; null when none does.
const TORBSelection2* ClipAt(const TORBTimeLine2& timeline, int64_t frame) {
    TORBLine2* const line = timeline.GetLines(0);
    for (int i = 0; line != nullptr && i < line->GetSelectionCount(); ++i) {
        const TORBSelection2* const clip = line->GetSelection(i);
        if (clip->UserData != nullptr && clip->StartPos() <= frame && frame <= clip->EndPos()) return clip;
    }
    return nullptr;
}

// The play action that makes the button a chapter; null for any other button.
TPlayAction* ChapterActionOf(const TDVDButton* button) {
    if (button == nullptr || button->fType != ButtonTypes::kChapterButton) return nullptr;
    return dynamic_cast<TPlayAction*>(button->fAction.Get());
}

}  // namespace

void TFrmMain::CreateChapterCommands() {
    const auto item = [this](QMenu* menu, const ChapterControl& control) {
        QAction* const action = menu->addAction(QString::fromStdString(SiLang.Text(control.name)));
        action->setObjectName(control.name);
        connect(action, &QAction::triggered, this, control.handler);
    };
    for (const ChapterControl& control : kTimelineItems) item(MiTimeline, control);
    MiCreateChapterFileBegin = MiTimeline->findChild<QAction*>("MiCreateChapterFileBegin");
    MiTimeline->addSeparator()->setObjectName("MiCreateChapterSplit");
    PmChapters = new QMenu(this);
    PmChapters->setObjectName("PmChapters");
    for (const ChapterControl& control : kListItems) item(PmChapters, control);

    for (const ChapterControl& control : kTools) AddTimelineTool(control.name, control.handler);
    BtnCreateChapter = PnTimeLineActions->findChild<QToolButton*>("BtnCreateChapter");

    LvChapters->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LvChapters, &QWidget::customContextMenuRequested, this, &TFrmMain::LvChaptersContextPopup);
    new EventHook(LvChapters->viewport(), QEvent::MouseButtonDblClick,
                  [this](QEvent*) { LvChaptersDblClick(); });
    // One row at a time; a handler may rebuild the list, so only the first
    // index of each change is looked at.
    connect(LvChapters->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                if (!deselected.isEmpty())
                    LvChaptersSelectItem(LvChapters->itemFromIndex(deselected.indexes().first()), false);
                if (!selected.isEmpty())
                    LvChaptersSelectItem(LvChapters->itemFromIndex(selected.indexes().first()), true);
            });
}

// A playing title preview pauses for the change and plays on afterwards.
void TFrmMain::CreateChapterClick() {
    // The key runs it too, and a hidden button still reads as enabled.
    if (!BtnCreateChapter->isEnabled() || fEditor->GetProject()->fCustomMode) return;
    const bool wasPlaying = FramePlayer->fState == TFramePlayer::kPlaying;
    StopPreview();
    const int64_t cursor = SsMain->StartSelect();
    if (!IsChapterTimeFree(FrameToTime(cursor), true)) return;
    if (const TORBSelection2* const clip = ClipAt(*TlMain, cursor)) {
        BeginHistoryStep();
        AddChapter(static_cast<TMediaFile*>(clip->UserData), FrameToTime(cursor - clip->StartPos()), true);
        SortChapterButtons(true, kReconcileAskToRemove);
        EndHistoryStep();
    }
    UpdateViews(false);
    if (wasPlaying && fViewMode == ViewModes::kTitlePreview) TogglePreviewPause();
}

void TFrmMain::CreateChapterFileBeginClick() {
    TMediaFile* const file = fEditor->GetCurrentMediaFile();
    if (!MiCreateChapterFileBegin->isEnabled() || file == nullptr || fEditor->GetProject()->fCustomMode)
        return;
    StopPreview();
    const double start = file->fOwner != nullptr ? file->fOwner->GetFileStartTime(file) : 0;
    if (!IsChapterTimeFree(start, true)) return;
    BeginHistoryStep();
    AddChapter(file, 0, true);
    SortChapterButtons(true, kReconcileAskToRemove);
    EndHistoryStep();
    UpdateViews(false);
}

// The chapters after it move up a button, so the selection, which stays on
// its button, shows the next chapter at the same row; after the last one
// the new last chapter is chosen.
void TFrmMain::RemoveChapterClick() {
    if (!fEditor->fCanRemoveChapter) return;
    StopPreview();
    TPlayAction* const action = ChapterActionOf(fEditor->GetSelectedButton());
    if (action == nullptr) return;
    const int32_t row = LvChapters->indexOfTopLevelItem(LvChapters->currentItem());
    BeginHistoryStep();
    action->SetSource(nullptr);
    SortChapterButtons(false, kReconcileAskToRemove);
    const int32_t rows = LvChapters->topLevelItemCount();
    if (row >= rows) SelectChapter(rows - 1);
    EndHistoryStep();
    UpdateViews(false);
}

void TFrmMain::RemoveAllChaptersClick() {
    StopPreview();
    RemoveAllChapters(true, kReconcileAskToRemove);
}

void TFrmMain::LvChaptersSelectItem(QTreeWidgetItem* item, bool selected) {
    if (fSuppressEvents || !selected || item == nullptr) return;
    StopPreview();
    SelectChapter(LvChapters->indexOfTopLevelItem(item));
    fEditor->fRefresh.Set({Flag::Selection});
    UpdateViews(false);
}

// The chapter's page, with its button selected, takes the title preview's place.
void TFrmMain::LvChaptersDblClick() {
    if (fViewMode != ViewModes::kTitlePreview) return;
    RefreshPageImage(true);
    fPreviewRequest = 0;
    UpdateViewMode();
}

void TFrmMain::LvChaptersContextPopup(const QPoint& mousePos) {
    PmChapters->popup(LvChapters->viewport()->mapToGlobal(mousePos));
}
