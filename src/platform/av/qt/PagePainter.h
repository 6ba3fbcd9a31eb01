// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace AV::QtGui {

// Which painter fills and strokes an opaque colour over opaque pixels.
enum class OpaqueFills {
    // A premultiplied view of the page's bytes: the same bytes where every
    // pixel is opaque, and Qt blends an opaque colour into it in place.
    Premultiplied,
    // The straight-alpha painter, like everything else.
    Straight,
};

// Paints on a straight-alpha page (an image over a picture array) in page
// coordinates, antialiased. Qt blends into straight alpha a span at a time
// through premultiplied copies and hands fills of many spans to its thread
// pool, whose wake-ups cost more than the fill; an opaque colour over pixels
// that are all opaque gives the same bytes through a premultiplied view of
// the page, where Qt fills in place. Owned by a drawing component; one
// thread at a time.
class PagePainter {
public:
    explicit PagePainter(OpaqueFills opaqueFills) : fOpaqueFills(opaqueFills) {}
    ~PagePainter() { End(); }
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // Begins on the ARGB32 page, which stays alive and unmoved until End.
    void Begin(QImage& page);
    void End();
    bool IsActive() const { return fStraight.isActive(); }

    // The page's painter for everything else; whoever changes its state
    // restores it before the next fill or stroke.
    QPainter& Straight() { return fStraight; }
    void FillPath(const QPainterPath& path, const QBrush& brush);
    void StrokePath(const QPainterPath& path, const QPen& pen);

private:
    // The premultiplied painter when the colour is opaque and every pixel
    // within margin of the path's control points is, else the straight one.
    QPainter& For(const QBrush& brush, const QPainterPath& path, double margin);

    const OpaqueFills fOpaqueFills;
    QImage* fPage = nullptr;
    QImage fPremultipliedPage;
    QPainter fStraight;
    QPainter fPremultiplied;
};

}  // namespace AV::QtGui
