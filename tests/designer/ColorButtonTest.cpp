// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/ColorButton.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "designer/FrameTestSupport.h"
#include "support/FakeShellPorts.h"

namespace {

using Platform::RGB;

// Everything that sets the colour is heard, even the same colour again; only
// the dialog's OK is also heard as a choice.
TEST(ColorButton, EveryColourSetIsHeardAndTheDialogsOkOnceMore) {
    // A dialogAnswer of -1 means that the dialog is cancelled. heard lists the callbacks in the
    // order they arrive, so "change" must come before "chosen".
    struct Case {
        const char* name;
        int32_t dialogAnswer;
        std::function<void(TColorButton&)> gesture;
        int32_t color;
        std::vector<std::string> heard;
    };
    // Colours hold red in the lowest byte, so pure red is 255 and 0x00FF00 is green. The first
    // case sets the colour already shown and is heard anyway; a cancelled dialog keeps 0x102030
    // and is silent.
    const std::vector<Case> cases = {
        {"the program sets the shown colour",
         -1,
         [](TColorButton& b) { b.SetColor(0x102030); },
         0x102030,
         {"change"}},
        {"a palette pick of pure red",
         -1,
         [](TColorButton& b) { DesignerTest::PaletteCells(b)[16]->click(); },
         255,
         {"change"}},
        {"the dialog's OK", 0x00FF00, [](TColorButton& b) { b.click(); }, 0x00FF00, {"change", "chosen"}},
        {"the dialog cancelled", -1, [](TColorButton& b) { b.click(); }, 0x102030, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the button, which gets its address, so the chooser outlives it.
        TestSupport::FakeColorChooser chooser;
        chooser.answer = c.dialogAnswer;
        TColorButton button(nullptr, &chooser);
        // Set before the callbacks are attached, so this first colour is not in the record.
        button.SetColor(0x102030);
        std::vector<std::string> heard;
        button.OnChangeColor = [&heard] { heard.emplace_back("change"); };
        button.OnColorChosen = [&heard] { heard.emplace_back("chosen"); };
        c.gesture(button);
        EXPECT_EQ(button.Color(), c.color);
        EXPECT_EQ(heard, c.heard);
        // The dialog always starts at the shown colour.
        for (const int32_t offered : chooser.offered) EXPECT_EQ(offered, 0x102030);
    }
}

TEST(ColorButton, ThePaletteHoldsEveryStandardColourAndClosesOnAPick) {
    TColorButton button(nullptr);
    EXPECT_EQ(button.popupMode(), QToolButton::MenuButtonPopup);
    const QList<QToolButton*> cells = DesignerTest::PaletteCells(button);
    // A mismatch stops the test here, since back() below needs at least one cell.
    ASSERT_EQ(static_cast<size_t>(cells.size()), TColorButton::StandardColors().size());
    EXPECT_EQ(TColorButton::StandardColors()[16], RGB(255, 0, 0));
    // popup returns at once, where exec would wait for the menu to close.
    button.Palette()->popup(QPoint(0, 0));
    ASSERT_TRUE(button.Palette()->isVisible());
    // The last standard colour is white. A cell is a tool button inside the menu and not a menu
    // action, so the pick itself has to close the menu.
    cells.back()->click();
    EXPECT_FALSE(button.Palette()->isVisible());
    EXPECT_EQ(button.Color(), RGB(255, 255, 255));
}

}  // namespace
