// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/TimeLineTestSupport.h"

#include <utility>
#include <vector>

#include "timeline/LineTestSupport.h"

namespace TestSupport {

namespace {

using Clips = std::vector<std::pair<int64_t, int64_t>>;

// Builds the form, the timeline and its ruler, then fills the container through a helper that adds
// one line, inside a group or on its own when the group is null, and gives it a clip for each pair
// of start and end.
TORBLine2* AddLineWith(TORBLineContainer2& container, TORBLineGroup2* group, const Clips& clips) {
    TORBLine2* line = container.AddLine(group);
    for (const auto& [start, end] : clips) AddClip(*line, start, end);
    return line;
}

}  // namespace

TestTimeLine::TestTimeLine() : form(std::make_unique<QWidget>()) {
    form->resize(600, 300);
    // The form is the Qt parent of both widgets and deletes them, so these raw pointers are good
    // only while it lives.
    timeline = new TORBTimeLine2(form.get());
    timeline->setGeometry(0, 0, 600, 300);
    ruler = new TORBScaleSlider2(form.get());
    ruler->SetMinPos(0);
    ruler->SetMaxPos(1000);
    ruler->SetViewRange(0, 1000);
    ruler->SetRecalcFramerate(25);
    timeline->SetScale(ruler);
    TORBLineContainer2& container = *timeline->Container();
    TORBLineGroup2* first = container.AddGroup();
    AddLineWith(container, first, {{0, 100}, {200, 300}});
    AddLineWith(container, first, {{100, 200}, {400, 500}, {600, 700}});
    AddLineWith(container, nullptr, {{50, 150}, {300, 400}});
    TORBLineGroup2* second = container.AddGroup();
    AddLineWith(container, second, {{0, 500}, {500, 900}});
    // Takes the group's place among all rows, not its number among groups: G0, L1, L2 and T3 come
    // first, so it is 4 and not 1.
    container.CollapseExpand(second->GlobalIndex, false);
    timeline->SetFixedLines(1);
}

TORBLineGroup2* TestTimeLine::Group(int groupIndex) const {
    return timeline->Container()->GetGroup(groupIndex);
}

TORBLine2* TestTimeLine::Line(int lineIndex) const {
    return timeline->Container()->GetLine(lineIndex);
}

}  // namespace TestSupport
