// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/MainWindowFixture.h"
#include "support/Patience.h"
#include "utils/ProgressBox.h"

namespace {

using AppTest::MainWindow;
using TestSupport::ReadBytes;

class MainWindowProgress : public MainWindow {
protected:
    // A hidden window opens no progress box, so the tests start with the window on screen.
    void SetUp() override {
        MainWindow::SetUp();
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }
    TFrmProgress* Box() const { return fForm->fProgress.get(); }
    // Usable just while a box is open, as Box() is null otherwise.
    QString Caption() const { return Box()->LblOperationProgress->text(); }
};

TEST_F(MainWindowProgress, NothingWhileTheWindowIsHidden) {
    fForm->hide();
    fForm->BeginProgress(10, true, "Working");
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(fForm->fProgressNesting, 0);
    EXPECT_TRUE(fForm->isEnabled());
    // The Begin above was not counted, so the End that belongs to it must not take the nesting
    // below 0 or touch the enabled state.
    fForm->EndProgress();
    EXPECT_EQ(fForm->fProgressNesting, 0);
    EXPECT_TRUE(fForm->isEnabled());
}

TEST_F(MainWindowProgress, WithoutABoxEveryCallIsHarmless) {
    fForm->SetProgress(3, "x");
    fForm->AdvanceProgress(1, "x");
    EXPECT_EQ(fForm->GetProgress(), 0);
    EXPECT_FALSE(fForm->IsProgressCancelled());
    fForm->EndProgress();
    EXPECT_EQ(fForm->fProgressNesting, 0);
}

// The inner pair shares the outer box with its steps and caption.
TEST_F(MainWindowProgress, NestedPairsShareTheOutermostBox) {
    fForm->BeginProgress(10, false, "Outer");
    TFrmProgress* const box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(fForm->isEnabled());
    // Without a parent the box does not depend on the enabled state of the window, which is
    // disabled while the work runs.
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->frameGeometry().center(), fForm->frameGeometry().center()) << "centred on the window";

    fForm->BeginProgress(5, true, "Inner");
    EXPECT_EQ(Box(), box);
    EXPECT_EQ(fForm->fProgressNesting, 2);
    // The bar counts hundredths of a step: the outer 10 steps give 1000. The inner call's 5 steps,
    // caption and Cancel button are all ignored.
    EXPECT_EQ(box->PbOperationProgress->maximum(), 1000);
    EXPECT_EQ(Caption(), "Outer");
    EXPECT_TRUE(box->BtnProgressCancel->isHidden());

    fForm->AdvanceProgress(1.5f, "Step");
    fForm->AdvanceProgress(1, "Step");
    // AdvanceProgress adds to the position, so 1.5 and 1 make 2.5, shown as 250 on the bar.
    // SetProgress below replaces it instead.
    EXPECT_EQ(fForm->GetProgress(), 2.5f);
    EXPECT_EQ(box->PbOperationProgress->value(), 250);
    fForm->SetProgress(4, "");
    EXPECT_EQ(fForm->GetProgress(), 4);

    // The inner End merely lowers the nesting from 2 to 1. The box closes and the window is
    // enabled again at the outermost End.
    fForm->EndProgress();
    EXPECT_EQ(Box(), box);
    EXPECT_EQ(fForm->fProgressNesting, 1);
    EXPECT_FALSE(fForm->isEnabled());
    fForm->EndProgress();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(fForm->fProgressNesting, 0);
    EXPECT_TRUE(fForm->isEnabled());
}

TEST_F(MainWindowProgress, CancelStaysClickableWhileTheWindowWaits) {
    fForm->BeginProgress(3, true, "");
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(fForm->isEnabled());
    EXPECT_TRUE(Box()->BtnProgressCancel->isEnabled());
    EXPECT_FALSE(fForm->IsProgressCancelled());
    QTest::mouseClick(Box()->BtnProgressCancel, Qt::LeftButton);
    EXPECT_TRUE(fForm->IsProgressCancelled());
    fForm->EndProgress();
    // The cancelled state goes with the box, so a later operation does not start out cancelled.
    EXPECT_FALSE(fForm->IsProgressCancelled());
}

// The cache reports percent of the current file on top of the whole files
// done; only reports on the GUI thread reach the box.
TEST_F(MainWindowProgress, CacheProgressOnTheGuiThreadOnly) {
    fForm->BeginProgress(3, true, "");
    // The fraction .7 is there to be replaced: a report keeps the whole part and puts its own
    // percentage behind it. From 1.7 a report of 40 gives 1 + 0.40 = 1.4, and the later 50 gives
    // 1.5.
    fForm->SetProgress(1.7f, "");
    int16_t cancel = 0;

    fForm->ProcessVideoFile(0, 40, &cancel);
    EXPECT_FLOAT_EQ(fForm->GetProgress(), 1.7f) << "not forwarded";

    fForm->fForwardCacheProgress = true;
    // Joining at once ends the worker's call before the check, so the result does not depend on
    // timing.
    std::thread([&] { fForm->ProcessVideoFile(0, 40, &cancel); }).join();
    EXPECT_FLOAT_EQ(fForm->GetProgress(), 1.7f) << "from a worker";

    fForm->ProcessVideoFile(0, 40, &cancel);
    EXPECT_FLOAT_EQ(fForm->GetProgress(), 1.4f);
    EXPECT_EQ(Caption(), "Importing Video");
    EXPECT_EQ(cancel, 0);

    QTest::mouseClick(Box()->BtnProgressCancel, Qt::LeftButton);
    std::thread([&] { fForm->ProcessVideoFile(0, 50, &cancel); }).join();
    EXPECT_EQ(cancel, 0) << "a worker's report is dropped, also after Cancel";
    // The same report from the GUI thread moves the bar and also hands the pressed Cancel back to
    // the caller as 1.
    fForm->ProcessVideoFile(0, 50, &cancel);
    EXPECT_FLOAT_EQ(fForm->GetProgress(), 1.5f);
    EXPECT_EQ(cancel, 1);
    fForm->EndProgress();
}

TEST_F(MainWindowProgress, PresetLoadingShowsAHundredStepsWithoutCancel) {
    fForm->PresetsLoadBegin();
    ASSERT_NE(Box(), nullptr);
    // 100 steps at 100 units each give 10000, and position 66 gives 6600 below.
    EXPECT_EQ(Box()->PbOperationProgress->maximum(), 10000);
    EXPECT_TRUE(Box()->BtnProgressCancel->isHidden());
    EXPECT_EQ(Caption(), Box()->fDefaultMessage);
    fForm->PresetsLoadProgress(66);
    EXPECT_EQ(fForm->GetProgress(), 66);
    EXPECT_EQ(Box()->PbOperationProgress->value(), 6600);
    fForm->PresetsLoadEnd();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(fForm->isEnabled());
}

// Counts the progress boxes that show while it lives.
class ShownBoxes : public QObject {
public:
    // The box does not exist yet when the counter is made, so the filter sits on the application,
    // which sees the events of all objects on the GUI thread. The cast then picks out the progress
    // boxes.
    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && dynamic_cast<TFrmProgress*>(watched) != nullptr) ++count;
        return false;
    }
    int count = 0;
};

// Every kind but the backgrounds shows the box while its folder loads.
TEST_F(MainWindowProgress, LoadingACollectionShowsTheBoxButForBackgrounds) {
    TestSupport::TempFolder folder;
    const std::string preset =
        ReadBytes(std::filesystem::path(TESSALY_DESIGNER_TEST_DATA) / "preset-menu.xml");
    for (const char* name : {"a.xml", "b.xml", "c.xml"}) folder.WriteFile(name, preset);
    // Both kinds load the same three files and reach the same count, so the box is the one
    // difference expected.
    for (const int32_t kind : {ptMenu, ptBackground}) {
        ShownBoxes boxes;
        ASSERT_TRUE(fForm->fPresets[kind]->LoadFolder(folder.Path().string(), -1));
        EXPECT_EQ(fForm->fPresets[kind]->GetAllCount(), 3);
        // The box has opened and closed again by the time LoadFolder returns, so its showing can
        // be proved by the count alone.
        EXPECT_EQ(boxes.count, kind == ptMenu ? 1 : 0) << kind;
        EXPECT_EQ(Box(), nullptr);
        EXPECT_TRUE(fForm->isEnabled());
    }
}

}  // namespace
