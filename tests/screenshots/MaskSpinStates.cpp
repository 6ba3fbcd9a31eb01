// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The time spin edit in the Qt style and with a skin record of its own.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "Screenshot.h"
#include "platform/skin/SkinData.h"
#include "skinned/MaskSpin.h"
#include "support/TempFolder.h"

namespace {

TEST(MaskSpin, DefaultAndSkinned) {
    // The record's image: a dark frame, 2 pixels wide, round a pale ground.
    const TestSupport::TempFolder folder;
    QImage atlas(100, 22, QImage::Format_ARGB32);
    atlas.fill(QColor(40, 60, 110));
    QPainter(&atlas).fillRect(2, 2, 96, 18, QColor(235, 240, 250));
    ASSERT_TRUE(atlas.save(QString::fromStdString((folder.Path() / "atlas.png").string())));
    Skin::SkinData skin;
    ASSERT_TRUE(skin.LoadFromFile(folder.WriteFile(
        "skin.ini",
        "[PICTURES]\ncount=1\n0=atlas.png\n[SKINCONTROLS]\ncount=1\n0=VUZMaskSpin:maskspin\n[VUZMaskSpin]\n"
        "pictureindex=0\nskinrect=0,0,100,22\nclientrect=2,2,98,20\nlefttoppoint=2,2\nrightbottompoint=98,"
        "20\n"
        "fontname=DejaVu Sans\nfontheight=-13\nfontcolor=7346457\n")));

    for (const bool skinned : {false, true}) {
        TNCTMaskSpin spin;
        spin.resize(140, 26);
        if (skinned) {
            spin.SetSkinData(&skin);
            ASSERT_GE(spin.SkinIndex(), 0);
        }
        spin.SetValue(3723250);
        spin.show();
        Screenshots::Save(spin, skinned ? "spin-edit-skinned" : "spin-edit-default");
    }
}

}  // namespace
