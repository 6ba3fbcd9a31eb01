// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditFrame.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "designer/ColorButton.h"
#include "evo/EvoStyles.h"
#include "evo/ModelTestSupport.h"
#include "support/FakeShellPorts.h"
#include "utils/ValueEdit.h"

namespace {

using Evo::MakeRef;
using Evo::TEvoPen;

// The smallest frame: a pen's alpha on a slider and its colour on a button;
// Nested runs a change that makes a further change inside it.
class AlphaFrame final : public TEditFrameOf<TEvoPen> {
public:
    explicit AlphaFrame(Platform::ColorChooser* chooser)
        : TEditFrameOf<TEvoPen>(nullptr, "TFrmEditPen"),
          Slider(new TValueEdit(this)),
          Button(new TColorButton(this, chooser)) {
        Slider->SetRange(0, 255);
        Slider->resize(300, 30);
        WireSlider<uint8_t>(
            Slider, [this] { return Object()->fAlpha; },
            [this](uint8_t alpha) { Object()->SetAlpha(alpha); });
        WireColor(Button, [this](int32_t color) { Object()->SetColor(color); });
    }
    void SetPen(TEvoPen* pen) { BindObject(pen); }
    void Nested() {
        Edit([this] {
            Object()->SetAlpha(10);
            Edit([this] { Object()->SetColor(0xFF); });
        });
    }

    TValueEdit* Slider;
    TColorButton* Button;

protected:
    void ShowValues() override {
        Slider->TbTrack->setValue(Object()->fAlpha);
        Button->SetColor(Object()->fColor);
    }
};

// The frame over the real history: each bracket is one operation.
class EditFrameTest : public EvoTest::HistoryFixture {
protected:
    void SetUp() override {
        HistoryFixture::SetUp();
        frame.OnBeginEdit = [this](TEditFrame* sender) {
            EXPECT_EQ(sender, &frame);
            ++begins;
            history().BeginOperation("");
        };
        frame.OnEndEdit = [this](TEditFrame* sender) {
            EXPECT_EQ(sender, &frame);
            ++ends;
            history().EndOperation();
        };
        frame.show();
    }
    void TearDown() override {
        EXPECT_EQ(begins, ends);
        EXPECT_EQ(frame.EditCount(), 0);
        HistoryFixture::TearDown();
    }

    TestSupport::FakeColorChooser chooser;
    AlphaFrame frame{&chooser};
    Evo::Ref<TEvoPen> pen = MakeRef<TEvoPen>();
    int begins = 0;
    int ends = 0;
};

TEST_F(EditFrameTest, ANestedChangeIsOneStepAndBindingRecordsNothing) {
    pen->fAlpha = 77;
    pen->fColor = 0x123456;
    frame.SetPen(pen.Get());
    EXPECT_EQ(frame.Slider->EdEdit->value(), 77);
    EXPECT_EQ(frame.Button->Color(), 0x123456);
    EXPECT_EQ(begins, 0);

    frame.Nested();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(history().GetUndoCount(), 1);
    EXPECT_EQ(pen->fAlpha, 10);
    EXPECT_EQ(pen->fColor, 0xFF);
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(pen->fAlpha, 77);
    EXPECT_EQ(pen->fColor, 0x123456);
}

// The frame holds its own reference until another object, or none, is bound.
TEST_F(EditFrameTest, TheBoundObjectIsHeldUntilAnotherIsBound) {
    const auto references = [this] {
        pen->AddRef();
        return pen->Release();
    };
    EXPECT_EQ(references(), 1);
    frame.SetPen(pen.Get());
    EXPECT_EQ(references(), 2);
    frame.SetPen(MakeRef<TEvoPen>().Get());
    EXPECT_EQ(references(), 1);
    frame.SetPen(pen.Get());
    frame.SetPen(nullptr);
    EXPECT_EQ(references(), 1);
}

}  // namespace
