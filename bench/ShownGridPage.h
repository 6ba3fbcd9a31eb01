// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>

#include "app/AppForms.h"
#include "app/CanvasScene.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

class TDVDEditor;
class TFrmMain;

namespace Bench {

// The program's windows, shown at 1280 x 1024 as a returning user has them
// (no wizard at start), with a page of that many grid objects current and
// every view refreshed.
class ShownGridPage {
public:
    explicit ShownGridPage(int32_t objects);

    TFrmMain& Main() { return fForms->Main(); }
    TDVDEditor& Editor();
    AppTest::CanvasScene& Scene() const { return *fScene; }

private:
    TestSupport::ScratchSettings fSettings;
    TestSupport::FakeFileDialogs fFiles;
    std::unique_ptr<TApplicationForms> fForms;
    std::unique_ptr<AppTest::CanvasScene> fScene;
};

}  // namespace Bench
