// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QScopeGuard>

#include "app/MainForm.h"
#include "app/WizardForm.h"
#include "app/WizardParams.h"
#include "designer/Preset.h"
#include "designer/PresetCollection.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"

// Fills the parameters from the settings, runs the dialog and applies its answers. False means the
// wizard did not run or was not finished.
bool TFrmMain::RunWizard(bool forced, bool withoutProjectSettings, const std::vector<std::string>* files) {
    TDVDEditorSettings& settings = *fEditor->fSettings;
    // forced overrides only the user's choice not to see the wizard; custom mode and a missing
    // form still rule it out.
    if (fFrmWizard == nullptr || fEditor->GetProject()->fCustomMode || (!settings.fShowWizard && !forced))
        return false;
    TPresetCollection* styles = fPresets[ptMenu].get();
    // The menu styles are loaded when first needed; a collection that holds some is used as it is.
    if (styles->GetAllCount() == 0) LoadPresetCollection(styles, ptMenu);
    TWizardParams params;
    params.collection = styles;
    // The list is copied into params, so the wizard does not touch the caller's vector.
    if (files != nullptr) params.files = *files;
    params.profiles = &fProfiles;
    params.profileIndex = settings.fLastProfileIndex;
    params.aspectIndex = settings.fLastAspectIndex;
    params.discIndex = settings.fLastDiskIndex;
    params.doNotShowAgain = !settings.fShowWizard;
    params.withoutProjectSettings = withoutProjectSettings;
    const bool finished = fFrmWizard->Run(&params);
    // Kept even when the wizard is cancelled. The setting and the parameter are opposites, hence
    // the negation both ways.
    settings.fShowWizard = !params.doNotShowAgain;
    if (finished) ApplyWizard(params);
    return finished;
}

// One gesture, one step: Undo takes the whole result back.
void TFrmMain::ApplyWizard(const TWizardParams& params) {
    StopPreview();
    BeginHistoryStep();
    {
        // Ends the step when the block closes, also if something in it throws. The block closes
        // before UpdateViews, so the views are refreshed outside the step.
        const auto stepEnds = qScopeGuard([this] { EndHistoryStep(); });
        // A new title set's wizard shows no output page: the project keeps its format.
        if (!params.withoutProjectSettings) ApplyWizardOutput(params);
        // A negative index means no style was chosen, and the menus stay as they are.
        if (params.menuStyleIndex >= 0 && params.collection != nullptr)
            ApplyMenuPreset(params.collection->GetItem(params.menuStyleIndex), nullptr);
        // Chapters are made only if ImportFiles reports success.
        if (ImportFiles(params.files, kImportCancellable))
            CreateChapters(params.chapterMode, params.chapterValue);
        // Fetched after the import, so it is the title set current at this point.
        TDVDTitleSet* titleSet = fEditor->GetCurrentTitleSet();
        if (!params.backgroundMusic.empty() && titleSet != nullptr) {
            // Every page of the title set gets the same music, with its first audio track.
            for (int32_t i = 0; i < titleSet->fPageList->GetCount(); ++i) {
                TClipParams& clip = *titleSet->fPageList->GetPage(i)->fClipParams;
                clip.SetFilePath(params.backgroundMusic);
                clip.SetAudioTrack(0);
                // A clip that is the current media object is on show, so the selection must be
                // refreshed with its new file.
                if (fEditor->GetCurrentMediaObject() == &clip) fEditor->fRefresh.fSelectionChanged = true;
            }
        }
    }
    UpdateViews(false);
}

void TFrmMain::ApplyWizardOutput(const TWizardParams& params) {
    TDVDEditorSettings& settings = *fEditor->fSettings;
    // A negative profile index means none was chosen: the remembered one stays, and the project's
    // own goes into SetProjectOutput.
    if (params.profileIndex >= 0) settings.fLastProfileIndex = params.profileIndex;
    settings.fLastAspectIndex = params.aspectIndex;
    settings.fLastDiskIndex = params.discIndex;
    const int32_t profileIndex =
        params.profileIndex >= 0 ? params.profileIndex : fEditor->GetProject()->fProfileIndex;
    SetProjectOutput(profileIndex, params.aspectIndex, params.discIndex);
}
