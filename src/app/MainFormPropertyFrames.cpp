// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <utility>

#include <QVBoxLayout>

#include "app/MainForm.h"
#include "designer/EditBitmapFrame.h"
#include "designer/EditPenFrame.h"
#include "designer/EditTextSettingsAdvFrame.h"
#include "designer/TrackerChoice.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "skinned/Rollouts.h"

namespace {

// The frame fills the rollout under its caption; rolled up, the rollout
// simply cuts it off.
void PlaceInRollout(TEditFrame* frame, TNCTRollout* rollout) {
    auto* column = new QVBoxLayout(rollout);
    // The layout must not dictate the rollout's size, since a rolled-up rollout is smaller than
    // the frame inside it.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(0, Skin::SkinPanel::kCaptionHeight, 0, 0);
    column->addWidget(frame);
    // Open height is the caption plus what the frame asks for; a caption of 20 and a frame of 100
    // would give 120. The width is left alone.
    rollout->resize(rollout->width(), Skin::SkinPanel::kCaptionHeight + frame->sizeHint().height());
}

}  // namespace

void TFrmMain::CreatePropertyFrames() {
    FrmEditPen = new TFrmEditPen(RlPen);
    FrmEditBmp = new TFrmEditBitmap(RlBitmap);
    FrmEditTextSettingsAdv = new TFrmEditTextSettingsAdv(RlTextAdv);
    FrmEditBmp->SetFileDialogs(fFileDialogs);
    // Held by their common base type, so one loop can place and connect all three. Each is paired
    // with the rollout that is already its parent.
    const std::array<std::pair<TEditFrame*, TNCTRollout*>, 3> frames{
        {{FrmEditPen, RlPen}, {FrmEditBmp, RlBitmap}, {FrmEditTextSettingsAdv, RlTextAdv}}};
    for (const auto& [frame, rollout] : frames) {
        PlaceInRollout(frame, rollout);
        // The frames share these two methods and pass themselves along, so the window can tell
        // which one is being edited.
        frame->OnBeginEdit = [this](TEditFrame* sender) { FrameBeginEdit(sender); };
        frame->OnEndEdit = [this](TEditFrame* sender) { FrameEndEdit(sender); };
    }
}

// True only while the bitmap frame is visible and the object is a layer whose edited content is an
// image. A null object or one of another type gives false, and the layer is checked before its
// content is read.
bool TFrmMain::IsShownImageLayer(Evo::IEvoShareObject* object) const {
    const auto* layer = dynamic_cast<Evo::TEvoLayer*>(object);
    return layer != nullptr && FrmEditBmp->isVisible() &&
           dynamic_cast<Evo::TEvoImage*>(EditedContent(layer->fContent.Get())) != nullptr;
}
