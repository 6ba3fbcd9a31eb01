// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QPainter>

#include "platform/GdiShapes.h"
#include "platform/skin/SkinImage.h"
#include "platform/skin/TransparentBlt.h"
#include "skinned/ControlSkinRecords.h"
#include "skinned/MultyTrim.h"

using Platform::RECT;

void TNCTMultyTrim::CreateControlSkinImage(QImage& image) const {
    DrawScales(image);
}

void TNCTMultyTrim::CreateControlDefaultImage(QImage& image) const {
    DrawScales(image);
}

void TNCTMultyTrim::DrawScales(QImage& /*image*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawScaleBackground(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawDefaultBackground(QPainter& /*Cnv*/, const RECT& /*r*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinBackground(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSelections(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawDefaultSelections(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinSelections(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawDefaultBoundaries(QPainter& /*Cnv*/, int /*index*/, int32_t /*xs*/, int32_t /*xe*/,
                                          bool /*upper*/, int32_t /*yTop*/, int32_t /*h*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinBoundaries(QPainter& /*Cnv*/, int /*index*/, int32_t /*xs*/, int32_t /*xe*/,
                                       bool /*upper*/, int32_t /*yCentre*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinSelectionPart(QPainter& /*Cnv*/, const RECT& /*target*/,
                                          const ImageGroup& /*group*/, bool /*leftShown*/,
                                          bool /*rightShown*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawHoverLine(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawZoomLink(QPainter& /*Cnv*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawZoomFunnel(QPainter& /*Cnv*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawDefaultZoomHandles(QPainter& /*Cnv*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinZoomHandles(QPainter& /*Cnv*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinZoomArea(QPainter& /*Cnv*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawThumb(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawDefaultThumb(QPainter& /*Cnv*/, const RECT& /*rc*/, bool /*active*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinThumb(QPainter& /*Cnv*/, const RECT& /*rc*/, bool /*active*/,
                                  bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawMarkers(QPainter& /*Cnv*/, bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawDefaultMarker(QPainter& /*Cnv*/, int /*index*/, int32_t /*x*/, const RECT& /*r*/,
                                      bool /*upper*/) const {
    // filled in by the drawing work
}

void TNCTMultyTrim::DrawSkinMarker(QPainter& /*Cnv*/, int /*index*/, int32_t /*x*/, const RECT& /*r*/,
                                   bool /*upper*/) const {
    // filled in by the drawing work
}
