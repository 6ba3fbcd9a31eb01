// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The states of the main window with an empty project.
#include <algorithm>

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScratchSettings.h"
#include "support/TempFolder.h"
#include "utils/MessageDlgForm.h"
#include "utils/ProgressBox.h"
#include "utils/SkinModule.h"

namespace {

using Screenshots::MainWindowShown;

TEST_F(MainWindowShown, DesignedSize) {
    ShowAt(TFrmMain::kClientSize);
    Screenshots::Save(*fForm, "main-window");
}

TEST_F(MainWindowShown, MaximisedOnALargeScreen) {
    ShowAt({1280, 1024});
    Screenshots::Save(*fForm, "main-window-maximised");
}

TEST_F(MainWindowShown, CloseQuestionForAChangedProject) {
    ShowAt(TFrmMain::kClientSize);
    fForm->fSaved = false;
    TestSupport::WithModal<TFormMessageDlg>([](TFormMessageDlg& box) {
        Screenshots::Save(box, "main-window-close-question");
        box.reject();
    });
    EXPECT_FALSE(fForm->close());
}

// A list drops down in a window of its own: it is drawn over the main
// window where it shows, and the bottom of the window is kept.
TEST_F(MainWindowShown, StatusBarWithTheTvSystemListOpen) {
    ShowAt(TFrmMain::kClientSize);
    fForm->CbxSystem->showPopup();
    QCoreApplication::processEvents();
    QWidget* popup = fForm->CbxSystem->view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QRect list(fForm->mapFromGlobal(popup->geometry().topLeft()), popup->size());
    const QRect shown = fForm->rect().united(list);
    const int top = std::max(std::min(list.top(), fForm->PnStatusBar->y()) - 40, 0);
    QImage picture(shown.width(), shown.bottom() + 1 - top, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(QPoint(-shown.left(), -top), fForm->grab().toImage());
    painter.drawImage(list.topLeft() - QPoint(shown.left(), top), popup->grab().toImage());
    painter.end();
    Screenshots::Save(picture, "main-window-tv-system-list");
    fForm->CbxSystem->hidePopup();
}

// The disc-usage area beside the timeline: a project filling 37.5 % of a
// single-layer disc, and one too large for it with the warning.
TEST_F(MainWindowShown, DiskUsage) {
    ShowAt(TFrmMain::kClientSize);
    const double capacity = TDVDOutputFormat[0].UsableBytes;
    const struct {
        double share;
        const char* name;
    } states[] = {{0.375, "main-window-disk-usage"}, {1.2, "main-window-disk-usage-over"}};
    for (const auto& state : states) {
        fForm->ShowDiskUsage(capacity * state.share, capacity);
        QCoreApplication::processEvents();
        Screenshots::Save(*fForm->PnDiskUsageInfo, state.name);
    }
}

// The heading over the central view: the page canvas, the file list and the
// project scheme.
TEST_F(MainWindowShown, CentralViewHeadings) {
    ShowAt(TFrmMain::kClientSize);
    TDVDEditor& editor = *fForm->fEditor;
    const auto mainPage = Evo::MakeRef<TDVDPage>();
    mainPage->fName = "Main Menu";
    editor.GetProject()->SetMainPage(mainPage.Get());
    const struct {
        bool pageHidden;
        Evo::IEvoShareObject* current;
        int listContent;
        const char* name;
    } states[] = {
        {false, nullptr, 0, "main-window-view-page"},
        {false, editor.GetCurrentMediaList(), 1, "main-window-view-list"},
        {true, nullptr, 0, "main-window-view-scheme"},
    };
    for (const auto& state : states) {
        editor.fMainPageHidden = state.pageHidden;
        editor.SelectObject(state.current, false);
        editor.UpdateCommandStates();
        fForm->fListContent = state.listContent;
        fForm->UpdateViewMode();
        QCoreApplication::processEvents();
        Screenshots::Save(*fForm->PnViewEdit, state.name);
    }
}

// The progress box stands on its own over the disabled window, where the
// window centres it.
TEST_F(MainWindowShown, ProgressOverTheDisabledWindow) {
    ShowAt(TFrmMain::kClientSize);
    fForm->BeginProgress(3, true, "");
    fForm->SetProgress(1.4f, "Importing Video");
    QCoreApplication::processEvents();
    ASSERT_NE(fForm->fProgress, nullptr);
    ASSERT_FALSE(fForm->isEnabled());
    QImage picture = fForm->grab().toImage();
    QPainter painter(&picture);
    painter.drawImage(fForm->mapFromGlobal(fForm->fProgress->pos()), fForm->fProgress->grab().toImage());
    painter.end();
    Screenshots::Save(picture, "main-window-progress");
    fForm->EndProgress();
}

// A file that is no project is refused and the open project stays.
TEST_F(MainWindowShown, OpenRefusedForADamagedProject) {
    ShowAt(TFrmMain::kClientSize);
    const TestSupport::TempFolder folder;
    fFiles.answers = {
        TestSupport::FakeFileDialogs::Chosen({folder.WriteFile("damaged.dvdprj", "<dvd_project>")})};
    TestSupport::WithModal<TFormMessageDlg>([](TFormMessageDlg& box) {
        Screenshots::Save(box, "main-window-open-refused");
        box.accept();
    });
    fForm->OpenClick();
    EXPECT_TRUE(fForm->fProjectPath.empty());
}

}  // namespace
