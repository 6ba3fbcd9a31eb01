// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cstdint>
#include <limits>

#include <QSplitter>
#include <QTabBar>
#include <QTextBrowser>
#include <QUrl>

#include "app/DummyObject.h"
#include "app/MainForm.h"
#include "app/ViewModes.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoLayers.h"
#include "media/MediaSources.h"

namespace {

// The chapter buttons follow a moved video; a chapters page it leaves empty
// hides, or goes when the user agrees.
constexpr int32_t kAskAboutEmptyChapterPages = 4;

// Null data gives false, as the cast of a null pointer is null.
bool IsStructureMarker(const Evo::IEvoShareObject* data) {
    const auto* const marker = dynamic_cast<const TDummyObject*>(data);
    return marker != nullptr &&
           (marker->Kind == TDummyObject::kScheme || marker->Kind == TDummyObject::kStartup);
}

}  // namespace

void TFrmMain::ConnectNavigation() {
    TvTreeView->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point) {
        TvTreeViewMouseDown(TvTreeView, button, shift, point.x(), point.y());
    };
    TvTreeView->OnDblClick = [this] { TvTreeViewDblClick(); };
    TvTreeView->OnChanging = [this](QTreeWidgetItem* node, bool& allowChange) {
        TvTreeViewChanging(TvTreeView, node, allowChange);
    };
    // The tree passes itself as the source, which is what TvTreeViewDragOver checks before it
    // accepts.
    TvTreeView->OnDragOver = [this](QPoint point, TDragState state, bool& accept) {
        TvTreeViewDragOver(TvTreeView, TvTreeView, point.x(), point.y(), state, accept);
    };
    TvTreeView->OnEndDrag = [this](QPoint point) {
        TvTreeViewEndDrag(TvTreeView, TvTreeView, point.x(), point.y());
    };
    connect(TvTreeView, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { TvTreeViewExpanded(TvTreeView, node); });
    TvTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TvTreeView, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { ContextPopup(TvTreeView, point); });
    // The refresh that rebuilds the tabs calls the handler itself.
    connect(TsNavigationMode, &QTabBar::currentChanged, this, [this] {
        if (!fSuppressEvents) TsNavigationModeChange();
    });
    connect(WbScheme, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { WbSchemeBeforeNavigate2(url.toString().toStdString()); });
    // The splitter asks once for the limits and keeps the panel within them
    // on every drag of its handle and every resize of the window.
    int32_t narrowest = 0;
    int32_t widest = std::numeric_limits<int32_t>::max();
    bool accept = true;
    // The two extremes are clamped to the limits themselves: 0 comes back as the smallest width
    // and the largest int32_t as the greatest.
    SplNavigationCanResize(SplNavigation, narrowest, accept);
    SplNavigationCanResize(SplNavigation, widest, accept);
    PnNavigation->setMinimumWidth(narrowest);
    PnNavigation->setMaximumWidth(widest);
}

// itemAt alone is not enough for a press, which must also fall within HitRect. The drag handlers
// use itemAt directly and so do without that second test.
QTreeWidgetItem* TFrmMain::NodeHitAt(QPoint point) const {
    QTreeWidgetItem* const node = TvTreeView->itemAt(point);
    return node != nullptr && TvTreeView->HitRect(node).contains(point) ? node : nullptr;
}

void TFrmMain::TvTreeViewMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers shift, int x, int y) {
    // Kept even if the press is then skipped: the double click carries no position and looks up
    // its node from this one.
    fLastMousePoint = QPoint(x, y);
    // Set by a double click on a video and used up by one press, so the press after that works as
    // usual.
    if (fSkipMouseDown) {
        fSkipMouseDown = false;
        return;
    }
    QTreeWidgetItem* const node = NodeHitAt(fLastMousePoint);
    if (node == nullptr) return;
    StopPreview();
    Evo::IEvoShareObject* const data = NodeData(node);
    TDVDPage* const page = GetNodePage(node);
    // The page is switched before SelectObject, so that the object is selected with its own page
    // current. A press inside the current page does not set it again.
    if (page != nullptr && page != fEditor->GetCurrentPage()) fEditor->SetCurrentPage(page);
    if (IsStructureMarker(data) && !fEditor->GetProject()->fCustomMode) fEditor->SetCurrentPage(nullptr);
    // Choosing anything but a video ends the title preview: the page image is refreshed and the
    // request dropped before the view mode is worked out anew.
    if (dynamic_cast<TMediaFile*>(data) == nullptr && fViewMode == ViewModes::kTitlePreview) {
        RefreshPageImage(true);
        fPreviewRequest = 0;
        UpdateViewMode();
    }
    fEditor->SelectObject(data, shift.testFlag(Qt::ShiftModifier));
    UpdateViews(false);
}

// The press that follows a double click on a video would stop the preview
// the double click started.
void TFrmMain::TvTreeViewDblClick() {
    const QTreeWidgetItem* const node = NodeHitAt(fLastMousePoint);
    Evo::IEvoShareObject* const data = node != nullptr ? NodeData(node) : nullptr;
    if (data == nullptr) return;
    if (dynamic_cast<TMediaFile*>(data) != nullptr) fSkipMouseDown = true;
    EditTreeObject(data);
}

void TFrmMain::TvTreeViewChanging(QObject*, QTreeWidgetItem*, bool& allowChange) {
    // Only code running with events suppressed may change the tree's current node. A user's press
    // goes through TvTreeViewMouseDown, which selects in the editor instead.
    if (!fSuppressEvents) allowChange = false;
}

void TFrmMain::TvTreeViewExpanded(QObject*, QTreeWidgetItem* node) {
    // Nodes expanded by code under suppression must not switch the page.
    if (fSuppressEvents) return;
    auto* const page = dynamic_cast<TDVDPage*>(NodeData(node));
    if (page == nullptr) return;
    StopPreview();
    fEditor->SetCurrentPage(page);
    UpdateViews(false);
}

// Only a layer from the same list as the selected one qualifies, so a drawing cannot be dropped
// among the buttons. The selected layer itself also qualifies; the end of the drag sorts that case
// out.
Evo::TEvoLayer* TFrmMain::LayerDropTarget(const QTreeWidgetItem* node) const {
    const Evo::TEvoLayer* const selected = fEditor->GetSelectedLayer();
    if (selected == nullptr || fEditor->IsBackgroundSelected()) return nullptr;
    auto* const layer = dynamic_cast<Evo::TEvoLayer*>(NodeData(node));
    return layer != nullptr && layer->fOwner == selected->fOwner ? layer : nullptr;
}

// The same rule for videos: the target must share its owner with the current file, and the current
// file itself passes.
TMediaFile* TFrmMain::FileDropTarget(const QTreeWidgetItem* node) const {
    const TMediaFile* const current = fEditor->GetCurrentMediaFile();
    if (current == nullptr) return nullptr;
    auto* const file = dynamic_cast<TMediaFile*>(NodeData(node));
    return file != nullptr && file->fOwner == current->fOwner ? file : nullptr;
}

void TFrmMain::TvTreeViewDragOver(QObject*, QObject* source, int x, int y, TDragState, bool& accept) {
    const QTreeWidgetItem* const node = TvTreeView->itemAt(x, y);
    // The same two target tests decide at the end of the drag, so what is accepted here is also
    // what can be dropped.
    accept = source == TvTreeView && node != nullptr &&
             (LayerDropTarget(node) != nullptr || FileDropTarget(node) != nullptr);
}

void TFrmMain::TvTreeViewEndDrag(QObject*, QObject*, int x, int y) {
    QTreeWidgetItem* const node = TvTreeView->itemAt(x, y);
    if (node == nullptr) return;
    if (const Evo::TEvoLayer* const layer = LayerDropTarget(node)) {
        // A layer dropped on itself opens no step, but still returns below without trying the
        // video case.
        if (layer != fEditor->GetSelectedLayer())
            RunObjectStep(true,
                          [this, index = node->parent()->indexOfChild(node)] { fEditor->MoveLayer(index); });
        return;
    }
    const TMediaFile* const file = FileDropTarget(node);
    if (file == nullptr || file == fEditor->GetCurrentMediaFile()) return;
    // The chapter buttons are sorted within the same step as the move, so the two belong together
    // in the history.
    RunObjectStep(true, [this, index = node->parent()->indexOfChild(node)] {
        fEditor->MoveMediaFile(index);
        SortChapterButtons(false, kAskAboutEmptyChapterPages);
    });
}

void TFrmMain::TsNavigationModeChange() {
    // Tab 1 shows the chapters; any other index, including the -1 of an empty tab bar, shows the
    // structure. Exactly one panel is set visible.
    const bool chapters = TsNavigationMode->currentIndex() == 1;
    PnStructure->setVisible(!chapters);
    PnChapters->setVisible(chapters);
}

void TFrmMain::SplNavigationCanResize(QObject*, int32_t& newSize, bool&) {
    // A width within the limits passes unchanged. ConnectNavigation relies on the clamping to read
    // both limits out of this method.
    newSize = std::clamp(newSize, kNavigationMinWidth, kNavigationMaxWidth);
}
