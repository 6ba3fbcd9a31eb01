// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/AnimateButton.h"

// Keeps a button's hot, down and animation state. SetHot and SetDown change the fields first and
// then tell the listener, which so sees the new state; Advance tells nobody.
void TNCTAnimateButton::SetHot(bool b) {
    if (b == IsHot || !IsEnabled) return;
    IsHot = b;
    Changed(0);
}

void TNCTAnimateButton::SetDown(bool b) {
    if (b == IsDown) return;
    IsDown = b;
    AnimState = b ? asDown : asIdle;
    AnimationPos = 0.0;
    Changed(1);
}

// With a step of 0.25 a button is fully grown after four calls. Overshoot is cut to exactly 0 or
// 1.
void TNCTAnimateButton::Advance(double step) {
    if (AnimState == asGrow) {
        AnimationPos += step;
        if (AnimationPos >= 1.0) {
            AnimState = asSelected;
            AnimationPos = 1.0;
        }
    } else if (AnimState == asShrink) {
        AnimationPos -= step;
        if (AnimationPos <= 0.0) {
            AnimState = asIdle;
            AnimationPos = 0.0;
        }
    }
}

void TNCTAnimateButton::Changed(int kind) {
    if (OnButtonChange) OnButtonChange(this, kind);
}
