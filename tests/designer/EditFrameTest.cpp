// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditFrame.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "designer/ColorButton.h"
#include "designer/EditPenFrame.h"
#include "designer/EditTextSettingsAdvFrame.h"
#include "designer/FrameTestSupport.h"
#include "evo/EvoStyles.h"
#include "evo/ModelTestSupport.h"
#include "support/FakeShellPorts.h"
#include "utils/ValueEdit.h"

namespace {

using DesignerTest::PressHandle;
using DesignerTest::ReleaseHandle;
using DesignerTest::TypeInto;
using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoPen;
using Evo::TEvoTextSettings;

// The smallest frame: a pen's alpha on a slider and its colour on a button;
// Nested runs a change that makes a further change inside it.
class AlphaFrame final : public TEditFrameOf<TEvoPen> {
public:
    // The wiring is done before any pen is bound. The lambdas therefore ask for Object() each time
    // they run instead of keeping a pen, and they follow a later rebind without new wiring.
    explicit AlphaFrame(Platform::ColorChooser* chooser)
        : TEditFrameOf<TEvoPen>(nullptr, "TFrmEditPen"),
          Slider(new TValueEdit(this)),
          Button(new TColorButton(this, chooser)) {
        Slider->SetRange(0, 255);
        Slider->resize(300, 30);
        // The first lambda reads the current value from the model, the second writes one. The
        // range 0 to 255 set above is exactly what uint8_t can hold, so no slider value is cut on
        // its way to the pen.
        WireSlider<uint8_t>(
            Slider, [this] { return Object()->fAlpha; },
            [this](uint8_t alpha) { Object()->SetAlpha(alpha); });
        WireColor(Button, [this](int32_t color) { Object()->SetColor(color); });
    }
    void SetPen(TEvoPen* pen) { BindObject(pen); }
    // The inner Edit runs while the outer one is still open, so it must not open a bracket of its
    // own: the test expects one begin and one undo step for both changes.
    void Nested() {
        Edit([this] {
            Object()->SetAlpha(10);
            Edit([this] { Object()->SetColor(0xFF); });
        });
    }

    // Both controls are created with the frame as parent, and Qt deletes children with their
    // parent; hence plain pointers and no destructor.
    TValueEdit* Slider;
    TColorButton* Button;

protected:
    // Needs a bound pen, as Object() is read directly. It moves the same controls that the user
    // does, yet showing must not count as an edit: the test expects no begin after SetPen.
    void ShowValues() override {
        Slider->TbTrack->setValue(Object()->fAlpha);
        Button->SetColor(Object()->fColor);
    }
};

// The frame over the real history: each bracket is one operation.
class EditFrameTest : public EvoTest::HistoryFixture {
protected:
    // The frame itself knows nothing of the history; these two hooks connect them. Each begin
    // opens an operation and each end closes it, so changes made in between become one undo step.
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
    // EditCount has to be back at zero as well: equal counters alone would miss an edit that the
    // frame still regards as open.
    void TearDown() override {
        EXPECT_EQ(begins, ends);
        EXPECT_EQ(frame.EditCount(), 0);
        HistoryFixture::TearDown();
    }

    // Declared before the frame, which takes its address on construction and so has to be
    // destroyed first.
    TestSupport::FakeColorChooser chooser;
    AlphaFrame frame{&chooser};
    Evo::Ref<TEvoPen> pen = MakeRef<TEvoPen>();
    int begins = 0;
    int ends = 0;
};

// The values are written to the fields directly, so the history starts empty. Nested then takes
// the alpha from 77 to 10 and the colour from 0x123456 to 0xFF, and one Undo has to bring back
// both.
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
    // Release returns the number of references left, so adding one and releasing it reads the
    // count without changing it. The result is 1 when only the fixture holds the pen and 2 when
    // the frame does too.
    const auto references = [this] {
        pen->AddRef();
        return pen->Release();
    };
    EXPECT_EQ(references(), 1);
    frame.SetPen(pen.Get());
    EXPECT_EQ(references(), 2);
    // The temporary reference is gone at the end of this statement, so from then on the new pen
    // lives only through the reference held by the frame.
    frame.SetPen(MakeRef<TEvoPen>().Get());
    EXPECT_EQ(references(), 1);
    frame.SetPen(pen.Get());
    frame.SetPen(nullptr);
    EXPECT_EQ(references(), 1);
}

// The pen and shadow frames, bound to a pen (alpha 255, width 2.5) and to
// text settings with the shadow on (alpha 128), both shown.
struct Rig {
    // Values are written before binding so that the frames show them. The chooser has to be set on
    // the button because the pen frame is built without one, and the colour cases need scripted
    // answers.
    Rig() {
        pen->fWidth = 2.5f;
        settings->fShadowOn = true;
        settings->fShadowAlpha = 128;
        penFrame.BtnColor->SetChooser(&chooser);
        penFrame.SetPen(pen.Get());
        shadowFrame.SetTextSettings(settings.Get());
        penFrame.show();
        shadowFrame.show();
    }
    // Notes the watched model value now.
    void Probe() { seen.push_back(watched(*this)); }

    // Stands above the frames so that it outlives the button that points to it. The pen and the
    // settings also stay readable after a gesture has unbound them.
    TestSupport::FakeColorChooser chooser;
    Ref<TEvoPen> pen = MakeRef<TEvoPen>();
    Ref<TEvoTextSettings> settings = MakeRef<TEvoTextSettings>();
    TFrmEditPen penFrame{nullptr};
    TFrmEditTextSettingsAdv shadowFrame{nullptr};
    // Filled in by the loop for each case, before the gesture runs. Calling Probe without it would
    // throw.
    std::function<double(const Rig&)> watched;
    std::vector<double> seen;
};

class FrameEditProtocol : public DesignerTest::FrameHistory {};

// Each gesture gives its brackets and steps; the watched model value is
// noted where the gesture probes it and once more at its end.
TEST_F(FrameEditProtocol, EachGestureIsOneStepAppliedAtItsEnd) {
    // Alpha, width and colour have different types; as double they fit one table and one list. The
    // values used are whole numbers or 2.5, which double holds exactly, so comparing with == is
    // sound.
    const auto penAlpha = [](const Rig& rig) { return double(rig.pen->fAlpha); };
    const auto penWidth = [](const Rig& rig) { return double(rig.pen->fWidth); };
    const auto penColor = [](const Rig& rig) { return double(rig.pen->fColor); };
    const auto shadowAlpha = [](const Rig& rig) { return double(rig.settings->fShadowAlpha); };
    struct Case {
        const char* name;
        std::function<double(const Rig&)> watched;
        std::function<void(Rig&)> gesture;
        // Counted apart from steps because a bracket can open and close without a change to the
        // model, which then adds no step.
        int brackets;
        int steps;
        std::vector<double> seen;
    };
    const std::vector<Case> cases = {
        {"pen transparency dragged from 255 to 100",
         penAlpha,
         [](Rig& rig) {
             // While the handle is held, only the controls follow. Both probes, at 180 and at 100,
             // still read 255 from the pen, although the edit box already shows 100; the release
             // then writes 100 as one step.
             PressHandle(*rig.penFrame.VeTransp);
             rig.penFrame.VeTransp->TbTrack->setValue(180);
             rig.Probe();
             rig.penFrame.VeTransp->TbTrack->setValue(100);
             rig.Probe();
             EXPECT_EQ(rig.penFrame.VeTransp->EdEdit->value(), 100);
             ReleaseHandle(*rig.penFrame.VeTransp);
         },
         1,
         1,
         {255, 255, 100}},
        {"a press and release without a move",
         penAlpha,
         [](Rig& rig) {
             // The alpha stays at 255, yet a bracket and a step are expected: a press and release
             // counts as an edit even if nothing moved.
             PressHandle(*rig.penFrame.VeTransp);
             rig.Probe();
             ReleaseHandle(*rig.penFrame.VeTransp);
         },
         1,
         1,
         {255, 255}},
        {"a click on the groove",
         penAlpha,
         [](Rig& rig) {
             // The point is near the left end of the track. The handle moves 10 towards it, from
             // 255 to 245, and doesn't jump to the clicked place, which would give a value near 0.
             QTest::mouseClick(rig.penFrame.VeTransp->TbTrack, Qt::LeftButton, {}, QPoint(4, 8));
         },
         1,
         1,
         {245}},
        {"shadow transparency typed past its range",
         shadowAlpha,
         [](Rig& rig) {
             // 300 is held at the top of the range, so the track, the edit box and the model all
             // end at 255.
             TypeInto(*rig.shadowFrame.VeTransp, "300", Qt::Key_Return);
             EXPECT_EQ(rig.shadowFrame.VeTransp->TbTrack->value(), 255);
             EXPECT_EQ(rig.shadowFrame.VeTransp->EdEdit->value(), 255);
         },
         1,
         1,
         {255}},
        {"the shown value typed again",
         shadowAlpha,
         [](Rig& rig) { TypeInto(*rig.shadowFrame.VeTransp, "128", Qt::Key_Return); },
         0,
         0,
         {128}},
        {"Escape after typing",
         shadowAlpha,
         [](Rig& rig) {
             // The typed 77 is dropped: the box returns to the model's 128 and no bracket opens.
             TypeInto(*rig.shadowFrame.VeTransp, "77", Qt::Key_Escape);
             EXPECT_EQ(rig.shadowFrame.VeTransp->EdEdit->value(), 128);
         },
         0,
         0,
         {128}},
        {"a palette pick of pure red",
         penColor,
         [](Rig& rig) { DesignerTest::PaletteCells(*rig.penFrame.BtnColor)[16]->click(); },
         1,
         1,
         {255}},
        {"a colour from the dialog",
         penColor,
         [](Rig& rig) {
             // The answer has to be in place before the click, because the chooser is asked inside
             // it. The next case leaves it unset, which counts as a cancelled dialog.
             rig.chooser.answer = 0x00FF00;
             rig.penFrame.BtnColor->click();
         },
         2,
         2,
         {0x00FF00}},
        {"the dialog cancelled", penColor, [](Rig& rig) { rig.penFrame.BtnColor->click(); }, 0, 0, {0}},
        {"no object bound",
         shadowAlpha,
         [](Rig& rig) {
             // A drag, a typed value and a palette pick follow with no settings bound. Together
             // they open one bracket but record no step, and the settings keep their 128. The
             // colour button still shows the picked 255, since it holds its own colour.
             rig.shadowFrame.SetTextSettings(nullptr);
             PressHandle(*rig.shadowFrame.VeTransp);
             rig.shadowFrame.VeTransp->TbTrack->setValue(10);
             ReleaseHandle(*rig.shadowFrame.VeTransp);
             TypeInto(*rig.shadowFrame.VeTransp, "20", Qt::Key_Return);
             DesignerTest::PaletteCells(*rig.shadowFrame.BtnColor)[16]->click();
             EXPECT_EQ(rig.shadowFrame.BtnColor->Color(), 255);
         },
         1,
         0,
         {128}},
        {"the frame rebound mid-drag",
         penAlpha,
         [](Rig& rig) {
             // Binding another pen drops the drag: the 100 reaches neither the old pen, which
             // stays at 255, nor the new one, which stays at 40. The release that follows must not
             // write either, so the bracket ends without a step.
             const auto other = MakeRef<TEvoPen>();
             other->fAlpha = 40;
             PressHandle(*rig.penFrame.VeTransp);
             rig.penFrame.VeTransp->TbTrack->setValue(100);
             rig.penFrame.SetPen(other.Get());
             rig.Probe();
             EXPECT_EQ(rig.penFrame.VeTransp->EdEdit->value(), 40);
             ReleaseHandle(*rig.penFrame.VeTransp);
             EXPECT_EQ(other->fAlpha, 40);
         },
         1,
         0,
         {255, 255}},
        {"the same pen bound again mid-drag",
         penAlpha,
         [](Rig& rig) {
             // Unlike a different pen, the same pen bound again leaves the drag alive. The probe
             // still reads 255, and the release writes the dragged 100.
             PressHandle(*rig.penFrame.VeTransp);
             rig.penFrame.VeTransp->TbTrack->setValue(100);
             rig.penFrame.SetPen(rig.pen.Get());
             rig.Probe();
             ReleaseHandle(*rig.penFrame.VeTransp);
         },
         1,
         1,
         {255, 100}},
        {"the slider loses the mouse mid-drag",
         penAlpha,
         [](Rig& rig) {
             PressHandle(*rig.penFrame.VeTransp);
             rig.penFrame.VeTransp->TbTrack->setValue(100);
             // Sent straight to the track, this event stands for the window system taking the
             // mouse away. It ends the drag at once, so the probe already reads 100, and the later
             // release adds no second bracket.
             QEvent ungrab(QEvent::UngrabMouse);
             QCoreApplication::sendEvent(rig.penFrame.VeTransp->TbTrack, &ungrab);
             rig.Probe();
             ReleaseHandle(*rig.penFrame.VeTransp);
         },
         1,
         1,
         {100, 100}},
        {"the frame hides mid-drag",
         penAlpha,
         [](Rig& rig) {
             PressHandle(*rig.penFrame.VeTransp);
             rig.penFrame.VeTransp->TbTrack->setValue(100);
             // No release follows here; hiding has to finish the drag, write 100 and close the
             // bracket by itself.
             rig.penFrame.hide();
         },
         1,
         1,
         {100}},
        {"a width of 2.5 dragged to 7",
         penWidth,
         [](Rig& rig) {
             // The slider works in whole numbers, so 2.5 is shown as 2. Showing it doesn't write 2
             // back; the width changes only with the drag to 7.
             EXPECT_EQ(rig.penFrame.VeWidth->EdEdit->value(), 2);
             PressHandle(*rig.penFrame.VeWidth);
             rig.penFrame.VeWidth->TbTrack->setValue(7);
             ReleaseHandle(*rig.penFrame.VeWidth);
         },
         1,
         1,
         {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so values, bindings and a half-finished drag can't carry over.
        Rig rig;
        Watch(rig.penFrame);
        Watch(rig.shadowFrame);
        rig.watched = c.watched;
        // The counters and the history run through all cases, so each case compares the difference
        // from its own start.
        const int brackets = begins;
        const int steps = history().GetUndoCount();
        c.gesture(rig);
        rig.Probe();
        EXPECT_EQ(begins - brackets, c.brackets);
        EXPECT_EQ(history().GetUndoCount() - steps, c.steps);
        EXPECT_EQ(rig.seen, c.seen);
        EXPECT_EQ(begins, ends);
        EXPECT_EQ(rig.penFrame.EditCount(), 0);
        EXPECT_EQ(rig.shadowFrame.EditCount(), 0);
        // An operation still open here would take in the changes of the next case.
        EXPECT_EQ(history().GetOperation(), nullptr);
    }
}

}  // namespace
