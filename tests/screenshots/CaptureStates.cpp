// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The capture command's message when no capture program is registered.
#include <memory>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScratchSettings.h"
#include "utils/MessageDlgForm.h"
#include "utils/SkinModule.h"

namespace {

// The scratch settings come first, so that initialization and the main window work with them and
// not with the user's own.
TEST(CaptureShown, NoCaptureProgram) {
    const TestSupport::ScratchSettings settings;
    Formmain::Initialize();
    TSkinData skin;
    SkinData = &skin;
    TestSupport::FakeFileDialogs files;
    auto form = std::make_unique<TFrmMain>(nullptr, &files);
    form->show();
    bool shown = false;
    // BtnCaptureVideoClick blocks while the message is open, so the callback is registered
    // beforehand.
    TestSupport::WithModal<TFormMessageDlg>([&shown](TFormMessageDlg& box) {
        shown = true;
        Screenshots::Save(box, "capture-program-missing");
        box.reject();
    });
    form->BtnCaptureVideoClick();
    EXPECT_TRUE(shown);
    // The window is destroyed while the skin and the file dialogs it was given still exist; only
    // then is the global cleared.
    form.reset();
    SkinData = nullptr;
}

}  // namespace
