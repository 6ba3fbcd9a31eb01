// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>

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

    TORBTLColors2 colors;
    std::unique_ptr<TORBLineContainer2> container;
};

// Builds rows from a shape of the Shape() form.
void Build(TORBLineContainer2& container, const std::string& shape);

}  // namespace TestSupport
