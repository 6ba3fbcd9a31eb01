// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditTextSettingsFrame.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "designer/FrameBrackets.h"
#include "evo/ModelTestSupport.h"

namespace {

using Evo::MakeRef;
using Evo::TEvoTextSettings;

// Drives the text settings frame with simulated keys, clicks and list picks, then checks the
// settings object, the widgets and the number of undo steps. The frame announces its edits through
// begin and end events, which Brackets turns into history operations, so Steps() tells how many
// edits were recorded. Tests that write straight into the settings call UpdateControls()
// afterwards to make the widgets follow.
const QStringList kFonts = {"Alpha Sans", "Beta Serif", "Gamma Mono"};

// A text frame over the real history and a font list of its own, bound to
// its settings.
class TextFrame : public EvoTest::HistoryFixture {
public:
    // The face is set before binding, so the font box starts on an entry of kFonts. The frame must
    // be shown because Qt reports a child as visible only when its window is, and the alignment
    // test reads isVisible().
    void SetUp() override {
        HistoryFixture::SetUp();
        settings->fFontName = "Beta Serif";
        frame.SetTextSettings(settings.Get());
        frame.show();
    }
    // Runs after each test here, so a bracket left open fails the very test that left it.
    void TearDown() override {
        brackets.ExpectBalanced();
        HistoryFixture::TearDown();
    }

    void ShowSize(float size) {
        // Writes the model outside any bracket, so showing a size adds no undo step.
        settings->fFontSize = size;
        frame.UpdateControls();
    }
    QLineEdit& SizeField() { return *frame.CbxSize->lineEdit(); }
    void Type(const QString& keys) { QTest::keyClicks(&SizeField(), keys); }
    void Enter() { QTest::keyClick(&SizeField(), Qt::Key_Return); }
    // A preset chosen in the list.
    void Pick(int index) {
        // Qt emits activated only for a user's choice, not for setCurrentIndex(), so the helper
        // sends it by hand.
        frame.CbxSize->setCurrentIndex(index);
        emit frame.CbxSize->activated(index);
    }
    int Steps() { return history().GetUndoCount(); }

    // Declared before brackets, which hooks its handlers into the frame while being built. The
    // injected font list keeps the indexes independent of the fonts installed.
    TFrmEditTextSettings frame{nullptr, [] { return kFonts; }};
    FrameTest::Brackets brackets{frame};
    Evo::Ref<TEvoTextSettings> settings = MakeRef<TEvoTextSettings>();
};

TEST_F(TextFrame, TheSizeBoxShowsTheNearestPresetAndTheWholeSize) {
    struct Case {
        float size;
        const char* preset;
        const char* shown;
    };
    // 26 lies midway between 24 and 28 and takes the lower one. 25.7 is shown as 25, cut and not
    // rounded. 5 and 250 lie beyond the presets and select the end ones, 10 and 70, while the
    // field still shows the real number.
    const Case cases[] = {{26.0f, "24", "26"},
                          {25.7f, "24", "25"},
                          {29.0f, "28", "29"},
                          {5.0f, "10", "5"},
                          {250.0f, "70", "250"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.size);
        ShowSize(test.size);
        // In an editable combo box currentText() is the text of the field, so it can differ from
        // the text of the selected item.
        EXPECT_EQ(frame.CbxSize->itemText(frame.CbxSize->currentIndex()), test.preset);
        EXPECT_EQ(frame.CbxSize->currentText(), test.shown);
    }
    EXPECT_EQ(Steps(), 0);
}

// Each case starts from size 25.7 with the whole field selected.
TEST_F(TextFrame, TypingAndPickingSizes) {
    struct Case {
        const char* name;
        std::function<void(TextFrame&)> act;
        float size;
        const char* shown;
        int steps;
    };
    const Case cases[] = {
        {"typed and Enter",
         [](TextFrame& t) {
             t.Type("36");
             t.Enter();
         },
         36.0f, "36", 1},
        {"above the limit",
         [](TextFrame& t) {
             // Enter holds a typed number within 10 to 200, so 250 becomes 200 here and 4 becomes
             // 10 in the next case.
             t.Type("250");
             t.Enter();
         },
         200.0f, "200", 1},
        {"below the limit",
         [](TextFrame& t) {
             t.Type("4");
             t.Enter();
         },
         10.0f, "10", 1},
        {"empty box",
         [](TextFrame& t) {
             // The backspace deletes the selected text. Enter then takes the whole part of the old
             // size, so the model moves from 25.7 to 25 and that counts as a step.
             t.Type("\b");
             t.Enter();
         },
         25.0f, "25", 1},
        {"typing alone", [](TextFrame& t) { t.Type("36"); }, 25.7f, "36", 0},
        {"letters refused", [](TextFrame& t) { t.Type("4a-x2"); }, 25.7f, "42", 0},
        {"a fourth digit refused", [](TextFrame& t) { t.Type("1234"); }, 25.7f, "123", 0},
        {"a fourth digit over a selection",
         [](TextFrame& t) {
             // The three digit limit applies to the resulting text: 9 replaces the selected 2, and
             // 123 becomes 193 although the field was full.
             t.Type("123");
             t.SizeField().setSelection(1, 1);
             t.Type("9");
         },
         25.7f, "193", 0},
        {"a list pick", [](TextFrame& t) { t.Pick(7); }, 36.0f, "36", 1},
        {"a pick after typing",
         [](TextFrame& t) {
             // The pick wins over the uncommitted 1, and the two together leave one step.
             t.Type("1");
             t.Pick(9);
         },
         48.0f, "48", 1},
        {"a pick after a refused letter",
         [](TextFrame& t) {
             t.Type("q");
             t.Pick(2);
         },
         16.0f, "16", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one fixture, so the history is emptied to count each from zero.
        history().Clear();
        ShowSize(25.7f);
        SizeField().selectAll();
        test.act(*this);
        EXPECT_FLOAT_EQ(settings->fFontSize, test.size);
        EXPECT_EQ(frame.CbxSize->currentText(), test.shown);
        EXPECT_EQ(Steps(), test.steps);
    }
}

TEST_F(TextFrame, EnterWithoutSettingsClosesItsBracketAndShowsTheSizeItTook) {
    ShowSize(30.0f);
    frame.SetTextSettings(nullptr);
    SizeField().selectAll();
    // The letter is refused, so Enter acts on the text already there. The operation it opens
    // records no change and leaves no undo step.
    Type("x");
    Enter();
    EXPECT_EQ(brackets.begins, 1) << "the bracket runs even without settings";
    EXPECT_EQ(Steps(), 0);
    SizeField().selectAll();
    Type("\b");
    Enter();
    // With no settings to read a size from, an emptied box ends at 24, not at the 30 shown
    // earlier.
    EXPECT_EQ(frame.CbxSize->currentText(), "24");
}

TEST_F(TextFrame, StyleButtonsFlipTheModelAndShowIt) {
    struct Case {
        QToolButton* TFrmEditTextSettings::*button;
        bool TEvoTextSettings::*flag;
    };
    const Case cases[] = {{&TFrmEditTextSettings::BtnBold, &TEvoTextSettings::fBold},
                          {&TFrmEditTextSettings::BtnItalic, &TEvoTextSettings::fItalic},
                          {&TFrmEditTextSettings::BtnUnderline, &TEvoTextSettings::fUnderline}};
    for (const Case& test : cases) {
        QToolButton* const button = frame.*test.button;
        SCOPED_TRACE(button->objectName().toStdString());
        // Both starting states are tried, so a button that could only switch on or only switch off
        // would fail.
        for (const bool before : {true, false}) {
            history().Clear();
            (*settings).*test.flag = before;
            frame.UpdateControls();
            EXPECT_EQ(button->isChecked(), before);
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ((*settings).*test.flag, !before);
            EXPECT_EQ(button->isChecked(), !before);
            EXPECT_EQ(Steps(), 1);
        }
    }
}

TEST_F(TextFrame, AnAlignmentCellIsOneStepHoldingBothCodes) {
    settings->fAlignH = 0;
    settings->fAlignV = 2;
    frame.UpdateControls();
    // The first index is the vertical code and the second the horizontal one, so V 2 with H 0 is
    // cell [2][0].
    EXPECT_TRUE(frame.BtnAlign[2][0]->isChecked());
    QTest::mouseClick(frame.BtnAlign[1][1], Qt::LeftButton);
    EXPECT_EQ(frame.BtnAlign[1][1]->objectName(), "BtnCenterCenter");
    EXPECT_EQ(settings->fAlignH, 1);
    EXPECT_EQ(settings->fAlignV, 1);
    EXPECT_EQ(Steps(), 1);
    ASSERT_EQ(history().GetOperation(), nullptr);
    // A single undo must bring back both codes, from 1 and 1 to 0 and 2.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(settings->fAlignH, 0);
    EXPECT_EQ(settings->fAlignV, 2);

    settings->fAlignH = 3;
    frame.UpdateControls();
    for (const auto& row : frame.BtnAlign)
        for (const QToolButton* const cell : row)
            EXPECT_FALSE(cell->isChecked()) << "a code outside the grid";
}

TEST_F(TextFrame, TheFontBoxSelectsOnlyAnExactlyNamedFace) {
    struct Case {
        const char* face;
        int shown;
    };
    // The match is case sensitive: "beta serif" selects nothing, just like a face missing from the
    // list.
    const Case cases[] = {{"Beta Serif", 1}, {"Arial", -1}, {"beta serif", -1}, {"Gamma Mono", 2}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.face);
        settings->fFontName = test.face;
        frame.UpdateControls();
        EXPECT_EQ(frame.CbxFont->currentIndex(), test.shown);
        // Showing an unlisted face must not write another name into the settings.
        EXPECT_EQ(settings->fFontName, test.face);
    }
    EXPECT_EQ(Steps(), 0);
    // Here a plain index change counts as an edit, so UpdateControls() has to move the index
    // without causing one, as the zero steps above confirm.
    frame.CbxFont->setCurrentIndex(0);
    EXPECT_EQ(settings->fFontName, "Alpha Sans");
    EXPECT_EQ(Steps(), 1);
}

TEST_F(TextFrame, WithTheAlignmentHiddenTheOtherControlsStillEdit) {
    frame.SetAlignVisible(false);
    EXPECT_FALSE(frame.PnAlign->isVisible());
    QTest::mouseClick(frame.BtnItalic, Qt::LeftButton);
    frame.CbxFont->setCurrentIndex(2);
    SizeField().selectAll();
    Type("30");
    Enter();
    EXPECT_TRUE(settings->fItalic);
    EXPECT_EQ(settings->fFontName, "Gamma Mono");
    EXPECT_FLOAT_EQ(settings->fFontSize, 30.0f);
    // The italic click, the font choice and the typed size make one step each.
    EXPECT_EQ(Steps(), 3);
    frame.SetAlignVisible(true);
    EXPECT_TRUE(frame.PnAlign->isVisible());
}

}  // namespace
