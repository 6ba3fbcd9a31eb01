// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <vector>

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The film strip of the title timeline: the line with its head and one clip
// per video, drawn from plain data so that the picture can be made and
// checked without a timeline control. GUI thread only (textures are pixmaps).
namespace TimelineStrip {

// The pictures the strip is drawn with; the main window loads them once.
struct TFilm {
    QImage background;
    QImage head;
    QImage film;
    QImage filmSelected;
    QImage leftCut;
    QImage rightCut;
    QImage insert;
};

// The line: its rectangle in the picture, the width of its head and the
// title written on the head.
struct TLine {
    QRect rect;
    int headWidth = 0;
    QString title;
    QFont font;
};

// One clip. rect is the clip's own rectangle, lineRect the line's and body
// the part of the line right of the head, where clips show. rulerFirstX is
// the x of the ruler's first position, so that the film pattern scrolls with
// the content; dragX the mouse's x while a clip is dragged, -1 otherwise.
struct TClip {
    QRect rect;
    QRect lineRect;
    QRect body;
    bool selected = false;
    // Null: the file has none.
    QImage thumbnail;
    QString caption;
    QFont font;
    int rulerFirstX = 0;
    int dragX = -1;
};

// A text box narrower than this shows no name.
inline constexpr int kMinTextWidth = 3;
// The thumbnail's box and its distance from the left end.
inline constexpr int kThumbnailWidth = 45;
inline constexpr int kThumbnailHeight = 34;
inline constexpr int kThumbnailGap = 2;
inline constexpr int kThumbnailAlpha = 143;
inline constexpr int kSelectedThumbnailAlpha = 175;
inline constexpr int kTextAlpha = 207;

// The longest run of whole characters from the text's start that is at most
// width pixels wide in the font; no ellipsis.
QString TrimToWidth(const QString& text, const QFont& font, int width);

void DrawLine(QPainter& painter, const TLine& line, const TFilm& film);
void DrawClip(QPainter& painter, const TClip& clip, const TFilm& film);

// The line's picture (the size of its rectangle, black under everything)
// with the clips drawn over it in order.
QImage Render(const TLine& line, const std::vector<TClip>& clips, const TFilm& film);

}  // namespace TimelineStrip
