// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The pen, picture and text shadow frames of the property panel, and the
// colour button's palette.
#include <gtest/gtest.h>
#include <QMenu>

#include "Screenshot.h"
#include "designer/ColorButton.h"
#include "designer/EditBitmapFrame.h"
#include "designer/EditPenFrame.h"
#include "designer/EditTextSettingsAdvFrame.h"
#include "evo/EvoImage.h"
#include "evo/EvoStyles.h"

namespace {

using Evo::MakeRef;

// As wide as the property panel's rollouts.
constexpr int kFrameWidth = 240;

// Fixes the width and takes the height from the frame's own size hint, so a frame is filled before
// it is passed here.
void Show(QWidget& frame) {
    frame.resize(kFrameWidth, frame.sizeHint().height());
    frame.show();
}

TEST(PropertyFrames, PenFrame) {
    // Declared before the frame and therefore destroyed after it, so the frame never outlives the
    // pen it edits.
    const auto pen = MakeRef<Evo::TEvoPen>();
    pen->fColor = Platform::RGB(200, 40, 30);
    pen->fAlpha = 180;
    pen->fWidth = 4.5f;
    TFrmEditPen frame(nullptr);
    frame.SetPen(pen.Get());
    Show(frame);
    Screenshots::Save(frame, "pen-frame");
}

TEST(PropertyFrames, PictureFrame) {
    const auto image = MakeRef<Evo::TEvoImage>();
    image->alpha = 220;
    TFrmEditBitmap frame(nullptr);
    frame.SetImage(image.Get());
    Show(frame);
    Screenshots::Save(frame, "picture-frame");
}

TEST(PropertyFrames, ShadowFrameOnAndOff) {
    const auto settings = MakeRef<Evo::TEvoTextSettings>();
    settings->fShadowColor = Platform::RGB(30, 30, 90);
    settings->fShadowAlpha = 160;
    settings->fShadowBlur = 3;
    settings->fShadowX = 4;
    settings->fShadowY = -2;
    TFrmEditTextSettingsAdv frame(nullptr);
    // One frame serves both passes and only fShadowOn changes. The settings are handed over again
    // after the change, so that the frame takes in the new state.
    for (const bool on : {true, false}) {
        settings->fShadowOn = on;
        frame.SetTextSettings(settings.Get());
        Show(frame);
        Screenshots::Save(frame, on ? "shadow-frame-on" : "shadow-frame-off");
    }
}

TEST(PropertyFrames, ColourPaletteOpen) {
    TColorButton button(nullptr);
    button.SetColor(Platform::RGB(255, 0, 0));
    button.show();
    // popup() returns at once, where exec() would wait for a choice, so the next line can grab the
    // open menu. It wants screen coordinates, hence the mapping of the button's lower left corner.
    button.Palette()->popup(button.mapToGlobal(QPoint(0, button.height())));
    Screenshots::Save(*button.Palette(), "colour-palette");
    button.Palette()->close();
}

}  // namespace
