// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>

#include "designer/EditFrame.h"
#include "designer/FontList.h"
#include "evo/EvoStyles.h"

class QButtonGroup;
class QComboBox;
class QKeyEvent;
class QLabel;
class QToolButton;

// The property frame of a text's font: face, size, bold, italic, underline,
// and the alignment in the text's rectangle on a 3 x 3 grid, which button
// texts go without. The size box takes whole sizes from 10 to 200, typed
// and applied on Enter, or picked from its presets. GUI thread only.
class TFrmEditTextSettings : public TEditFrameOf<Evo::TEvoTextSettings> {
public:
    static constexpr int kMinSize = 10;
    static constexpr int kMaxSize = 200;
    // The size Enter applies to an unreadable box without a bound object.
    static constexpr int kDefaultSize = 24;

    // The font box lists the faces that fonts gives.
    explicit TFrmEditTextSettings(QWidget* parent,
                                  const FontList::Source& fonts = FontList::ScalableFamilies);

    // Binds the settings and shows them; none keeps the controls as they are.
    void SetTextSettings(Evo::TEvoTextSettings* settings);
    // Shows or hides the alignment grid.
    void SetAlignVisible(bool visible);
    bool AlignVisible() const { return fAlignVisible; }
    void UpdateControls();
    // The preset nearest to the bound size, and the size as a whole number.
    void UpdateSizeBox();

    void CbxFontChange();
    void CbxSizeChange();
    void CbxSizeKeyDown();
    // True when the key goes no further.
    bool CbxSizeKeyPress(const QKeyEvent& key);
    void BtnBoldMouseUp();
    void BtnItalicMouseUp();
    void BtnUnderlineMouseUp();
    // The alignment cell's press: horizontal and vertical code 0 to 2.
    void AlignMouseDown(int horizontal, int vertical);

    QComboBox* CbxFont;
    QComboBox* CbxSize;
    QToolButton* BtnBold;
    QToolButton* BtnItalic;
    QToolButton* BtnUnderline;
    QWidget* PnAlign;
    // By vertical code, then horizontal: BtnLeftTop, BtnCenterTop, ...
    std::array<std::array<QToolButton*, 3>, 3> BtnAlign{};

protected:
    void ShowValues() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateStyleButtons();
    QWidget* CreateAlignGrid();
    void ToggleStyle(QToolButton* button, bool Evo::TEvoTextSettings::*flag,
                     void (Evo::TEvoTextSettings::*setter)(bool));
    void ShowSize(float size);
    void ShowAlignment(uint8_t horizontal, uint8_t vertical);
    // Enter: the typed size, corrected into the limits, as one step.
    void ApplyTypedSize();

    QButtonGroup* fAlignGroup;
    bool fAlignVisible = true;
    // A key reached the size box since its last change.
    bool fSizeTyped = false;
};
