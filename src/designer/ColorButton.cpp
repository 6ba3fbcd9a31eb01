// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/ColorButton.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

#include "platform/QtColor.h"
#include "platform/ShellPorts.h"

using Platform::RGB;
using Platform::TColor;

namespace {

// Shows a colour as a framed swatch on a split tool button and lets the user change it from a
// palette or a dialog. Palette cells, the dialog and outside callers all go through SetColor,
// which stores the colour, redraws the swatch and raises OnChangeColor. Only the dialog path goes
// on to raise OnColorChosen. The chooser is either borrowed or held in fOwnChooser, and fChooser
// points at the one in use.
constexpr QSize kButtonSwatch(28, 14);
constexpr int kCellSide = 18;

// Framed, so that a white swatch shows on a light menu.
QPixmap Swatch(TColor color, QSize size) {
    QPixmap swatch(size);
    swatch.fill(Platform::OpaqueQtColor(color));
    QPainter painter(&swatch);
    painter.setPen(QColor(128, 128, 128));
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so 27 by 13
    // frames a 28 by 14 swatch exactly.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return swatch;
}

}  // namespace

const std::array<TColor, TColorButton::kPaletteColumns * TColorButton::kPaletteRows>&
TColorButton::StandardColors() {
    // The text breaks after five colours but the grid after eight, so the order here, not the
    // line, decides a colour's place.
    static const std::array<TColor, kPaletteColumns* kPaletteRows> colors = {
        RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
        RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
        RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
        RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
        RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
        RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
        RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
        RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
    };
    return colors;
}

TColorButton::TColorButton(QWidget* parent, Platform::ColorChooser* chooser)
    : QToolButton(parent), fChooser(chooser), fPalette(new QMenu(this)) {
    // Replaces a null chooser by an owned one, so BodyClick can use fChooser without a test.
    if (fChooser == nullptr) SetChooser(nullptr);
    // In this mode the arrow opens the menu by itself and clicked comes from the body alone.
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(kButtonSwatch);
    auto* grid = new QWidgetAction(fPalette);
    grid->setDefaultWidget(MakeSwatchGrid());
    fPalette->addAction(grid);
    setMenu(fPalette);
    connect(this, &QToolButton::clicked, this, &TColorButton::BodyClick);
    ShowSwatch();
}

// Defined here because the header only declares ColorChooser, and the unique_ptr needs the
// complete type to delete it.
TColorButton::~TColorButton() = default;

QWidget* TColorButton::MakeSwatchGrid() {
    auto* grid = new QWidget(fPalette);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    const auto& colors = StandardColors();
    for (int index = 0; index < static_cast<int>(colors.size()); ++index) {
        const TColor color = colors[static_cast<size_t>(index)];
        auto* cell = new QToolButton(grid);
        cell->setAutoRaise(true);
        cell->setIconSize(QSize(kCellSide - 4, kCellSide - 4));
        cell->setIcon(Swatch(color, cell->iconSize()));
        cell->setFixedSize(kCellSide + 2, kCellSide + 2);
        connect(cell, &QToolButton::clicked, this, [this, color] {
            // A click in a widget embedded in a menu does not close the menu. It is closed first,
            // so OnChangeColor runs with the palette gone.
            fPalette->close();
            SetColor(color);
        });
        // Index 13 goes to row 1, column 5.
        layout->addWidget(cell, index / kPaletteColumns, index % kPaletteColumns);
    }
    return grid;
}

// A given chooser is borrowed and must outlive its use here; an owned one from before is released.
void TColorButton::SetChooser(Platform::ColorChooser* chooser) {
    if (chooser == nullptr) {
        fOwnChooser = std::make_unique<Platform::DesktopColorChooser>();
        chooser = fOwnChooser.get();
    } else {
        fOwnChooser.reset();
    }
    fChooser = chooser;
}

void TColorButton::SetColor(TColor color) {
    fColor = color;
    ShowSwatch();
    if (OnChangeColor) OnChangeColor();
}

void TColorButton::ShowSwatch() {
    setIcon(Swatch(fColor, kButtonSwatch));
}

void TColorButton::BodyClick() {
    // The dialog works on a copy, so a cancelled choice leaves fColor and the swatch alone and
    // raises nothing.
    int32_t color = fColor;
    if (!fChooser->Choose(color)) return;
    SetColor(color);
    if (OnColorChosen) OnColorChosen();
}
