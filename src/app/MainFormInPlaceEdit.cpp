// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "designer/TrackerChoice.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayers.h"
#include "evo/EvoText.h"

using namespace Evo;

namespace {

TEvoText* EditedText(TEvoLayer& layer) {
    return dynamic_cast<TEvoText*>(EditedContent(layer.fContent.Get()));
}

}  // namespace

void TFrmMain::IvMainMouseDblClick(Qt::MouseButton button, Qt::KeyboardModifiers, double x, double y) {
    if (button != Qt::LeftButton || fInPlaceTextEdit || !fEditor->fCanEditText) return;
    TDVDPage* const page = fEditor->GetCurrentPage();
    TEvoLayer* const layer = fEditor->GetSelectedLayer();
    if (page == nullptr || layer == nullptr || EditedText(*layer) == nullptr ||
        !IvMain->CanEditTextAt(QPointF(x, y)))
        return;
    fInPlaceLayer = Ref<TEvoLayer>::Share(layer);
    fInPlacePage = Ref<TDVDPage>::Share(page);
    // Hidden, so that the page shows the words only in the canvas's editor;
    // not a step of its own.
    LockHistory();
    layer->SetEnabled(false);
    UnlockHistory();
    page->Invalidate();
    fInPlaceTextEdit = true;
    // The press of the double click selects nothing at its release: that would
    // hit what lies under the hidden text.
    fPendingClick = 0;
    fPendingContextMenu = false;
    RefreshPageImage(false);
    IvMain->EditTrackerText();
}

void TFrmMain::EndInPlaceTextEdit() {
    IvMain->EndTextEdit();
}

// The layer and page of the edit are kept: the edit may end after another
// page became current.
void TFrmMain::TrackTextEdited(const QString& words) {
    const Ref<TEvoLayer> layer = std::move(fInPlaceLayer);
    const Ref<TDVDPage> page = std::move(fInPlacePage);
    fInPlaceTextEdit = false;
    if (!layer) return;
    LockHistory();
    layer->SetEnabled(true);
    UnlockHistory();
    TEvoText* const text = EditedText(*layer);
    const std::string typed = words.toStdString();
    if (text == nullptr || text->text == typed) {
        page->Invalidate();
        RefreshPageImage(false);
        return;
    }
    CommitTrack(
        [&] {
            text->SetText(typed);
            page->Invalidate();
        },
        true);
}

void TFrmMain::UndoClick() {
    ReplayHistoryStep(true);
}

void TFrmMain::RedoClick() {
    ReplayHistoryStep(false);
}

void TFrmMain::ReplayHistoryStep(bool undo) {
    EndInPlaceTextEdit();
    // A step still open would take the replayed changes in.
    EndKeyboardStep();
    StopPreview();
    if (History != nullptr && undo) History->Undo();
    if (History != nullptr && !undo) History->Redo();
    fSaved = false;
    UpdateViews(false);
}
