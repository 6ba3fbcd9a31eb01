// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline's rows as the line container paints them: groups open and
// closed, a fixed area over scrolled rows, crossing clips, the ruler's
// full-height lines and every kind of drag feedback.
#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "TimelineRows.h"
#include "timeline/LineContainer.h"
#include "timeline/LineContainerPaintSupport.h"
#include "timeline/LineGroup.h"
#include "timeline/Marker.h"

namespace {

using Platform::RGB;

using Screenshots::Clip;

// A fixed group of two lines, a closed group, and two top-level lines whose
// clips cross, beside the scroll bar the timeline gives the container.
class Timeline {
public:
    // Builds the scene that every state starts from: the container and its scroll bar side by side
    // in a window, then the rows, in the order that fixes their global indexes. The layout makes
    // both widgets children of fWindow, which deletes them, so the raw pointers own nothing. A
    // state's function then changes the scene through the accessors, ScrollTo or DragFirstClip,
    // and Save repaints and pictures it.
    Timeline() {
        fWindow.resize(660, 230);
        auto* layout = new QHBoxLayout(&fWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        fContainer = new TORBLineContainer2;
        layout->addWidget(fContainer);
        fBar = new QScrollBar(Qt::Vertical);
        layout->addWidget(fBar);
        fContainer->SetColors(&fColors);
        fContainer->SetBackColor(RGB(96, 96, 104));
        fContainer->ColorMoveRect = RGB(255, 200, 0);
        fContainer->SetMarkerColor(RGB(255, 64, 64));
        fContainer->SetSuperPosition(spInsertIn);
        fContainer->SetLineHeight(40);
        TestSupport::ConnectRuler(*fContainer, fRuler);
        // Cleared after ConnectRuler, so the rows start without this callback; the states that
        // want it set FakeColor themselves.
        fContainer->OnGetParentColor = nullptr;
        fWindow.show();
        fContainer->SetVertScrollBar(fBar);
        AddGroup("Titles", {{"Main feature", {{5, 90, "Feature"}}}, {"Extras", {{10, 40, "Trailer"}}}}, true);
        AddGroup("Menus", {{"Main menu", {}}, {"Scene menu", {}}}, false);
        AddLine(nullptr, "Chapters", {{10, 70, "Intro"}, {50, 120, "Part 1"}, {150, 220, "Part 2"}});
        AddLine(nullptr, "Subtitles", {{20, 60, "English"}, {40, 110, "French"}});
        fContainer->SetFixedLines(1);
        // The bar clamps its value to this range, so ScrollTo gets no further than 60.
        fBar->setRange(0, 60);
    }

    TORBLineContainer2& Container() { return *fContainer; }
    TestSupport::FakeRuler& Ruler() { return fRuler; }
    // The index counts group rows too and the cast is unchecked. Rows 0 and 3 are groups, so only
    // 1, 2 and 4 to 7 may be passed.
    TORBLine2& Line(int globalIndex) { return *static_cast<TORBLine2*>(fContainer->GetRow(globalIndex)); }
    void ScrollTo(int position) { fBar->setValue(position); }
    // The drag of the first clip of one line, accepted over another at
    // positions start to end, in the state the mouse handling leaves.
    void DragFirstClip(int from, int to, int placement, int64_t start, int64_t end) {
        // The source line needs a clip of its own, which rules out the two empty lines of "Menus".
        TORBSelection2* dragged = Line(from).GetSelection(0);
        TORBLine2& target = Line(to);
        const Platform::RECT& row = target.DrawRect();
        fContainer->MouseState = msSelectionDrag;
        fContainer->PressedItem = &Line(from);
        fContainer->PressedSelection = dragged;
        fContainer->SelectedSelection = dragged;
        fContainer->DropAccepted = true;
        fContainer->DropIndex = to;
        fContainer->Placement = placement;
        // The sides take two pixels per position after the head: 130 to 190 becomes HeadWidth +
        // 260 to HeadWidth + 380. Top and bottom come from the target row, not from the row the
        // clip left.
        fContainer->DragRect = {
            static_cast<int32_t>(fContainer->HeadWidth + 2 * start), row.top + target.TopParagraph(),
            static_cast<int32_t>(fContainer->HeadWidth + 2 * end), row.bottom - target.BottomParagraph()};
    }

    void Save(const std::string& name) {
        // The states assign many container fields directly, so the rows are redrawn to take them
        // in before the window is pictured.
        fContainer->RedrawLines();
        Screenshots::Save(fWindow, name);
    }

private:
    struct LineSpec {
        const char* caption;
        std::vector<Clip> clips;
    };

    // The group is added ahead of its lines, so its global index comes before theirs. A closed
    // group is collapsed once its lines are in, and those lines keep their indexes, which is why
    // "Chapters" is row 6 and not 4.
    void AddGroup(const char* caption, const std::vector<LineSpec>& lines, bool open) {
        TORBLineGroup2* group = fContainer->AddGroup();
        group->SetCaption(caption);
        for (const LineSpec& line : lines) AddLine(group, line.caption, line.clips);
        if (!open) fContainer->CollapseExpand(group->GlobalIndex, false);
    }

    // A null group makes a top-level line.
    void AddLine(TORBLineGroup2* group, const char* caption, const std::vector<Clip>& clips) {
        Screenshots::AddCaptionedLine(*fContainer, group, caption, clips);
    }

    QWidget fWindow;
    TORBTLColors2 fColors;
    TestSupport::FakeRuler fRuler;
    TORBLineContainer2* fContainer = nullptr;
    QScrollBar* fBar = nullptr;
};

// The row list: G0{L1, L2} G3{L4, L5} T6 T7.
constexpr int kChapters = 6;
// Both constants follow from the order of the calls in the constructor; a group or line added
// there before "Chapters" shifts them.
constexpr int kSubtitles = 7;

TEST(LineContainer, States) {
    const struct {
        const char* name;
        std::function<void(Timeline&)> set;
    } states[] = {
        {"line-container-rows", [](Timeline&) {}},
        {"line-container-rows-scrolled", [](Timeline& timeline) { timeline.ScrollTo(30); }},
        {"line-container-ruler-lines",
         [](Timeline& timeline) {
             TestSupport::FakeRuler& ruler = timeline.Ruler();
             ruler.cursor = 100;
             ruler.selectionStart = 130;
             ruler.selectionEnd = 180;
             ruler.markers = {{30, 0}, {200, 4}};
             ruler.fixedMarkers = {{70, 2}};
             timeline.Container().OnGetParentColor = TestSupport::FakeColor;
             timeline.Container().EditMarks()->Add(2 * 150);
         }},
        {"line-container-row-drag",
         [](Timeline& timeline) {
             TORBLineContainer2& container = timeline.Container();
             container.MouseState = msRowDrag;
             container.DropAccepted = true;
             container.DropIndex = kSubtitles;
         }},
        {"line-container-selection-drag",
         [](Timeline& timeline) {
             timeline.DragFirstClip(kChapters, kSubtitles, 1, 130, 190);
             timeline.Container().OnGetParentColor = TestSupport::FakeColor;
         }},
        {"line-container-insert-mark",
         [](Timeline& timeline) {
             timeline.Container().SetSuperPosition(spInsertAndMove);
             timeline.Container().InsertIndex = 2;
             // The clip is held over its own line at the place it already has, 10 to 70, so source
             // and target row are the same.
             timeline.DragFirstClip(kChapters, kChapters, 4, 10, 70);
         }},
        {"line-container-drop-frame",
         [](Timeline& timeline) { timeline.Container().DrawDropRect(&timeline.Line(kSubtitles), 120, 200); }},
        {"line-container-move-cursor",
         [](Timeline& timeline) {
             timeline.Container().BeginMoveCursor();
             timeline.Container().DrawMoveCursor(160);
         }},
    };
    for (const auto& state : states) {
        // Each state gets a new Timeline because the functions leave mouse, drop and ruler
        // settings behind and nothing resets them.
        Timeline timeline;
        state.set(timeline);
        timeline.Save(state.name);
    }
}

}  // namespace
