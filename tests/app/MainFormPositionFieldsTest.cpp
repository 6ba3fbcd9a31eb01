// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoShapes.h"
#include "skinned/Rollouts.h"
#include "support/Patience.h"

namespace {

using namespace Evo;
using AppTest::CanvasScene;
using Box = std::array<float, 4>;
using Label = QLabel* TFrmMain::*;

// A rectangle at (100, 50)–(300, 150) on the current menu page, with the
// position roll-out shown.
class PositionFields : public AppTest::ShownMainWindow {
protected:
    // The selection comes last because the tests need the labels to show the rectangle's bounds
    // from the start. The page is first emptied of buttons, then made current and given the
    // rectangle.
    void SetUp() override {
        ShownMainWindow::SetUp();
        fPage = NewTitleSetOfFiles({10000})->fPageList->GetPage(0);
        fPage->fButtons->Clear();
        Editor().SetCurrentPage(fPage);
        // This reference ends with SetUp while fRect stays a plain pointer, so later reads through
        // fRect rely on the layer on the page holding the shape.
        const auto shape = MakeRef<TEvoRect>();
        shape->fRect->SetRect(100, 50, 300, 150);
        fRect = shape.Get();
        fLayer = CanvasScene::Append(*fPage->fLayers, "Box", shape.Get());
        fForm->RlPosGen->setVisible(true);
        fForm->activateWindow();
        // A window that does not become active is a fatal failure, and the test body then does not
        // run.
        ASSERT_TRUE(TestSupport::WaitActive(fForm.get()));
        Select({fLayer});
    }

    // The first layer is passed with add false to start a new selection, the following ones with
    // true to join it. An empty list makes no SelectObject call at all.
    void Select(const std::vector<TEvoLayer*>& layers) {
        bool add = false;
        for (TEvoLayer* layer : layers) {
            Editor().SelectObject(layer, add);
            add = true;
        }
        // The flags are raised by hand and the views updated at once, so the labels match the new
        // selection before a test clicks or reads them.
        Editor().fRefresh.Set({TEditorRefreshFlags::PageObjects, TEditorRefreshFlags::Selection});
        fForm->UpdateViews(false);
    }

    // Tests compare this count with an earlier one, so steps left by the set-up do not matter.
    static int32_t Steps() { return History->GetUndoCount(); }
    // The order is left, top, right, bottom. Exact comparison works because the tests use whole
    // numbers, which a float of this size holds exactly.
    Box Rect() const { return {fRect->fRect->x1, fRect->fRect->y1, fRect->fRect->x2, fRect->fRect->y2}; }
    std::string Text(Label label) const { return (fForm.get()->*label)->text().toStdString(); }
    void Click(Label label) const { QTest::mouseClick(fForm.get()->*label, Qt::LeftButton); }

    // Replaces the field's text as the user types.
    static void Type(QSpinBox* field, const char* typed) {
        // With everything selected, Backspace empties the field; otherwise the new digits would
        // join the shown value. Sending keys rather than setting a value lets the field refuse
        // each character by itself.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
    }

    TDVDPage* fPage = nullptr;
    TEvoRect* fRect = nullptr;
    TEvoLayer* fLayer = nullptr;
};

// The typed value moves or resizes by its difference from the shown one; the
// field's exit after Enter applies nothing more.
TEST_F(PositionFields, ATypedBoundIsOneStep) {
    // A position keeps the size: 150 typed over left 100 is a difference of 50, so right goes from
    // 300 to 350. A size keeps left and top: width 260 puts right at 100 + 260 = 360.
    const struct {
        const char* name;
        Label label;
        bool size;
        const char* typed;
        Box moved;
    } rows[] = {
        {"left", &TFrmMain::LblBRLeft, false, "150", {150, 50, 350, 150}},
        {"top", &TFrmMain::LblBRTop, false, "80", {100, 80, 300, 180}},
        {"right", &TFrmMain::LblBRRight, false, "250", {50, 50, 250, 150}},
        {"bottom", &TFrmMain::LblBRBottom, false, "200", {100, 100, 300, 200}},
        {"width", &TFrmMain::LblBRWidth, true, "260", {100, 50, 360, 150}},
        {"width 0", &TFrmMain::LblBRWidth, true, "0", {100, 50, 100, 150}},
        {"height", &TFrmMain::LblBRHeight, true, "30", {100, 50, 300, 80}},
        {"the shown value", &TFrmMain::LblBRLeft, false, "100", {100, 50, 300, 150}},
        {"a negative left", &TFrmMain::LblBRLeft, false, "-20", {-20, 50, 180, 150}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs the same starting box, which the undo at the end of a moving row
        // restores.
        ASSERT_EQ(Rect(), (Box{100, 50, 300, 150}));
        QSpinBox* const field = row.size ? fForm->NeSize : fForm->NePos;
        Click(row.label);
        ASSERT_FALSE(field->isHidden());
        EXPECT_EQ(field->y(), (fForm.get()->*row.label)->y());
        EXPECT_EQ(std::to_string(field->value()), Text(row.label));
        // Counted once the field is open, so the difference covers only the typing and Enter.
        const int32_t steps = Steps();
        Type(field, row.typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(field->isHidden());
        // False only for the row that types 100 over 100: the difference is 0, and no step may be
        // recorded.
        const bool moved = row.moved != Box{100, 50, 300, 150};
        EXPECT_EQ(Steps(), steps + (moved ? 1 : 0));
        EXPECT_EQ(Rect(), row.moved);
        // QSpinBox emits this signal on Enter and again when it loses focus. Emitting it by hand
        // stands for the second time.
        emit field->editingFinished();
        EXPECT_EQ(Steps(), steps + (moved ? 1 : 0)) << "the exit after Enter";
        EXPECT_EQ(Rect(), row.moved);
        // This row added no step, so an undo here would reach for one made before it.
        if (!moved) continue;
        const Box shown{std::stof(Text(&TFrmMain::LblBRLeft)), std::stof(Text(&TFrmMain::LblBRTop)),
                        std::stof(Text(&TFrmMain::LblBRRight)), std::stof(Text(&TFrmMain::LblBRBottom))};
        EXPECT_EQ(shown, row.moved) << "the labels follow";
        fForm->UndoClick();
    }
}

// Applied, 400 over the shown top of 50 would move the rectangle down by 350, so an unchanged box
// proves the text was dropped.
TEST_F(PositionFields, EscapeClosesTheFieldWithoutChange) {
    Click(&TFrmMain::LblBRTop);
    Type(fForm->NePos, "400");
    const int32_t steps = Steps();
    QTest::keyClick(fForm->NePos, Qt::Key_Escape);
    EXPECT_TRUE(fForm->NePos->isHidden());
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(Rect(), (Box{100, 50, 300, 150}));
}

// Only a single resizable object has a size to type; empty bounds have no
// number to edit.
TEST_F(PositionFields, WhichLabelsOpenAField) {
    TEvoLayer* const other = CanvasScene::Append(*fPage->fLayers, "Other", MakeRef<TEvoRect>().Get());
    // A button with no bounds set provides the empty case.
    TEvoLayer* const empty = CanvasScene::Append(*fPage->fButtons, "Empty", MakeRef<TDVDButton>().Get());
    const struct {
        const char* name;
        std::vector<TEvoLayer*> selected;
        Label label;
        bool size;
        bool opens;
    } rows[] = {
        {"one object: width", {fLayer}, &TFrmMain::LblBRWidth, true, true},
        {"several: width", {fLayer, other}, &TFrmMain::LblBRWidth, true, false},
        {"several: height", {fLayer, other}, &TFrmMain::LblBRHeight, true, false},
        {"several: left", {fLayer, other}, &TFrmMain::LblBRLeft, false, true},
        {"empty bounds: left", {empty}, &TFrmMain::LblBRLeft, false, false},
        {"empty bounds: width", {empty}, &TFrmMain::LblBRWidth, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Select(row.selected);
        QSpinBox* const field = row.size ? fForm->NeSize : fForm->NePos;
        Click(row.label);
        EXPECT_EQ(!field->isHidden(), row.opens) << Text(row.label);
        // The field must be hidden again whatever the row did, or the next row would take this
        // opening for its own.
        QTest::keyClick(field, Qt::Key_Escape);
        field->setVisible(false);
    }
    // Selected anew so that the check does not depend on which row comes last.
    Select({empty});
    EXPECT_EQ(Text(&TFrmMain::LblBRLeft), "-||-");
}

TEST_F(PositionFields, ValuesOutsideTheRangeCannotBeTyped) {
    const struct {
        Label label;
        bool size;
        const char* typed;
        int value;
    } rows[] = {
        {&TFrmMain::LblBRLeft, false, "5000", 500},
        {&TFrmMain::LblBRLeft, false, "-2000", -200},
        {&TFrmMain::LblBRWidth, true, "-5", 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        QSpinBox* const field = row.size ? fForm->NeSize : fForm->NePos;
        Click(row.label);
        Type(field, row.typed);
        // Characters that would leave the range are refused one by one: 5000 stops at 500, -2000
        // at -200, and a size refuses the minus sign, which leaves 5.
        EXPECT_EQ(field->value(), row.value);
        // Escape drops the typed value, so the next row again starts from the unchanged rectangle.
        QTest::keyClick(field, Qt::Key_Escape);
    }
    EXPECT_EQ(fForm->NePos->minimum(), -1000);
    EXPECT_EQ(fForm->NePos->maximum(), 1000);
    EXPECT_EQ(fForm->NeSize->minimum(), 0);
    EXPECT_EQ(fForm->NeSize->maximum(), 1000);
}

}  // namespace
