// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/DocumentView.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Types.h"
#include "platform/skin/ScreenCursors.h"
#include "platform/skin/TransparentBlt.h"

namespace {

// "Arial" at 7 points on a 96-dpi screen.
constexpr int kFontPixels = 9;
// The rows of a band of text drawn at a time.
constexpr int32_t kBandRows = 256;

// Drops the fraction towards zero, so -3.7 becomes -3 and everything between -1 and 1 becomes row
// 0.
int Whole(double position) {
    return static_cast<int>(std::trunc(position));
}

}  // namespace

TNCTDocumentView::TNCTDocumentView(QWidget* parent) : QWidget(parent) {
    Skin::RegisterScreenCursor(kCursorHand, QCursor(Qt::OpenHandCursor));
    Skin::RegisterScreenCursor(kCursorFist, QCursor(Qt::ClosedHandCursor));
    QFont textFont(QStringLiteral("Arial"));
    textFont.setPixelSize(kFontPixels);
    setFont(textFont);
    // Every paint covers the whole view.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only sets the pace; the timer first runs when Execute or Pause starts it.
    fTimer.setInterval(kInterval);
    connect(&fTimer, &QTimer::timeout, this, &TNCTDocumentView::TimerEvent);
}

TNCTDocumentView::~TNCTDocumentView() = default;

void TNCTDocumentView::SetMaxStep(int32_t maxStep) {
    // Smaller values are ignored, since UpdateScrollSpeed needs a limit of at least 1 on either
    // side of zero.
    if (maxStep >= 1) fMaxStep = maxStep;
}

void TNCTDocumentView::SetPictureBack(const QImage& picture) {
    // The back picture is what LoadDocument builds the rolling text's background from; fPicture is
    // what paintEvent shows when no composition fits. A text already laid out keeps its old
    // background until the next LoadDocument.
    fPictureBack = picture;
    fPicture = picture;
    update();
}

void TNCTDocumentView::SetPicture(const QImage& picture) {
    // Lasts until the next resize, which puts the back picture in its place again.
    fPicture = picture;
    update();
}

void TNCTDocumentView::SetPictureStretch(bool stretch) {
    if (stretch == fPictureStretch) return;
    fPictureStretch = stretch;
    update();
}

void TNCTDocumentView::SetHideDelay(int32_t delay) {
    if (delay >= 0) fHideDelay = delay;
}

void TNCTDocumentView::Execute() {
    if (isVisible() && fControlScrollSpeedOnExecute) setFocus();
    // A second call while the text rolls must not lay it out again, as that would send it back to
    // the start.
    if (fTimer.isActive()) return;
    LoadDocument();
    // Starts even when the file could not be loaded; TimerEvent stops the timer again if nothing
    // was ever laid out.
    fTimer.start();
    Skin::SetScreenCursor(*this, kCursorHand);
}

void TNCTDocumentView::Stop() {
    fTimer.stop();
}

void TNCTDocumentView::Pause() {
    if (fTimer.isActive())
        fTimer.stop();
    else
        fTimer.start();
}

void TNCTDocumentView::UpdateScrollSpeedOnMouseWheel(int32_t delta) {
    // Only the wheel's direction counts, one step per event whatever its size.
    if (delta != 0 && fTimer.isActive()) UpdateScrollSpeed(delta > 0 ? 1.0 : -1.0);
}

void TNCTDocumentView::UpdateScrollSpeed(double step) {
    const double next = fScrollSpeed + step;
    // A step that reaches or crosses zero stops there: 1 with a step of -3 gives 0, not -2.
    if ((fScrollSpeed < 0 && next >= 0) || (fScrollSpeed > 0 && next <= 0)) {
        fScrollSpeed = 0;
        fStoppedAtZero = true;
    } else if (next >= fMaxStep || next <= -fMaxStep) {
        // From 0 (possible only with MaxStep 1) the step's own direction.
        fScrollSpeed = next > 0 ? fMaxStep : -fMaxStep;
    } else if (fStoppedAtZero) {
        // Uses up one step at rest. With a limit above 1, speed 1 and steps of -1 run 1, 0, 0, -1,
        // so the text does not reverse at once.
        fStoppedAtZero = false;
    } else {
        fScrollSpeed = static_cast<int32_t>(std::trunc(next));
    }
}

void TNCTDocumentView::LoadDocument() {
    std::error_code error;
    // Leaves an earlier layout and its position as they were. The error code keeps a failed file
    // query from throwing.
    if (!std::filesystem::is_regular_file(fFileName, error)) return;
    fBackground = Backdrop(fPictureBack, size());
    fCompose = QImage();
    // Bands are kept by number only, so those of the old layout would pass for the new text.
    fBands.clear();
    // Unsmoothed glyphs, so that keying out the white leaves no fringe.
    QFont documentFont = font();
    documentFont.setStyleStrategy(QFont::NoAntialias);
    fLayout.emplace(fFileName, documentFont, width());
    fLaidOut = true;
    // The position is the text row at the view's top edge. Minus the height puts row 0 just below
    // the bottom edge, from where it rolls in.
    fPosition = -height();
}

QImage TNCTDocumentView::TextRows(int32_t top, int32_t count) {
    return fLayout ? fLayout->Rows(top, count) : QImage();
}

const QImage& TNCTDocumentView::Band(int32_t band) {
    const auto found = fBands.find(band);
    if (found != fBands.end()) return found->second;
    // Needs a layout. Band 2 holds rows 512 to 767; its white is keyed out so that the background
    // shows through, and the result is kept because the same band is drawn for many positions.
    const QImage rows = fLayout->Rows(band * kBandRows, kBandRows);
    const Platform::RECT whole{0, 0, rows.width(), rows.height()};
    return fBands.emplace(band, Skin::KeyedCutOut(rows, whole, Platform::clWhite)).first->second;
}

QImage TNCTDocumentView::Backdrop(const QImage& picture, QSize size) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Unstretched pictures are centred below; one wider than the view gets a negative offset and
    // loses the same on both sides.
    if (picture.isNull() || image.isNull()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (fPictureStretch)
        painter.drawImage(image.rect(), picture);
    else
        painter.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2,
                          picture);
    return image;
}

void TNCTDocumentView::Show() {
    if (!fLaidOut) return;
    // Painting on this copy detaches it, so fBackground stays free of text for the next call.
    QImage compose = fBackground;
    if (TextHeight() > 0 && !compose.isNull()) {
        QPainter painter(&compose);
        const int top = Whole(fPosition);
        // The bands of the text's rows in the view; none when it shows no row.
        const int64_t first = std::max(top, 0);
        // With top -100, a view of 400 rows and a text of 1000, first is 0 and end 300. That takes
        // bands 0 and 1, drawn at y 100 and 356.
        const int64_t end = std::min<int64_t>(int64_t{top} + compose.height(), TextHeight());
        const auto firstBand = static_cast<int32_t>(first / kBandRows);
        const auto endBand = end > first ? static_cast<int32_t>((end - 1) / kBandRows + 1) : firstBand;
        // Drops the bands that have left the view, so the cache does not grow with the length of
        // the text.
        std::erase_if(fBands,
                      [&](const auto& band) { return band.first < firstBand || band.first >= endBand; });
        for (int32_t band = firstBand; band < endBand; ++band)
            painter.drawImage(0, band * kBandRows - top, Band(band));
    }
    fCompose = compose;
    update();
}

void TNCTDocumentView::TimerEvent() {
    if (!fLaidOut) {
        fTimer.stop();
        return;
    }
    const int before = Whole(fPosition);
    // The speed is in pixels per second and kInterval in milliseconds. Steps below a pixel add up
    // in fPosition.
    const double step = std::abs(static_cast<double>(fScrollSpeed)) * kInterval * 0.001;
    fPosition += fScrollSpeed < 0 ? -step : step;
    // Past the last row the text starts again from below the view; rolling backwards, it re-enters
    // from above once its first row has left at the bottom.
    if (TextHeight() < fPosition)
        fPosition = -height();
    else if (fPosition <= -height())
        fPosition = TextHeight();
    // Composing is skipped while the movement has not reached another whole row.
    if (Whole(fPosition) != before) Show();
}

void TNCTDocumentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A resize while stopped leaves the last composition smaller or larger
    // than the view until the next layout.
    if (fCompose.size() != size()) painter.drawImage(0, 0, Backdrop(fPicture, size()));
    if (!fCompose.isNull()) painter.drawImage(0, 0, fCompose);
}

void TNCTDocumentView::mousePressEvent(QMouseEvent* event) {
    if (isVisible() && fControlScrollSpeedOnClick) setFocus();
    if (event->button() != Qt::LeftButton) return;
    fDragging = true;
    // Read before the fist replaces it, so that the release can restore it.
    fSavedCursor = Skin::ScreenCursorNumber(*this);
    Skin::SetScreenCursor(*this, kCursorFist);
    // Keeps the grabbed row under the pointer: pressed at y 300 with position 50 the anchor is
    // 350, and moving to y 280 gives position 70.
    fDragAnchor = Whole(event->position().y() + fPosition);
    // Pause toggles, so a press on rolling text holds it for the drag and the release sets it
    // going again.
    Pause();
}

void TNCTDocumentView::mouseMoveEvent(QMouseEvent* event) {
    if (!fDragging || fTimer.isActive()) return;
    const double before = fPosition;
    fPosition = fDragAnchor - Whole(event->position().y());
    // The text rolls on the way it was dragged.
    fScrollSpeed = fPosition < before ? -std::abs(fScrollSpeed) : std::abs(fScrollSpeed);
    Show();
}

void TNCTDocumentView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    fDragging = false;
    Skin::SetScreenCursor(*this, fSavedCursor);
    Pause();
}

void TNCTDocumentView::wheelEvent(QWheelEvent* event) {
    UpdateScrollSpeedOnMouseWheel(event->angleDelta().y());
    // Taken here, so that the window around does not take it a second time.
    event->accept();
}

void TNCTDocumentView::resizeEvent(QResizeEvent*) {
    Resize1();
}

void TNCTDocumentView::Resize1() {
    fPicture = fPictureBack;
    if (!fTimer.isActive()) return;
    // Text wraps to the view's width, so its height changes with a resize. Keeping the fraction
    // holds the place: 500 of 1000 rows becomes 700 of 1400.
    const double ratio = TextHeight() > 0 ? fPosition / TextHeight() : 0.0;
    LoadDocument();
    // Must follow LoadDocument, which resets the position; a ratio of 0 keeps that reset.
    if (ratio != 0.0) fPosition = ratio * TextHeight();
}

std::unique_ptr<ZEZEVIVE::DocumentView> MakeDocumentView(QWidget* parent) {
    return std::make_unique<TNCTDocumentView>(parent);
}
