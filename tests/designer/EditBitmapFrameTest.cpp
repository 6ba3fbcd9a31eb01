// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditBitmapFrame.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "designer/FrameTestSupport.h"
#include "evo/EvoPainter.h"
#include "evo/EvoRect.h"
#include "support/FakeFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"
#include "utils/ValueEdit.h"

namespace {

using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoImage;
using TestSupport::FakeFileDialogs;

// The frame shown and bound to a 100 x 100 picture of a 200 x 100 file that
// keeps no proportions, with the program's painter and scripted dialogs.
class PictureFrame : public DesignerTest::FrameHistory {
protected:
    void SetUp() override {
        FrameHistory::SetUp();
        // The global is set to a plain pointer; the reference in fPainter keeps the painter alive
        // while the fixture lives.
        Evo::GlobalPainter = fPainter.Get();
        QImage wide(200, 100, QImage::Format_RGB32);
        wide.fill(Qt::darkCyan);
        widePicture = (fFolder.Path() / "wide.png").string();
        ASSERT_TRUE(wide.save(QString::fromStdString(widePicture)));
        // The name and the first bytes are those of a PNG, so the failure shows only when the
        // content is decoded.
        brokenPicture = fFolder.WriteFile("broken.png", "\x89PNG\r\n\x1a\nthis is no picture");
        image->image_path = widePicture;
        image->fRect->save_aspect = false;
        // A square around a 2:1 file: restoring the proportions has to turn the height of 100 into
        // 50.
        image->fRect->SetRect(0, 0, 100, 100);
        frame.SetFileDialogs(&files);
        frame.SetImage(image.Get());
        Watch(frame);
        frame.show();
    }
    void TearDown() override {
        // Cleared here because the fixture's members, the painter among them, are destroyed after
        // TearDown, and the global would then point at nothing.
        Evo::GlobalPainter = nullptr;
        FrameHistory::TearDown();
    }

    TestSupport::TempFolder fFolder;
    Ref<Evo::TEvoPainter> fPainter = MakeRef<Evo::TEvoPainter>();
    FakeFileDialogs files;
    Ref<TEvoImage> image = MakeRef<TEvoImage>();
    // Declared after the dialogs and the image, so it is destroyed before them and what it was
    // given stays valid for its whole life.
    TFrmEditBitmap frame{nullptr};
    std::string widePicture;
    std::string brokenPicture;
};

// Binding shows the flag and the alpha; each button is one step that Undo
// takes back.
TEST_F(PictureFrame, ProportionsAreOneStepEach) {
    EXPECT_FALSE(frame.CbxSaveAspect->isChecked());
    EXPECT_EQ(frame.VeTransp->EdEdit->value(), 255);
    // keeps and bottom are the save_aspect flag and the y2 expected after the click.
    struct Case {
        const char* name;
        QAbstractButton* button;
        bool keeps;
        float bottom;
    };
    // The check box sets only the flag and leaves the rectangle alone. The button corrects the
    // height, 100 * 100 / 200 = 50, and leaves the flag off.
    const std::vector<Case> cases = {
        {"Proportion Constraint", frame.CbxSaveAspect, true, 100},
        {"Restore Proportions", frame.BtnRestoreAspect, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.button->click();
        // One click begins one edit and leaves one undo step, so the single Undo below must bring
        // back both the flag and the height.
        EXPECT_EQ(begins, 1);
        EXPECT_EQ(history().GetUndoCount(), 1);
        EXPECT_EQ(image->fRect->save_aspect, c.keeps);
        EXPECT_EQ(image->fRect->y2, c.bottom);
        ASSERT_TRUE(history().Undo());
        EXPECT_FALSE(image->fRect->save_aspect);
        EXPECT_EQ(image->fRect->y2, 100);
        // The history and the counters are emptied because the next case again expects exactly one
        // of each.
        history().Clear();
        begins = ends = 0;
    }
}

// "Select Image" takes a file the painter reads in one step; a file it cannot
// read is reported once and changes nothing.
TEST_F(PictureFrame, SelectImageTakesOnlyAReadablePicture) {
    // steps is how many undo steps the click may add, and takesNewPath whether the image ends with
    // the chosen file or keeps its old path.
    struct Case {
        const char* name;
        bool bound;
        // None: the dialog is cancelled.
        std::string chosen;
        int messages;
        int steps;
        bool takesNewPath;
    };
    const std::vector<Case> cases = {
        {"a picture", true, widePicture, 0, 1, true},
        {"an undecodable file", true, brokenPicture, 1, 0, false},
        {"the dialog cancelled", true, "", 0, 0, false},
        {"no picture bound", false, widePicture, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly on the image, not through the frame, so each case starts from the same
        // known path whatever the one before chose.
        image->image_path = "/old.png";
        // With no image bound the dialog is still opened, but its answer is dropped without a step
        // or a message.
        frame.SetImage(c.bound ? image.Get() : nullptr);
        files.answers = {c.chosen.empty() ? FakeFileDialogs::Cancelled()
                                          : FakeFileDialogs::Chosen({c.chosen})};
        // The history is not emptied between cases, so the steps are counted as a difference.
        const int steps = history().GetUndoCount();
        TestSupport::ScriptedMessages messages({mrOk});
        frame.BtnLoadBmp->click();
        // A wrong count stops the test, because front() below needs a message to exist.
        ASSERT_EQ(static_cast<int>(messages.shown.size()), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(messages.shown.front().text, "Image has an invalid format or is corrupt.");
            EXPECT_EQ(messages.shown.front().type, mtError);
        }
        EXPECT_EQ(history().GetUndoCount() - steps, c.steps);
        EXPECT_EQ(image->image_path, c.takesNewPath ? widePicture : "/old.png");
        // The button asks for a file exactly once in each case, bound or not.
        ASSERT_EQ(files.asked.size(), 1U);
        EXPECT_NE(files.asked.front().request.filter.find("*.png"), std::string::npos);
        // The fake dialogs are shared by the cases, so the requests are cleared to let the next
        // case count from zero.
        files.asked.clear();
    }
}

TEST_F(PictureFrame, AspectAndTransparencyControlsCanBeDisabled) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        std::vector<QWidget*> controls;
    };
    // Each switch is paired with the controls it governs; for transparency these are the slider
    // and the number field of the one value edit.
    const std::vector<Case> cases = {
        {"aspect",
         [this](bool on) { frame.SetAspectEnabled(on); },
         {frame.CbxSaveAspect, frame.BtnRestoreAspect}},
        {"transparency",
         [this](bool on) { frame.SetTransparencyEnabled(on); },
         {frame.VeTransp->TbTrack, frame.VeTransp->EdEdit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // isEnabled is false also when a parent is disabled, so it makes no difference here
        // whether the frame turns off the single control or the widget around it.
        for (QWidget* control : c.controls) EXPECT_TRUE(control->isEnabled());
        c.set(false);
        for (QWidget* control : c.controls) EXPECT_FALSE(control->isEnabled());
        // The other controls keep editing.
        for (QWidget* other : {static_cast<QWidget*>(frame.BtnLoadBmp)}) EXPECT_TRUE(other->isEnabled());
        // Switching on again has to bring back the same controls, which also leaves the frame as
        // the next case expects it.
        c.set(true);
        for (QWidget* control : c.controls) EXPECT_TRUE(control->isEnabled());
    }
}

}  // namespace
