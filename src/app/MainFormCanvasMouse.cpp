// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"

using namespace Evo;

namespace {

// A click selects at its release unless a tracker drag cancelled it.
constexpr int32_t kClickPending = 2;
// Moves ignored after the hint shows, so that it does not vanish at once.
constexpr int32_t kHintMoveSkip = 2;
// Where the hint stands from the pointer, in screen pixels.
constexpr QPoint kHintOffset{5, -45};

// Asks for the buttons held now, not the one an event is about, so the press and release handlers
// get the right answer when another button goes down or up while the left one is held.
bool LeftButtonDown() {
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
}

bool IsSelected(TEvoSelection* selection, TEvoLayer* layer) {
    // A page without a selection object counts as having nothing selected.
    if (selection == nullptr) return false;
    for (int32_t i = 0; i < selection->GetCount(); ++i)
        if (selection->GetItem(i) == layer) return true;
    return false;
}

}  // namespace

// The canvas and the hint timer must exist before this runs. It must run only once, since a second
// call would connect each handler twice and make a second hint window.
void TFrmMain::ConnectCanvasMouse() {
    connect(IvMain, &PageCanvas::MouseDown, this, &TFrmMain::IvMainMouseDown);
    connect(IvMain, &PageCanvas::MouseUp, this, &TFrmMain::IvMainMouseUp);
    connect(IvMain, &PageCanvas::MouseMove, this, &TFrmMain::IvMainMouseMove);
    connect(IvMain, &PageCanvas::MouseDblClick, this, &TFrmMain::IvMainMouseDblClick);
    connect(TmHintShower, &QTimer::timeout, this, &TFrmMain::TmHintShowerTimer);
    // The flags keep the hint from taking the focus, so keys go on reaching the canvas while it
    // shows.
    HtInfo = new QWidget(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    HtInfo->setObjectName("HtInfo");
    HtInfo->setAttribute(Qt::WA_ShowWithoutActivating);
    LblHtInfo = new QLabel(HtInfo);
    LblHtInfo->setObjectName("LblHtInfo");
    auto* layout = new QHBoxLayout(HtInfo);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(LblHtInfo);
}

void TFrmMain::IvMainMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, double, double) {
    IvMain->setFocus();
    // Qt grabs the mouse for the widget while a button is down.
    if (LeftButtonDown() && !fCanvasCaptured) fCanvasCaptured = true;
    HideHint();
    // While text is edited in place, a press prepares neither a selection nor a context menu for
    // its release.
    if (fInPlaceTextEdit) return;
    fPendingContextMenu = button == Qt::RightButton;
    // Set for each mouse button, so a right click selects the object under it too.
    fPendingClick = kClickPending;
}

void TFrmMain::IvMainMouseUp(Qt::MouseButton, Qt::KeyboardModifiers modifiers, double x, double y) {
    if (fCanvasCaptured && !LeftButtonDown()) fCanvasCaptured = false;
    if (fPendingClick == kClickPending && fEditor->GetCurrentPage() != nullptr) {
        // The selection comes before the context menu below, so that the menu opens for the object
        // just clicked. Shift is passed on to SelectObject.
        fEditor->SelectObject(CanvasHit(x, y), (modifiers & Qt::ShiftModifier) != 0);
        UpdateViews(false);
    }
    if (fPendingContextMenu) {
        // The mouse position arrives in page coordinates, while the menu is placed in those of the
        // canvas widget.
        const QPointF control = IvMain->PageToControl(QPointF(x, y));
        fPendingContextMenu = false;
        ContextPopup(IvMain, QPoint(static_cast<int>(control.x()), static_cast<int>(control.y())));
    }
    fPendingClick = 0;
}

void TFrmMain::IvMainMouseMove(Qt::KeyboardModifiers, double x, double y) {
    // Counts down from 2 after the hint shows: two moves are dropped whole, and the third hides
    // the hint and starts the wait again.
    if (fHintMoveSkip > 0) {
        --fHintMoveSkip;
        return;
    }
    // Stopping here and starting again below restarts the wait with each move, so the hint comes
    // only once the pointer rests.
    TmHintShower->stop();
    HideHint();
    if (fCanvasCaptured) {
        fMouseLeaveTracked = false;
        return;
    }
    // Qt reports every leave; the flag keeps the state the leave handler clears.
    fMouseLeaveTracked = true;
    // Kept in page coordinates for the timer, which has no mouse event to take a position from.
    fCanvasPointX = static_cast<float>(x);
    fCanvasPointY = static_cast<float>(y);
    if (!fInPlaceTextEdit) TmHintShower->start();
}

void TFrmMain::IvMainMouseLeave() {
    TmHintShower->stop();
    HideHint();
    fMouseLeaveTracked = false;
}

void TFrmMain::TmHintShowerTimer() {
    // Makes the timer fire once for each rest of the pointer; the next counted move starts it
    // again.
    TmHintShower->stop();
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (fCanvasCaptured || page == nullptr) return;
    TEvoLayer* const layer = CanvasHit(fCanvasPointX, fCanvasPointY);
    // Only layers that hold a button get a hint; other layers and empty places show none.
    if (layer == nullptr || dynamic_cast<TDVDButton*>(layer->fContent.Get()) == nullptr) return;
    const std::string hint = GetLayerHint(layer, layer == page->fBackground.Get());
    const QPointF control = IvMain->PageToControl(QPointF(fCanvasPointX, fCanvasPointY));
    const QPoint at(static_cast<int>(control.x()), static_cast<int>(control.y()));
    // The hint text separates its lines with CR LF, and the label gets plain line feeds.
    LblHtInfo->setText(QString::fromStdString(hint).replace("\r\n", "\n"));
    // The window takes the size of the new text before it is placed and shown.
    HtInfo->adjustSize();
    HtInfo->move(IvMain->mapToGlobal(at) + kHintOffset);
    HtInfo->show();
    fHintMoveSkip = kHintMoveSkip;
}

// Gives two lines, the layer's name and whether it is selected on the current page; without a page
// it counts as not selected.
std::string TFrmMain::GetLayerHint(TEvoLayer* layer, bool) const {
    TDVDPage* const page = fEditor->GetCurrentPage();
    const bool selected = page != nullptr && IsSelected(page->fSelection.Get(), layer);
    // The text of "Name" ends with its ": " already.
    return IDS(51) + layer->fName + "\r\n" + IDS(48) + ": " + IDS(selected ? 49 : 50);
}

void TFrmMain::HideHint() {
    HtInfo->hide();
}

// Takes page coordinates. The result is null without a page, so callers must check it before using
// the layer.
TEvoLayer* TFrmMain::CanvasHit(double x, double y) const {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return nullptr;
    return page->fLayerSystem->fLayerList->HitTest(static_cast<float>(x), static_cast<float>(y));
}
