// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Types.h"

// How a button of an animated button bar turns from its small image into its
// select image: a cross-fade, or growing from the small to the select size.
enum TNCTTypeAnimation : uint8_t {
    abTransparent = 0,
    abStretch = 1,
};

// One image button of an animated button bar, with its animation state and
// where the bar last placed it. The bar owns its buttons and reads and writes
// their fields directly; callers reach them through the bar's GetButton to
// fill ButtonCaption, ButtonHint and IsEnabled. GUI thread only.
class TNCTAnimateButton {
public:
    enum TAnimState : uint8_t {
        asGrow = 0,      // moving towards the select image
        asShrink = 1,    // moving back
        asIdle = 2,      // at rest, small
        asSelected = 3,  // fully grown
        asDown = 4,      // pressed
    };

    // kind 0: the button became hot or not; kind 1: down or not.
    using TButtonChangeEvent = std::function<void(TNCTAnimateButton* button, int kind)>;

    // Nothing for the same value or on a disabled button.
    void SetHot(bool b);
    // Nothing for the same value; else the animation goes back to rest.
    void SetDown(bool b);
    // Moves a growing or shrinking button by step, stopping at either end.
    void Advance(double step);
    bool IsAnimating() const { return AnimState == asGrow || AnimState == asShrink; }

    // 0 shows the small image, 1 the select image.
    double AnimationPos = 0.0;
    bool IsHot = false;
    bool IsDown = false;
    // A disabled button is drawn disabled and never becomes hot or down.
    bool IsEnabled = true;
    double CurWidth = 0.0;
    double CurHeight = 0.0;
    TAnimState AnimState = asIdle;
    Platform::RECT ButtonRect;
    std::string ButtonCaption;
    std::string ButtonHint;
    // The list images of the button, copied at each rebuild of the bar.
    QImage SmallBitmap;
    QImage SelectBitmap;
    TButtonChangeEvent OnButtonChange;

private:
    void Changed(int kind);
};
