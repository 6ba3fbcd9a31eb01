// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditTextSettingsAdvFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "designer/ColorButton.h"
#include "utils/ValueEdit.h"

using Evo::TEvoTextSettings;

namespace {

// Builds the shadow panel and links its controls to the bound settings in both directions. User
// input runs from a control through the wiring made in the constructor to a setter of the
// settings. ShowValues carries the stored values back to the controls. The check box takes its own
// path, because its click must also switch the panel beneath it.
constexpr int kMaxBlur = 10;
constexpr int kMaxDistance = 10;

}  // namespace

// PnShadow is initialised before the labels, button and sliders that take it as parent; this rests
// on the member order in the header.
TFrmEditTextSettingsAdv::TFrmEditTextSettingsAdv(QWidget* parent)
    : TEditFrameOf<TEvoTextSettings>(parent, "TFrmEditTextSettingsAdv"),
      CbxShadowOn(new QCheckBox(QString::fromStdString(Text("CbxShadowOn")), this)),
      PnShadow(new QWidget(this)),
      LblColor(Caption("LblColor", PnShadow)),
      BtnColor(new TColorButton(PnShadow)),
      LblTransp(Caption("LblTransp", PnShadow)),
      VeTransp(Slider("VeTransp", 0, 255, PnShadow)),
      LblBlur(Caption("LblBlur", PnShadow)),
      VeBlur(Slider("VeBlur", 0, kMaxBlur, PnShadow)),
      LblX(Caption("LblX", PnShadow)),
      VeX(Slider("VeX", -kMaxDistance, kMaxDistance, PnShadow)),
      LblY(Caption("LblY", PnShadow)),
      VeY(Slider("VeY", -kMaxDistance, kMaxDistance, PnShadow)) {
    setObjectName("FrmEditTextSettingsAdv");
    CbxShadowOn->setObjectName("CbxShadowOn");
    PnShadow->setObjectName("PnShadow");
    BtnColor->setObjectName("BtnColor");
    auto* grid = new QGridLayout(PnShadow);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(LblColor, 0, 0);
    grid->addWidget(BtnColor, 0, 1, Qt::AlignLeft);
    grid->addWidget(LblTransp, 1, 0);
    grid->addWidget(VeTransp, 1, 1);
    grid->addWidget(LblBlur, 2, 0);
    grid->addWidget(VeBlur, 2, 1);
    grid->addWidget(LblX, 3, 0);
    grid->addWidget(VeX, 3, 1);
    grid->addWidget(LblY, 4, 0);
    grid->addWidget(VeY, 4, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(CbxShadowOn);
    column->addWidget(PnShadow);
    // setChecked does not emit clicked, so ShowValues can set the box without starting an edit.
    connect(CbxShadowOn, &QCheckBox::clicked, this, &TFrmEditTextSettingsAdv::CbxShadowOnClick);
    // The lambdas ask for the settings when they run, so they follow a later SetTextSettings
    // without being wired again.
    WireColor(BtnColor, [this](int32_t color) { GetTextSettings()->SetShadowColor(color); });
    WireSlider<uint8_t>(
        VeTransp, [this] { return GetTextSettings()->fShadowAlpha; },
        [this](uint8_t alpha) { GetTextSettings()->SetShadowAlpha(alpha); });
    WireSlider<float>(
        VeBlur, [this] { return GetTextSettings()->fShadowBlur; },
        [this](float blur) { GetTextSettings()->SetShadowBlur(blur); });
    WireSlider<float>(
        VeX, [this] { return GetTextSettings()->fShadowX; },
        [this](float x) { GetTextSettings()->SetShadowX(x); });
    WireSlider<float>(
        VeY, [this] { return GetTextSettings()->fShadowY; },
        [this](float y) { GetTextSettings()->SetShadowY(y); });
}

// Needs a bound object: the values are read straight through the pointer.
void TFrmEditTextSettingsAdv::ShowValues() {
    const TEvoTextSettings& settings = *GetTextSettings();
    CbxShadowOn->setChecked(settings.fShadowOn);
    BtnColor->SetColor(settings.fShadowColor);
    ShowSlider(VeTransp, settings.fShadowAlpha);
    ShowSlider(VeBlur, Whole(settings.fShadowBlur));
    ShowSlider(VeX, Whole(settings.fShadowX));
    ShowSlider(VeY, Whole(settings.fShadowY));
    // Disabling the panel disables its children too; they still show the stored values while the
    // shadow is off.
    PnShadow->setEnabled(settings.fShadowOn);
}

void TFrmEditTextSettingsAdv::CbxShadowOnClick() {
    if (fUpdating > 0 || !HasObject()) return;
    const bool on = CbxShadowOn->isChecked();
    Edit([this, on] {
        GetTextSettings()->SetShadowOn(on);
        // Binding the same settings again refreshes the controls, so PnShadow is enabled or
        // disabled to match the new flag.
        SetTextSettings(GetTextSettings());
    });
}
