// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/MaskSpin.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <string>
#include <utility>

#include "platform/skin/SkinData.h"
#include "platform/skin/UpDown.h"
#include "support/TempFolder.h"

namespace {

// 99:59:59.999 in milliseconds: 99 * 3600000 + 59 * 60000 + 59 * 1000 + 999.
constexpr int32_t kDayMax = 359999999;

// A spin edit, shown, with a clock the test moves and its beeps and changes
// counted.
struct Spin {
    // The callbacks capture this, so a Spin has to stay where it was made; a copy would go on
    // changing the first one's counters.
    Spin() {
        spin.Clock = [this] { return now; };
        spin.Beep = [this] { ++beeps; };
        spin.OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, &spin);
            ++changes;
        };
        spin.resize(160, 24);
        spin.show();
    }

    QLineEdit& Edit() const { return *spin.Edit(); }
    std::string Text() const { return Edit().displayText().toStdString(); }
    std::pair<int, int> Selection() const { return {Edit().selectionStart(), Edit().selectionLength()}; }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&Edit(), static_cast<Qt::Key>(key), modifiers);
    }
    void Type(char c) { QTest::keyClick(&Edit(), c); }
    // A delta of 120 is one notch. The target is a parameter because the edit and the control
    // around it both have to react.
    void Wheel(QWidget& target, int delta) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&target, &wheel);
    }
    int32_t Position() const { return spin.UpDownControl()->Position(); }

    // Milliseconds, moved only by the tests. The clock and the counters are declared before the
    // spin edit, so they exist before it can call back and until after it is destroyed.
    int64_t now = 1000;
    int beeps = 0;
    int changes = 0;
    TNCTMaskSpin spin;
};

// In hh:mm:ss.zzz the parts start at 0, 3, 6 and 9, and the last is three characters long. The
// selections in the tests below are pairs of such a start and a length.
TEST(MaskSpin, StartsAtZeroWithTheMillisecondsSelected) {
    Spin s;
    EXPECT_EQ(s.Text(), "00:00:00.000");
    EXPECT_EQ(s.spin.SelectedPart(), mssMSec);
    EXPECT_EQ(s.Selection(), std::make_pair(9, 3));
    EXPECT_EQ(s.spin.MaxValue(), kDayMax);
    EXPECT_EQ(s.spin.UpDownControl()->Max(), kDayMax);
    EXPECT_EQ(s.spin.SkinDataName(), "VUZMaskSpin");
    EXPECT_EQ(s.spin.focusProxy(), &s.Edit());
    EXPECT_EQ(s.spin.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(s.Edit().contextMenuPolicy(), Qt::NoContextMenu);
}

// With a part selected, plain Right goes to the first digit after the selection and Left to the
// last digit before it, stepping over the separator. From the minutes at 3 to 4, Right lands on 6
// because 5 is a colon, and Left lands on 1 because 2 is one. Single characters end up selected,
// so the next digit typed overwrites.
TEST(MaskSpin, SelectionKeys) {
    const struct {
        const char* what;
        std::pair<int, int> from;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> to;
    } cases[] = {
        {"Ctrl+Right", {3, 2}, Qt::Key_Right, Qt::ControlModifier, {11, 1}},
        {"Ctrl+Left", {9, 3}, Qt::Key_Left, Qt::ControlModifier, {0, 1}},
        {"Shift+Left swallowed", {3, 2}, Qt::Key_Left, Qt::ShiftModifier, {3, 2}},
        {"Shift+Right swallowed", {3, 2}, Qt::Key_Right, Qt::ShiftModifier, {3, 2}},
        {"Right from the minutes", {3, 2}, Qt::Key_Right, Qt::NoModifier, {6, 1}},
        {"Left from the minutes", {3, 2}, Qt::Key_Left, Qt::NoModifier, {1, 1}},
        {"Left from the hours", {0, 2}, Qt::Key_Left, Qt::NoModifier, {0, 1}},
        {"Right from the last part", {9, 3}, Qt::Key_Right, Qt::NoModifier, {11, 1}},
        {"Right on the last character", {11, 1}, Qt::Key_Right, Qt::NoModifier, {11, 1}},
    };
    for (const auto& c : cases) {
        // A new spin edit for each case, so no selection carries over.
        Spin s;
        s.Edit().setSelection(c.from.first, c.from.second);
        s.Key(c.key, c.modifiers);
        EXPECT_EQ(s.Selection(), c.to) << c.what;
        EXPECT_EQ(s.Text(), "00:00:00.000") << c.what;
    }
}

TEST(MaskSpin, UpAndDownStepThePartAtTheCaret) {
    // The step depends on the part and also on the format: with two decimals the last part counts
    // hundredths, so one step is 10 ms. A step beyond a limit stops at it: 359998999 + 3600000
    // ends at 359999999.
    const struct {
        const char* what;
        timeFormat format;
        int32_t from;
        TNCTMaskSpinSelection part;
        int key;
        int32_t value;
        const char* text;
    } cases[] = {
        {"a second up", hhmmsszzz, 0, mssSec, Qt::Key_Up, 1000, "00:00:01.000"},
        {"a minute down", hhmmsszzz, 120000, mssMin, Qt::Key_Down, 60000, "00:01:00.000"},
        {"a millisecond up", hhmmsszzz, 0, mssMSec, Qt::Key_Up, 1, "00:00:00.001"},
        {"a hundredth up", hhmmsszz, 0, mssMSec, Qt::Key_Up, 10, "00:00:00.01"},
        {"nothing below zero", hhmmsszzz, 0, mssSec, Qt::Key_Down, 0, "00:00:00.000"},
        {"an hour stops at the top", hhmmsszzz, kDayMax - 1000, mssHour, Qt::Key_Up, kDayMax, "99:59:59.999"},
    };
    for (const auto& c : cases) {
        Spin s;
        s.spin.SetFormat(c.format);
        s.spin.SetValue(c.from);
        s.spin.SetSelection(c.part);
        // Taken before the key, since a step rewrites the text and must put the selection back;
        // otherwise a second press would step another part.
        const auto selected = s.Selection();
        s.Key(c.key);
        EXPECT_EQ(s.spin.GetValue(), c.value) << c.what;
        EXPECT_EQ(s.Text(), c.text) << c.what;
        EXPECT_EQ(s.Position(), c.value) << c.what << ": the up-down follows";
        EXPECT_EQ(s.Selection(), selected) << c.what << ": the part stays selected";
    }
}

TEST(MaskSpin, UpDownClicksStepTheSelectedPart) {
    Spin s;
    s.spin.SetSelection(mssMin);
    QTest::mouseClick(s.spin.UpDownControl()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(s.spin.GetValue(), 60000);
    QTest::mouseClick(s.spin.UpDownControl()->DownButton(), Qt::LeftButton);
    QTest::mouseClick(s.spin.UpDownControl()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(s.spin.GetValue(), 0);
    // Three clicks but two changes: the last one tries to go below 0, leaves the text alone and is
    // not reported.
    EXPECT_EQ(s.changes, 2) << "the text changed twice";
}

// The part setters once left the value and the up-down behind.
TEST(MaskSpin, PartSettersKeepTheValueAndTheUpDownInStep) {
    Spin s;
    s.spin.SetHour(1);
    EXPECT_EQ(s.Position(), 3600000);
    s.spin.SetSelection(mssMin);
    // Steps from the value that SetHour left, 3600000 + 60000. An up-down still at 0 would lose
    // the hour.
    s.Key(Qt::Key_Up);
    EXPECT_EQ(s.Text(), "01:01:00.000");
    EXPECT_EQ(s.Position(), 3660000);
    s.spin.SetValue(0);
    EXPECT_EQ(s.Text(), "00:00:00.000");
    EXPECT_EQ(s.Position(), 0);

    // Seconds beyond the part are cut to 59 and do not carry into the minutes, so the total is 59
    // * 1000 + 5.
    s.spin.SetSec(75);
    s.spin.SetMSec(5);
    EXPECT_EQ(s.Text(), "00:00:59.005");
    EXPECT_EQ(s.spin.GetSec(), 59);
    EXPECT_EQ(s.Position(), 59005);
}

// Besides digits, point and signs, the control codes sampled here pass, as do the samples from 128
// up. Carriage return and 127 do not.
TEST(MaskSpin, ValidCharacters) {
    for (const char16_t c : {u'0', u'9', u'.', u'+', u'-', char16_t{8}, char16_t{27}, char16_t{1},
                             char16_t{128}, char16_t{0xE9}})
        EXPECT_TRUE(TNCTMaskSpin::edIsValidChar(c)) << int{c};
    for (const char16_t c : {u'a', u':', u' ', u',', char16_t{13}, char16_t{127}})
        EXPECT_FALSE(TNCTMaskSpin::edIsValidChar(c)) << int{c};
}

TEST(MaskSpin, RefusedKeysBeepAndChangeNothing) {
    const struct {
        const char* what;
        int key;
        char16_t text;
    } cases[] = {
        {"a letter", Qt::Key_A, u'a'},
        {"Enter", Qt::Key_Return, u'\r'},
    };
    for (const auto& c : cases) {
        Spin s;
        s.spin.SetValue(1234);
        // SetValue has reported a change of its own, which must not count against the key.
        s.changes = 0;
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString(QChar(c.text)));
        QApplication::sendEvent(&s.Edit(), &press);
        EXPECT_EQ(s.beeps, 1) << c.what;
        // A refused key must not start the wait for a pause either, or the text would be read
        // again for nothing.
        EXPECT_FALSE(s.spin.CorrectionPending()) << c.what;
        EXPECT_EQ(s.Text(), "00:00:01.234") << c.what;
        EXPECT_EQ(s.changes, 0) << c.what;
    }
}

TEST(MaskSpin, DeleteIsTheEditsKeyAndNoCharacter) {
    Spin s;
    s.spin.SetValue(1234);
    // Qt gives the key a character, but the key edits rather than types,
    // so there is nothing to refuse.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    // ValidCharacters shows that 0x7F would be refused as a character, so the key has to be
    // recognised before its text is checked. The milliseconds are the part selected from the
    // start, hence 234 becomes 000.
    QApplication::sendEvent(&s.Edit(), &press);
    EXPECT_EQ(s.beeps, 0);
    EXPECT_EQ(s.Text(), "00:00:01.000") << "the selected digits cleared";
}

TEST(MaskSpin, TypedDigitsAreReadOnceTypingPauses) {
    Spin s;
    // The digit replaces the selected part from its left, and the rest reads as zeros, so 5 means
    // 500 ms.
    s.Type('5');
    EXPECT_EQ(s.Text(), "00:00:00.500");
    EXPECT_TRUE(s.spin.CorrectionPending());
    EXPECT_EQ(s.changes, 0) << "not while typing";
    EXPECT_EQ(s.beeps, 0);

    s.now += 1;
    // The timer's handler compares the clock with the time of the last key. One millisecond is too
    // soon, so it leaves the typing alone and stays pending; at 201 ms it reads the text, moves
    // the up-down and reports one change.
    s.spin.OnCorrectionTime();
    EXPECT_TRUE(s.spin.CorrectionPending()) << "a millisecond after the key";
    EXPECT_EQ(s.changes, 0);

    s.now += 200;
    s.spin.OnCorrectionTime();
    EXPECT_FALSE(s.spin.CorrectionPending());
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(s.spin.GetValue(), 500);
    EXPECT_EQ(s.Position(), 500);
}

TEST(MaskSpin, ACorrectionThatRewritesTheTextReportsOnce) {
    Spin s;
    s.spin.SetMaxValue(60000);
    s.spin.SetSelection(mssMin);
    s.changes = 0;
    // Puts 9 in the tens of the minutes, far above the limit of 60000 ms, so the correction has to
    // replace the text by the limit. Typing and replacement together count as one change.
    s.Type('9');
    s.now += 300;
    s.spin.OnCorrectionTime();
    EXPECT_EQ(s.Text(), "00:01:00.000");
    EXPECT_EQ(s.spin.GetValue(), 60000);
    EXPECT_EQ(s.changes, 1);
}

TEST(MaskSpin, AGetterReadsPendingTyping) {
    Spin s;
    s.spin.SetSelection(mssSec);
    s.Type('4');
    EXPECT_TRUE(s.spin.CorrectionPending());
    // No time has passed since the key.
    EXPECT_EQ(s.spin.GetSec(), 40);
    // Asking for a part reads the typed text at once and ends the wait, so a caller cannot get a
    // value older than what is displayed.
    EXPECT_FALSE(s.spin.CorrectionPending());
    EXPECT_EQ(s.spin.GetValue(), 40000);
    EXPECT_EQ(s.changes, 1);
}

TEST(MaskSpin, TheWheelStepsInWholeNotchesButNotWhileTyping) {
    Spin s;
    s.spin.SetSelection(mssSec);
    s.Wheel(s.Edit(), 240);
    EXPECT_EQ(s.spin.GetValue(), 2000);
    s.Wheel(s.spin, -119);
    EXPECT_EQ(s.spin.GetValue(), 2000) << "less than a notch";
    s.Wheel(s.spin, -120);
    EXPECT_EQ(s.spin.GetValue(), 1000);

    s.Type('3');
    s.Wheel(s.Edit(), 120);
    // The position is checked first, because GetValue below reads the pending typing and would
    // move it. The typed 3 then stands for 30 seconds, without the wheel's extra second.
    EXPECT_EQ(s.Position(), 1000) << "ignored while typing";
    EXPECT_EQ(s.spin.GetValue(), 30000);
}

TEST(MaskSpin, ProgrammaticChangesAreReported) {
    Spin s;
    s.spin.SetValue(5000);
    EXPECT_EQ(s.changes, 1);
    s.spin.SetValue(5000);
    EXPECT_EQ(s.changes, 1) << "the value held";
    EXPECT_EQ(s.spin.GetNextTime(1000), "00:00:06.000");
    // The duration runs from the current value to the argument: 4000 - 5000 is negative and stops
    // at 0, while 9000 - 5000 gives four seconds.
    EXPECT_EQ(s.spin.GetDuration(4000), "00:00:00.000") << "below the smallest value";
    EXPECT_EQ(s.spin.GetDuration(9000), "00:00:04.000");
}

TEST(MaskSpin, CorrectSelectionFindsThePartAtTheCaret) {
    // A length of 0 stands for a bare caret. At position 2, right before the separator, a caret
    // belongs to the hours, but a selection that starts there and runs to 5 belongs to the
    // minutes.
    const struct {
        std::pair<int, int> from;
        TNCTMaskSpinSelection part;
        std::pair<int, int> selected;
    } cases[] = {
        {{0, 0}, mssHour, {0, 2}}, {{2, 0}, mssHour, {0, 2}},
        {{3, 0}, mssMin, {3, 2}},  {{2, 3}, mssMin, {3, 2}},  // a selection from the separator on
        {{8, 2}, mssMSec, {9, 3}}, {{12, 0}, mssMSec, {9, 3}},
    };
    for (const auto& c : cases) {
        Spin s;
        if (c.from.second > 0) {
            s.Edit().setSelection(c.from.first, c.from.second);
        } else {
            s.Edit().setCursorPosition(c.from.first);
        }
        s.spin.CorrectSelection(true);
        EXPECT_EQ(s.spin.SelectedPart(), c.part) << c.from.first;
        EXPECT_EQ(s.Selection(), c.selected) << c.from.first;
    }

    Spin s;
    s.Edit().setCursorPosition(4);
    // Sent without a press, so the caret stays at 4, inside the minutes, and the release alone has
    // to select the part.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&s.Edit(), &release);
    EXPECT_EQ(s.Selection(), std::make_pair(3, 2)) << "a click selects the part";
}

TEST(MaskSpin, KeyUpAtTheEndSelectsTheLastCharacterAndIsReported) {
    Spin s;
    int keyUps = 0;
    s.spin.OnKeyUp = [&](QObject* sender, int key, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, &s.spin);
        EXPECT_EQ(key, Qt::Key_End);
        ++keyUps;
    };
    // The click is a press and a release. The release selects the last character and calls
    // OnKeyUp, once.
    s.Key(Qt::Key_End);
    EXPECT_EQ(s.Selection(), std::make_pair(11, 1));
    EXPECT_EQ(s.spin.SelectedPart(), mssMSec);
    EXPECT_EQ(keyUps, 1);
}

TEST(MaskSpin, FocusOfTheEditIsTheSpinEditsEnterAndExit) {
    Spin s;
    std::string log;
    s.spin.OnEnter = [&](QObject* sender) { log += sender == &s.spin ? "enter " : "? "; };
    s.spin.OnExit = [&](QObject* sender) { log += sender == &s.spin ? "exit" : "?"; };
    // Sent directly, so the test does not depend on the window system giving the window focus.
    QFocusEvent in(QEvent::FocusIn);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&s.Edit(), &in);
    QApplication::sendEvent(&s.Edit(), &out);
    EXPECT_EQ(log, "enter exit");
}

TEST(MaskSpin, AFormatKeepsThePartsItShows) {
    Spin s;
    // One hour, 2 minutes, 3 seconds and 250 ms. Changing to mmss reads the value back from what
    // is shown, so the hour and the milliseconds are lost: 2 * 60000 + 3000 = 123000.
    s.spin.SetValue(3723250);
    s.spin.SetFormat(mmss);
    EXPECT_EQ(s.Text(), "02:03");
    EXPECT_EQ(s.spin.MaxValue(), 3599999);
    EXPECT_EQ(s.spin.GetValue(), 123000);
    EXPECT_EQ(s.Position(), 123000);
    EXPECT_EQ(s.spin.SelectedPart(), mssSec);

    s.spin.SetFormat(hhmm);
    // The hour does not come back with the wider format, as it was dropped by the previous one.
    EXPECT_EQ(s.Text(), "00:02");
    EXPECT_EQ(s.spin.MaxValue(), kDayMax);
    EXPECT_EQ(s.spin.GetValue(), 120000) << "the seconds are not shown";
    // The seconds were selected and are no longer shown, so the selection moves to the last part
    // that is.
    EXPECT_EQ(s.spin.SelectedPart(), mssMin);
    EXPECT_EQ(s.Selection(), std::make_pair(3, 2));
}

// A skin with one record of the given keyword under the spin edit's name:
// skinrect 100 x 22 with its client rect inset by 2.
class SpinSkin {
public:
    SpinSkin() {
        QImage atlas(100, 22, QImage::Format_ARGB32);
        atlas.fill(Qt::darkBlue);
        // The painter is a temporary and ends with this statement, so the painting is finished
        // before the image is saved.
        QPainter(&atlas).fillRect(2, 2, 96, 18, Qt::yellow);
        atlas.save(QString::fromStdString((fFolder.Path() / "atlas.png").string()));
    }

    // The extra keys go at the end of the text and so fall into the record's section. They have to
    // be whole lines. The section bears the spin edit's default skin name, so the tests need not
    // set one.
    bool Load(Skin::SkinData& data, const std::string& keyword, const std::string& keys = "") const {
        return data.LoadFromFile(fFolder.WriteFile(
            "skin.ini",
            "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\ncount=1\n0=VUZMaskSpin:" + keyword +
                "\n[VUZMaskSpin]\npictureindex=0\nskinrect=0,0,100,22\nclientrect=2,2,98,20\n"
                "lefttoppoint=2,2\nrightbottompoint=98,20\n" +
                keys));
    }

private:
    TestSupport::TempFolder fFolder;
};

TEST(MaskSpin, LayoutWithoutARecord) {
    Spin s;
    s.spin.resize(150, 30);
    const int w = s.spin.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &s.spin);
    // Two pixels from the right edge and one from the top and bottom: 30 - 2 = 28. The edit takes
    // the full width and runs on under the up-down.
    EXPECT_EQ(s.spin.UpDownControl()->geometry(), QRect(150 - w - 2, 1, w, 28));
    EXPECT_EQ(s.Edit().geometry(), QRect(0, 0, 150, 30));
    EXPECT_TRUE(s.Edit().hasFrame());
}

TEST(MaskSpin, LayoutWithARecord) {
    const SpinSkin skin;
    // Declared before the spin edit, so the skin outlives the control that was given its address.
    Skin::SkinData data;
    ASSERT_TRUE(skin.Load(data, "maskspin"));
    Spin s;
    s.spin.resize(150, 40);
    s.spin.SetSkinData(&data);
    ASSERT_GE(s.spin.SkinIndex(), 0);
    const int w = s.spin.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &s.spin);
    EXPECT_EQ(s.spin.height(), 22) << "the record's height";
    // The record leaves 100 - 98 = 2 pixels on the right, and the up-down keeps that distance at a
    // width of 150. Its height is the control's less the record's margins, 22 - (22 - 18) = 18,
    // and in the same way 36 at the height of 40 below.
    EXPECT_EQ(s.spin.UpDownControl()->geometry(), QRect(150 + 98 - 100 - w, 2, w, 22 + 18 - 22));
    EXPECT_EQ(s.Edit().geometry(), QRect(0, 0, 150, 22));
    EXPECT_FALSE(s.Edit().hasFrame()) << "the record's image is the frame";

    s.spin.SetUseSkinSize(false);
    s.spin.resize(150, 40);
    EXPECT_EQ(s.spin.height(), 40);
    EXPECT_EQ(s.spin.UpDownControl()->geometry(), QRect(150 + 98 - 100 - w, 2, w, 40 + 18 - 22));
}

TEST(MaskSpin, ARecordNamesTheUpDownsSkinsAndGivesItsFont) {
    const SpinSkin skin;
    Skin::SkinData data;
    ASSERT_TRUE(skin.Load(data, "maskspin",
                          "SkinUpDownName=spinner\nSkinButtonName=spinbutton\nfontname=DejaVu Sans\n"
                          "fontheight=-15\nfontcolor=255\n"));
    Spin s;
    // Taken before the skin is applied, to check that turning the skin's font off restores this
    // very font.
    const QFont before = s.Edit().font();
    s.spin.SetSkinData(&data);
    EXPECT_EQ(s.spin.UpDownControl()->SkinDataName(), "spinner");
    EXPECT_EQ(s.spin.UpDownControl()->ButtonSkinDataName(), "spinbutton");
    EXPECT_EQ(s.Edit().font().family(), "DejaVu Sans");
    // The negative height in the record gives its absolute value in pixels.
    EXPECT_EQ(s.Edit().font().pixelSize(), 15);
    // The number 255 has red in its lowest byte, so it is pure red and not blue.
    EXPECT_EQ(s.Edit().palette().color(QPalette::Text), QColor(255, 0, 0));

    s.spin.SetUseSkinFont(false);
    EXPECT_EQ(s.Edit().font(), before);
    EXPECT_NE(s.Edit().palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST(MaskSpin, ARecordOfAnotherClassIsNone) {
    const SpinSkin skin;
    Skin::SkinData data;
    // The name matches but the keyword makes a record of another class. It has to be treated as no
    // record at all: index -1, and the size, the frame and the font stay as they were, although
    // the section does give a font height.
    ASSERT_TRUE(skin.Load(data, "edit", "fontheight=-15\n"));
    Spin s;
    s.spin.resize(150, 40);
    s.spin.SetSkinData(&data);
    EXPECT_EQ(s.spin.SkinIndex(), -1);
    EXPECT_EQ(s.spin.height(), 40);
    EXPECT_TRUE(s.Edit().hasFrame());
    EXPECT_NE(s.Edit().font().pixelSize(), 15);
}

}  // namespace
