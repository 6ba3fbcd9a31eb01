// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"

#include <utility>

#include "designer/EditBrushFrame.h"
#include "designer/EditTextSettingsFrame.h"
#include "platform/skin/SkinPanel.h"
#include "skinned/Rollouts.h"

namespace {

constexpr int kFrameLeft = 8;
constexpr int kFrameMargin = 6;

// The frame under the roll-out's caption; the roll-out takes its height.
void PlaceInRollout(TEditFrame& frame, TNCTRollout& rollout) {
    frame.adjustSize();
    frame.move(kFrameLeft, Skin::SkinPanel::kCaptionHeight + kFrameMargin);
    rollout.resize(rollout.width(), frame.geometry().bottom() + 1 + kFrameMargin);
}

}  // namespace

// Each gesture in a frame is one edit step of the window.
void TFrmMain::CreateBrushTextFrames() {
    FrmEditBrush = new TFrmEditBrush(RlBrush, fFileDialogs);
    FrmEditTextSettings = new TFrmEditTextSettings(RlText);
    for (const auto& [frame, rollout] : {std::pair<TEditFrame*, TNCTRollout*>{FrmEditBrush, RlBrush},
                                         std::pair<TEditFrame*, TNCTRollout*>{FrmEditTextSettings, RlText}}) {
        PlaceInRollout(*frame, *rollout);
        frame->OnBeginEdit = [this](TEditFrame* sender) { FrameBeginEdit(sender); };
        frame->OnEndEdit = [this](TEditFrame* sender) { FrameEndEdit(sender); };
    }
}
