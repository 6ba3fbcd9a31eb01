// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QPixmap>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/QtColor.h"
#include "platform/skin/ScreenCursors.h"
#include "timeline/LineContainerPaintSupport.h"
#include "timeline/LineContainerTestSupport.h"
#include "timeline/LineTestSupport.h"
#include "timeline/Marker.h"
#include "timeline/TestSkin.h"

using namespace TestSupport;
using Platform::RGB;
using Platform::TColor;

namespace {

// Checks what a line container paints by reading single pixels back, from its back buffer or from
// a grab of the widget, and comparing them with known colours. PaintFixture connects a container
// of fixed size to a fake ruler that answers two pixels per position; a test then changes ruler or
// container state, redraws and probes. Changes to the ruler show at the next redraw, since the
// hooks read it live. Background and move frame have colours of their own, so a probe can tell a
// frame from bare background. SelectionDrag builds on the fixture with a drag already under way.
constexpr TColor kBack = RGB(10, 20, 30);
constexpr TColor kMoveRect = RGB(250, 0, 250);
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// QImage::pixel returns a QRgb with its alpha, so the expected colour is brought to the same
// opaque form before the two are compared.
QRgb Rgb(TColor color) {
    return Platform::OpaqueQtColor(color).rgb();
}

// The x of a full-height line at that pixel of the track.
int TrackX(int64_t pixel) {
    return static_cast<int>(pixel) + kHeadWidth;
}

struct PaintFixture {
    explicit PaintFixture(const std::string& shape = "") {
        TORBLineContainer2& c = container();
        c.resize(kWidth, kHeight);
        c.SetBackColor(kBack);
        c.ColorMoveRect = kMoveRect;
        ConnectRuler(c, ruler);
        Build(c, shape);
    }

    TORBLineContainer2& container() { return *test.container; }
    // The cast is unchecked, so the index must be that of a TORBLine2 row and not of a group.
    TORBLine2* line(int globalIndex) { return static_cast<TORBLine2*>(container().GetRow(globalIndex)); }
    // Redraws on each call, so a probe sees the state as it is now; whatever else a redraw does,
    // such as setting edit marks during a drag, is repeated with it.
    QRgb Pixel(int x, int y) {
        container().RedrawContainer();
        return container().BackBuffer().pixel(x, y);
    }

    // Declared ahead of the container because members are destroyed in reverse order: the hooks
    // refer to the ruler, which has to be the last to go.
    FakeRuler ruler;
    TestContainer test;
};

// The skin is declared outside the loop so that it outlives the containers that are given its
// data. With a skin set, its cBtnFace colour wins over the colour from SetBackColor, which the
// fixture has set to kBack in both cases.
TEST(LineContainerPaint, TheBufferTakesTheBackColourOrTheSkinsFace) {
    constexpr TColor kFace = RGB(40, 50, 60);
    TestSupport::TestSkin skin(
        QImage(), "[SKINCOLORS]\ncBtnFace=" + std::to_string(kFace) + "\n[SKINCONTROLS]\ncount=0\n",
        QSize(10, 10));
    ASSERT_TRUE(skin.Loaded());
    const struct {
        const char* what;
        Skin::SkinData* skin;
        TColor expected;
    } cases[] = {
        {"no skin", nullptr, kBack},
        {"a skin", skin.Control()->SkinData(), kFace},
    };
    for (const auto& c : cases) {
        PaintFixture fixture;
        fixture.container().SetSkinData(c.skin);
        fixture.container().RedrawContainer();
        const QImage& buffer = fixture.container().BackBuffer();
        EXPECT_EQ(buffer.size(), QSize(kWidth, kHeight)) << c.what;
        EXPECT_EQ(buffer.format(), QImage::Format_RGB32) << c.what;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(kWidth - 1, kHeight - 1), QPoint(kWidth / 2, kHeight / 2)})
            EXPECT_EQ(buffer.pixel(corner), Rgb(c.expected)) << c.what;
    }
}

TEST(LineContainerPaint, TheCaptionIsDrawnOverTheBackground) {
    PaintFixture fixture;
    TORBLineContainer2& container = fixture.container();
    // Without the colour hook no ruler lines are painted; they would count as ink and spoil the
    // check that the buffer starts out blank.
    container.OnGetParentColor = nullptr;
    container.SetBackColor(Platform::clWhite);
    const auto inked = [&container] {
        const QImage& buffer = container.BackBuffer();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (buffer.pixel(x, y) != Rgb(Platform::clWhite)) return true;
        return false;
    };
    container.RedrawContainer();
    EXPECT_FALSE(inked());
    // No RedrawContainer follows, so ink in the buffer shows that SetCaption redraws by itself.
    container.SetCaption("WWWW");
    EXPECT_TRUE(inked()) << "the caption's own redraw";
}

// Both edges count as touching. The row is 20 high: top -20 puts its bottom at 0 and it is drawn,
// -21 puts it at -1 and it is not; likewise top 300 is drawn and 301 is not.
TEST(LineContainerPaint, OnlyRowsTouchingTheClientAreaAreDrawn) {
    const struct {
        const char* what;
        int top;
        bool drawn;
    } cases[] = {
        {"inside", 100, true},         {"bottom on the top edge", -20, true},
        {"above", -21, false},         {"top on the bottom edge", kHeight, true},
        {"below", kHeight + 1, false},
    };
    for (const auto& c : cases) {
        PaintFixture fixture("G");
        TORBBaseLine2* group = fixture.container().GetRow(0);
        // Starts narrower than the client area, so a right edge of 400 afterwards shows that
        // drawing stretched the row; a row that is passed over keeps its 200 and its NeedRedraw
        // flag.
        group->SetDrawRect({0, c.top, 200, c.top + 20}, true);
        fixture.container().RedrawContainer();
        EXPECT_EQ(!group->NeedRedraw, c.drawn) << c.what;
        EXPECT_EQ(group->DrawRect().right, c.drawn ? kWidth : 200) << c.what << ": a drawn row is widened";
    }
}

TEST(LineContainerPaint, RowsAreDrawnIntoTheBuffer) {
    PaintFixture fixture("G G");
    TORBBaseLine2* second = fixture.container().GetRow(1);
    // Parked above the client area, so the first group is the one row in view and y 30 has to show
    // bare background.
    second->SetDrawRect({0, -30, kWidth, -10}, true);
    const QRgb face = Rgb(fixture.container().GetRow(0)->GetBackColor());
    // Were the two colours equal, the probes below could not tell a row from the background.
    ASSERT_NE(face, Rgb(kBack));
    EXPECT_EQ(fixture.Pixel(300, 10), face) << "the group at the top";
    EXPECT_EQ(fixture.Pixel(300, 30), Rgb(kBack)) << "below the rows";
}

// Full-height lines.

struct LineProbe {
    const char* what;
    int x;
    TColor color;
};

// Works out the lines from the ruler's current fields, so call it after changing them. Positions
// are doubled, while the edit mark is already a pixel of the track, and the caller must add it at
// 250. Both marker lists need a first entry. With the default ruler the lines stand at track
// pixels 250, 120, 160, 20, 60 and 100.
std::vector<LineProbe> RulerLines(const FakeRuler& ruler) {
    return {
        {"edit mark", TrackX(250), FakeColor(icpFullLineCursor, 0)},
        {"marker", TrackX(2 * ruler.markers[0].first), FakeColor(icpMarker, 0)},
        {"fixed marker", TrackX(2 * ruler.fixedMarkers[0].first), FakeColor(icpFixedMarker, 0)},
        {"cursor", TrackX(2 * ruler.cursor), FakeColor(icpCursor, 0)},
        {"selection start", TrackX(2 * ruler.selectionStart), FakeColor(icpSelectionEdge, 0)},
        {"selection end", TrackX(2 * ruler.selectionEnd), FakeColor(icpSelectionEdge, 0)},
    };
}

// The group at the top lets the probes at y 0 and 10 show that lines go over rows; those further
// down show that they cross empty space too. Pixels left of the track belong to the header: the
// default marker at -5 falls on pixel -10 and the second edit mark on -3, and neither may be
// painted there.
TEST(LineContainerPaint, TheRulersLinesRunTheFullHeightOverTheRows) {
    PaintFixture fixture("G");
    fixture.container().EditMarks()->Add(250);
    fixture.container().EditMarks()->Add(-3);
    fixture.container().RedrawContainer();
    const QImage& buffer = fixture.container().BackBuffer();
    for (const LineProbe& probe : RulerLines(fixture.ruler))
        for (const int y : {0, 10, kHeight / 2, kHeight - 1})
            EXPECT_EQ(buffer.pixel(probe.x, y), Rgb(probe.color)) << probe.what << " at y " << y;
    EXPECT_EQ(buffer.pixel(TrackX(-10), 100), Rgb(kBack)) << "a marker before the track";
    EXPECT_EQ(buffer.pixel(TrackX(-3), 100), Rgb(kBack)) << "an edit mark before the track";
    EXPECT_EQ(buffer.pixel(TrackX(250) + 1, 100), Rgb(kBack)) << "one pixel wide";
}

// Dash and gap have the same length. For 3, y 0 to 2 is painted, 3 to 5 is bare and 6 starts the
// next dash, hence the probes at 2, 3 and 6. The three lines get different lengths, so a length
// taken from the wrong line fails.
TEST(LineContainerPaint, EachLineTakesItsDashLength) {
    PaintFixture fixture;
    fixture.ruler.cursorDash = 3;
    fixture.ruler.markers = {{60, 4}};
    fixture.ruler.fixedMarkers = {{80, 5}};
    fixture.container().RedrawContainer();
    const QImage& buffer = fixture.container().BackBuffer();
    const struct {
        const char* what;
        int x;
        int dash;
    } cases[] = {
        {"cursor", TrackX(20), 3},
        {"marker", TrackX(120), 4},
        {"fixed marker", TrackX(160), 5},
    };
    for (const auto& c : cases) {
        EXPECT_NE(buffer.pixel(c.x, c.dash - 1), Rgb(kBack)) << c.what << ": the first dash";
        EXPECT_EQ(buffer.pixel(c.x, c.dash), Rgb(kBack)) << c.what << ": the first gap";
        EXPECT_NE(buffer.pixel(c.x, 2 * c.dash), Rgb(kBack)) << c.what << ": the second dash";
    }
}

// Ruler and container switch off different lines: a hidden or disabled ruler loses its markers and
// fixed markers, a disabled container its cursor and selection edges. The edit mark survives both,
// but without the colour hook no line is painted.
TEST(LineContainerPaint, WhichRulerLinesShow) {
    const struct {
        const char* what;
        bool colorHook;
        int64_t visible;
        int64_t enabled;
        bool containerEnabled;
        std::vector<const char*> shown;
    } cases[] = {
        {"all",
         true,
         1,
         1,
         true,
         {"edit mark", "marker", "fixed marker", "cursor", "selection start", "selection end"}},
        {"no colour hook", false, 1, 1, true, {}},
        {"ruler hidden", true, 0, 1, true, {"edit mark", "cursor", "selection start", "selection end"}},
        {"ruler disabled", true, 1, 0, true, {"edit mark", "cursor", "selection start", "selection end"}},
        {"container disabled", true, 1, 1, false, {"edit mark", "marker", "fixed marker"}},
    };
    for (const auto& c : cases) {
        // No rows are built, so a pixel at y 100 that differs from kBack comes from a line.
        PaintFixture fixture;
        fixture.ruler.visible = c.visible;
        fixture.ruler.enabled = c.enabled;
        if (!c.colorHook) fixture.container().OnGetParentColor = nullptr;
        fixture.container().SetEnabled(c.containerEnabled);
        fixture.container().EditMarks()->Add(250);
        fixture.container().RedrawContainer();
        for (const LineProbe& probe : RulerLines(fixture.ruler)) {
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* name) {
                                      // Wrapped in a string to compare the text; two plain
                                      // character pointers would compare addresses.
                                      return std::string(name) == probe.what;
                                  }) != c.shown.end();
            EXPECT_EQ(fixture.container().BackBuffer().pixel(probe.x, 100) != Rgb(kBack), expected)
                << c.what << ": " << probe.what;
        }
    }
}

// Doubling turns the four positions into the pixels probed: cursor -1 into -2, selection start -2
// into -4, marker -4 into -8 and fixed marker -6 into -12.
TEST(LineContainerPaint, LinesBeforeTheTrackAreSkipped) {
    PaintFixture fixture;
    fixture.ruler.cursor = -1;
    fixture.ruler.selectionStart = -2;
    fixture.ruler.markers = {{-4, 0}};
    fixture.ruler.fixedMarkers = {{-6, 0}};
    fixture.container().RedrawContainer();
    const QImage& buffer = fixture.container().BackBuffer();
    for (const int pixel : {-2, -4, -8, -12})
        EXPECT_EQ(buffer.pixel(TrackX(pixel), 100), Rgb(kBack)) << "pixel " << pixel;
}

// Drag and drop feedback.

TEST(LineContainerPaint, TheDropFrameShowsOnAVisibleLine) {
    PaintFixture fixture("T T");
    fixture.container().OnGetParentColor = nullptr;
    TORBLine2* line = fixture.line(1);
    // Positions 20 to 50 give track pixels 40 to 100. The right and bottom edges are exclusive, so
    // the frame's last column is 99 and its last row is bottom - 1.
    fixture.container().DrawDropRect(line, 20, 50);
    EXPECT_TRUE(fixture.container().DropShown);
    EXPECT_EQ(fixture.container().DropLine, line);
    // The frame keeps to the line without its top and bottom paragraphs, not to the whole row.
    const int top = line->DrawRect().top + line->TopParagraph();
    const int bottom = line->DrawRect().bottom - line->BottomParagraph();
    const int middle = (top + bottom) / 2;
    const struct {
        const char* what;
        int x, y;
        bool frame;
    } probes[] = {
        {"left edge", TrackX(40), middle, true},  {"right edge", TrackX(100) - 1, middle, true},
        {"top edge", TrackX(70), top, true},      {"bottom edge", TrackX(70), bottom - 1, true},
        {"inside", TrackX(70), middle, false},    {"left of it", TrackX(40) - 1, middle, false},
        {"above it", TrackX(70), top - 1, false},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(fixture.Pixel(probe.x, probe.y) == Rgb(kMoveRect), probe.frame) << probe.what;

    // The start would fall on track pixel -200; the frame's left edge is drawn on the first pixel
    // of the track instead.
    fixture.container().DrawDropRect(line, -100, 10);
    EXPECT_EQ(fixture.Pixel(kHeadWidth, middle), Rgb(kMoveRect))
        << "a start before the track is held at the header's edge";

    // A hidden line also clears the feedback of the earlier calls: DropLine goes back to null and
    // the old frame is gone at the next redraw.
    line->SetVisible(false);
    fixture.container().DrawDropRect(line, 20, 50);
    EXPECT_FALSE(fixture.container().DropShown);
    EXPECT_EQ(fixture.container().DropLine, nullptr);
    EXPECT_NE(fixture.Pixel(TrackX(40), middle), Rgb(kMoveRect));
}

// Painting also corrects the drop index: with two rows, 7 is written back as 2 and the bar stands
// after the last row. The bar takes two pixel rows, 59 and 60 or 119 and 120, over the full width
// including the header. A refused drop leaves the index alone and paints no bar.
TEST(LineContainerPaint, TheRowDragBarMarksTheDropPlace) {
    const struct {
        const char* what;
        bool accepted;
        int dropIndex;
        int barTop;  // -1: no bar
        int dropIndexAfter;
    } cases[] = {
        {"over the second row", true, 1, 59, 1},
        {"beyond the last row", true, 7, 119, 2},
        {"refused", false, 1, -1, 1},
    };
    for (const auto& c : cases) {
        PaintFixture fixture("T T");
        TORBLineContainer2& container = fixture.container();
        container.MouseState = msRowDrag;
        container.DropAccepted = c.accepted;
        container.DropIndex = c.dropIndex;
        container.RedrawContainer();
        const QImage& buffer = container.BackBuffer();
        EXPECT_EQ(container.DropIndex, c.dropIndexAfter) << c.what;
        // With no bar expected, the probe goes to y 59, where an accepted drop at the same index
        // has its bar.
        if (c.barTop < 0) {
            EXPECT_NE(buffer.pixel(200, 59), Rgb(kMoveRect)) << c.what;
            continue;
        }
        for (const int x : {0, 200, kWidth - 1}) {
            EXPECT_EQ(buffer.pixel(x, c.barTop), Rgb(kMoveRect)) << c.what << " x " << x;
            EXPECT_EQ(buffer.pixel(x, c.barTop + 1), Rgb(kMoveRect)) << c.what << " x " << x;
        }
        EXPECT_NE(buffer.pixel(200, c.barTop + 2), Rgb(kMoveRect)) << c.what << ": two pixels high";
    }
}

// A selection drag from the first line onto the second.
struct SelectionDrag : PaintFixture {
    // Puts the container into a drag by setting its fields directly, with no mouse events. The
    // dragged clip covers positions 20 to 40 on the first line, the neighbour 60 to 90 on the
    // second. DragRect is in container pixels and spans exactly the target's height without its
    // paragraphs; the frame is painted on condition that its top matches.
    SelectionDrag() : PaintFixture("T T") {
        // Edit marks fall on the same columns as the drag frame's edges; without the hook they are
        // not painted, so a probe there reads the frame.
        container().OnGetParentColor = nullptr;
        clip = line(0)->AddSimpleSelection();
        clip->SetPos(20, 40);
        target = line(1);
        neighbour = target->AddSimpleSelection();
        neighbour->SetPos(60, 90);
        TORBLineContainer2& c = container();
        c.MouseState = msSelectionDrag;
        c.PressedItem = line(0);
        c.PressedSelection = clip;
        c.SelectedSelection = clip;
        c.DropAccepted = true;
        c.DropIndex = 1;
        c.Placement = 1;
        c.DragRect = {TrackX(100), target->DrawRect().top + target->TopParagraph(), TrackX(140),
                      target->DrawRect().bottom - target->BottomParagraph()};
    }

    // Reads the edit marks back as track pixels, in the container's order, so tests can compare
    // both values and count.
    std::vector<int64_t> Marks() const {
        std::vector<int64_t> marks;
        for (int k = 0; k < test.container->EditMarks()->GetCount(); ++k)
            marks.push_back(test.container->EditMarks()->GetMarker(k));
        return marks;
    }

    TORBSelection2* clip = nullptr;
    TORBSelection2* neighbour = nullptr;
    TORBLine2* target = nullptr;
};

// Redrawing sets the edit marks to the frame's edge columns: TrackX(100) gives 100, and the
// exclusive right edge TrackX(140) gives 139. Four redraws come before the check and still leave
// two marks, so a redraw replaces the old ones instead of adding to them.
TEST(LineContainerPaint, TheDragFrameFollowsAnAcceptedSelectionDrag) {
    SelectionDrag drag;
    const Platform::RECT frame = drag.container().DragRect;
    const int middle = (frame.top + frame.bottom) / 2;
    EXPECT_EQ(drag.Pixel(frame.left, middle), Rgb(kMoveRect));
    EXPECT_EQ(drag.Pixel(frame.right - 1, middle), Rgb(kMoveRect));
    EXPECT_EQ(drag.Pixel(frame.left + 10, frame.top), Rgb(kMoveRect));
    EXPECT_NE(drag.Pixel(frame.left + 10, middle), Rgb(kMoveRect));
    EXPECT_EQ(drag.Marks(), (std::vector<int64_t>{100, 139})) << "the frame's edges on the track";
}

TEST(LineContainerPaint, NoDragFrameUntilTheFrameReachesTheTargetLine) {
    SelectionDrag drag;
    // One pixel off the target's top is enough to withhold the frame, and with it the update of
    // the marks: the 7 added by hand stays as it was.
    drag.container().DragRect.top += 1;
    drag.container().EditMarks()->Add(7);
    drag.container().RedrawContainer();
    const QImage& buffer = drag.container().BackBuffer();
    // Stops at the first hit, since a stray vertical edge would otherwise report a failure for
    // each of its pixels.
    for (int y = 0; y < kHeight; ++y) ASSERT_NE(buffer.pixel(TrackX(100), y), Rgb(kMoveRect)) << y;
    EXPECT_EQ(drag.Marks(), (std::vector<int64_t>{7}));
}

// The marks fall back to the clip's own left and right edges. The right one is taken as it is, not
// less one as for an accepted drag.
TEST(LineContainerPaint, ARefusedSelectionDragMarksThePressedSelection) {
    SelectionDrag drag;
    drag.container().DropAccepted = false;
    drag.container().RedrawContainer();
    EXPECT_EQ(drag.Marks(), (std::vector<int64_t>{drag.clip->DrawRect().left, drag.clip->DrawRect().right}));
}

// Placement 4 replaces the drag frame with an insert mark at the neighbour: InsertIndex 1 picks
// its right edge, -1 its left. The mark is a hollow frame four pixels wide, columns x - 2 to x +
// 1, over the whole row height including the paragraphs.
TEST(LineContainerPaint, TheInsertMarkStandsAtTheNeighboursEdge) {
    const struct {
        const char* what;
        int insertIndex;
        bool rightEdge;
    } cases[] = {
        {"after the neighbour", 1, true},
        {"before the neighbour", -1, false},
    };
    for (const auto& c : cases) {
        SelectionDrag drag;
        drag.container().Placement = 4;
        drag.container().InsertIndex = c.insertIndex;
        // Selection rects count from the start of the track, so TrackX has to add the header
        // width; row rects are used as container pixels directly.
        const Platform::RECT& edges = drag.neighbour->DrawRect();
        const int x = TrackX(c.rightEdge ? edges.right : edges.left);
        const Platform::RECT& row = drag.target->DrawRect();
        const int middle = row.top + (row.bottom - row.top) / 2;
        EXPECT_EQ(drag.Pixel(x - 2, row.top + 5), Rgb(kMoveRect)) << c.what;
        EXPECT_EQ(drag.Pixel(x + 1, row.top + 5), Rgb(kMoveRect)) << c.what;
        EXPECT_EQ(drag.Pixel(x - 1, row.top), Rgb(kMoveRect)) << c.what << ": the frame spans the line";
        EXPECT_EQ(drag.Pixel(x - 1, row.bottom - 1), Rgb(kMoveRect)) << c.what;
        EXPECT_NE(drag.Pixel(x - 1, row.top + 5), Rgb(kMoveRect)) << c.what << ": a frame, not a bar";
        // The arrow stands on the side away from the neighbour and points at the mark. Its tip
        // touches the frame at x + 2 or x - 3, and four columns further out it reaches four pixels
        // above the middle.
        const int arrowTip = c.rightEdge ? x + 2 : x - 3;
        const int arrowBase = c.rightEdge ? x + 6 : x - 7;
        EXPECT_EQ(drag.Pixel(arrowTip, middle), Rgb(kMoveRect)) << c.what;
        EXPECT_NE(drag.Pixel(arrowTip, middle - 1), Rgb(kMoveRect)) << c.what;
        EXPECT_EQ(drag.Pixel(arrowBase, middle - 4), Rgb(kMoveRect)) << c.what;
        EXPECT_NE(drag.Pixel(drag.container().DragRect.left, middle), Rgb(kMoveRect))
            << c.what << ": no drag frame";
    }
}

// The move cursor.

TEST(LineContainerPaint, TheMoveCursorIsDrawnOverTheBufferNotIntoIt) {
    // Position 50 is track pixel 100. With the view starting at position 60 it lies before the
    // view, and position 200 gives pixel 400, past the right edge of a container 400 wide. Without
    // the colour hook the container's marker colour is used.
    const struct {
        const char* what;
        bool colorHook;
        int64_t position;
        int64_t viewStart;
        bool shown;
    } cases[] = {
        {"with the colour hook", true, 50, 0, true},
        {"in the marker colour", false, 50, 0, true},
        {"before the view", true, 50, 60, false},
        {"past the right edge", true, 200, 0, false},
    };
    for (const auto& c : cases) {
        PaintFixture fixture;
        TORBLineContainer2& container = fixture.container();
        container.SetMarkerColor(RGB(1, 250, 1));
        fixture.ruler.viewStart = c.viewStart;
        fixture.ruler.cursor = -1;
        // The default selection end of 50 falls on track pixel 100, the very column probed for the
        // move cursor, so it has to be out of the way.
        fixture.ruler.selectionStart = fixture.ruler.selectionEnd = -1;
        if (!c.colorHook) container.OnGetParentColor = nullptr;
        // Opens an update of its own, which EndMoveCursor closes again, so the two calls belong
        // together.
        container.BeginMoveCursor();
        EXPECT_TRUE(container.MoveCursorActive);
        EXPECT_EQ(container.UpdateCount(), 1);
        container.DrawMoveCursor(c.position);
        EXPECT_EQ(container.MoveCursorPos, c.position);
        // Held at the last column so that the probe for position 200 stays inside the picture.
        const int x = static_cast<int>(std::min<int64_t>(TrackX(2 * c.position), kWidth - 1));
        // The grab paints the widget and so shows the buffer with the cursor on top, while
        // BackBuffer has the buffer alone.
        const QImage screen = container.grab().toImage();
        const TColor color = c.colorHook ? FakeColor(icpMoveCursor, 0) : RGB(1, 250, 1);
        for (const int y : {0, kHeight - 1})
            EXPECT_EQ(screen.pixel(x, y) == Rgb(color), c.shown) << c.what << " y " << y;
        EXPECT_EQ(container.BackBuffer().pixel(x, 0), Rgb(kBack)) << c.what << ": not in the buffer";

        container.EndMoveCursor();
        EXPECT_FALSE(container.MoveCursorActive);
        EXPECT_EQ(container.UpdateCount(), 0);
        EXPECT_EQ(container.grab().toImage().pixel(x, 0), Rgb(kBack)) << c.what << ": gone after the end";
    }
}

// The update count goes from 1 with the outer update to 2 with the move cursor, and a single end
// brings it back to 1 despite two begins. While the cursor is active a colour change still reaches
// the buffer, outer update or not. Once it has ended, the outer update holds redraws back again,
// so the buffer stays blue although kBack was set.
TEST(LineContainerPaint, TheMoveCursorKeepsAnOuterUpdateOpen) {
    PaintFixture fixture;
    fixture.ruler.cursor = -1;
    fixture.ruler.selectionStart = fixture.ruler.selectionEnd = -1;
    TORBLineContainer2& container = fixture.container();
    container.BeginUpdate();
    container.BeginMoveCursor();
    container.BeginMoveCursor();
    EXPECT_EQ(container.UpdateCount(), 2) << "a second begin opens nothing";
    container.DrawMoveCursor(50);
    EXPECT_EQ(container.grab().toImage().pixel(TrackX(100), 0), Rgb(FakeColor(icpMoveCursor, 0)));
    container.SetBackColor(RGB(0, 0, 200));
    EXPECT_EQ(container.BackBuffer().pixel(5, 5), Rgb(RGB(0, 0, 200)))
        << "the cursor's update lets redraws through";
    container.EndMoveCursor();
    EXPECT_FALSE(container.MoveCursorWanted);
    EXPECT_EQ(container.UpdateCount(), 1);
    EXPECT_EQ(container.grab().toImage().pixel(TrackX(100), 0), Rgb(RGB(0, 0, 200)));
    // Comes after the end, so it must not change the stored 50.
    container.DrawMoveCursor(70);
    EXPECT_EQ(container.MoveCursorPos, 50) << "remembered only while active";
    container.SetBackColor(kBack);
    EXPECT_EQ(container.BackBuffer().pixel(5, 5), Rgb(RGB(0, 0, 200)))
        << "the outer update holds the picture";
}

// Updates.

TEST(LineContainerPaint, AnOpenUpdateShowsTheLastPicture) {
    // No RedrawContainer comes before the first grab: painting fills the buffer by itself. A
    // colour set during the update waits for EndUpdate, which brings the picture up to date
    // without a further call.
    PaintFixture fixture;
    TORBLineContainer2& container = fixture.container();
    EXPECT_EQ(container.grab().toImage().pixel(5, 5), Rgb(kBack)) << "the first paint draws the buffer";
    container.BeginUpdate();
    container.SetBackColor(RGB(200, 0, 0));
    EXPECT_EQ(container.grab().toImage().pixel(5, 5), Rgb(kBack));
    container.EndUpdate();
    EXPECT_EQ(container.grab().toImage().pixel(5, 5), Rgb(RGB(200, 0, 0)));
}

TEST(LineContainerPaint, ARedrawRequestMarksEveryRow) {
    for (const auto request : {&TORBLineContainer2::InvalidateTL, &TORBLineContainer2::ChangeSkinData}) {
        PaintFixture fixture("G L T");
        fixture.container().RedrawContainer();
        // Clears the flags by hand, since a redraw clears them just for the rows it draws; a flag
        // found set afterwards then comes from the request.
        for (const auto& row : fixture.container().Rows()) row->NeedRedraw = false;
        (fixture.container().*request)();
        for (const auto& row : fixture.container().Rows()) EXPECT_TRUE(row->NeedRedraw) << row->GlobalIndex;
    }
}

TEST(LineContainerPaint, AResizeWidensTheRowsAndTheBuffer) {
    for (const bool updating : {false, true}) {
        PaintFixture fixture("G T");
        TORBLineContainer2& container = fixture.container();
        // Qt sends a visible widget its resize event at once but holds it back for a hidden one,
        // so the checks right after resize depend on this.
        container.show();
        container.RedrawContainer();
        // Rows and buffer must follow the new size even inside an open update, or the newly
        // exposed corner at 499, 319 would have no picture to show.
        if (updating) container.BeginUpdate();
        container.resize(500, 320);
        for (const auto& row : container.Rows()) EXPECT_EQ(row->DrawRect().right, 500) << updating;
        EXPECT_EQ(container.BackBuffer().size(), QSize(500, 320)) << updating;
        const QImage screen = container.grab().toImage();
        EXPECT_EQ(screen.pixel(499, 319), Rgb(kBack)) << updating << ": the new corner is painted";
    }
}

// The header background a header control asks for.

TEST(LineContainerPaint, TheHeaderBackgroundIsTheHeaderPartOfTheRowPicture) {
    PaintFixture fixture("G L T");
    for (const int index : {1, 2}) {
        TORBBaseLine2* row = fixture.container().GetRow(index);
        // A row picture begins at the row's indent, so the header takes HeadWidth - Indent columns
        // of it. These are painted red and the rest blue, so a cut-out one column too wide would
        // end in blue.
        const int headerWidth = row->HeadWidth - row->Indent;
        row->RowPicture = QImage(kWidth - row->Indent, row->DrawHeight(), QImage::Format_RGB32);
        row->RowPicture.fill(Qt::blue);
        for (int y = 0; y < row->DrawHeight(); ++y)
            for (int x = 0; x < headerWidth; ++x) row->RowPicture.setPixel(x, y, qRgb(255, 0, 0));
    }
    fixture.container().GetRow(0)->RowPicture = QImage();
    const std::unique_ptr<TORBLine2> stranger = MakeLine();
    // Given a picture, so that the refusal comes from the missing container and not from an empty
    // image.
    stranger->RowPicture = QImage(10, 10, QImage::Format_RGB32);
    const struct {
        const char* what;
        const TORBBaseLine2* row;
        bool answered;
        int indent;
    } cases[] = {
        {"a line of a group", fixture.container().GetRow(1), true, fixture.container().LeftParagraph},
        {"a top-level line", fixture.container().GetRow(2), true, 0},
        {"a row without a picture", fixture.container().GetRow(0), false, 0},
        {"a row of no container", stranger.get(), false, 0},
        {"no row", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        QImage image;
        // Zero is a valid indent, so -1 shows whether the call has written its results.
        int32_t indent = -1;
        int32_t top = -1;
        ASSERT_EQ(fixture.container().WMGetBkgrnd(c.row, image, indent, top), c.answered) << c.what;
        // Also keeps the null row from being dereferenced below.
        if (!c.answered) continue;
        EXPECT_EQ(indent, c.indent) << c.what;
        EXPECT_EQ(top, c.row->DrawRect().top) << c.what;
        EXPECT_EQ(image.size(), QSize(c.row->HeadWidth - c.indent, c.row->DrawHeight())) << c.what;
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0)) << c.what;
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 0, 0)) << c.what;
    }
}

// Screen cursors.

TEST(LineContainerPaint, TheRowZonesCursorsAreRegisteredWithTheirPictures) {
    const TestContainer test;
    for (const int32_t number : {10, 11, 13, 15, 17, 18, 19, 20, 21, 29}) {
        const QCursor cursor = Skin::ScreenCursor(number);
        // A bitmap shape means that the number has a picture of its own and not one of Qt's stock
        // shapes.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << number;
    }
    EXPECT_EQ(Skin::ScreenCursor(21).hotSpot(), QPoint(1, 1)) << "the copy cursor points with its tip";
}

}  // namespace
