// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The multi-trim position bar: a thumb, two faded ranges and three markers;
// the same with the zoom scale; both with the stored skin; the thumb while it
// is dragged.
#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <array>
#include <string>

#include "Screenshot.h"
#include "platform/skin/SkinData.h"
#include "skinned/MultyTrim.h"
#include "utils/SkinModule.h"

namespace {

constexpr int kWidth = 420;

// A window with the bar in it, the window's own face around the bar and
// under its see-through parts.
struct Player {
    explicit Player(Skin::SkinData* skin, bool zoom) {
        window.resize(kWidth + 20, zoom ? 80 : 60);
        bar.SetShowZoom(zoom);
        bar.setGeometry(10, 10, kWidth, zoom ? 60 : 40);
        if (skin != nullptr) bar.SetSkinData(skin);
        bar.SetRange(0, 1000);
        bar.SetView(300, 700);
        bar.SetUseFade(true);
        for (const auto [start, end, fadeIn, fadeOut] :
             {std::array{100, 320, 150, 260}, std::array{560, 820, 620, 760}}) {
            bar.Selections()->Insert(bar.Selections()->GetCount())->SetPositions(start, end, fadeIn, fadeOut);
        }
        for (const int value : {60, 450, 900})
            bar.Markers()->Insert(bar.Markers()->GetCount())->SetValue(value);
        bar.Markers()->GetMarker(2)->SetFixed(true);
        bar.SelectMarker(1);
        bar.SetValue(480);
        window.show();
    }

    QWidget window;
    TNCTMultyTrim bar{&window};
};

Skin::SkinData& StoredSkin() {
    static Skin::SkinData skin;
    if (skin.Empty()) {
        EXPECT_TRUE(skin.LoadFromFile(TSkinData::GlobalStoredSkin));
    }
    return skin;
}

TEST(MultyTrimStates, ThumbRangesAndMarkers) {
    for (const bool skinned : {false, true}) {
        for (const bool zoom : {false, true}) {
            Player player(skinned ? &StoredSkin() : nullptr, zoom);
            if (skinned) {
                ASSERT_NE(player.bar.SkinRecord(), nullptr) << "the stored skin has the bar";
            }
            Screenshots::Save(player.window, std::string("multytrim-") + (skinned ? "skin" : "default") +
                                                 (zoom ? "-zoom" : ""));
        }
    }
}

TEST(MultyTrimStates, TheThumbWhileItIsDragged) {
    for (const bool skinned : {false, true}) {
        Player player(skinned ? &StoredSkin() : nullptr, false);
        TNCTMultyTrim& bar = player.bar;
        const int y = (bar.ThumbBand().Top + bar.ThumbBand().Bottom) / 2;
        const int x = bar.ValueToPixel(bar.Value(), true, false, true);
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseMove(&bar, QPoint(x + 40, y));
        Screenshots::Save(player.window,
                          std::string("multytrim-") + (skinned ? "skin" : "default") + "-dragged");
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(x + 40, y));
    }
}

}  // namespace
