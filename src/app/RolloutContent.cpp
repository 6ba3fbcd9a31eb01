// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/RolloutContent.h"

#include "platform/skin/SkinPanel.h"
#include "skinned/Rollouts.h"

namespace {

constexpr int kContentLeft = 8;
constexpr int kContentMargin = 6;

}  // namespace

void PlaceUnderCaption(QWidget& content, TNCTRollout& rollout) {
    content.adjustSize();
    content.move(kContentLeft, Skin::SkinPanel::kCaptionHeight + kContentMargin);
    // QRect::bottom() is the last row inside, hence the + 1: content at y = 30 and 100 high has
    // bottom 129, giving a height of 136.
    rollout.resize(rollout.width(), content.geometry().bottom() + 1 + kContentMargin);
}
