// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "ShownGridPage.h"

#include <QCoreApplication>

#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"

namespace Bench {

// Builds the windows, fills the project with the grid and draws everything once, so that later
// work starts from views already laid out. The scene is made from the editor's project, so the
// forms must exist before it.
ShownGridPage::ShownGridPage(int32_t objects) {
    Formmain::Initialize();
    fForms =
        std::make_unique<TApplicationForms>(QCoreApplication::applicationFilePath().toStdString(), &fFiles);
    fScene = std::make_unique<AppTest::CanvasScene>(*Editor().GetProject());
    fScene->FillGrid(objects);
    Editor().fSettings->fShowWizard = false;
    Main().show();
    Main().resize(1280, 1024);
    Editor().fRefresh.SetAll();
    Main().UpdateViews(false);
    // Handles the pending show and resize events here, so that they do not fall into a caller's
    // timing.
    QCoreApplication::processEvents();
}

TDVDEditor& ShownGridPage::Editor() {
    return *Main().fEditor;
}

}  // namespace Bench
