// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QMimeData>
#include <QPointF>

#include "app/MainForm.h"
#include "designer/CollectionView.h"
#include "designer/PageCanvas.h"

// Lets a preset be dragged from the collection view onto the page in IvMain. Starting the drag
// sets fPresetDragging, each move over the page asks CanDropPreset, and the end clears the flag
// and drops the preset as one history step.
void TFrmMain::BindPresetDrag() {
    CollectionView->OnStartDrag = [this](TCollectionView&) { LvCollectionStartDrag(); };
    CollectionView->OnEndDrag = [this](TCollectionView&, QObject* target, QPoint point) {
        LvCollectionEndDrag(target, point.x(), point.y());
    };
    IvMain->OnDragOver = [this](QObject* source, const QMimeData&, QPointF page) {
        return IvMainDragOver(source, page.x(), page.y());
    };
}

void TFrmMain::LvCollectionStartDrag() {
    fPresetDragging = true;
}

// Only a tile of this window's own view is taken, whatever another drag carries.
bool TFrmMain::IvMainDragOver(QObject* source, double x, double y) {
    if (!fPresetDragging || source != CollectionView->LvCollection) return false;
    StopPreview();
    TPreset* const preset = SelectedPreset();
    return preset != nullptr && CanDropPreset(preset, x, y);
}

void TFrmMain::LvCollectionEndDrag(QObject* target, int32_t x, int32_t y) {
    StopPreview();
    // Cleared before the checks, so a drag that ends elsewhere is over too.
    fPresetDragging = false;
    TPreset* const preset = SelectedPreset();
    if (fCurrentPresets == nullptr || target != IvMain || preset == nullptr) return;
    // The end point comes in IvMain's own coordinates, unlike the drag-over point, so it is
    // converted before DropPreset.
    const QPointF page = IvMain->ControlToPage(QPointF(x, y));
    ApplyInOneStep([this, preset, page] { return DropPreset(preset, page.x(), page.y()); });
}
