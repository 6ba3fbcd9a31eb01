// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "designer/EditFrame.h"
#include "evo/EvoStyles.h"

class QLabel;

// Edits an outline: its colour, transparency and width. Until a pen is bound
// it shows a pen of its own with the defaults. GUI thread only.
class TFrmEditPen final : public TEditFrameOf<Evo::TEvoPen> {
public:
    explicit TFrmEditPen(QWidget* parent);

    // Binds the pen (none allowed) and shows its values.
    void SetPen(Evo::TEvoPen* pen) { BindObject(pen); }
    Evo::TEvoPen* GetPen() const { return Object(); }

    QLabel* LblColor;
    TColorButton* BtnColor;
    QLabel* LblTransp;
    // The alpha itself: 255 is opaque.
    TValueEdit* VeTransp;
    QLabel* LblWidth;
    // Whole page units; a fractional width shows cut.
    TValueEdit* VeWidth;

protected:
    void ShowValues() override;
};
