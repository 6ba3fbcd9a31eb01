// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The states of the message box, the progress box and the help viewer.
#include <gtest/gtest.h>

#include "Screenshot.h"
#include "helpviewer/HelpWindow.h"
#include "support/MemorySettings.h"
#include "support/ModalDialogs.h"
#include "utils/MessageDlg.h"
#include "utils/MessageDlgForm.h"
#include "utils/ProgressBox.h"
#include "utils/SkinModule.h"

namespace {

// The program's skin in place, as the windows show it.
class Skinned : public ::testing::Test {
protected:
    // The members are complete before this body runs and are destroyed after the destructor's
    // body, so SkinData points at a living skin throughout the test.
    Skinned() { SkinData = &fSkin; }
    ~Skinned() override { SkinData = nullptr; }

private:
    // Declared before the skin, so the settings are in place while the skin is built and until it
    // is gone.
    TestSupport::MemorySettings fSettings;
    TSkinData fSkin;
};

// Shows the message and saves the box as it shows.
int32_t ShowAndSave(const std::string& name, const std::string& text, int32_t type, uint32_t buttons,
                    tagTORBMsgDlgParams* params) {
    // ShowMessageDlgEx returns only when the box closes, so the picture and the reject() are
    // arranged beforehand. The name is captured by copy and does not depend on the parameter.
    TestSupport::WithModal<TFormMessageDlg>([name](TFormMessageDlg& box) {
        Screenshots::Save(box, name);
        box.reject();
    });
    return ShowMessageDlgEx(text, type, buttons, params);
}

TEST_F(Skinned, MessageBoxWarningWithLinkCheckBoxAndThreeButtons) {
    tagTORBMsgDlgParams params;
    params.fShowCheck = true;
    ShowAndSave("message-box-warning",
                "The project has changed since it was saved.\nSee www.tessaly.example/help for what is kept.",
                mtWarning, MsgDlgButtons({mbSave, mbNotSave, mbCancel}), &params);
}

TEST_F(Skinned, MessageBoxLongTextWithoutIcon) {
    std::string text;
    // 14 sentences of 89 characters make 1246 characters with no line break, so the box has to
    // wrap the text itself.
    for (int i = 0; i < 14; ++i)
        text += "Some of the chosen files could not be read, so their titles are left out of the project. ";
    ShowAndSave("message-box-long-text", text, mtCustom, MsgDlgButtons({mbOK}), nullptr);
}

TEST_F(Skinned, ProgressBoxGaugeWithCancel) {
    TFrmProgress box(nullptr);
    box.ShowProgress(3, true, "");
    // 1.4 of 3 steps is about 47 %, which leaves the gauge a little under half full.
    box.SetProgress(1.4f, "Reading holiday.mkv");
    Screenshots::Save(box, "progress-box-gauge");
}

TEST_F(Skinned, ProgressBoxMessageOnly) {
    TFrmProgress box(nullptr);
    // With 0 steps there is nothing to measure, so the box shows its message without a gauge or a
    // cancel button.
    box.ShowProgress(0, false, "");
    Screenshots::Save(box, "progress-box-message");
}

// A plain TEST without the Skinned fixture, so SkinData is not set for this window. The page path
// starts from the help folder, whose location the build supplies.
TEST(HelpViewer, ShowsAPage) {
    HelpViewer::HelpWindow window(TESSALY_HELP_FOLDER, "/Tessaly/ProgramInterface/overview.htm");
    window.resize(640, 400);
    window.show();
    Screenshots::Save(window, "help-viewer");
}

}  // namespace
