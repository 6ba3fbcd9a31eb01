// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "designer/EditFrame.h"
#include "evo/EvoStyles.h"

class QCheckBox;
class QLabel;

// Edits a text's shadow: on or off, and its colour, transparency, blur and
// offset. The shadow's controls are enabled only while it is on. Bound to
// the same text settings as the text frame. GUI thread only.
class TFrmEditTextSettingsAdv final : public TEditFrameOf<Evo::TEvoTextSettings> {
public:
    explicit TFrmEditTextSettingsAdv(QWidget* parent);

    // Binds the settings (none allowed) and shows their shadow.
    void SetTextSettings(Evo::TEvoTextSettings* settings) { BindObject(settings); }
    Evo::TEvoTextSettings* GetTextSettings() const { return Object(); }

    // Sets the flag and shows the panel's new state in the same step.
    void CbxShadowOnClick();

    // Outside the panel: always enabled.
    QCheckBox* CbxShadowOn;
    QWidget* PnShadow;
    QLabel* LblColor;
    TColorButton* BtnColor;
    QLabel* LblTransp;
    TValueEdit* VeTransp;
    QLabel* LblBlur;
    // 0 to 10, whole numbers; a fractional value shows cut.
    TValueEdit* VeBlur;
    QLabel* LblX;
    // -10 to 10, whole numbers; a fractional value shows cut.
    TValueEdit* VeX;
    QLabel* LblY;
    TValueEdit* VeY;

protected:
    void ShowValues() override;
};
