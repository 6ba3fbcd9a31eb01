// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>
#include <QTest>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "designer/ColorButton.h"
#include "designer/EditBrushFrame.h"
#include "designer/EditTextSettingsFrame.h"
#include "evo/EvoHistory.h"
#include "evo/EvoStyles.h"
#include "skinned/Rollouts.h"

namespace {

using AppTest::ShownMainWindow;
using MainWindowBrushTextFrames = ShownMainWindow;

// Checks on a shown main window that the brush and text-settings frames sit inside their
// roll-outs, and that one gesture in each frame changes the bound object and records one undo
// step.
TEST_F(MainWindowBrushTextFrames, TheFramesSitInTheirRolloutsAndEachGestureIsOneUndoStep) {
    AddTitleSet("Titles");
    ASSERT_EQ(fForm->FrmEditBrush->parentWidget(), fForm->RlBrush);
    ASSERT_EQ(fForm->FrmEditTextSettings->parentWidget(), fForm->RlText);
    // The holder gives a roll-out its width when it shows; its height is the frame's.
    for (const QWidget* const frame :
         {static_cast<QWidget*>(fForm->FrmEditBrush), static_cast<QWidget*>(fForm->FrmEditTextSettings)})
        EXPECT_LT(frame->geometry().bottom(), frame->parentWidget()->height())
            << "the roll-out holds its frame";

    const auto brush = Evo::MakeRef<Evo::TEvoBrush>();
    const auto settings = Evo::MakeRef<Evo::TEvoTextSettings>();
    fForm->FrmEditBrush->SetBrush(brush.Get());
    fForm->FrmEditTextSettings->SetTextSettings(settings.Get());
    // Taken after the set-up, so steps recorded earlier do not matter; only the difference of two
    // is checked.
    const int32_t before = Evo::History->GetUndoCount();
    fForm->FrmEditBrush->BtnColor->SetColor(0x0000FF);
    fForm->FrmEditTextSettings->BtnBold->click();
    EXPECT_EQ(Evo::History->GetUndoCount(), before + 2);
    EXPECT_EQ(Evo::History->GetOperation(), nullptr) << "no step left open";
    EXPECT_EQ(brush->fColor1, 0x0000FF);
    EXPECT_TRUE(settings->fBold);

    // Steps come back newest first: the first call takes back the bold click, the second the
    // colour. Both are needed before the brush is 0xFFFFFF and the text plain again.
    ASSERT_TRUE(Evo::History->Undo());
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(brush->fColor1, 0xFFFFFF);
    EXPECT_FALSE(settings->fBold);
}

}  // namespace
