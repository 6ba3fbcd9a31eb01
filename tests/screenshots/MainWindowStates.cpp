// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The states of the main window with an empty project.
#include <gtest/gtest.h>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "platform/SpecialFolders.h"
#include "support/FakeFileDialogs.h"
#include "support/MemoryRegistryStore.h"
#include "support/ModalDialogs.h"
#include "support/TempFolder.h"
#include "utils/MessageDlgForm.h"
#include "utils/ORBRegistry.h"
#include "utils/SkinModule.h"

namespace {

// The main window shown with the program's skin, its settings in a
// temporary folder, at a window size of the state's own.
class MainWindowShown : public ::testing::Test {
protected:
    void SetUp() override {
        Formmain::Initialize();
        Platform::SetApplicationDataFolder(fAppData.Path().string());
        ORBRegistry::SetStore(&fRegistry);
        SkinData = &fSkin;
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        fForm->show();
    }
    void TearDown() override {
        fForm.reset();
        SkinData = nullptr;
        ORBRegistry::SetStore(nullptr);
        Platform::SetApplicationDataFolder("");
    }

    // The offscreen screen is smaller than the window; the state's size stands in for the screen's.
    void ShowAt(QSize size) {
        fForm->setWindowState(Qt::WindowNoState);
        fForm->resize(size);
        QCoreApplication::processEvents();
    }

    TestSupport::TempFolder fAppData;
    TestSupport::MemoryRegistryStore fRegistry;
    TestSupport::FakeFileDialogs fFiles;
    TSkinData fSkin;
    std::unique_ptr<TFrmMain> fForm;
};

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

}  // namespace
