// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <vector>

#include "timeline/LineContainer.h"

namespace Screenshots {

struct Clip {
    int64_t start;
    int64_t end;
    const char* caption;
};

// A line with its caption and captioned clips, appended to group (or at the
// top level for null).
TORBLine2* AddCaptionedLine(TORBLineContainer2& rows, TORBLineGroup2* group, const char* caption,
                            const std::vector<Clip>& clips);

}  // namespace Screenshots
