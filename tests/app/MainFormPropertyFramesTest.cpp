// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QImage>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "designer/ColorButton.h"
#include "designer/EditBitmapFrame.h"
#include "designer/EditPenFrame.h"
#include "designer/EditTextSettingsAdvFrame.h"
#include "designer/TrackerChoice.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "skinned/Rollouts.h"

namespace {

using namespace Evo;
using TestSupport::FakeFileDialogs;

// The shown window with a title set whose "Menu" page is current, and the
// program's painter for pictures.
class PropertyFrames : public AppTest::ShownMainWindow {
protected:
    void SetUp() override {
        ShownMainWindow::SetUp();
        // The editor is given the project again after the title set is added, so that it takes up
        // the new structure.
        fPage = AddTitleSet("Titles")->fPageList->GetPage(0);
        Editor().SetProject(&Project());
        GlobalPainter = fPainter.Get();
    }
    void TearDown() override {
        // The global is a plain pointer to fPainter's object and is cleared before the window
        // goes.
        GlobalPainter = nullptr;
        ShownMainWindow::TearDown();
    }

    // A picture file of that size in the program's folder.
    std::string Picture(const std::string& name, int width, int height) const {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const std::string path = (fProgram.Path() / name).string();
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }
    // Adds a picture layer through the window's own command; it is selected.
    TEvoLayer* AddPicture() {
        // The answer is queued first, since the command asks for the file at once.
        fFiles.answers.push_back(FakeFileDialogs::Chosen({Picture("wide.png", 200, 100)}));
        fForm->AddImageClick();
        // Relies on the command leaving the new layer selected; the tests check the result for
        // null before they use it.
        return Editor().GetSelectedLayer();
    }

    TDVDPage* fPage = nullptr;
    Ref<TEvoPainter> fPainter = MakeRef<TEvoPainter>();
};

// Each frame sits in its rollout, and each of its gestures is one step of the
// window's history that Undo takes back.
TEST_F(PropertyFrames, EachFrameGestureIsOneWindowStep) {
    TEvoLayer* const picture = AddPicture();
    ASSERT_NE(picture, nullptr);
    auto* const image = dynamic_cast<TEvoImage*>(EditedContent(picture->fContent.Get()));
    ASSERT_NE(image, nullptr);
    // The pen and the text settings belong to no layer. The frames work on whatever object they
    // are handed, so a change can be read straight from these two.
    const auto pen = MakeRef<TEvoPen>();
    const auto settings = MakeRef<TEvoTextSettings>();
    struct Case {
        const char* name;
        TEditFrame* frame;
        TNCTRollout* rollout;
        std::function<void()> gesture;
        // Asked twice: it must be true after the gesture and false after Undo, which also shows
        // that the starting value was a different one.
        std::function<bool()> changed;
    };
    const std::vector<Case> cases = {
        {"pen colour", fForm->FrmEditPen, fForm->RlPen,
         [&] {
             // Handing the object over is part of the counted gesture, so it must not add a step
             // of its own: the total has to be one.
             fForm->FrmEditPen->SetPen(pen.Get());
             fForm->FrmEditPen->BtnColor->SetColor(255);
         },
         [&] { return pen->fColor == 255; }},
        {"picture proportions", fForm->FrmEditBmp, fForm->RlBitmap,
         [&] {
             fForm->FrmEditBmp->SetImage(image);
             fForm->FrmEditBmp->CbxSaveAspect->click();
         },
         [&] { return !image->fRect->save_aspect; }},
        {"text shadow", fForm->FrmEditTextSettingsAdv, fForm->RlTextAdv,
         [&] {
             fForm->FrmEditTextSettingsAdv->SetTextSettings(settings.Get());
             fForm->FrmEditTextSettingsAdv->CbxShadowOn->click();
         },
         [&] { return settings->fShadowOn; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rollout must be the frame's direct parent, not just some widget further up.
        EXPECT_EQ(c.frame->parentWidget(), c.rollout);
        const int32_t steps = History->GetUndoCount();
        c.gesture();
        EXPECT_TRUE(c.changed());
        EXPECT_EQ(History->GetUndoCount(), steps + 1);
        // No operation may stay open and the frame's edit count must be back at zero, or later
        // changes would join this step instead of making their own.
        EXPECT_EQ(History->GetOperation(), nullptr);
        EXPECT_EQ(c.frame->EditCount(), 0);
        ASSERT_TRUE(History->Undo());
        EXPECT_FALSE(c.changed());
    }
}

// A picture layer's default action is the picture frame's "Select Image",
// but only while that frame shows.
TEST_F(PropertyFrames, APictureLayerOpensSelectImageWhileThePictureFrameShows) {
    TEvoLayer* const picture = AddPicture();
    ASSERT_NE(picture, nullptr);
    auto* const image = dynamic_cast<TEvoImage*>(EditedContent(picture->fContent.Get()));
    fForm->FrmEditBmp->SetImage(image);
    // A second file, so that its path differs from that of "wide.png" and the final check can tell
    // the two apart.
    const std::string other = Picture("other.png", 50, 50);
    struct Case {
        const char* name;
        bool shown;
        IEvoShareObject* object;
        // How many file dialogs the object must bring up: 0 when the frame is hidden or the layer
        // holds a shape, 1 for the picture layer.
        size_t dialogs;
    };
    const auto shape = MakeRef<TEvoLayer>();
    shape->SetContent(MakeRef<TEvoRect>().Get());
    const std::vector<Case> cases = {
        {"frame hidden", false, picture, 0},
        {"a shape layer", true, shape.Get(), 0},
        {"a picture layer", true, picture, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fForm->RlBitmap->setVisible(c.shown);
        // The list still holds the question from AddPicture or from the row before, so it is
        // emptied to count this row alone.
        fFiles.asked.clear();
        // Queued just where a dialog is expected, so that no unused answer is left over for a
        // later row.
        if (c.dialogs > 0) fFiles.answers.push_back(FakeFileDialogs::Chosen({other}));
        fForm->EditTreeObject(c.object);
        EXPECT_EQ(fFiles.asked.size(), c.dialogs);
    }
    // Counting dialogs does not show what became of the answer; the new path proves that the
    // chosen file reached the picture.
    EXPECT_EQ(image->image_path, other);
}

}  // namespace
