// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QMouseEvent>
#include <QTabBar>

#include "app/DummyObject.h"
#include "app/EventHook.h"
#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"

void TFrmMain::ConnectPageTabs() {
    connect(TsPages, &QTabBar::currentChanged, this, &TFrmMain::TsPagesChange);
    new EventHook(TsPages, QEvent::MouseButtonPress, [this](QEvent* event) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        TsPagesMouseDown(mouse->button(), mouse->position().toPoint());
    });
}

// In the main-menu context the main page's tab is the last one, after the
// scheme's unless the project is a custom one.
void TFrmMain::TsPagesChange() {
    const int index = TsPages->currentIndex();
    if (fSuppressEvents || index < 0) return;
    EndInPlaceTextEdit();
    if (!fEditor->IsMainMenuMode()) {
        TDVDPageList* const pages = fEditor->GetCurrentPageList();
        if (pages == nullptr || index >= pages->GetCount()) return;
        fEditor->SetCurrentPage(pages->GetPage(index));
    } else if (index == TsPages->count() - 1 && fEditor->GetMainPage() != nullptr) {
        fEditor->SetCurrentPage(fEditor->GetMainPage());
    } else {
        // No page is current while the scheme shows.
        fEditor->SetCurrentPage(nullptr);
        fEditor->SelectObject(TDummyObject::Scheme(), false);
    }
    UpdateViews(false);
}

void TFrmMain::TsPagesMouseDown(Qt::MouseButton button, QPoint point) {
    const int index = TsPages->tabAt(point);
    if (button != Qt::RightButton || index < 0) return;
    {
        const TSuppressEvents suppress(fSuppressEvents);
        TsPages->setCurrentIndex(index);
    }
    TsPagesChange();
}
