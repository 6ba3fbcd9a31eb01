// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The disc-usage gauge with the program's own skin and with its bars.
#include <gtest/gtest.h>

#include "Screenshot.h"
#include "platform/skin/SkinData.h"
#include "skinned/DiskInfoView.h"
#include "utils/SkinModule.h"

namespace {

// Draws the gauge at 0, 25 and 70 in both looks, six pictures in all, with a new view for each so
// that no value or skin carries over. The one skin is declared outside the loops and so outlives
// the views that are given its address.
TEST(DiskInfoView, GaugeWithTheStoredSkinAndWithoutASkin) {
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(TSkinData::GlobalStoredSkin));
    for (const bool skinned : {true, false}) {
        for (const double value : {0.0, 25.0, 70.0}) {
            TNCTDiskInfoView view;
            if (skinned) {
                view.SetSkinData(&skin);
                ASSERT_GE(view.SkinIndex(), 0) << "the stored skin has the gauge";
                view.resize(64, 64);
            } else {
                view.resize(200, 20);
            }
            view.SetValue(value);
            view.show();
            // The cast drops the decimals, so 25.0 gives "disc-gauge-skin-25".
            Screenshots::Save(view, std::string("disc-gauge-") + (skinned ? "skin-" : "bars-") +
                                        std::to_string(static_cast<int>(value)));
        }
    }
}

}  // namespace
