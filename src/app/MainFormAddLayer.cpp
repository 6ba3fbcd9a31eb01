// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QScopeGuard>

#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"

// The layer is named and filled before the step opens, so that only its
// arrival is recorded and one Undo takes it away whole.
void TFrmMain::AddNewLayer(Evo::TEvoContent* content, const std::string& base, bool toButtons) {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
    layer->SetName(page->fLayerSystem->GetUniqueLayerName(base + " "));
    layer->SetContent(content);
    {
        BeginHistoryStep();
        const auto stepEnds = qScopeGuard([this] { EndHistoryStep(); });
        fEditor->AddLayer(layer.Get(), toButtons);
    }
    UpdateViews(false);
}
