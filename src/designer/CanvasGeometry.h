// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include <QPointF>
#include <QRectF>

// Where the page canvas shows its page: the page and control sizes, the
// zoom and the page pixel at the control's centre, and the conversion
// between page and control pixels. Fitting keeps the whole page in view,
// centred, until a zoom is set. A value owned by the canvas; any thread.
class CanvasGeometry {
public:
    void SetPageSize(int32_t width, int32_t height);
    void SetControlSize(int32_t width, int32_t height);
    // Ends fitting; a zoom that is not above 0 is ignored.
    void SetViewZoom(double zoom);
    // Ends fitting.
    void SetViewCenterX(double x);
    void SetViewCenterY(double y);
    void ZoomToFit();

    double ViewZoom() const;
    double ViewCenterX() const;
    double ViewCenterY() const;
    bool IsFitted() const { return fFitted; }
    int32_t PageWidth() const { return fPageWidth; }
    int32_t PageHeight() const { return fPageHeight; }

    QPointF PageToControl(QPointF page) const;
    QPointF ControlToPage(QPointF control) const;
    // The page's rectangle in control pixels.
    QRectF PageRect() const;

private:
    // Keeps what fitting shows now as a set zoom and centre.
    void Freeze();

    int32_t fPageWidth = 0;
    int32_t fPageHeight = 0;
    int32_t fControlWidth = 0;
    int32_t fControlHeight = 0;
    double fZoom = 1.0;
    double fCenterX = 0;
    double fCenterY = 0;
    bool fFitted = true;
};
