// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditTextSettingsAdvFrame.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include "designer/ColorButton.h"
#include "designer/FrameTestSupport.h"
#include "utils/ValueEdit.h"

namespace {

using DesignerTest::TypeInto;
using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoTextSettings;

// The frame shown and bound to settings with the shadow on.
class ShadowFrame : public DesignerTest::FrameHistory {
protected:
    // The shadow is switched on before binding, so the panel starts enabled. Watching begins after
    // the bind and before the frame is shown.
    void SetUp() override {
        FrameHistory::SetUp();
        settings->fShadowOn = true;
        frame.SetTextSettings(settings.Get());
        Watch(frame);
        frame.show();
    }

    // Every control inside the shadow panel, labels included.
    std::vector<QWidget*> PanelControls() const {
        return {frame.LblColor, frame.BtnColor, frame.LblTransp, frame.VeTransp, frame.LblBlur,
                frame.VeBlur,   frame.LblX,     frame.VeX,       frame.LblY,     frame.VeY};
    }
    // Qt reports a widget as disabled when its parent is, so switching the whole panel is enough
    // for each control in it. The check box has to stay enabled in both states, or the shadow
    // could not be turned on again.
    void ExpectPanelEnabled(bool enabled) const {
        for (const QWidget* control : PanelControls())
            EXPECT_EQ(control->isEnabled(), enabled) << control->objectName().toStdString();
        EXPECT_TRUE(frame.CbxShadowOn->isEnabled());
    }

    Ref<TEvoTextSettings> settings = MakeRef<TEvoTextSettings>();
    TFrmEditTextSettingsAdv frame{nullptr};
};

// The check box changes the flag and the panel in the same step; Undo and a
// rebind show the old state again.
TEST_F(ShadowFrame, TurningTheShadowOffDisablesItsPanelInTheSameStep) {
    ExpectPanelEnabled(true);
    std::vector<bool> panelAtEnd;
    // Runs at the end of an edit and notes the panel's state at that moment. This shows that the
    // panel had already changed inside the bracket, which a check after the click could not tell.
    atEnd = [this, &panelAtEnd] { panelAtEnd.push_back(frame.PnShadow->isEnabled()); };
    frame.CbxShadowOn->click();
    EXPECT_FALSE(settings->fShadowOn);
    EXPECT_EQ(panelAtEnd, std::vector<bool>{false});
    EXPECT_EQ(history().GetUndoCount(), 1);
    ExpectPanelEnabled(false);

    frame.CbxShadowOn->click();
    EXPECT_TRUE(settings->fShadowOn);
    EXPECT_EQ(panelAtEnd, (std::vector<bool>{false, true}));
    ExpectPanelEnabled(true);

    // Takes back only the second click, so the shadow is off again. The bind that follows makes
    // the frame read the flag anew from the model.
    ASSERT_TRUE(history().Undo());
    frame.SetTextSettings(settings.Get());
    EXPECT_FALSE(frame.CbxShadowOn->isChecked());
    ExpectPanelEnabled(false);
}

// Typed values are held in each slider's range; the model takes them as
// whole numbers, and fractional model values show cut.
TEST_F(ShadowFrame, EachSliderHoldsItsRange) {
    struct Case {
        const char* name;
        // Each case names the slider to type into, and model reads the matching field when called,
        // so it gives the value after the edit.
        TValueEdit* edit;
        std::string typed;
        int shown;
        std::function<float()> model;
    };
    // Typing "-11" for Y is one past the end and has to become -10, while "-3" lies inside and
    // stays. Blur starts at 0, so "-4" becomes 0 where the distances would accept it.
    const std::vector<Case> cases = {
        {"distance X past 10", frame.VeX, "50", 10, [this] { return settings->fShadowX; }},
        {"distance X below -10", frame.VeX, "-50", -10, [this] { return settings->fShadowX; }},
        {"distance Y below -10", frame.VeY, "-11", -10, [this] { return settings->fShadowY; }},
        {"distance Y inside", frame.VeY, "-3", -3, [this] { return settings->fShadowY; }},
        {"blur below 0", frame.VeBlur, "-4", 0, [this] { return settings->fShadowBlur; }},
        {"blur past 10", frame.VeBlur, "30", 10, [this] { return settings->fShadowBlur; }},
        {"transparency below 0", frame.VeTransp, "-1", 0, [this] { return float(settings->fShadowAlpha); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each case so that a value left by an earlier one can't equal the typed one:
        // typing the shown value again records no step, and one step is expected below.
        settings->fShadowX = 2.5f;
        settings->fShadowY = -2.5f;
        settings->fShadowBlur = 1.5f;
        frame.SetTextSettings(settings.Get());
        // The fraction is cut towards zero and not rounded down: 2.5 shows as 2, but -2.5 shows as
        // -2 and not -3.
        EXPECT_EQ(frame.VeX->EdEdit->value(), 2);
        EXPECT_EQ(frame.VeY->EdEdit->value(), -2);
        EXPECT_EQ(frame.VeBlur->EdEdit->value(), 1);
        const int steps = history().GetUndoCount();
        TypeInto(*c.edit, c.typed, Qt::Key_Return);
        EXPECT_EQ(c.edit->TbTrack->value(), c.shown);
        EXPECT_EQ(c.edit->EdEdit->value(), c.shown);
        // The comparison can be exact because the model receives the slider's whole number, and
        // small whole numbers are exact in a float.
        EXPECT_EQ(c.model(), float(c.shown));
        EXPECT_EQ(history().GetUndoCount() - steps, 1);
    }
}

}  // namespace
