// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"

#include <utility>

#include "app/RolloutContent.h"
#include "designer/EditBrushFrame.h"
#include "designer/EditTextSettingsFrame.h"
#include "skinned/Rollouts.h"

// Each gesture in a frame is one edit step of the window.
void TFrmMain::CreateBrushTextFrames() {
    FrmEditBrush = new TFrmEditBrush(RlBrush, fFileDialogs);
    FrmEditTextSettings = new TFrmEditTextSettings(RlText);
    for (const auto& [frame, rollout] : {std::pair<TEditFrame*, TNCTRollout*>{FrmEditBrush, RlBrush},
                                         std::pair<TEditFrame*, TNCTRollout*>{FrmEditTextSettings, RlText}}) {
        PlaceUnderCaption(*frame, *rollout);
        frame->OnBeginEdit = [this](TEditFrame* sender) { FrameBeginEdit(sender); };
        frame->OnEndEdit = [this](TEditFrame* sender) { FrameEndEdit(sender); };
    }
}
