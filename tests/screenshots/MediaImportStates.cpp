// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <deque>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "media/MediaSources.h"
#include "platform/av/Result.h"
#include "support/FakeFileDialogs.h"
#include "support/ModalDialogs.h"
#include "support/ScratchSettings.h"
#include "utils/MessageDlgForm.h"
#include "utils/SkinModule.h"

namespace {

// The main window shown with the program's skin; every file it opens is
// answered by the media layer with the code the state sets.
class MediaImportShown : public ::testing::Test {
protected:
    void SetUp() override {
        Formmain::Initialize();
        SkinData = &fSkin;
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        // The box of each file shows in the next modal loop after its opening.
        fForm->fCreateMediaFile = [this](const std::string&, bool, int32_t* result) {
            SaveNextMessage();
            *result = fCode;
            return Evo::Ref<TMediaFile>();
        };
        fForm->show();
    }
    void TearDown() override {
        fForm.reset();
        SkinData = nullptr;
    }

    // Saves the message box that shows next under the next name, and closes it.
    void SaveNextMessage() {
        if (fNames.empty()) return;
        const std::string name = fNames.front();
        fNames.pop_front();
        TestSupport::WithModal<TFormMessageDlg>([name](TFormMessageDlg& box) {
            Screenshots::Save(box, name);
            box.reject();
        });
    }

    TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
    TSkinData fSkin;
    std::unique_ptr<TFrmMain> fForm;
    int32_t fCode = AV::E_FAIL;
    std::deque<std::string> fNames;
};

TEST_F(MediaImportShown, TwoFilesThatCannotBeLoaded) {
    fNames = {"import-cannot-load-first", "import-cannot-load-second"};
    EXPECT_TRUE(fForm->ImportFiles({"/home/user/Videos/holiday.avi", "/home/user/Videos/party.mkv"}, 1));
}

TEST_F(MediaImportShown, ACopyProtectedDisc) {
    fCode = AV::E_COPY_PROTECTED;
    fNames = {"import-copy-protected-disc"};
    EXPECT_TRUE(fForm->ImportFiles({"/media/cdrom/VIDEO_TS/VIDEO_TS.IFO"}, 1));
}

}  // namespace
