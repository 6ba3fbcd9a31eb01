// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QToolButton>

#include "platform/Types.h"

class QMenu;

namespace Platform {
class ColorChooser;
}

// A button showing a colour (0x00BBGGRR) as a swatch, without a caption. Its
// arrow opens a palette of standard colours; its body opens the colour
// dialog at the shown colour. The frame that owns it hears every colour set
// on it, and, after the dialog's OK, that a colour was chosen there. GUI
// thread only.
class TColorButton : public QToolButton {
public:
    // The palette, row by row.
    static constexpr int kPaletteColumns = 8;
    static constexpr int kPaletteRows = 5;
    static const std::array<Platform::TColor, kPaletteColumns * kPaletteRows>& StandardColors();

    // Without a chooser the desktop's colour dialog is used.
    explicit TColorButton(QWidget* parent, Platform::ColorChooser* chooser = nullptr);
    ~TColorButton() override;

    Platform::TColor Color() const { return fColor; }
    // Shows the colour and raises OnChangeColor, even when it is the shown one.
    void SetColor(Platform::TColor color);
    void SetChooser(Platform::ColorChooser* chooser);
    // The drop-down palette; a pick sets the colour and closes it.
    QMenu* Palette() const { return fPalette; }

    // Every colour set, from the palette, the dialog or the program.
    std::function<void()> OnChangeColor;
    // After the dialog's OK, once its colour is set.
    std::function<void()> OnColorChosen;

private:
    void BodyClick();
    void ShowSwatch();
    QWidget* MakeSwatchGrid();

    Platform::TColor fColor = 0;
    Platform::ColorChooser* fChooser;
    std::unique_ptr<Platform::ColorChooser> fOwnChooser;
    QMenu* fPalette;
};
