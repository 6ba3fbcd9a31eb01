// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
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
