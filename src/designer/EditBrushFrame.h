// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <optional>
#include <string>

#include <QIcon>
#include <QList>

#include "designer/EditFrame.h"
#include "evo/EvoStyles.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;
class TColorButton;
class TPictureMenu;
class TValueEdit;

namespace Platform {
class ColorChooser;
}

// The property frame of a fill: its kind, colours, transparencies, hatch or
// gradient pattern, and texture file, with one page of controls per kind.
// It draws the pictures of every hatch and gradient when it is built, with
// the global painter. Shows a default brush of its own until one is bound.
// GUI thread only.
class TFrmEditBrush : public TEditFrameOf<Evo::TEvoBrush> {
public:
    // Without ports the desktop's file and colour dialogs are used.
    explicit TFrmEditBrush(QWidget* parent, Platform::FileDialogPort* files = nullptr,
                           Platform::ColorChooser* colors = nullptr);
    ~TFrmEditBrush() override;

    // Binds the brush (none keeps the controls as they are) and shows it.
    void SetBrush(Evo::TEvoBrush* brush);
    // Enables or disables all four transparency sliders.
    void SetTransparencyEnabled(bool enabled);
    // Shows the bound brush: its kind's page and that page's values.
    void UpdateControls();

    void CbxBrushTypeChange();
    void BtnLoadTexClick();
    void BtnExchangeClick();
    void ImTypeChange();

    QWidget* PnHead;
    QComboBox* CbxBrushType;
    QStackedWidget* PnPages;
    QWidget* PnSolid;
    TColorButton* BtnColor;
    TValueEdit* VeTransp;
    QWidget* PnGradHatch;
    TColorButton* BtnColor1;
    TColorButton* BtnColor2;
    QToolButton* BtnExchange;
    TValueEdit* VeTransp1;
    TValueEdit* VeTransp2;
    QLabel* LblType;
    QToolButton* MbType;
    TPictureMenu* ImType;
    QWidget* PnTexture;
    TValueEdit* VeTexTransp;
    QToolButton* BtnLoadTex;

    // Hatches at 48 x 19 (the pattern button) and 15 x 15 (the picker), and
    // gradients at 40 x 17.
    QList<QIcon> IlHatchesBig;
    QList<QIcon> IlHatchesSmall;
    QList<QIcon> IlGrad;

protected:
    void ShowValues() override;

private:
    QWidget* CreateSolidPage();
    QWidget* CreateGradHatchPage();
    QWidget* CreateTexturePage();
    TValueEdit* AlphaSlider(QWidget* parent, bool second);
    TColorButton* ColorButton(QWidget* parent, bool second);
    void ShowPattern(const QList<QIcon>& buttonPictures, const QList<QIcon>& pickerPictures, int index,
                     int columns, const char* label);
    // A picture file that the painter can read, after telling the user when
    // it cannot; none when cancelled or refused.
    std::optional<std::string> ChooseTexture();
    Platform::ColorChooser* fColors;
    bool fTransparencyEnabled = true;
    // Shown until another brush is bound.
    Evo::Ref<Evo::TEvoBrush> fDefaultBrush;
};
