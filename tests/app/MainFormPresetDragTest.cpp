// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QWidget>

#include "app/PresetDragScene.h"
#include "designer/CollectionView.h"
#include "designer/PageCanvas.h"
#include "designer/Preset.h"
#include "evo/EvoHistory.h"
#include "support/ScriptedMessages.h"
#include "timeline/TimeLine.h"
#include "utils/MessageDlg.h"

namespace {

using PresetDrag = AppTest::PresetDragScene;

// Where a drag over the canvas comes from.
enum class From { OwnView, OtherWidget, OtherProgram };

TEST_F(PresetDrag, TheCanvasTakesOnlyThisWindowsOwnTileWhereThePresetFits) {
    QWidget other;
    // Points are in page coordinates. Each refused row differs from the first in just one value,
    // so its refusal has a single cause.
    const struct {
        const char* label;
        bool dragging;
        From from;
        QPointF page;
        bool accepted;
    } cases[] = {
        {"on the red rectangle", true, From::OwnView, {500, 220}, true},
        {"on the page's background", true, From::OwnView, {20, 20}, true},
        {"outside the page", true, From::OwnView, {-40, -40}, false},
        {"no tile drag running", false, From::OwnView, {500, 220}, false},
        {"from another widget", true, From::OtherWidget, {500, 220}, false},
        {"from another program", true, From::OtherProgram, {500, 220}, false},
    };
    for (const auto& c : cases) {
        // Qt gives a drag from another program no source object, hence the null pointer. The other
        // widget is never shown; it serves only as a source that is not the tile list.
        QObject* const source = c.from == From::OwnView       ? fForm->CollectionView->LvCollection
                                : c.from == From::OtherWidget ? &other
                                                              : nullptr;
        // The flag is set by hand and the handler called directly, so no real drag runs in this
        // loop.
        fForm->fPresetDragging = c.dragging;
        EXPECT_EQ(fForm->IvMainDragOver(source, c.page.x(), c.page.y()), c.accepted) << c.label;
    }

    // A drag event of the platform that carries a tile but did not start in
    // this window has no source: refused.
    fForm->fPresetDragging = true;
    // The event does not own its data, so the tile is kept here and must outlive the event.
    const std::unique_ptr<QMimeData> tile(TCollectionView::MakeDragData(0));
    QDragMoveEvent event(TargetInCanvas(), Qt::CopyAction, tile.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fForm->IvMain, &event);
    EXPECT_FALSE(event.isAccepted());
}

TEST_F(PresetDrag, ATileReleasedAnywhereButOnThePageChangesNothing) {
    // Points are in the target's own coordinates, which is why the canvas row converts its page
    // point with PageToControl.
    const struct {
        const char* label;
        QObject* target;
        QPoint point;
    } cases[] = {
        {"taken by nobody", nullptr, {}},
        {"on the collection view", fForm->CollectionView->LvCollection, {10, 10}},
        {"on the timeline", fForm->TlMain, {10, 10}},
        {"on the canvas outside the page", fForm->IvMain, fForm->IvMain->PageToControl({-40, -40}).toPoint()},
    };
    // Taken once before the loop, so a step recorded by one row would also fail the rows after it.
    const int32_t steps = Evo::History->GetUndoCount();
    for (const auto& c : cases) {
        // Ending a drag lowers the flag, so it is raised again for each row; otherwise the check
        // below would pass without proving anything.
        fForm->fPresetDragging = true;
        fForm->LvCollectionEndDrag(c.target, c.point.x(), c.point.y());
        EXPECT_FALSE(fForm->fPresetDragging) << c.label;
        EXPECT_EQ(TargetColor(), kRed) << c.label;
        EXPECT_EQ(Evo::History->GetUndoCount(), steps) << c.label;
    }

    // A real drag that no window takes: the platform here has no drop targets.
    fForm->CollectionView->LvCollectionStartDrag();
    // No end handler is called here by the test: the view's call must itself return with the drag
    // finished.
    EXPECT_FALSE(fForm->fPresetDragging);
    EXPECT_EQ(TargetColor(), kRed);
    EXPECT_EQ(Evo::History->GetUndoCount(), steps);
}

TEST_F(PresetDrag, ADropOnTheRectangleIsOneStepThatUndoTakesBack) {
    const int32_t steps = Evo::History->GetUndoCount();
    // The form's own start and end handlers are called in turn in place of a platform drag, and
    // the flag is up only between them.
    fForm->LvCollectionStartDrag();
    EXPECT_TRUE(fForm->fPresetDragging);
    fForm->LvCollectionEndDrag(fForm->IvMain, TargetInCanvas().x(), TargetInCanvas().y());
    EXPECT_FALSE(fForm->fPresetDragging);
    EXPECT_EQ(TargetColor(), kBlue);
    EXPECT_EQ(Evo::History->GetUndoCount(), steps + 1);
    // The step must hold the whole change, so a single undo brings the red back.
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(TargetColor(), kRed);
}

TEST_F(PresetDrag, ADamagedPresetDroppedIsReportedAndKeepsNoStep) {
    // The preset is already in the collection when its file is overwritten, so the damage shows
    // only when the drop uses it.
    TPreset* const preset = fForm->fCurrentPresets->GetItem(0);
    // The temporary stream closes at the end of the statement, so the unfinished tag is on disk
    // before the drop.
    std::ofstream(preset->GetPath(), std::ios::binary | std::ios::trunc) << "<preset";
    const int32_t steps = Evo::History->GetUndoCount();
    // Must exist before the drop, since it answers the error message with OK while the handler
    // runs.
    const TestSupport::ScriptedMessages messages({mrOk});
    fForm->fPresetDragging = true;
    fForm->LvCollectionEndDrag(fForm->IvMain, TargetInCanvas().x(), TargetInCanvas().y());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].type, mtError);
    EXPECT_EQ(messages.shown[0].text,
              "Preset \"Blue\" cannot be used: its file " + preset->GetPath() + " is damaged.");
    EXPECT_EQ(TargetColor(), kRed);
    EXPECT_EQ(Evo::History->GetUndoCount(), steps);
    // A step that was recorded and then undone would leave the undo count right but show up here
    // as 1.
    EXPECT_EQ(Evo::History->GetRedoCount(), 0);
}

}  // namespace
