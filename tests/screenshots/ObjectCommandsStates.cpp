// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Objects added to a menu page, and the order and align pop-up menus.
#include <memory>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/FrameContent.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoRect.h"
#include "media/MediaSources.h"
#include "support/FakeFileDialogs.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/ScratchSettings.h"
#include "support/TempFolder.h"
#include "utils/SkinModule.h"

namespace {

using namespace Evo;

// The main window on an emptied page of the new project, with the
// program's painter and a picture file to add.
class ObjectCommandsStates : public ::testing::Test {
protected:
    // The skin and the painter are both globals that must be in place before the window is made.
    // The page is emptied last, so that the objects counted and drawn later come from the test
    // alone.
    void SetUp() override {
        Formmain::Initialize();
        SkinData = &fSkin;
        GlobalPainter = fPainter.Get();
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        fForm->show();
        fForm->setWindowState(Qt::WindowNoState);
        fForm->resize(1280, 1024);
        QCoreApplication::processEvents();
        fPage = fForm->fEditor->GetCurrentPage();
        ASSERT_NE(fPage, nullptr);
        fPage->fLayers->Clear();
        fPage->fButtons->Clear();
        fPage->Invalidate();
        fForm->UpdateViews(false);
    }

    // The window is destroyed while both globals are still set, and they are cleared before the
    // members they point to go away.
    void TearDown() override {
        fForm.reset();
        GlobalPainter = nullptr;
        SkinData = nullptr;
    }

    // The selected object moved to have its middle there.
    void MoveTo(float x, float y) {
        // The move is relative, so it is the wanted middle less the present one. With bounds from
        // 100 to 300 across, the middle is 200, and an x of 130 gives a move of -70. Fractions are
        // cut off towards zero, so the result can be off by less than one unit.
        const auto bounds = MakeRef<TEvoBoundRect>();
        fForm->fEditor->GetSelection()->GetBounds(bounds.Get());
        fForm->MoveSelectionBy(static_cast<int32_t>(x - (bounds->fLeft + bounds->fRight) / 2),
                               static_cast<int32_t>(y - (bounds->fTop + bounds->fBottom) / 2));
    }

    TestSupport::ScratchSettings fSettings;
    TestSupport::TempFolder fFolder;
    TestSupport::FakeFileDialogs fFiles;
    TSkinData fSkin;
    Ref<TEvoPainter> fPainter = MakeRef<TEvoPainter>();
    std::unique_ptr<TFrmMain> fForm;
    // Borrowed from the editor, and of no use once the window is reset.
    TDVDPage* fPage = nullptr;
};

// Each kind made smaller and moved into a cell of a 3 x 3 grid; the video
// frame goes straight to the editor, as the fragment editor would put it.
TEST_F(ObjectCommandsStates, EveryKindOfObjectOnThePage) {
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const std::string path = (fFolder.Path() / "sky.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    // Queued before the loop, because the image command asks for its file while it runs.
    fFiles.answers.push_back(TestSupport::FakeFileDialogs::Chosen({path}));
    // The commands are member function pointers, each with the change in size that fits its object
    // into a grid cell; negative values shrink.
    const struct {
        void (TFrmMain::*command)();
        int32_t shrinkWidth, shrinkHeight;
    } commands[] = {
        {&TFrmMain::AddTextClick, -120, -110},  {&TFrmMain::AddImageClick, -150, 0},
        {&TFrmMain::AddLineClick, -80, -80},    {&TFrmMain::AddRectClick, -80, -80},
        {&TFrmMain::AddEllipseClick, -80, -80}, {&TFrmMain::AddPieClick, -80, -80},
        {&TFrmMain::AddSectorClick, -80, -80},  {&TFrmMain::AddButtonClick, -120, -110},
    };
    int32_t cell = 0;
    for (const auto& each : commands) {
        (fForm.get()->*each.command)();
        // Resizing and moving act on the selection, so this relies on each command leaving its new
        // object selected.
        fForm->ResizeSelectionBy(each.shrinkWidth, each.shrinkHeight);
        // The remainder gives the column and the quotient the row. Cell 4 is in column 1 and row
        // 1, so its middle goes to 130 + 230 = 360 and 100 + 190 = 290.
        MoveTo(130 + 230 * (cell % 3), 100 + 190 * (cell / 3));
        ++cell;
    }
    int32_t result = 0;
    const Ref<TMediaFile> file =
        TMediaFile::CreateFromFile(TestSupport::MediaClip("pattern_mono.mp4"), true, &result);
    ASSERT_TRUE(file);
    const Ref<TFrameContent> frame = fForm->CreateFrameContent(file.Get(), 500);
    // This is the ninth cell, left free by the eight commands: the middle of the rectangle is 590,
    // 480, the same as 130 + 230 * 2 and 100 + 190 * 2.
    frame->GetRect()->SetRect(500, 420, 680, 540);
    const auto layer = MakeRef<TEvoLayer>();
    layer->SetName("Video 1");
    layer->SetContent(frame.Get());
    fForm->fEditor->AddLayer(layer.Get(), false);
    // The selection is dropped and the views brought up to date before the picture, so no object
    // is shown as selected.
    fForm->fEditor->ClearSelection();
    fForm->UpdateViews(false);
    // Eight commands and the video frame make nine. Buttons are kept in a list apart from the
    // other layers, so both lists are added up.
    EXPECT_EQ(fPage->fLayers->GetCount() + fPage->fButtons->GetCount(), 9);
    Screenshots::Save(*fForm, "objects-every-kind");
}

TEST_F(ObjectCommandsStates, OrderAndAlignMenus) {
    fForm->AddRectClick();
    fForm->AddEllipseClick();
    fForm->BtnOrderClick();
    // The pop-up must be on screen before it is saved, and it is closed before the next one opens.
    ASSERT_TRUE(TestSupport::WaitExposed(fForm->PmOrder));
    Screenshots::Save(*fForm->PmOrder, "objects-order-menu");
    fForm->PmOrder->close();
    // Both objects are selected for the align menu, since aligning concerns several objects.
    fForm->MiSelectAllClick();
    fForm->BtnAlignClick();
    ASSERT_TRUE(TestSupport::WaitExposed(fForm->PmAlign));
    Screenshots::Save(*fForm->PmAlign, "objects-align-menu");
    fForm->PmAlign->close();
}

}  // namespace
