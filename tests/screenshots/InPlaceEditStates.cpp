// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The words of a text edited right on the page canvas.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayers.h"
#include "evo/EvoStyles.h"
#include "evo/EvoText.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"
#include "utils/SkinModule.h"

namespace {

// Puts a bold heading on the current page of the main form, starts editing its words on the
// canvas, types a second line and saves the form while the editor is still open. The global
// SkinData points at a local skin meanwhile, so the form lives in an inner block and is gone
// before the pointer is cleared and the skin destroyed.
TEST(InPlaceEdit, WordsEditedOnThePage) {
    TestSupport::ScratchSettings settings;
    TestSupport::FakeFileDialogs files;
    TSkinData skin;
    Formmain::Initialize();
    SkinData = &skin;
    {
        TFrmMain form(nullptr, &files);
        form.show();
        form.setWindowState(Qt::WindowNoState);
        form.resize(1280, 1024);
        QCoreApplication::processEvents();
        TDVDPage* const page = form.fEditor->GetCurrentPage();
        ASSERT_NE(page, nullptr);
        // Written straight to the field, so the calls below have to carry the new zoom to the
        // view, the scroll bars and the zoom controls.
        form.fPageZoom = 0.8;
        form.ApplyPageViewZoom();
        form.UpdatePageScrollBars();
        form.UpdateZoomControls();

        const auto text = Evo::MakeRef<Evo::TEvoText>();
        text->text = "Summer holiday";
        text->fRect->SetRect(180, 60, 540, 130);
        text->fTextSettings->fFontSize = 40;
        text->fTextSettings->fBold = true;
        // Yellow.
        text->fBrush->fColor1 = 0x0000FFFF;
        const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
        layer->fName = "Heading";
        layer->SetContent(text.Get());
        form.fEditor->AddLayer(layer.Get(), false);
        form.UpdateViews(false);

        // The middle of the text's rectangle on the page: (180 + 540) / 2 = 360 and (60 + 130) / 2
        // = 95.
        form.IvMain->StartInPlaceEdit(form.IvMain->PageToControl({360, 95}));
        ASSERT_TRUE(form.IvMain->IsEditingText());
        auto* const editor = form.IvMain->findChild<QPlainTextEdit*>();
        // Ctrl+End goes behind the last word wherever the cursor started, so Return opens a line
        // below the whole text.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "in the hills");
        Screenshots::Save(form, "in-place-edit");
        form.EndInPlaceTextEdit();
    }
    SkinData = nullptr;
}

}  // namespace
