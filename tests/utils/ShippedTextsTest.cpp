// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/MemorySettings.h"
#include "support/QtWarnings.h"
#include "utils/AboutBox.h"
#include "utils/FakeDocumentView.h"
#include "utils/LanguageModule.h"
#include "utils/MessageDlg.h"
#include "utils/MessageDlgForm.h"
#include "utils/ProgressBox.h"

namespace {

// Every window in every state, with the shipped English as the designed
// language: a missing text would show its key and log a warning.
TEST(ShippedTexts, HoldEveryTextTheWindowsAskFor) {
    ASSERT_EQ(LanguageData, nullptr);
    TestSupport::QtWarnings log;
    for (int32_t type = mtWarning; type <= mtCustom; ++type) {
        for (const bool extended : {false, true}) {
            TFormMessageDlg box(nullptr);
            box.ShowCheck("", false);
            box.SetMessage("text");
            box.SetType(type);
            box.CreateButtons(extended ? 0x1FFFF : 0x7FF, extended, {}, 0);
        }
    }
    const TFrmProgress progress(nullptr);
    TestSupport::FakeDocumentView* view = nullptr;
    TFormAbout about(nullptr, TestSupport::FakeDocumentView::Factory(view));
    about.show();
    const TestSupport::MemorySettings settings;
    const TLanguageData module("/nonexistent/tessaly");
    for (const char* caption : {"Abort", "All", "Cancel", "Confirm", "Error", "Help", "Ignore", "Information",
                                "No", "NoToAll", "OK", "Retry", "Warning", "Yes", "YesToAll"})
        module.Lang.Text(caption);
    EXPECT_EQ(log.warnings, std::vector<std::string>{});
}

}  // namespace
