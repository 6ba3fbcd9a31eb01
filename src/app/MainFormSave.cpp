// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/AppConstants.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "platform/ReplaceFile.h"
#include "platform/ShellPorts.h"
#include "utils/FileHelpers.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// A name typed without the project extension gets it, unless the user
// picked another filter than the project files'.
std::string WithProjectExtension(std::string path, int filterIndex) {
    const size_t found = path.find(Formmain::kProjectExtension);
    if (filterIndex == 1 &&
        (found == std::string::npos || found + Formmain::kProjectExtension.size() != path.size()))
        path += Formmain::kProjectExtension;
    return path;
}

}  // namespace

bool TFrmMain::SaveProject(bool alwaysAsk) {
    std::string path = fProjectPath;
    const bool keepName = fHasName && ZEZEVIVE::FileExists(fProjectPath) == 1 && !alwaysAsk;
    if (!keepName && !AskProjectPath(path)) return false;
    if (!WriteProject(path)) return false;
    fSaved = true;
    fHasName = true;
    fProjectPath = path;
    UpdateCaption();
    return true;
}

bool TFrmMain::AskProjectPath(std::string& path) {
    Platform::QtFileDialogPort desktop;
    Platform::FileDialogPort& dialogs = fFileDialogs != nullptr ? *fFileDialogs : desktop;
    Platform::FileDialogRequest request;
    request.filter = Formmain::kProjectFilter;
    request.fileName = fProjectPath;
    while (true) {
        const Platform::FileDialogResult chosen = dialogs.Save(request);
        if (!chosen.chosen) return false;
        path = WithProjectExtension(chosen.paths.front(), chosen.filterIndex);
        if (ZEZEVIVE::FileExists(path) != 1) return true;
        const int32_t answer = ShowMessageDlgEx(ZEZEVIVE::FormatString(IDS(79), Quoted(path)), mtConfirmation,
                                                MsgDlgButtons({mbYes, mbNo, mbCancel}), nullptr);
        if (answer == mrYes) return true;
        if (answer != mrNo) return false;
    }
}

// Through a temporary file, so a failed write leaves the previous file whole.
bool TFrmMain::WriteProject(const std::string& path) {
    if (Platform::ReplaceFile(path, fEditor->GetProject()->GetXML(""))) return true;
    ShowMessageDlg(ZEZEVIVE::FormatString(IDS(96), Quoted(path)), mtError, MsgDlgButtons({mbOK}));
    return false;
}
