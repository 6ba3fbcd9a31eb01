// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include "designer/EditFrame.h"
#include "evo/EvoImage.h"

class QCheckBox;
class QLabel;
class QPushButton;

// Edits a picture on a page: its transparency, whether its rectangle keeps
// the picture's proportions, and its file. GUI thread only.
class TFrmEditBitmap final : public TEditFrameOf<Evo::TEvoImage> {
public:
    explicit TFrmEditBitmap(QWidget* parent);

    // Binds the picture (none allowed) and shows its values.
    void SetImage(Evo::TEvoImage* image) { BindObject(image); }
    Evo::TEvoImage* GetImage() const { return Object(); }
    // The proportion check box and the restore button; on after construction.
    void SetAspectEnabled(bool enabled);
    // Both controls of the transparency slider; on after construction.
    void SetTransparencyEnabled(bool enabled);

    // "Select Image": asks for a file and makes it the bound picture's, in
    // one step, when the painter can read it; else says so once and changes
    // nothing.
    void BtnLoadBmpClick();
    void CbxSaveAspectClick();
    void BtnRestoreAspectClick();

    QLabel* LblTransparency;
    // The alpha itself: 255 is opaque.
    TValueEdit* VeTransp;
    QCheckBox* CbxSaveAspect;
    QPushButton* BtnLoadBmp;
    QPushButton* BtnRestoreAspect;

protected:
    void ShowValues() override;
};
