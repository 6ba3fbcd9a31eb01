// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include <QImage>
#include <QPainter>

#include "timeline/ScaleSlider.h"
#include "timeline/ScaleSliderGeometry.h"

namespace RulerGeometry {

Bands LayOutBands(int32_t, int32_t, bool) {
    return {};
}
int64_t TickStep(const Platform::RECT&, int64_t, int64_t) {
    return 0;
}
int64_t LabelInterval(int32_t, int64_t, int64_t) {
    return 0;
}
std::vector<Tick> LayOutTicks(const TickInput&) {
    return {};
}
std::string LabelText(int64_t, int64_t, int32_t, const std::string&) {
    return {};
}
Rows TickRows(const Platform::RECT&, bool, bool) {
    return {};
}
int32_t LabelTop(const Platform::RECT&, bool, bool, int32_t) {
    return 0;
}
Platform::RECT SelectArea(const Platform::RECT&, int64_t, int64_t) {
    return {};
}
std::array<Platform::POINT, 3> TriangleCorners(int32_t, const Platform::RECT&, ModeDrawTriangle) {
    return {};
}
std::array<Platform::POINT, 6> ThumbOutline(int32_t, const Platform::RECT&, int32_t) {
    return {};
}
Platform::RECT CentredImageRect(int32_t, const Platform::RECT&, int32_t, int32_t) {
    return {};
}
Platform::RECT MarkerImageRect(int32_t, int32_t, int32_t, int32_t) {
    return {};
}
Platform::POINT MarkerNumberOrigin(int32_t, const Platform::RECT&, bool) {
    return {};
}
bool MarkerVisible(int64_t, int32_t) {
    return false;
}
int32_t CarriedLineX(int32_t, int64_t, int64_t, int64_t, int64_t, int32_t) {
    return 0;
}

}  // namespace RulerGeometry

void TORBScaleSlider2::CreateControlSkinImage(QImage& image) const {
    DrawControl(image);
}
void TORBScaleSlider2::CreateControlDefaultImage(QImage& image) const {
    DrawControl(image);
}
void TORBScaleSlider2::DrawControl(QImage&) const {}
void TORBScaleSlider2::DrawScale(QImage&, Platform::RECT, bool) const {}
void TORBScaleSlider2::DrawSelectArea(QImage&, Platform::RECT, bool) const {}
void TORBScaleSlider2::DrawCaptions(QImage&, Platform::RECT, bool, bool) const {}
void TORBScaleSlider2::DrawLineFromParent(QPainter&, int64_t, Platform::TColor) const {}
void TORBScaleSlider2::DrawMarker(QImage&, const TORBMarker2*, Platform::RECT, bool) const {}
void TORBScaleSlider2::DrawTriangle(QPainter&, int32_t, Platform::RECT, ModeDrawTriangle) const {}
void TORBScaleSlider2::ShowMoveCursor(QImage&, Platform::RECT, bool) const {}
void TORBScaleSlider2::DrawThumb(QImage&, Platform::RECT, bool) const {}
