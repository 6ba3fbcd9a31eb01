// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"
#include "utils/SkinModule.h"

namespace Screenshots {

// The main window shown with the program's skin, its settings in a
// temporary folder, at a window size of the state's own.
class MainWindowShown : public ::testing::Test {
protected:
    void SetUp() override {
        Formmain::Initialize();
        SkinData = &fSkin;
        fForm = std::make_unique<TFrmMain>(nullptr, &fFiles);
        fForm->show();
    }
    void TearDown() override {
        fForm.reset();
        SkinData = nullptr;
    }

    // The offscreen screen is smaller than the window; the state's size stands in for the screen's.
    void ShowAt(QSize size) {
        fForm->setWindowState(Qt::WindowNoState);
        fForm->resize(size);
        QCoreApplication::processEvents();
    }

    TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
    TSkinData fSkin;
    std::unique_ptr<TFrmMain> fForm;
};

}  // namespace Screenshots
