// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "TimelineRows.h"

namespace Screenshots {

// Builds one timeline row from plain data: the line is added to the group first, then each clip
// becomes a selection on it, in the order given, with its position set before its caption.
TORBLine2* AddCaptionedLine(TORBLineContainer2& rows, TORBLineGroup2* group, const char* caption,
                            const std::vector<Clip>& clips) {
    TORBLine2* line = rows.AddLine(group);
    line->SetCaption(caption);
    for (const Clip& clip : clips) {
        TORBSelection2* selection = line->AddSimpleSelection();
        selection->SetPos(clip.start, clip.end);
        selection->SetCaption(clip.caption);
    }
    return line;
}

}  // namespace Screenshots
