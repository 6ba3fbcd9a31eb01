// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/CanvasGeometry.h"

#include "designer/PageZoom.h"

// Converts between page and control coordinates for a view that is either fitted to the control or
// has a zoom and centre of its own. While fFitted is set, these values are computed from the sizes
// on each call, so a resize needs no update. Setting the zoom or a centre coordinate first calls
// Freeze, which keeps the other values as they were shown.
void CanvasGeometry::SetPageSize(int32_t width, int32_t height) {
    fPageWidth = width;
    fPageHeight = height;
}

void CanvasGeometry::SetControlSize(int32_t width, int32_t height) {
    fControlWidth = width;
    fControlHeight = height;
}

void CanvasGeometry::Freeze() {
    // All three are read while fFitted is still set; clearing it first would return the old stored
    // values.
    fZoom = ViewZoom();
    fCenterX = ViewCenterX();
    fCenterY = ViewCenterY();
    fFitted = false;
}

void CanvasGeometry::SetViewZoom(double zoom) {
    // Written this way to refuse NaN as well as zero and negatives; ControlToPage divides by the
    // zoom.
    if (!(zoom > 0)) return;
    Freeze();
    fZoom = zoom;
}

void CanvasGeometry::SetViewCenterX(double x) {
    Freeze();
    fCenterX = x;
}

void CanvasGeometry::SetViewCenterY(double y) {
    Freeze();
    fCenterY = y;
}

void CanvasGeometry::ZoomToFit() {
    fFitted = true;
}

double CanvasGeometry::ViewZoom() const {
    return fFitted ? FitZoom(fPageWidth, fPageHeight, fControlWidth, fControlHeight) : fZoom;
}

double CanvasGeometry::ViewCenterX() const {
    return fFitted ? fPageWidth / 2.0 : fCenterX;
}

double CanvasGeometry::ViewCenterY() const {
    return fFitted ? fPageHeight / 2.0 : fCenterY;
}

QPointF CanvasGeometry::PageToControl(QPointF page) const {
    const double zoom = ViewZoom();
    // With centre (360, 288), zoom 2 and an 800 by 600 control, page point (100, 100) lands at
    // (-120, -76), outside the control.
    return {(page.x() - ViewCenterX()) * zoom + fControlWidth / 2.0,
            (page.y() - ViewCenterY()) * zoom + fControlHeight / 2.0};
}

QPointF CanvasGeometry::ControlToPage(QPointF control) const {
    const double zoom = ViewZoom();
    return {(control.x() - fControlWidth / 2.0) / zoom + ViewCenterX(),
            (control.y() - fControlHeight / 2.0) / zoom + ViewCenterY()};
}

QRectF CanvasGeometry::PageRect() const {
    return {PageToControl({0, 0}), PageToControl({double(fPageWidth), double(fPageHeight)})};
}
