// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Chapters Setup with a chapter every few minutes, and with chapters spread evenly.
#include <gtest/gtest.h>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "Screenshot.h"
#include "app/AutoChapterForm.h"
#include "support/ModalDialogs.h"

namespace {

TEST(AutoChapterDialog, Interval) {
    TFrmAutoChapter dialog(nullptr);
    dialog.SeChaptersInterval->setValue(10);
    TestSupport::WithModal<TFrmAutoChapter>([](TFrmAutoChapter& open) {
        Screenshots::Save(open, "auto-chapters-interval");
        open.BtnCancel->click();
    });
    dialog.exec();
}

TEST(AutoChapterDialog, Spread) {
    TFrmAutoChapter dialog(nullptr);
    dialog.RbChaptersSpread->click();
    dialog.SeChaptersCount->setValue(12);
    TestSupport::WithModal<TFrmAutoChapter>([](TFrmAutoChapter& open) {
        Screenshots::Save(open, "auto-chapters-spread");
        open.BtnCancel->click();
    });
    dialog.exec();
}

}  // namespace
