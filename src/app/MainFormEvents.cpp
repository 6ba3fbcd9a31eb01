// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "app/MainForm.h"
#include "app/TessalyApplication.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "utils/MessageDlg.h"

namespace {

constexpr int32_t kToolBarGap = 3;

}  // namespace

void TFrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TFrmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) SkinFormActivate();
    return QMainWindow::event(event);
}

void TFrmMain::FormShow() {
    if (!fFirstShow) return;
    fFirstShow = false;
    setWindowState(windowState() | Qt::WindowMaximized);
    TmPostInit->start();
    if (fSwitchShowSystemPanel) PnSystem->setVisible(true);
    ArrangeChildControls(PnGeneral, kToolBarGap);
    ArrangeChildControls(PnTimeLineActions, kToolBarGap);
    UpdateOverlayButtons();
    RebuildRecentMenu();
    UpdateCustomModeControls();
    UpdateCaption();
    UpdateViews(false);
}

void TFrmMain::TmPostInitTimer() {
    TmPostInit->stop();
    if (!fCmdLineProject.empty()) {
        OpenProject(fCmdLineProject);
        return;
    }
    if (RunWizard(false, false, &fCmdLineFiles)) {
        fCmdLineFiles.clear();
        return;
    }
    OfferMenuStyle();
    if (fCmdLineFiles.empty()) return;
    ImportFiles(fCmdLineFiles, kImportCancellable | kImportRefreshEach | kImportChapters);
    // The chapters page the files filled shows, and the disc usage counts it.
    UpdateViews(false);
}

void TFrmMain::SkinFormActivate() {
    if (fSuppressEvents || !fEditor) return;
    fEditor->CheckClipboard();
    ApplyCommandStates();
}

bool TFrmMain::FormClose() {
    StopPreview();
    if (!AskToSaveChanges()) return false;
    SaveSettings();
    return true;
}

// Saved here, not only when the editor goes, so that a failure is told.
void TFrmMain::SaveSettings() {
    TDVDEditorSettings& settings = *fEditor->fSettings;
    const std::string problem = settings.Save();
    if (!problem.empty()) ShowSaveFailure(settings.GetSettingsFileName(), problem);
}

void TFrmMain::UpdateCaption() {
    const std::string suffix = " - " + IDS(67);
    const std::string name =
        fProjectPath.empty() ? IDS(68) : std::filesystem::path(fProjectPath).filename().string();
    // The application title first: a desktop adds it to a window title that
    // does not end with it, as this one does once both are set.
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(name + suffix));
    setWindowTitle(QString::fromStdString((fProjectPath.empty() ? IDS(68) : fProjectPath) + suffix));
}

void TFrmMain::AppEventsException(std::exception_ptr exception) {
    LogException(exception);
    try {
        ShowMessageDlgEx(IDS(90), mtError, MsgDlgButtons({mbOK}), nullptr);
    } catch (...) {
        LogException(std::current_exception());
    }
    ExitWithFailure();
}
