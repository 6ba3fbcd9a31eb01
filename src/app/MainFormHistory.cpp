// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <variant>

#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoActions.h"
#include "evo/EvoHistory.h"
#include "evo/EvoPropertyActions.h"

namespace {

// The window's markers in the history.
enum THistoryMarker : int32_t {
    // First action of every step.
    kStepBegins = 0,
    // Last action before the editor's snapshot.
    kStepEnds = 1,
    // Where the chapter list was rebuilt.
    kChapterList = TFrmMain::kChapterListMarker,
};

// The project's output settings kept by the window's value actions.
enum TOutputSetting : int32_t { kProfileIndex = 1, kAspectIndex = 2, kDiscIndex = 3 };

int32_t* OutputSetting(TDVDProject& project, int32_t setting) {
    switch (setting) {
        case kProfileIndex:
            return &project.fProfileIndex;
        case kAspectIndex:
            return &project.fAspectIndex;
        case kDiscIndex:
            return &project.fDiskFormatIndex;
        default:
            return nullptr;
    }
}

}  // namespace

// A command started while an arrow key is held closes the keyboard's step
// first, so that steps never nest.
void TFrmMain::BeginHistoryStep() {
    EndKeyboardStep();
    if (Evo::History != nullptr) Evo::History->BeginOperation("");
    fEditor->BeginUpdate();
    Evo::Notify(*fHistoryDelegate, kStepBegins);
}

void TFrmMain::EndHistoryStep() {
    fSaved = false;
    Evo::Notify(*fHistoryDelegate, kStepEnds);
    fEditor->EndUpdate();
    if (Evo::History != nullptr) Evo::History->EndOperation();
}

void TFrmMain::CancelHistoryStep() {
    fEditor->EndUpdate();
    if (Evo::History != nullptr) Evo::History->CancelOperation();
}

void TFrmMain::LockHistory() {
    if (Evo::History != nullptr) Evo::History->Lock();
}

void TFrmMain::UnlockHistory() {
    if (Evo::History != nullptr) Evo::History->Unlock();
}

void TFrmMain::LockCanvasRedraw() {
    if (fCanvasLockCount++ == 0 && fCanvasAutoRefresh) fCanvasAutoRefresh(false);
}

void TFrmMain::UnlockCanvasRedraw() {
    if (fCanvasLockCount == 0) return;
    if (--fCanvasLockCount == 0 && fCanvasAutoRefresh) fCanvasAutoRefresh(true);
}

void TFrmMain::FrameBeginEdit(QObject*) {
    StopPreview();
    fPreviewRequest = 0;
    BeginHistoryStep();
}

void TFrmMain::FrameEndEdit(QObject*) {
    if (TDVDPage* const page = fEditor->GetCurrentPage()) page->Invalidate();
    fEditor->fRefresh.Set({TEditorRefreshFlags::PageImage, TEditorRefreshFlags::Selection});
    EndHistoryStep();
    UpdateViews(false);
}

// Undo passes the step's markers last to first, so the list is rebuilt once,
// at the step's first marker, after all its model actions were undone.
void TFrmMain::HistoryNotify(Evo::TEvoAction* action, bool backward) {
    if (const auto* change = dynamic_cast<Evo::TEvoValueAction*>(action)) {
        if (int32_t* const setting = OutputSetting(*fEditor->GetProject(), change->fPropID)) {
            *setting = std::get<int32_t>(backward ? change->fOldValue : change->fNewValue);
            fEditor->fRefresh.fDiscUsageChanged = true;
        }
        return;
    }
    const auto* notify = dynamic_cast<Evo::TEvoNotifyAction*>(action);
    if (notify == nullptr) return;
    switch (notify->fNotifyCode) {
        case kStepBegins:
            if (backward && fChapterListPending) {
                fChapterListPending = false;
                RefreshChapterList();
            }
            break;
        case kChapterList:
            if (backward)
                fChapterListPending = true;
            else
                RefreshChapterList();
            break;
        default:
            break;
    }
}

void TFrmMain::SetProjectOutput(int32_t profileIndex, int32_t aspectIndex, int32_t discIndex) {
    TDVDProject& project = *fEditor->GetProject();
    Evo::SetValue(*fHistoryDelegate, kProfileIndex, project.fProfileIndex, profileIndex);
    Evo::SetValue(*fHistoryDelegate, kAspectIndex, project.fAspectIndex, std::clamp(aspectIndex, 0, 1));
    Evo::SetValue(*fHistoryDelegate, kDiscIndex, project.fDiskFormatIndex, std::clamp(discIndex, 0, 1));
    fEditor->fRefresh.fDiscUsageChanged = true;
}
