// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The brush frame of the property panel in each kind of fill, with its
// pattern pickers open, and the text frame with and without its alignment
// grid.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "designer/EditBrushFrame.h"
#include "designer/EditTextSettingsFrame.h"
#include "designer/PictureMenu.h"
#include "evo/EvoPainter.h"
#include "support/Patience.h"

namespace {

// A brush frame drawn by a real painter, shown with a brush of the kind.
class ShownBrushFrame {
public:
    explicit ShownBrushFrame(Evo::TEvoBrushType type) {
        Evo::GlobalPainter = painter.Get();
        frame = std::make_unique<TFrmEditBrush>(nullptr);
        brush->fType = type;
        brush->fColor1 = 0x2040E0;
        brush->fColor2 = 0xF0C020;
        brush->fHatch = 17;
        brush->fGradient = 2;
        brush->fAlpha2 = 128;
        frame->SetBrush(brush.Get());
        frame->show();
        EXPECT_TRUE(TestSupport::WaitExposed(frame.get()));
    }
    ~ShownBrushFrame() {
        frame.reset();
        Evo::GlobalPainter = nullptr;
    }
    ShownBrushFrame(const ShownBrushFrame&) = delete;
    ShownBrushFrame& operator=(const ShownBrushFrame&) = delete;

    Evo::Ref<Evo::TEvoPainter> painter = Evo::MakeRef<Evo::TEvoPainter>();
    Evo::Ref<Evo::TEvoBrush> brush = Evo::MakeRef<Evo::TEvoBrush>();
    std::unique_ptr<TFrmEditBrush> frame;
};

TEST(BrushTextFramesStates, BrushFrameInEachKind) {
    const std::pair<Evo::TEvoBrushType, const char*> kinds[] = {{Evo::btSolid, "brush-frame-solid"},
                                                                {Evo::btGradient, "brush-frame-gradient"},
                                                                {Evo::btHatch, "brush-frame-hatch"},
                                                                {Evo::btTexture, "brush-frame-texture"}};
    for (const auto& [type, name] : kinds) {
        ShownBrushFrame shown(type);
        Screenshots::Save(*shown.frame, name);
    }
}

// The picker is a window of its own: drawn over the frame where it opened,
// on a canvas large enough for both.
TEST(BrushTextFramesStates, BrushFramePickersOpen) {
    const std::pair<Evo::TEvoBrushType, const char*> kinds[] = {
        {Evo::btHatch, "brush-frame-hatch-picker"}, {Evo::btGradient, "brush-frame-gradient-picker"}};
    for (const auto& [type, name] : kinds) {
        ShownBrushFrame shown(type);
        QToolButton& button = *shown.frame->MbType;
        shown.frame->ImType->popup(button.mapToGlobal(QPoint(0, button.height())));
        TPictureMenu& picker = *shown.frame->ImType;
        ASSERT_TRUE(TestSupport::WaitExposed(&picker));
        const QPoint at = shown.frame->mapFromGlobal(picker.pos());
        const QRect area = shown.frame->rect().united(QRect(at, picker.size()));
        QImage picture(area.size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawPixmap(-area.topLeft(), shown.frame->grab());
        painter.drawPixmap(at - area.topLeft(), picker.grab());
        painter.end();
        picker.close();
        Screenshots::Save(picture, name);
    }
}

TEST(BrushTextFramesStates, TextFrameWithAndWithoutAlignment) {
    auto settings = Evo::MakeRef<Evo::TEvoTextSettings>();
    settings->fFontName = "DejaVu Sans";
    settings->fFontSize = 26.0f;
    settings->fBold = true;
    settings->fAlignH = 2;
    settings->fAlignV = 0;
    TFrmEditTextSettings frame(nullptr);
    frame.SetTextSettings(settings.Get());
    frame.show();
    ASSERT_TRUE(TestSupport::WaitExposed(&frame));
    Screenshots::Save(frame, "text-frame-align");
    frame.SetAlignVisible(false);
    frame.adjustSize();
    Screenshots::Save(frame, "text-frame-no-align");
}

}  // namespace
