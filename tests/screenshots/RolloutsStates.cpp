// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The roll-out holder as the main window's property column shows it.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Screenshot.h"
#include "skinned/Rollouts.h"
#include "support/MemorySettings.h"
#include "utils/SkinModule.h"

namespace {

// A roll-out with a few property rows under its caption bar.
TNCTRollout* AddRollout(TNCTRolloutHolder& holder, const QString& caption, const QStringList& rows) {
    auto* rollout = new TNCTRollout;
    // Reads the global SkinData, so the caller must have set it.
    rollout->SetSkinData(&SkinData->GlobalSkinData);
    rollout->SetCaption(caption);
    rollout->SetBoldHeader(true);
    auto* layout = new QVBoxLayout(rollout);
    // The top margin keeps the rows clear of the caption bar, which is part of the roll-out's own
    // area.
    layout->setContentsMargins(6, Skin::SkinPanel::kCaptionHeight + 4, 6, 4);
    for (const QString& row : rows) layout->addWidget(new QCheckBox(row, rollout));
    // Caption, 8 pixels for the two margins of 4, and 22 a row: three rows need 74 pixels below
    // the caption.
    rollout->resize(100, Skin::SkinPanel::kCaptionHeight + 8 + 22 * static_cast<int>(rows.size()));
    rollout->SetRolloutHolder(&holder);
    return rollout;
}

TEST(Rollouts, HolderWithOneRolledUpAndAnActiveScrollBar) {
    TestSupport::MemorySettings settings;
    TSkinData skin;
    SkinData = &skin;
    {
        // The inner scope destroys the holder before SkinData is cleared and the skin goes.
        TNCTRolloutHolder holder;
        holder.resize(220, 200);
        holder.SetSkinData(&skin.GlobalSkinData);
        holder.show();
        AddRollout(holder, "Position", {"Lock position", "Snap to grid", "Keep inside the safe area"});
        AddRollout(holder, "Pen", {"Solid line", "Rounded ends"})->SetRollUpState(true);
        AddRollout(holder, "Brush", {"Fill", "Gradient", "Hatch", "Picture", "Transparent"});
        // The open roll-outs need 74 and 118 pixels below their captions, 192 in all; with three
        // captions added, that overflows the holder's 200.
        ASSERT_TRUE(holder.ScrollBar()->isEnabled());
        holder.ScrollBar()->setValue(holder.ScrollBar()->maximum());
        Screenshots::Save(holder, "rollouts-holder");
    }
    SkinData = nullptr;
}

}  // namespace
