// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ProgressBox.h"

#include <cmath>

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The panel in front: the one whose child a point of the gauge's place shows.
bool GaugeInFront(const TFrmProgress& box) {
    // childAt gives the topmost visible child at the point, so a gauge covered by the other panel
    // counts as behind even if it is not hidden itself.
    const QWidget* shown = box.childAt(box.PbOperationProgress->geometry().center());
    return shown == box.PbOperationProgress;
}

TEST(ProgressBox, ShowsAGaugeOfHundredthsOfSteps) {
    TFrmProgress box(nullptr);
    box.ShowProgress(2, true, "");
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(GaugeInFront(box));
    EXPECT_EQ(box.PbOperationProgress->minimum(), 0);
    EXPECT_EQ(box.PbOperationProgress->maximum(), 200);
    EXPECT_EQ(box.PbOperationProgress->value(), 0);
    EXPECT_EQ(box.LblOperationProgress->text(), "Operation Progress");
    EXPECT_FALSE(box.BtnProgressCancel->isHidden());
    EXPECT_EQ(box.BtnProgressCancel->text(), "Cancel");

    // One step is 100 units on the gauge, so four quarters make 100 and the 0.1 after them makes
    // 110.
    for (int i = 0; i < 4; ++i) box.AdvanceProgress(0.25f, "");
    EXPECT_EQ(box.PbOperationProgress->value(), 100);
    box.AdvanceProgress(0.1f, "Reading clip.mkv");
    EXPECT_EQ(box.LblOperationProgress->text(), "Reading clip.mkv");
    EXPECT_EQ(box.PbOperationProgress->value(), 110);
    box.SetProgress(1.999f, "");
    // An empty text brings the default label back; it does not keep the previous one.
    EXPECT_EQ(box.LblOperationProgress->text(), "Operation Progress");
    // 1.999 steps are 199.9 units and the fraction is cut, so the gauge is not full before the
    // last step is done. fProgress keeps the uncut value.
    EXPECT_EQ(box.PbOperationProgress->value(), 199);
    EXPECT_FLOAT_EQ(box.fProgress, 1.999f);

    // The gauge would ignore values outside its range.
    box.SetProgress(2.5f, "");
    EXPECT_EQ(box.PbOperationProgress->value(), 200);
    box.SetProgress(-1, "");
    EXPECT_EQ(box.PbOperationProgress->value(), 0);
    // NaN compares false with every bound, so an ordinary clamp can let it through; it has to end
    // up as 0.
    box.SetProgress(std::nanf(""), "");
    EXPECT_EQ(box.PbOperationProgress->value(), 0);

    box.HideProgress();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.fProgress, 0);
}

TEST(ProgressBox, ShowsTheWaitMessageForNoSteps) {
    TFrmProgress box(nullptr);
    box.ShowProgress(3, false, "Importing");
    // The gauge was in front after the call before, so this one has to switch panels.
    box.ShowProgress(0, false, "Importing");
    EXPECT_FALSE(GaugeInFront(box));
    EXPECT_EQ(box.LblProgressMessage->text(), "Operation in process. Please wait.");
    EXPECT_EQ(box.LblOperationProgress->text(), "Importing");
}

TEST(ProgressBox, ChangesItsHeightOnlyWhenCancelComesOrGoes) {
    TFrmProgress box(nullptr);
    EXPECT_EQ(box.size(), QSize(360, 82));
    // Repeated states catch a height change applied on every call: a second step without Cancel
    // would take another 23 off 59 and give 36.
    const struct {
        bool cancellable;
        int height;
    } steps[] = {{true, 82}, {false, 59}, {false, 59}, {true, 82}, {true, 82}};
    for (const auto& step : steps) {
        box.ShowProgress(1, step.cancellable, "");
        EXPECT_EQ(box.height(), step.height);
        EXPECT_EQ(box.BtnProgressCancel->isHidden(), !step.cancellable);
        EXPECT_EQ(box.PnProgressBar->height(), step.height);
    }
}

TEST(ProgressBox, KeepsCancelUntilTheNextShowOrHide) {
    TFrmProgress box(nullptr);
    box.ShowProgress(1, true, "");
    box.BtnProgressCancel->click();
    EXPECT_TRUE(box.fCancelled);
    // Progress updates must not clear the flag, or a click between two of them would be lost.
    box.AdvanceProgress(0.5f, "");
    box.SetProgress(0.7f, "");
    EXPECT_TRUE(box.fCancelled);
    box.ShowProgress(1, true, "");
    EXPECT_FALSE(box.fCancelled);

    box.BtnProgressCancel->click();
    box.HideProgress();
    EXPECT_FALSE(box.fCancelled);

    box.ShowProgress(1, true, "");
    // Escape in a QDialog ends in reject(), which by default hides the dialog; this box has to
    // stay open.
    box.reject();
    EXPECT_TRUE(box.isVisible());
}

}  // namespace
