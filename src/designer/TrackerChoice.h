// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TDVDPage;
namespace Evo {
class TEvoContent;
}

// Which tracker the page canvas shows for a page's selection. Pure; main
// thread (it reads the page model).

enum class TrackerKind {
    None,
    Line,
    Rectangle,
    FixedAspectRectangle,
    FixedSizeRectangle,
    EllipseInRectangle,
    Pie,
    Sector,
    Text,
    RotatableText,
};

// The tracker and its arguments. box holds x1, y1, x2, y2 for the line;
// left, top, width, height for the fixed-aspect and fixed-size rectangles;
// left, top, right, bottom for the others.
struct TrackerChoice {
    TrackerKind kind = TrackerKind::None;
    std::array<double, 4> box{};
    double startAngle = 0;
    double sweepAngle = 0;
    double ratio = 0;
    double angle = 0;
    // The text trackers: words (UTF-8), font, style flags and colour.
    std::string text;
    std::string fontFace;
    int32_t fontSize = 0;
    int32_t flags = 0;
    int32_t color = 0;
};

// The object a single selected layer edits: its content, or a button's own content.
Evo::TEvoContent* EditedContent(Evo::TEvoContent* layerContent);
// None without a selection, for the background, for a hidden single layer or
// content without a rectangle; the fixed-size tracker over the bounds of
// several layers.
TrackerChoice ChooseTracker(TDVDPage& page);
