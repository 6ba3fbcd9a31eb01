// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <gtest/gtest.h>

#include "designer/EditFrame.h"
#include "evo/EvoHistory.h"

namespace FrameTest {

// Binds a frame's edit events to the current history, as the main window
// does: each bracket opens and closes one operation. Counts the brackets.
class Brackets {
public:
    explicit Brackets(TEditFrame& frame) : fFrame(frame) {
        frame.OnBeginEdit = [this](TEditFrame* sender) {
            EXPECT_EQ(sender, &fFrame);
            ++begins;
            Evo::History->BeginOperation("");
        };
        frame.OnEndEdit = [this](TEditFrame* sender) {
            EXPECT_EQ(sender, &fFrame);
            ++ends;
            Evo::History->EndOperation();
        };
    }
    // Every opened bracket closed, none open now.
    void ExpectBalanced() const {
        EXPECT_EQ(begins, ends);
        EXPECT_EQ(fFrame.EditCount(), 0);
    }

    int begins = 0;
    int ends = 0;

private:
    TEditFrame& fFrame;
};

}  // namespace FrameTest
