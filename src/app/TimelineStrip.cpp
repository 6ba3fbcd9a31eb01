// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/TimelineStrip.h"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTextBoundaryFinder>

namespace TimelineStrip {

namespace {

// Paints the strip from back to front: Render starts with a black image, draws the line with its
// head, and then the clips in the order given, so a later clip covers an earlier one where they
// overlap. The drawing functions keep no state between calls; all they need comes in as
// rectangles, pictures and texts. Film tiles are anchored to an origin passed in and not to the
// painted area, so the pattern stays in place when the area changes. Each clip is confined to the
// body and so does not paint its film over the head.
const QColor kTextColor(0, 0, 0, kTextAlpha);

// The tile repeated over area, its pattern starting at origin.
void FillTiled(QPainter& painter, const QRect& area, const QImage& tile, QPoint origin) {
    // With a null tile nothing is painted, and what lies underneath stays visible.
    if (tile.isNull() || area.isEmpty()) return;
    painter.setBrushOrigin(origin);
    painter.fillRect(area, QBrush(QPixmap::fromImage(tile)));
}

void DrawText(QPainter& painter, const QRect& box, const QString& text, const QFont& font, int flags) {
    painter.setFont(font);
    painter.setPen(kTextColor);
    painter.drawText(box, flags, text);
}

// Right of the rectangle's last column.
int RightOf(const QRect& rect) {
    // QRect::right() is one less than this: for x 10 and width 5 it gives 14, while the half-open
    // edge needed here is 15.
    return rect.x() + rect.width();
}

int BottomOf(const QRect& rect) {
    return rect.y() + rect.height();
}

}  // namespace

QString TrimToWidth(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width) return text;
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Collects the end of each grapheme, so a letter is not parted from its combining marks. The
    // finder returns -1 after the last boundary, which ends the loop.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) ends.push_back(end);
    // Widths grow with the prefix: the first end that no longer fits.
    const auto tooWide = std::partition_point(ends.begin(), ends.end(), [&](qsizetype end) {
        return metrics.horizontalAdvance(text.left(end)) <= width;
    });
    // The element before tooWide is the longest prefix that fits. With prefix widths 8, 16 and 24
    // and a limit of 20, tooWide is the third and two characters remain. If not even the first
    // fits, the result is empty.
    return tooWide == ends.begin() ? QString() : text.left(*(tooWide - 1));
}

void DrawLine(QPainter& painter, const TLine& line, const TFilm& film) {
    const QRect& rect = line.rect;
    const int head = line.headWidth;
    FillTiled(painter, QRect(head, rect.y(), rect.width() - head, rect.height()), film.background,
              rect.topLeft());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(rect.x(), rect.y(), head, rect.height()), film.head);
    // One pixel narrower than the head, which keeps the text off its last column.
    const QRect titleBox(rect.x(), rect.y(), head - 1, rect.height());
    // Saved so that the clip, which cuts off a long wrapped title, does not affect later drawing.
    painter.save();
    painter.setClipRect(titleBox);
    DrawText(painter, titleBox, line.title, line.font, Qt::AlignCenter | Qt::TextWordWrap);
    painter.restore();
}

void DrawClip(QPainter& painter, const TClip& clip, const TFilm& film) {
    const QRect& rect = clip.rect;
    const int left = rect.x();
    const int right = RightOf(rect);
    const int width = rect.width();
    const int lineTop = clip.lineRect.y();
    const int lineHeight = clip.lineRect.height();
    // The part of the clip that shows right of the head.
    const int shownLeft = std::max(clip.body.x(), left);
    const int shownRight = std::min(RightOf(clip.body), right);
    int textLeft = shownLeft;
    int textRight = shownRight;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(clip.body);
    FillTiled(painter, QRect(left, lineTop, width, lineHeight), clip.selected ? film.filmSelected : film.film,
              QPoint(clip.rulerFirstX, lineTop));
    const int cutWidth = film.leftCut.width();
    if (width > 4) {
        const QRect box(left + cutWidth + kThumbnailGap, lineTop + lineHeight / 2 - kThumbnailHeight / 2,
                        kThumbnailWidth, kThumbnailHeight);
        const int boxRight = box.x() + kThumbnailWidth + 1;
        // The thumbnail needs room for both cut ends and its gap: with cuts 6 wide, 12 + 45 + 2 =
        // 59, so the clip must be at least 60 wide. It is also skipped when it lies wholly under
        // the head.
        if (2 * cutWidth + kThumbnailWidth + kThumbnailGap < width && boxRight > clip.body.x() &&
            !clip.thumbnail.isNull()) {
            painter.setOpacity((clip.selected ? kSelectedThumbnailAlpha : kThumbnailAlpha) / 255.0);
            painter.drawImage(box, clip.thumbnail);
            painter.setOpacity(1.0);
            // The caption is centred in the space that remains to the right of the thumbnail.
            textLeft = std::max(textLeft, boxRight);
        }
    }
    // At most half of the clip, so the two ends cannot overlap: a clip 7 wide with cuts 6 wide
    // gets 3 for each.
    const int endWidth = std::min(width / 2, cutWidth);
    painter.drawImage(QRect(left, lineTop, endWidth, lineHeight), film.leftCut);
    painter.drawImage(QRect(right - endWidth, lineTop, endWidth, lineHeight), film.rightCut);
    textLeft += endWidth;
    textRight -= endWidth;
    // Also catches a negative width, which arises when the thumbnail and the ends use up the shown
    // part.
    if (textRight - textLeft >= kMinTextWidth) {
        const QRect textBox(textLeft, lineTop, textRight - textLeft, lineHeight);
        DrawText(painter, textBox, TrimToWidth(clip.caption, clip.font, textBox.width()), clip.font,
                 Qt::AlignCenter);
    }
    // Half-open, so that on the border of two clips only one shows the mark.
    if (clip.dragX >= shownLeft && clip.dragX < shownRight) {
        // Lets the insert mark reach beyond the body; restore below brings the painter's former
        // clipping back.
        painter.setClipping(false);
        const int lineBottom = BottomOf(clip.lineRect);
        painter.drawImage(QPoint((shownLeft + shownRight) / 2 - film.insert.width() / 2,
                                 (lineTop + lineBottom) / 2 - film.insert.height() / 2 + 1),
                          film.insert);
    }
    painter.restore();
}

QImage Render(const TLine& line, const std::vector<TClip>& clips, const TFilm& film) {
    // Measured from (0, 0) to the far edges of the rectangle, so the coordinates of line and clips
    // can be used as they are.
    QImage image(RightOf(line.rect), BottomOf(line.rect), QImage::Format_RGB32);
    // A new QImage holds uninitialized pixels, so it must be filled before painting.
    image.fill(Qt::black);
    QPainter painter(&image);
    DrawLine(painter, line, film);
    for (const TClip& clip : clips) DrawClip(painter, clip, film);
    return image;
}

}  // namespace TimelineStrip
