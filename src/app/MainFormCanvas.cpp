// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <optional>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include "app/EventHook.h"
#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "designer/PageCanvas.h"
#include "designer/PageZoom.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"

namespace {

// The zoom a canvas keeps when it differs from the asked one by no more.
constexpr double kZoomTolerance = 0.005;

// A bar's range runs from 0 to maximum - page size, and its page step is the
// page size; a bar with nothing to scroll is disabled and keeps its values.
void ShowScrollBar(QScrollBar* bar, const PageScrollBar& shown) {
    bar->setEnabled(shown.enabled);
    if (!shown.enabled) return;
    bar->setRange(0, shown.maximum - shown.pageSize);
    bar->setPageStep(shown.pageSize);
    bar->setValue(shown.position);
}

std::optional<float> BarScroll(const QScrollBar* bar) {
    return ::ScrollFromBar(bar->value(), bar->maximum() + bar->pageStep(), bar->pageStep());
}

QScrollBar* ScrollBar(const char* name, Qt::Orientation orientation, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    bar->setEnabled(false);
    // The right button centres the page instead of offering Qt's menu.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

QToolButton* ZoomButton(const char* name, const QString& text, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// The canvas fills the page view with its vertical bar at the right; under
// both, the horizontal bar beside the zoom box and buttons.
void TFrmMain::CreatePageCanvas() {
    IvMain = new PageCanvas(PnEditPage);
    SbVView = ScrollBar("SbVView", Qt::Vertical, PnEditPage);
    PnHScrollHolder = new QWidget(PnEditPage);
    PnHScrollHolder->setObjectName("PnHScrollHolder");
    SbHView = ScrollBar("SbHView", Qt::Horizontal, PnHScrollHolder);
    CbxZoom = new QComboBox(PnHScrollHolder);
    CbxZoom->setObjectName("CbxZoom");
    CbxZoom->addItems({"Auto", "40%", "60%", "80%", "100%", "120%", "140%", "160%", "200%", "250%", "300%"});
    BtnZoomOut = ZoomButton("BtnZoomOut", "-", "Zoom out", PnHScrollHolder);
    BtnZoomIn = ZoomButton("BtnZoomIn", "+", "Zoom in", PnHScrollHolder);
    auto* holder = new QHBoxLayout(PnHScrollHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->setSpacing(2);
    holder->addWidget(SbHView, 1);
    holder->addWidget(CbxZoom);
    holder->addWidget(BtnZoomOut);
    holder->addWidget(BtnZoomIn);
    auto* grid = new QGridLayout(PnEditPage);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(IvMain, 0, 0);
    grid->addWidget(SbVView, 0, 1);
    grid->addWidget(PnHScrollHolder, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    connect(BtnZoomIn, &QToolButton::clicked, this, &TFrmMain::ZoomInClick);
    connect(BtnZoomOut, &QToolButton::clicked, this, &TFrmMain::ZoomOutClick);
    connect(CbxZoom, &QComboBox::currentIndexChanged, this, &TFrmMain::CbxZoomChange);
    connect(SbHView, &QScrollBar::valueChanged, this, &TFrmMain::SbHViewChange);
    connect(SbVView, &QScrollBar::valueChanged, this, &TFrmMain::SbVViewChange);
    new EventHook(SbHView, QEvent::MouseButtonPress,
                  [this](QEvent* event) { SbHViewMouseDown(static_cast<QMouseEvent*>(event)->button()); });
    new EventHook(SbVView, QEvent::MouseButtonPress,
                  [this](QEvent* event) { SbVViewMouseDown(static_cast<QMouseEvent*>(event)->button()); });
    // The canvas grows and shrinks with the window and with its splitters.
    new EventHook(IvMain, QEvent::Resize, [this](QEvent*) { FormResize(); });
    CreateZoomItems();
    fCanvasAutoRefresh = [this](bool on) { IvMain->SetAutoRefresh(on); };
    ConnectCanvasTrackers();
}

void TFrmMain::SetCanvasProperties() {
    // The canvas has one window style and one tracker colour scheme, drawn to
    // show on light and dark pages alike; only the grey around the page is set.
    IvMain->SetBackColor(QColor(0x7F, 0x7F, 0x7F));
}

void TFrmMain::FormResize() {
    if (fSuppressEvents) return;
    UpdatePageScrollBars();
    ApplyPageViewZoom();
}

void TFrmMain::ApplyPageViewZoom() {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    if (fPageZoom < 0) {
        IvMain->ZoomToFit();
        return;
    }
    LockCanvasRedraw();
    if (std::abs(IvMain->viewZoom() - fPageZoom) > kZoomTolerance) IvMain->setViewZoom(fPageZoom);
    IvMain->setViewCenterX(PageViewCenter(page->GetWidth(), fPageZoom, IvMain->width(), page->fScrollX));
    IvMain->setViewCenterY(PageViewCenter(page->GetHeight(), fPageZoom, IvMain->height(), page->fScrollY));
    UnlockCanvasRedraw();
}

void TFrmMain::UpdatePageScrollBars() {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return;
    const TSuppressEvents suppress(fSuppressEvents);
    ShowScrollBar(SbHView, PageScrollBarFor(page->GetWidth(), fPageZoom, IvMain->width(), page->fScrollX));
    ShowScrollBar(SbVView, PageScrollBarFor(page->GetHeight(), fPageZoom, IvMain->height(), page->fScrollY));
}

void TFrmMain::UpdateZoomControls() {
    if (fEditor->GetCurrentPage() == nullptr) return;
    EnableZoomCommands();
    const TSuppressEvents suppress(fSuppressEvents);
    CbxZoom->setCurrentIndex(NearestZoomStep(fPageZoom));
}

void TFrmMain::EnableZoomCommands() {
    const bool stepping = fPageZoom >= 0;
    BtnZoomIn->setEnabled(stepping);
    BtnZoomOut->setEnabled(stepping);
    MiPageZoomIn->setEnabled(stepping);
    MiPageZoomOut->setEnabled(stepping);
}

// The Page menu's zoom items come first, apart from the switches after them.
void TFrmMain::CreateZoomItems() {
    MiPageZoomIn = AddMenuItem(MiPage, "MiPageZoomIn", "Zoom In", &TFrmMain::ZoomInClick);
    MiPageZoomOut = AddMenuItem(MiPage, "MiPageZoomOut", "Zoom Out", &TFrmMain::ZoomOutClick);
    MiPageZoom100 = AddMenuItem(MiPage, "MiPageZoom100", "Zoom 100%", &TFrmMain::MiPageZoom100Click);
    MiPage->addSeparator();
}

void TFrmMain::ZoomInClick() {
    if (fEditor->GetCurrentPage() != nullptr) GoToZoomStep(ZoomInStep(fPageZoom));
}

void TFrmMain::ZoomOutClick() {
    if (fEditor->GetCurrentPage() != nullptr) GoToZoomStep(ZoomOutStep(fPageZoom));
}

void TFrmMain::GoToZoomStep(std::optional<int32_t> step) {
    if (!step) return;
    {
        const TSuppressEvents suppress(fSuppressEvents);
        CbxZoom->setCurrentIndex(*step);
    }
    fPageZoom = PageZoomSteps[static_cast<size_t>(*step)];
    EndPreviewForZoom();
    UpdatePageScrollBars();
    ApplyPageViewZoom();
}

// A zoom command shows the page again when a preview was asked for.
void TFrmMain::EndPreviewForZoom() {
    if (fPreviewRequest == 0) return;
    StopPreview();
    fPreviewRequest = 0;
    UpdateViewMode();
}

void TFrmMain::CbxZoomChange(int index) {
    if (fSuppressEvents || fEditor->GetCurrentPage() == nullptr || index < 0) return;
    fPageZoom = PageZoomSteps[static_cast<size_t>(index)];
    EnableZoomCommands();
    ApplyPageViewZoom();
    UpdatePageScrollBars();
}

void TFrmMain::MiPageZoom100Click() {
    fPageZoom = 1.0;
    EndPreviewForZoom();
    UpdateZoomControls();
    UpdatePageScrollBars();
    ApplyPageViewZoom();
}

void TFrmMain::SbHViewChange() {
    ScrollPage(SbHView, &TDVDPage::fScrollX);
}

void TFrmMain::SbVViewChange() {
    ScrollPage(SbVView, &TDVDPage::fScrollY);
}

void TFrmMain::ScrollPage(const QScrollBar* bar, float TDVDPage::*scroll) {
    TDVDPage* const page = fEditor->GetCurrentPage();
    // A disabled bar holds the values of an earlier page or zoom.
    if (fSuppressEvents || page == nullptr || !bar->isEnabled()) return;
    const std::optional<float> position = BarScroll(bar);
    if (!position) return;
    page->*scroll = *position;
    ApplyPageViewZoom();
}

void TFrmMain::SbHViewMouseDown(Qt::MouseButton button) {
    CentrePage(button, &TDVDPage::fScrollX);
}

void TFrmMain::SbVViewMouseDown(Qt::MouseButton button) {
    CentrePage(button, &TDVDPage::fScrollY);
}

void TFrmMain::CentrePage(Qt::MouseButton button, float TDVDPage::*scroll) {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (button != Qt::RightButton || page == nullptr) return;
    page->*scroll = 0.0f;
    ApplyPageViewZoom();
    UpdatePageScrollBars();
}

void TFrmMain::ShowPageImage(TDVDPage* page) {
    QImage image;
    page->fLayerSystem->fBackBuffer->AssignToBitmap(&image);
    IvMain->SetImage(image);
}
