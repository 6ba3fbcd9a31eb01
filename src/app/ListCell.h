// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The drawing of one file-list cell from plain data: a video with its
// thumbnail, the cell that imports videos, or a menu page with its picture.
// GUI thread only.
namespace ListCell {

// The pictures cells are drawn with; the main window loads them once.
struct TPictures {
    QImage video;
    QImage videoCurrent;
    QImage page;
    QImage pageCurrent;
    QImage addVideo;
    QImage arrow;
    QImage playMark;
};

enum class TKind { Import, Video, Page };

struct TCell {
    TKind kind = TKind::Video;
    // The current video or page.
    bool current = false;
    // An arrow to the next video.
    bool arrow = false;
    // The thumbnail or the page's picture; null: the caption fills the cell.
    // The import cell shows its own icon.
    QImage icon;
    QString caption;
    QFont font;
};

inline constexpr int kIconAlpha = 143;
inline constexpr int kCurrentIconAlpha = 175;
inline constexpr int kTextAlpha = 191;

// Draws the cell into rect, the arrow right of it. Returns where the play
// mark went: on the current video's picture; empty for any other cell.
QRect Draw(QPainter& painter, const QRect& rect, const TCell& cell, const TPictures& pictures);

}  // namespace ListCell
