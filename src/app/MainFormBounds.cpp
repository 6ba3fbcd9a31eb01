// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <string>

#include <QGridLayout>
#include <QLabel>

#include "app/MainForm.h"
#include "designer/SelectionBounds.h"
#include "dvd/DVDEditor.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoRect.h"
#include "skinned/Rollouts.h"

namespace {

// The panel under the roll-out's caption: three rows of two captioned numbers.
constexpr QRect kBoundRect(8, Skin::SkinPanel::kCaptionHeight + 6, 220, 66);
constexpr int kBottomGap = 6;

}  // namespace

// Needs the roll-out to exist, and must run before ShowSelectionBounds, which writes into the
// labels made here.
void TFrmMain::CreateBoundsPanel() {
    PnBoundRect = new QWidget(RlPosGen);
    PnBoundRect->setObjectName("PnBoundRect");
    PnBoundRect->setGeometry(kBoundRect);
    auto* grid = new QGridLayout(PnBoundRect);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    // Only the value columns stretch; the caption columns keep to their texts.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const struct {
        QLabel** label;
        const char* name;
        const char* caption;
    } values[] = {
        {&LblBRLeft, "LblBRLeft", "Left"},    {&LblBRTop, "LblBRTop", "Top"},
        {&LblBRRight, "LblBRRight", "Right"}, {&LblBRBottom, "LblBRBottom", "Bottom"},
        {&LblBRWidth, "LblBRWidth", "Width"}, {&LblBRHeight, "LblBRHeight", "Height"},
    };
    int place = 0;
    for (const auto& value : values) {
        // Places run along the rows, two pairs to each. Place 3, Bottom, gives row 1 and column 2
        // for its caption, with the number in column 3.
        const int row = place / 2;
        const int column = place % 2 * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(value.caption), PnBoundRect), row, column);
        *value.label = new QLabel(PnBoundRect);
        (*value.label)->setObjectName(value.name);
        grid->addWidget(*value.label, row, column + 1);
        ++place;
    }
    // QRect::bottom() is the last row inside the rectangle, hence the 1. With a caption of height
    // c the roll-out becomes c + 78 high: 6 above the panel, 66 for it and 6 below.
    RlPosGen->resize(RlPosGen->width(), kBoundRect.bottom() + 1 + kBottomGap);
}

void TFrmMain::ShowSelectionBounds() {
    Evo::TEvoSelection* const selection = fEditor->GetSelection();
    // Without a selection object the labels keep their last texts.
    if (selection == nullptr) return;
    const auto bounds = Evo::MakeRef<Evo::TEvoBoundRect>();
    selection->GetBounds(bounds.Get());
    const std::array<std::string, 6> texts = SelectionBoundsTexts(*bounds);
    // The order must match that of SelectionBoundsTexts, since texts and labels are paired by
    // index alone.
    const std::array<QLabel*, 6> labels{LblBRLeft,   LblBRTop,   LblBRRight,
                                        LblBRBottom, LblBRWidth, LblBRHeight};
    for (size_t i = 0; i < labels.size(); ++i) labels[i]->setText(QString::fromStdString(texts[i]));
}
