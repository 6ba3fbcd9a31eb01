// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <tuple>
#include <variant>

#include "app/MainForm.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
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

// The project's settings kept by the window's value actions.
enum TProjectSetting : int32_t {
    // These numbers are the property ids in the recorded value actions, and ProjectSetting turns
    // them back into fields. A new setting has to be added there as well, or Undo and Redo pass
    // over it silently.
    kProfileIndex = 1,
    kAspectIndex = 2,
    kDiscIndex = 3,
    kMaskSize = 4,
    kMaskColor = 5,
    kMaskAlpha = 6,
};

// Points straight at the field, so that Undo and Redo write the recorded value without recording a
// new action. An unknown id gives null.
int32_t* ProjectSetting(TDVDProject& project, int32_t setting) {
    TButtonMask& mask = *project.fButtonMask;
    switch (setting) {
        case kProfileIndex:
            return &project.fProfileIndex;
        case kAspectIndex:
            return &project.fAspectIndex;
        case kDiscIndex:
            return &project.fDiskFormatIndex;
        case kMaskSize:
            return &mask.size;
        case kMaskColor:
            return &mask.color;
        case kMaskAlpha:
            return &mask.alpha;
        default:
            return nullptr;
    }
}

// Writes through the setters and outside any history step. RecordProjectSettings uses it to put
// old values back unseen.
void StoreProjectSettings(TDVDProject& project, const TFrmMain::TProjectSettings& settings) {
    project.fProfileIndex = settings.profileIndex;
    project.SetAspectIndex(settings.aspectIndex);
    project.SetDiskFormatIndex(settings.discIndex);
    TButtonMask& mask = *project.fButtonMask;
    mask.SetSize(settings.maskSize);
    mask.SetColor(settings.maskColor);
    mask.SetAlpha(settings.maskAlpha);
}

// Every page outlines its buttons with the highlight.
void InvalidateAllPages(TDVDProject& project) {
    if (project.fMainPage) project.fMainPage->Invalidate();
    for (int32_t set = 0; set < project.fTitleSets->GetCount(); ++set) {
        const TDVDPageList& pages = *project.fTitleSets->GetTitleSet(set)->fPageList;
        for (int32_t index = 0; index < pages.GetCount(); ++index) pages.GetPage(index)->Invalidate();
    }
}

}  // namespace

// A command started while an arrow key is held closes the keyboard's step
// first, so that steps never nest.
void TFrmMain::BeginHistoryStep() {
    EndKeyboardStep();
    // The operation is opened before the update and the marker, so that the marker is recorded as
    // the step's first action. Each call needs exactly one EndHistoryStep or CancelHistoryStep.
    if (Evo::History != nullptr) Evo::History->BeginOperation("");
    fEditor->BeginUpdate();
    Evo::Notify(*fHistoryDelegate, kStepBegins);
}

void TFrmMain::EndHistoryStep() {
    // Every finished step marks the project as changed, even one that recorded nothing else;
    // callers therefore test for a real change first.
    fSaved = false;
    Evo::Notify(*fHistoryDelegate, kStepEnds);
    // Comes after the end marker and before EndOperation, so that whatever the editor records here
    // still belongs to the step.
    fEditor->EndUpdate();
    if (Evo::History != nullptr) Evo::History->EndOperation();
}

// Writes no end marker and leaves fSaved alone, so an abandoned step does not make the project
// count as changed.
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

// Locks are counted, and only the first and the last one switch the refresh. After two locks, the
// first unlock goes from 2 to 1 and does nothing; the second reaches 0 and turns the refresh on
// again.
void TFrmMain::LockCanvasRedraw() {
    if (fCanvasLockCount++ == 0 && fCanvasAutoRefresh) fCanvasAutoRefresh(false);
}

void TFrmMain::UnlockCanvasRedraw() {
    // An unlock too many is ignored. Letting the count pass zero would make the next lock miss its
    // switch.
    if (fCanvasLockCount == 0) return;
    if (--fCanvasLockCount == 0 && fCanvasAutoRefresh) fCanvasAutoRefresh(true);
}

// Opens the step that FrameEndEdit closes, so everything changed between the two calls is undone
// at once.
void TFrmMain::FrameBeginEdit(QObject*) {
    StopPreview();
    fPreviewRequest = 0;
    BeginHistoryStep();
}

void TFrmMain::FrameEndEdit(QObject*) {
    // Done inside the step, so that Undo and Redo redraw the page too.
    if (TDVDPage* const page = fEditor->GetCurrentPage()) page->Invalidate();
    fEditor->fRefresh.Set({TEditorRefreshFlags::PageImage, TEditorRefreshFlags::Selection});
    EndHistoryStep();
    UpdateViews(false);
}

// Undo passes the step's markers last to first, so the list is rebuilt once,
// at the step's first marker, after all its model actions were undone.
void TFrmMain::HistoryNotify(Evo::TEvoAction* action, bool backward) {
    // Ends here for every value action, including those whose id is not one of the project's
    // settings.
    if (const auto* change = dynamic_cast<Evo::TEvoValueAction*>(action)) {
        if (int32_t* const setting = ProjectSetting(*fEditor->GetProject(), change->fPropID)) {
            *setting = std::get<int32_t>(backward ? change->fOldValue : change->fNewValue);
            fEditor->fRefresh.fDiscUsageChanged = true;
        }
        return;
    }
    const auto* notify = dynamic_cast<Evo::TEvoNotifyAction*>(action);
    if (notify == nullptr) return;
    switch (notify->fNotifyCode) {
        case kStepBegins:
            // A step recorded as begin, list, list, end is undone as end, list, list, begin: the
            // list markers only set the flag and the begin marker rebuilds once. Redo has no such
            // delay and rebuilds at each list marker.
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

// Opens no step of its own, so the caller must have one open.
void TFrmMain::SetProjectOutput(int32_t profileIndex, int32_t aspectIndex, int32_t discIndex) {
    TDVDProject& project = *fEditor->GetProject();
    Evo::SetValue(*fHistoryDelegate, kProfileIndex, project.fProfileIndex, profileIndex);
    // Aspect and disc are forced into 0 to 1, so 5 becomes 1 and -1 becomes 0. The profile index
    // is stored as given, since ShowProfile copes with one outside the list.
    Evo::SetValue(*fHistoryDelegate, kAspectIndex, project.fAspectIndex, std::clamp(aspectIndex, 0, 1));
    Evo::SetValue(*fHistoryDelegate, kDiscIndex, project.fDiskFormatIndex, std::clamp(discIndex, 0, 1));
    fEditor->fRefresh.fDiscUsageChanged = true;
}

TFrmMain::TProjectSettings TFrmMain::ProjectSettings() const {
    const TDVDProject& project = *fEditor->GetProject();
    const TButtonMask& mask = *project.fButtonMask;
    return {project.fProfileIndex,
            project.fAspectIndex,
            project.fDiskFormatIndex,
            mask.size,
            mask.color,
            mask.alpha};
}

void TFrmMain::ChangeProjectSettings(const TProjectSettings& settings) {
    const TProjectSettings old = ProjectSettings();
    // Without a difference no step is opened, so the history gets no empty entry and the project
    // stays saved.
    if (settings == old) return;
    TDVDProject& project = *fEditor->GetProject();
    TButtonMask& mask = *project.fButtonMask;
    BeginHistoryStep();
    SetProjectOutput(settings.profileIndex, settings.aspectIndex, settings.discIndex);
    Evo::SetValue(*fHistoryDelegate, kMaskSize, mask.size, settings.maskSize);
    Evo::SetValue(*fHistoryDelegate, kMaskColor, mask.color, settings.maskColor);
    Evo::SetValue(*fHistoryDelegate, kMaskAlpha, mask.alpha, settings.maskAlpha);
    // Compares with the copy taken at the start, as the project already holds the new values. A
    // change of only the profile, aspect or disc does not redraw the pages.
    if (std::tie(old.maskSize, old.maskColor, old.maskAlpha) !=
        std::tie(settings.maskSize, settings.maskColor, settings.maskAlpha)) {
        // Recorded with the step, so Undo and Redo draw the pages again too.
        InvalidateAllPages(project);
        fEditor->fRefresh.Set({TEditorRefreshFlags::PageImage});
    }
    EndHistoryStep();
    UpdateViews(false);
}

// For settings already changed in the project without a history step. The old values are put back
// first, so that the step records the true change: with an alpha of 5 before and 9 now, it stores
// 5 and then records 5 to 9. Equal settings record nothing.
void TFrmMain::RecordProjectSettings(const TProjectSettings& before) {
    const TProjectSettings after = ProjectSettings();
    StoreProjectSettings(*fEditor->GetProject(), before);
    ChangeProjectSettings(after);
}
