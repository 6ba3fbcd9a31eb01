// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "app/EventHook.h"
#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "designer/PageOverlays.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"

namespace {

// One overlay switch: its setting, tool button and menu item.
struct OverlaySwitch {
    // A pointer to member names the flag without tying it to an object, so ToggleOverlay can flip
    // whichever setting it is given.
    bool TDVDEditorSettings::*setting;
    const char* button;
    const char* caption;
    const char* hint;
    const char* item;
    const char* text;
};

// The click handlers keep references to these entries, so the table needs static storage that
// outlasts the buttons and menu items.
constexpr OverlaySwitch kOverlaySwitches[] = {
    {&TDVDEditorSettings::fShowLinks, "BtnShowLinks", "Links", "Show button actions", "MiShowButtonLinks",
     "Show Button Actions"},
    {&TDVDEditorSettings::fShowLCD43Crop, "BtnShowLCD43Crop", "4:3", "Show LCD 4:3 safe screen",
     "MiShowLCD43Screen", "Show LCD 4:3 Screen"},
    {&TDVDEditorSettings::fShowCRTCrop, "BtnShowCRTCrop", "CRT", "Show CRT safe screen", "MiShowCRTScreen",
     "Show CRT Screen"},
    {&TDVDEditorSettings::fShowLCD169Crop, "BtnShowLCD169Crop", "16:9", "Show LCD 16:9 safe screen",
     "MiShowLCD169Screen", "Show LCD 16:9 Screen"},
};

}  // namespace

// The switches sit beside the zoom controls under the canvas and in the Page menu.
void TFrmMain::CreateOverlayCommands() {
    auto* holder = static_cast<QHBoxLayout*>(PnHScrollHolder->layout());
    for (const OverlaySwitch& each : kOverlaySwitches) {
        auto* button = new QToolButton(PnHScrollHolder);
        button->setObjectName(each.button);
        button->setToolTip(each.hint);
        button->setText(each.caption);
        button->setCheckable(true);
        button->setAutoRaise(true);
        // Inserting at position 1 pushes the earlier buttons to the right, so they end up in
        // reverse table order: 16:9, CRT, 4:3, Links. The menu items are appended and keep the
        // table's order.
        holder->insertWidget(1, button);
        // Any mouse button flips it, and the button does not toggle itself.
        new EventHook(
            button, QEvent::MouseButtonRelease,
            [this, &each](QEvent*) { ToggleOverlay(each.setting, false); }, EventHook::Take);
        QAction* item = MiPage->addAction(each.text);
        item->setObjectName(each.item);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, &each] { ToggleOverlay(each.setting, true); });
    }
    // The canvas calls this while painting, so the overlays are drawn over its picture and the
    // page itself is not changed.
    IvMain->OnChangeBackBuffer = [this](QPainter& painter) { IvMainChangeBackBuffer(painter); };
}

// The menu item ends a running preview first, while the tool button does not ask for that. The
// setting is then flipped, and the buttons and canvas are refreshed from it.
void TFrmMain::ToggleOverlay(bool TDVDEditorSettings::*setting, bool fromMenu) {
    if (fromMenu) EndPreviewForZoom();
    TDVDEditorSettings& settings = *fEditor->fSettings;
    settings.*setting = !(settings.*setting);
    UpdateOverlayButtons();
    IvMain->update();
}

// Maps two opposite page corners to control coordinates to find where the page lies and how large
// it appears. A page 720 wide that covers 360 pixels gives a scale of 0.5.
void TFrmMain::IvMainChangeBackBuffer(QPainter& painter) {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    const int32_t width = page->GetWidth();
    const int32_t height = page->GetHeight();
    const QPointF first = IvMain->PageToControl(QPointF(0, 0));
    const QPointF second = IvMain->PageToControl(QPointF(width, height));
    // Moves the origin to the page's corner, so the overlay code can measure from 0, 0 wherever
    // the page is scrolled.
    painter.translate(first);
    DrawPageOverlays(painter, width, height, std::abs(second.x() - first.x()) / width);
}

void TFrmMain::DrawPageOverlays(QPainter& painter, int32_t width, int32_t height, double scale) {
    const TDVDEditorSettings& settings = *fEditor->fSettings;
    // Links are left out while text is edited in place; the safe areas below are still drawn.
    if (settings.fShowLinks && !fInPlaceTextEdit) DrawButtonLinks(painter, scale);
    ::DrawSafeAreas(painter, width, height, scale,
                    {settings.fShowCRTCrop, settings.fShowLCD43Crop, settings.fShowLCD169Crop});
}

// Draws nothing when there are no links for the selection. The last call needs its :: prefix,
// because the member of the same name would otherwise hide the free function.
void TFrmMain::DrawButtonLinks(QPainter& painter, double scale) {
    const std::optional<ButtonLinks> links = SelectedButtonLinks(fEditor->GetCurrentPage());
    if (!links) return;
    LinkColors colors;
    // The colours go in as left, up, right, down. fromRgba keeps the alpha part, which the plain
    // QColor constructor for a QRgb ignores.
    colors.direction = {QColor::fromRgba(fLinkColorLeft), QColor::fromRgba(fLinkColorUp),
                        QColor::fromRgba(fLinkColorRight), QColor::fromRgba(fLinkColorDown)};
    colors.hot = QColor::fromRgba(fLinkHotColor);
    colors.handle = QColor::fromRgba(fLinkHandleColor);
    colors.keyBox = QColor::fromRgba(fKeyBoxColor);
    ::DrawButtonLinks(painter, *links, scale, fHotLinkDirection, colors);
}
