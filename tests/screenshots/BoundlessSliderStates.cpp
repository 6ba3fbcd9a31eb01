// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The boundless slider without a skin: running in both styles, as a progress
// bar, and in each border style.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Screenshot.h"
#include "skinned/BoundlessSlider.h"

namespace {

// A slider of a progress dialog's size, shown, its thumb moved by ticks
// ticks of 7 pixels.
void Prepare(TNCTBoundlessSlider& slider, TNCTBlsSliderStyle style, int ticks) {
    slider.resize(240, 24);
    slider.SetSliderStyle(style);
    slider.SetInterval(7);
    slider.show();
    if (ticks == 0) return;
    slider.SetRun(true);
    for (int i = 0; i < ticks; ++i) slider.Timer1Timer();
    slider.SetRun(false);
}

TEST(BoundlessSlider, RunningInBothStyles) {
    for (const auto& [style, name] : {std::pair{bsGradient, "gradient"}, std::pair{bsThumbs, "thumbs"}}) {
        TNCTBoundlessSlider slider;
        slider.SetCaption("Working...");
        Prepare(slider, style, 20);
        Screenshots::Save(slider, std::string("slider-") + name + "-running");
    }
}

TEST(BoundlessSlider, ProgressAtFortyPercent) {
    for (const auto& [style, name] : {std::pair{bsGradient, "gradient"}, std::pair{bsThumbs, "thumbs"}}) {
        TNCTBoundlessSlider slider;
        slider.SetCaption("40 %");
        Prepare(slider, style, 0);
        slider.SetProgress(true);
        slider.SetMax(700);
        slider.SetMin(200);
        slider.SetPosition(400);
        Screenshots::Save(slider, std::string("slider-") + name + "-progress-40");
    }
}

TEST(BoundlessSlider, EachBorderStyle) {
    const std::pair<TNCTBorderStyle, const char*> styles[] = {
        {sRect3D, "rect3d"}, {sFlatRect, "flatrect"}, {sFlatRoundRect, "flatroundrect"}};
    for (const auto& [style, name] : styles) {
        TNCTBoundlessSlider slider;
        slider.SetBorderStyle(style);
        slider.SetColorBorder(Platform::RGB(0, 84, 166));
        Prepare(slider, bsGradient, 12);
        Screenshots::Save(slider, std::string("slider-border-") + name);
    }
}

}  // namespace
