// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditPenFrame.h"

#include <QGridLayout>
#include <QLabel>

#include "designer/ColorButton.h"
#include "utils/ValueEdit.h"

using Evo::TEvoPen;

namespace {

// Lays out a pen's colour button and two sliders and wires each to the matching setter of the
// bound pen. ShowValues goes the other way and runs with fUpdating raised, so filling the controls
// writes nothing back.
constexpr int kMaxWidth = 100;

}  // namespace

TFrmEditPen::TFrmEditPen(QWidget* parent)
    : TEditFrameOf<TEvoPen>(parent, "TFrmEditPen"),
      LblColor(Caption("LblColor", this)),
      BtnColor(new TColorButton(this)),
      LblTransp(Caption("LblTransp", this)),
      VeTransp(Slider("VeTransp", 0, 255, this)),
      LblWidth(Caption("LblWidth", this)),
      VeWidth(Slider("VeWidth", 0, kMaxWidth, this)) {
    setObjectName("FrmEditPen");
    BtnColor->setObjectName("BtnColor");
    auto* grid = new QGridLayout(this);
    grid->addWidget(LblColor, 0, 0);
    grid->addWidget(BtnColor, 0, 1, Qt::AlignLeft);
    grid->addWidget(LblTransp, 1, 0);
    grid->addWidget(VeTransp, 1, 1);
    grid->addWidget(LblWidth, 2, 0);
    grid->addWidget(VeWidth, 2, 1);
    WireColor(BtnColor, [this](int32_t color) { GetPen()->SetColor(color); });
    // The lambdas call GetPen() each time, so they follow a later binding.
    WireSlider<uint8_t>(
        VeTransp, [this] { return GetPen()->fAlpha; }, [this](uint8_t alpha) { GetPen()->SetAlpha(alpha); });
    WireSlider<float>(
        VeWidth, [this] { return GetPen()->fWidth; }, [this](float width) { GetPen()->SetWidth(width); });
    // The temporary reference lasts until this statement ends; by then the frame holds its own,
    // which keeps the pen alive.
    SetPen(Evo::MakeRef<TEvoPen>().Get());
}

// Rebind skips this when no pen is bound, so GetPen() is not null here.
void TFrmEditPen::ShowValues() {
    BtnColor->SetColor(GetPen()->fColor);
    ShowSlider(VeTransp, GetPen()->fAlpha);
    ShowSlider(VeWidth, Whole(GetPen()->fWidth));
}
