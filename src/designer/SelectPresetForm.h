// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "utils/LanguageModule.h"

class QFrame;
class QPushButton;
class TCollectionView;
class TNCTFormShadow;
class TPresetCollection;

// The modal "Select Preset" dialog: the user picks one preset of a
// collection, in practice a menu style for a new project or title set. Made
// once at start and reused; it shows a collection only while it is open.
// GUI thread only.
class TFrmSelectPreset : public QDialog {
public:
    // The dialog shows centred on mainForm (null: where the platform puts it).
    explicit TFrmSelectPreset(QWidget* mainForm);

    // Shows the collection with the tile at selectedIndex selected. The chosen
    // tile's index in the collection's visible list on OK, -1 otherwise and
    // without showing anything when the collection shows no preset. A
    // category chosen here stays set on the collection.
    int32_t Execute(TPresetCollection* collection, int32_t selectedIndex);

    // A double click closes the dialog as OK does.
    void CollectionViewLvCollectionDblClick();

    TCollectionView* CollectionView;
    QWidget* PnDlgControls;
    QFrame* Bv1;
    QPushButton* BtnOK;
    QPushButton* BtnUseDefault;
    TNCTFormShadow* FormShadow;

private:
    void CentreOnMainForm();

    QPointer<QWidget> fMainForm;
    FormTexts fTexts;
};
