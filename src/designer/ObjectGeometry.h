// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// The sizes and moves the object commands of the menu designer compute,
// apart from any window or page. Pure; any thread.

// Half the width and height of a new picture's box on the page.
struct ObjectHalfSize {
    double width = 0;
    double height = 0;
};

// A picture of width x height pixels keeps its proportions; its longer side
// gets half of its own length, but no more than 150 (the shorter side
// follows). A square counts as taller than wide.
ObjectHalfSize ImageHalfSize(double width, double height);

// A box on the page, left <= right and top <= bottom.
struct ObjectBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct ObjectOffset {
    double dx = 0;
    double dy = 0;
};

// The alignment kinds of AlignOffset.
enum AlignKind : int32_t {
    kAlignLeft = 1,
    kAlignTop = 2,
    kAlignRight = 3,
    kAlignBottom = 4,
    kAlignVCenter = 5,
    kAlignHCenter = 6,
};

// How far other moves to line up with reference by kind: its left, top,
// right or bottom edge, or its middle on the vertical or horizontal axis.
// Other kinds move nothing.
ObjectOffset AlignOffset(int32_t kind, const ObjectBox& reference, const ObjectBox& other);

// The growth of a box of width x height by dw, dh; one that keeps its aspect
// lets the first non-zero step decide the other, cut towards zero. Whole
// numbers kept as doubles, so that no ratio overflows an integer type.
ObjectOffset ResizeStep(double width, double height, bool keepAspect, int32_t dw, int32_t dh);
