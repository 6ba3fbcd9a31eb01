// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/AppConstants.h"
#include "app/MainForm.h"
#include "app/ProjectFileNames.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"
#include "dvd/ProjectFile.h"
#include "platform/ShellPorts.h"
#include "utils/FileHelpers.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

// Saves the project and then makes the written file the current one. SaveProject settles the path,
// by reusing the known one or through the dialog loop in AskProjectPath, and hands it to
// WriteProject. TakeProjectPath runs after a successful write, so a cancelled dialog or a failed
// write leaves the project's path, its saved flag and the recent list as they were.
bool TFrmMain::SaveProject(bool alwaysAsk) {
    EndInPlaceTextEdit();
    std::string path = fProjectPath;
    const bool keepName = fHasName && ZEZEVIVE::FileExists(fProjectPath) == 1 && !alwaysAsk;
    if (!keepName && !AskProjectPath(path)) return false;
    if (!WriteProject(path)) return false;
    TakeProjectPath(path);
    ApplyCommandStates();
    UpdateCaption();
    return true;
}

void TFrmMain::TakeProjectPath(const std::string& path) {
    fSaved = true;
    fHasName = true;
    fProjectPath = path;
    fEditor->fSettings->AddRecentItem(path);
    RebuildRecentMenu();
}

Platform::FileDialogResult TFrmMain::RunProjectDialog(bool save) {
    Platform::QtFileDialogPort desktop;
    // A port set in fFileDialogs takes the place of the desktop dialogs, which live just for this
    // call.
    Platform::FileDialogPort& dialogs = fFileDialogs != nullptr ? *fFileDialogs : desktop;
    Platform::FileDialogRequest request;
    request.filter = Formmain::kProjectFilter;
    if (!save) return dialogs.Open(request);
    // The current path is offered as the starting name for a save; the open dialog has returned
    // above without one.
    request.fileName = fProjectPath;
    return dialogs.Save(request);
}

// When this returns false, path may already hold a name the user turned down. SaveProject passes
// its own copy, so fProjectPath is not touched.
bool TFrmMain::AskProjectPath(std::string& path) {
    while (true) {
        const Platform::FileDialogResult chosen = RunProjectDialog(true);
        if (!chosen.chosen) return false;
        // The extension is settled before the test for an existing file, so the question names the
        // file that would really be replaced.
        path = Formmain::WithProjectExtension(chosen.paths.front(), chosen.filterIndex);
        if (ZEZEVIVE::FileExists(path) != 1) return true;
        const int32_t answer =
            ShowMessageDlgEx(ZEZEVIVE::FormatString(IDS(79), Formmain::Quoted(path)), mtConfirmation,
                             MsgDlgButtons({mbYes, mbNo, mbCancel}), nullptr);
        if (answer == mrYes) return true;
        // No goes round the loop and shows the dialog again; Cancel, or any answer other than Yes,
        // gives up the save.
        if (answer != mrNo) return false;
    }
}

// Through a temporary file, so a failed write leaves the previous file whole;
// with "-prp" media paths are stored relative to the file's folder.
bool TFrmMain::WriteProject(const std::string& path) {
    std::error_code error;
    if (WriteProjectFile(*fEditor->GetProject(), path, fSwitchRelativePaths, error)) return true;
    ShowSaveFailure(path, error.message());
    return false;
}

void TFrmMain::ShowSaveFailure(const std::string& path, const std::string& reason) {
    ShowMessageDlg(ZEZEVIVE::FormatString(IDS(96), Formmain::Quoted(path), reason), mtError,
                   MsgDlgButtons({mbOK}));
}
