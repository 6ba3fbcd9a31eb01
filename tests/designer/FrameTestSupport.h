// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <string>

#include <QList>
#include <QPoint>

#include "designer/EditFrame.h"
#include "evo/ModelTestSupport.h"

class QSlider;
class QToolButton;
class TColorButton;

namespace DesignerTest {

// The real history, with each frame's bracket opening and closing one
// operation as the main window's does; the brackets are counted, and checked
// balanced with no operation left open after every test.
class FrameHistory : public EvoTest::HistoryFixture {
protected:
    void TearDown() override;

    // Binds the frame's edit events to the history.
    void Watch(TEditFrame& frame);
    // The brackets the frames opened and closed.
    int begins = 0;
    int ends = 0;
    // Runs at each bracket's end, before the operation closes.
    std::function<void()> atEnd;
};

// The middle of the slider's handle, where a press starts a drag.
QPoint HandleCentre(const QSlider& slider);
// A left press on the handle, and its release there.
void PressHandle(TValueEdit& edit);
void ReleaseHandle(TValueEdit& edit);
// The cells of the colour button's palette, in the order of the standard colours.
QList<QToolButton*> PaletteCells(const TColorButton& button);
// Selects the field's text, types the text and, when given, presses the key.
void TypeInto(TValueEdit& edit, const std::string& text, int key);

}  // namespace DesignerTest
