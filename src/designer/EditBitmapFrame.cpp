// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditBitmapFrame.h"

#include <optional>
#include <string>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "evo/EvoRect.h"
#include "utils/ValueEdit.h"

using Evo::TEvoImage;

namespace {

// Edits the alpha, the aspect setting and the picture of one image object. ShowValues copies the
// object's state into the controls, and the click handlers and the slider write changes back to
// the object. The click handlers need an object and make their change through Edit, and the two
// aspect handlers also do nothing while fUpdating is set.
QPushButton* Button(const char* name, const std::string& text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromStdString(text), parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

TFrmEditBitmap::TFrmEditBitmap(QWidget* parent)
    : TEditFrameOf<TEvoImage>(parent, "TFrmEditBitmap"),
      LblTransparency(Caption("LblTransparency", this)),
      VeTransp(Slider("VeTransp", 0, 255, this)),
      CbxSaveAspect(new QCheckBox(QString::fromStdString(Text("CbxSaveAspect")), this)),
      BtnLoadBmp(Button("BtnLoadBmp", Text("BtnLoadBmp"), this)),
      BtnRestoreAspect(Button("BtnRestoreAspect", Text("BtnRestoreAspect"), this)) {
    setObjectName("FrmEditBmp");
    CbxSaveAspect->setObjectName("CbxSaveAspect");
    auto* grid = new QGridLayout(this);
    grid->addWidget(LblTransparency, 0, 0);
    grid->addWidget(VeTransp, 0, 1);
    grid->addWidget(CbxSaveAspect, 1, 0, 1, 2);
    grid->addWidget(BtnRestoreAspect, 2, 0, 1, 2);
    grid->addWidget(BtnLoadBmp, 3, 0, 1, 2);
    // Both functions ask for the image on each call, so the slider follows whichever object the
    // frame holds then.
    WireSlider<uint8_t>(
        VeTransp, [this] { return GetImage()->alpha; },
        [this](uint8_t alpha) { GetImage()->SetAlpha(alpha); });
    // Qt emits clicked for the user's action but not for setChecked, so ShowValues can set the box
    // without starting an edit.
    connect(CbxSaveAspect, &QCheckBox::clicked, this, &TFrmEditBitmap::CbxSaveAspectClick);
    connect(BtnLoadBmp, &QPushButton::clicked, this, &TFrmEditBitmap::BtnLoadBmpClick);
    connect(BtnRestoreAspect, &QPushButton::clicked, this, &TFrmEditBitmap::BtnRestoreAspectClick);
}

void TFrmEditBitmap::SetAspectEnabled(bool enabled) {
    CbxSaveAspect->setEnabled(enabled);
    BtnRestoreAspect->setEnabled(enabled);
}

void TFrmEditBitmap::SetTransparencyEnabled(bool enabled) {
    VeTransp->setEnabled(enabled);
}

// Needs an object, as the image and its rectangle are read without a test.
void TFrmEditBitmap::ShowValues() {
    CbxSaveAspect->setChecked(GetImage()->GetRect()->save_aspect);
    ShowSlider(VeTransp, GetImage()->alpha);
}

void TFrmEditBitmap::BtnLoadBmpClick() {
    const std::optional<std::string> path = ChoosePicture(Text("IDS_0"));
    // The object is tested after the picture dialog, since it may have gone while the dialog was
    // open. A cancelled dialog gives no path and changes nothing.
    if (!path || !HasObject()) return;
    Edit([this, &path] { GetImage()->SetImagePath(*path); });
}

void TFrmEditBitmap::CbxSaveAspectClick() {
    if (fUpdating > 0 || !HasObject()) return;
    const bool keep = CbxSaveAspect->isChecked();
    Edit([this, keep] { GetImage()->GetRect()->SetSaveAspect(keep); });
}

void TFrmEditBitmap::BtnRestoreAspectClick() {
    if (fUpdating > 0 || !HasObject()) return;
    Edit([this] { GetImage()->FitToImageAspect(); });
}
