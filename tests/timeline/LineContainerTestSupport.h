// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "timeline/LineContainer.h"
#include "timeline/LineGroup.h"

namespace TestSupport {

// A container 400 × 300 on the line tests' timeline (LineTestSupport.h),
// with the timeline's colour set, answering the colour requests too.
struct TestContainer {
    TestContainer();

    // The rows as a script: "G" a group, "L" a line of the group above it,
    // "T" a top-level line; e.g. "G L L T".
    std::string Shape() const;
    // Each row's top and bottom, in list order.
    std::vector<std::pair<int32_t, int32_t>> Spans() const;
    // The same for the rows that show.
    std::vector<std::pair<int32_t, int32_t>> VisibleSpans() const;

    TORBTLColors2 colors;
    std::unique_ptr<TORBLineContainer2> container;
};

// Builds rows from a shape of the Shape() form.
void Build(TORBLineContainer2& container, const std::string& shape);
// The container's rows in the Shape() form.
std::string Shape(const TORBLineContainer2& container);

}  // namespace TestSupport
