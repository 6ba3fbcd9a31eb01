// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/skin/SkinData.h"
#include "timeline/Marker.h"
#include "timeline/TestSkin.h"
#include "timeline/TimeLineTestSupport.h"
#include "timeline/TimelineDrawing.h"

using Platform::RGB;
using Platform::TColor;
using TestSupport::TestTimeLine;

namespace {

// Checks what a timeline answers to requests for numbers and colours, what its commands do, and
// how it converts between samples, frames and seconds. The tests mainly walk tables of cases: they
// set up a timeline, ask by code and value, and compare the answer, for numbers often in an
// integer and a floating-point form that may differ. Answers draw on the ruler, its two marker
// lists and the line container. Requests that only read can share one timeline, while commands
// change the container's state and so start from a new one. Without a ruler, number requests hand
// their value back.
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// The fixture's timeline with its ruler 500 pixels wide over the view 0 to
// 1000 (two positions a pixel), the selection 200 to 400 with its cursor at
// 301 and the cursor style 4; markers at 100 (style 3), 500 (the ruler's
// style) and 700 (style 0), fixed markers at 250 (style 2) and 900 (the
// ruler's style); the container's edit marks at 40 and 80.
struct Requests {
    // The lists go to the ruler by address before they are filled, so a marker added later, here
    // or in a test, is counted without another call to SetMarkers.
    Requests() {
        ruler().SelectionRange(200, 400);
        // Set after the selection, because changing the selection can move the cursor: once the
        // range is 300 to 300 in two bands, the cursor answers 150 pixels and not 150.5. The odd
        // 301 also makes the two forms of an answer differ.
        ruler().SetSelectPos(301);
        ruler().SetCursorStyle(4);
        ruler().SetMarkers(&markers);
        ruler().SetFixedMarker(&fixed);
        markers.SetStyle(static_cast<int>(markers.Add(100)), 3);
        // Style -1 defers to the ruler, so a style request for this marker answers 4, the cursor
        // style. The marker at 700 is given no style and answers 0.
        markers.SetStyle(static_cast<int>(markers.Add(500)), -1);
        markers.Add(700);
        fixed.SetStyle(static_cast<int>(fixed.Add(250)), 2);
        fixed.SetStyle(static_cast<int>(fixed.Add(900)), -1);
        container().EditMarks()->Add(40);
        container().EditMarks()->Add(80);
        // The expected pixels rest on this width: position 900 lies at pixel 450, and a wider
        // ruler would move it.
        ruler().resize(500, 24);
    }

    TORBTimeLine2& timeline() const { return *t.timeline; }
    TORBScaleSlider2& ruler() const { return *t.ruler; }
    TORBLineContainer2& container() const { return *t.timeline->Container(); }

    TestTimeLine t;
    TORBMarker2 markers;
    TORBMarker2 fixed;
};

TEST(TimeLineRequests, EachCodeAnswersInTheIntegerAndTheFloatingPointForm) {
    // The integer form drops fractions, so 301 positions are 150 pixels and 110 / 25 is 4, where
    // the floating form gives 150.5 and 4.4. The floating form also holds pixel -10 at the start
    // of the range, 0, where the integer form runs on to -20, and it answers -1 to commands and
    // fixed marker requests.
    const struct {
        const char* what;
        TORBTLIntParam code;
        // For a fixed marker, 0 and up asks for a pixel and a negative value for a style, with -1
        // - value as the index: -1 is the first marker and answers 2, -2 is the second and answers
        // the ruler's 4. The smallest int64 gives the largest one as its index, far beyond the
        // list, so it answers 4 as well.
        int64_t value;
        int64_t integer;
        double floating;
    } cases[] = {
        {"edit marks", ipEditMarkCount, 0, 2, 2},
        {"ruler points", ipScalePointCount, 0, 13, 13},
        {"a ruler point", ipScalePoint, RulerPoint::MaxPos, 1000, 1000},
        {"position to pixel", ipPosToPixel, 301, 150, 150.5},
        {"length to pixels", ipLenToPixel, 301, 150, 150.5},
        {"pixel to position", ipPixelToPos, 150, 300, 300},
        {"a pixel left of the range", ipPixelToPos, -10, -20, 0},
        {"pixels to length", ipPixelToLen, 75, 150, 150},
        {"divided by the frame rate", ipDivFramerate, 110, 4, 4.4},
        {"times the frame rate", ipMulFramerate, 3, 75, 75},
        {"a command", ipCommand, TimelineCommand::Nothing, 0, -1},
        {"fixed markers", ipFixedMarkCount, 0, 2, -1},
        {"a fixed marker's pixel", ipFixedMarker, 1, 450, -1},
        {"a fixed marker beyond the list", ipFixedMarker, 2, 0, -1},
        {"a fixed marker's style", ipFixedMarker, -1, 2, -1},
        {"a fixed marker with the ruler's style", ipFixedMarker, -2, 4, -1},
        {"the style beyond the list", ipFixedMarker, -3, 4, -1},
        {"the style of a far index", ipFixedMarker, kInt64Min, 4, -1},
        {"an unknown code", static_cast<TORBTLIntParam>(14), 5, -1, -1},
        {"a negative code", static_cast<TORBTLIntParam>(-1), 5, -1, -1},
    };
    // The requests only read, so one timeline answers them all.
    Requests r;
    for (const auto& c : cases) {
        EXPECT_EQ(r.timeline().GetParentParametr(c.code, c.value), c.integer) << c.what;
        // The cast is exact for each value in the table, even the smallest int64, which is a power
        // of two.
        EXPECT_DOUBLE_EQ(r.timeline().GetFloatParentParametr(c.code, static_cast<double>(c.value)),
                         c.floating)
            << c.what;
    }
}

TEST(TimeLineRequests, AnEditMarkIsKnownOnlyWhileAMouseOperationRuns) {
    const struct {
        TORBTLMouseState state;
        int64_t value;
        // The fraction of an index is dropped: 0.3 asks for mark 0 and gets 40, 1.9 asks for mark
        // 1 and gets 80, while 2.0 is past the two marks and gets -1.
        double floating;
        int64_t expected;
    } cases[] = {
        {msIdle, 0, 0.3, -1},
        {msLineWork, 0, 0.3, 40},
        {msSelectionDrag, 1, 1.9, 80},
        {msLineWork, 2, 2.0, -1},
        {msLineWork, -1, -1.0, -1},
        // Far beyond the list, not wrapped onto its first mark.
        {msLineWork, int64_t{1} << 32, 4294967296.0, -1},
    };
    Requests r;
    for (const auto& c : cases) {
        // The state is written straight into the container, without mouse events, and set anew for
        // each case, so one timeline can serve them all. While it is msIdle even the valid index 0
        // answers -1.
        r.container().MouseState = c.state;
        EXPECT_EQ(r.timeline().GetParentParametr(ipEditMarkPos, c.value), c.expected) << c.value;
        EXPECT_EQ(r.timeline().GetFloatParentParametr(ipEditMarkPos, c.floating),
                  static_cast<double>(c.expected))
            << c.floating;
    }
}

// How the ruler stands when a point is asked.
enum class Ruler {
    OneBand,
    TwoBands,
    EmptySelection,
    TwoBandsEmptySelection,
    MoveCursorShown,
    MoveCursorEnded,
    HiddenAndDisabled,
    NoMarkerList,
};

// Turns a new fixture into the named arrangement. It undoes nothing, so a second call on the same
// Requests would mix two arrangements: the two bands, for one, would stay on.
void Arrange(Requests& r, Ruler ruler) {
    switch (ruler) {
        case Ruler::OneBand:
            break;
        case Ruler::TwoBands:
            r.ruler().SetMultiLine(true);
            break;
        case Ruler::EmptySelection:
            // Both ends meet at 300 and there is no span to show: the integer form answers -1 for
            // either end, while the floating form still gives 300 / 2 = 150.
            r.ruler().SelectionRange(300, 300);
            break;
        case Ruler::TwoBandsEmptySelection:
            r.ruler().SetMultiLine(true);
            // An empty selection would stretch zero positions over 500 pixels, so the rows go back
            // to mapping 0 to 1000 although the two bands are on.
            r.ruler().SelectionRange(300, 300);
            break;
        case Ruler::MoveCursorShown:
            r.ruler().BeginMoveCursor();
            r.ruler().DrawMoveCursor(640);
            break;
        case Ruler::MoveCursorEnded:
            r.ruler().BeginMoveCursor();
            r.ruler().DrawMoveCursor(640);
            // Ending keeps the last position in the ruler: for point 7 the floating form still
            // answers 640, while the integer form turns to -1.
            r.ruler().EndMoveCursor();
            break;
        case Ruler::HiddenAndDisabled:
            // The integer answers to points -4 and -5 both fall from 1 to 0 in this arrangement;
            // the floating form gives -1 either way.
            r.ruler().SetEnabled(false);
            r.ruler().hide();
            break;
        case Ruler::NoMarkerList:
            // Takes the list off the ruler without emptying it. Point 10, the first marker, then
            // answers -1, and its style, point -10, falls back to the ruler's 4.
            r.ruler().SetMarkers(nullptr);
            break;
    }
    // A change of bands may lay the ruler out anew.
    r.ruler().resize(500, r.ruler().height());
}

TEST(TimeLineRequests, RulerPointsAnswerForTheBandsTheSelectionAndTheMarkers) {
    // From point 10 on come the markers, and from -10 down their styles: marker n is point 10 + n
    // and its style is point -10 - n. With three markers, -13 lies past the list and gives the
    // ruler's style 4.
    const struct {
        Ruler ruler;
        int64_t point;
        // For a marker the integer is its pixel and the floating number its position: 50 and 100
        // for the first one. In two bands pixels count from the start of the selection, so that
        // marker lies at (100 - 200) * 2.5 = -250 and the cursor at (301 - 200) * 2.5 = 252.5, cut
        // to 252.
        int64_t integer;
        // Points 0 and 1 part ways in two bands too: the integer form gives the selection, 200 and
        // 400, the floating form still 0 and 1000.
        double floating;
    } cases[] = {
        {Ruler::OneBand, 0, 0, 0},
        {Ruler::OneBand, 1, 1000, 1000},
        {Ruler::OneBand, 2, 0, 0},
        {Ruler::OneBand, 3, 500, 500},
        {Ruler::OneBand, 4, 0, 0},
        {Ruler::OneBand, 5, 1000, 1000},
        {Ruler::OneBand, 6, 150, 150.5},
        {Ruler::OneBand, 7, -1, -1},
        {Ruler::OneBand, 8, 100, 100},
        {Ruler::OneBand, 9, 200, 200},
        {Ruler::OneBand, 10, 50, 100},
        {Ruler::OneBand, 11, 250, 500},
        {Ruler::OneBand, 12, 350, 700},
        {Ruler::OneBand, -1, 4, 4},
        {Ruler::OneBand, -2, 500, 500},
        {Ruler::OneBand, -3, 0, 0},
        {Ruler::OneBand, -4, 1, -1},
        {Ruler::OneBand, -5, 1, -1},
        {Ruler::OneBand, -6, -3, -1},
        {Ruler::OneBand, -8, -4, -1},
        {Ruler::OneBand, -9, -4, -1},
        {Ruler::OneBand, -10, 3, 3},
        {Ruler::OneBand, -11, 4, 4},
        {Ruler::OneBand, -12, 0, 0},
        {Ruler::OneBand, -13, 4, 4},
        // Two bands: the rows map the selection, 2.5 pixels a position.
        {Ruler::TwoBands, 0, 200, 0},
        {Ruler::TwoBands, 1, 400, 1000},
        {Ruler::TwoBands, 2, -500, -500},
        {Ruler::TwoBands, 6, 252, 252.5},
        {Ruler::TwoBands, 9, 500, 500},
        {Ruler::TwoBands, 10, -250, 100},
        {Ruler::TwoBands, -2, 2000, 2000},
        {Ruler::EmptySelection, 8, -1, 150},
        {Ruler::EmptySelection, 9, -1, 150},
        {Ruler::TwoBandsEmptySelection, 0, 0, 0},
        {Ruler::TwoBandsEmptySelection, 1, 1000, 1000},
        {Ruler::TwoBandsEmptySelection, 6, 150, 150},
        {Ruler::MoveCursorShown, 7, 640, 640},
        {Ruler::MoveCursorEnded, 7, -1, 640},
        {Ruler::HiddenAndDisabled, -4, 0, -1},
        {Ruler::HiddenAndDisabled, -5, 0, -1},
        {Ruler::NoMarkerList, 10, -1, -1},
        {Ruler::NoMarkerList, -10, 4, 4},
    };
    // One timeline for each arrangement in turn: the requests only read.
    std::unique_ptr<Requests> r;
    // Empty at first, and an empty optional equals no arrangement, so the first case builds its
    // timeline the same way as a later change does.
    std::optional<Ruler> arranged;
    for (const auto& c : cases) {
        // Cases of one arrangement stand together, so eight timelines serve the whole table. A
        // case out of order would still be checked correctly, at the cost of building more of
        // them.
        if (arranged != c.ruler) {
            r = std::make_unique<Requests>();
            Arrange(*r, c.ruler);
            arranged = c.ruler;
        }
        const auto what = ::testing::Message()
                          << "ruler " << static_cast<int>(c.ruler) << ", point " << c.point;
        EXPECT_EQ(r->timeline().GetParentParametr(ipScalePoint, c.point), c.integer) << what;
        EXPECT_DOUBLE_EQ(r->timeline().GetFloatParentParametr(ipScalePoint, static_cast<double>(c.point)),
                         c.floating)
            << what;
    }
}

TEST(TimeLineRequests, TheMarkerCountFollowsTheList) {
    Requests r;
    // Ten points belong to the ruler itself and one to each marker: 10 + 3 = 13.
    EXPECT_EQ(r.timeline().GetParentParametr(ipScalePointCount, 0), 13);
    r.markers.Add(800);
    EXPECT_EQ(r.timeline().GetParentParametr(ipScalePointCount, 0), 14);
    // The new marker has index 3, so it is point 13, at pixel 800 / 2 = 400.
    EXPECT_EQ(r.timeline().GetParentParametr(ipScalePoint, 13), 400);
    r.ruler().SetMarkers(nullptr);
    r.ruler().SetFixedMarker(nullptr);
    EXPECT_EQ(r.timeline().GetParentParametr(ipScalePointCount, 0), 10);
    EXPECT_EQ(r.timeline().GetParentParametr(ipFixedMarkCount, 0), 0);
    // With no list at all the pixel request answers -1, whereas an index beyond an existing list
    // answers 0. The style request gives the ruler's style in both situations.
    EXPECT_EQ(r.timeline().GetParentParametr(ipFixedMarker, 0), -1);
    EXPECT_EQ(r.timeline().GetParentParametr(ipFixedMarker, -1), 4);
}

TEST(TimeLineRequests, TheFrameRateDividesAndMultipliesAndARateOfZeroLeavesTheValue) {
    const struct {
        double rate;
        int64_t value;
        // Fractions are cut toward zero: 4.4 becomes 4 and -4.4 becomes -4. Only division makes an
        // exception of a zero rate and gives the value back; multiplying by it gives 0.
        int64_t divided;
        // A result too large for 64 bits stops at the nearest limit, so the largest int64 times 25
        // stays the largest. One that fits is exact to the last digit: half the largest int64 is
        // 2^62 - 1, which a double would round to 2^62.
        int64_t multiplied;
    } cases[] = {
        {25, 110, 4, 2750},
        {25, -110, -4, -2750},
        {29.97, 10, 0, 299},
        {0, 110, 110, 0},
        {0, -7, -7, 0},
        {25, kInt64Max, kInt64Max / 25, kInt64Max},
        {25, kInt64Min, kInt64Min / 25, kInt64Min},
        {0.5, kInt64Max, kInt64Max, kInt64Max / 2},
    };
    Requests r;
    for (const auto& c : cases) {
        r.ruler().SetRecalcFramerate(c.rate);
        // Near the limits this rounds, the largest int64 to 2^63, so the floating answers are
        // compared with numbers worked out from the same rounded value.
        const double value = static_cast<double>(c.value);
        const auto what = ::testing::Message() << c.value << " at " << c.rate;
        EXPECT_EQ(r.timeline().GetParentParametr(ipDivFramerate, c.value), c.divided) << what;
        EXPECT_EQ(r.timeline().GetParentParametr(ipMulFramerate, c.value), c.multiplied) << what;
        EXPECT_DOUBLE_EQ(r.timeline().GetFloatParentParametr(ipDivFramerate, value),
                         c.rate == 0 ? value : value / c.rate)
            << what;
        EXPECT_DOUBLE_EQ(r.timeline().GetFloatParentParametr(ipMulFramerate, value), value * c.rate) << what;
    }
}

TEST(TimeLineRequests, WithoutARulerEveryRequestGivesTheValueBack) {
    TestTimeLine t;
    t.timeline->SetScale(nullptr);
    TORBLineContainer2& container = *t.timeline->Container();
    // The range takes in -1 and 14, which are unknown codes and answer -1 when there is a ruler.
    // Here they echo the value as well, so a missing ruler has to count before the code does.
    for (int code = -1; code <= 14; ++code) {
        const auto param = static_cast<TORBTLIntParam>(code);
        EXPECT_EQ(t.timeline->GetParentParametr(param, 123), 123) << code;
        EXPECT_EQ(t.timeline->GetParentParametr(param, 0), 0) << code;
        EXPECT_DOUBLE_EQ(t.timeline->GetFloatParentParametr(param, 12.75), 12.75) << code;
    }
    // Handing the value back must leave no trace in the container, neither an open bracket nor an
    // active move cursor.
    EXPECT_EQ(container.UpdateCount(), 0);
    EXPECT_FALSE(container.MoveCursorActive);
}

TEST(TimeLineRequests, TheHeadChangeRequestAnswersMinusOne) {
    Requests r;
    // The answer is -1 and not the 7 passed in, which tells it apart from the echo of a timeline
    // without a ruler.
    EXPECT_EQ(r.timeline().GetParentParametr(ipHeadChanged, 7), -1);
    EXPECT_EQ(r.timeline().GetFloatParentParametr(ipHeadChanged, 7.5), -1);
}

TEST(TimeLineRequests, CommandsOpenAndCloseTheContainersBracketAndMoveCursor) {
    const struct {
        const char* what;
        std::vector<int64_t> commands;
        // The depth left open after all the commands: begin, begin, end leaves 1 + 1 - 1 = 1. An
        // end with nothing open stays at 0. The move cursor opens a bracket of its own, so it has
        // to be ended before the depth is 0 again.
        int updateCount;
        bool moveCursor;
    } cases[] = {
        {"begin", {TimelineCommand::BeginUpdate}, 1, false},
        {"nested",
         {TimelineCommand::BeginUpdate, TimelineCommand::BeginUpdate, TimelineCommand::EndUpdate},
         1,
         false},
        {"closed", {TimelineCommand::BeginUpdate, TimelineCommand::EndUpdate}, 0, false},
        {"an end without a begin", {TimelineCommand::EndUpdate}, 0, false},
        {"the move cursor", {TimelineCommand::BeginMoveCursor}, 1, true},
        {"the move cursor ended",
         {TimelineCommand::BeginMoveCursor, TimelineCommand::EndMoveCursor},
         0,
         false},
        {"nothing", {TimelineCommand::Nothing}, 0, false},
        {"a redraw", {TimelineCommand::RedrawFullCursor, TimelineCommand::DrawMoveCursor}, 0, false},
        {"unknown commands", {7, -1, kInt64Max}, 0, false},
    };
    for (const auto& c : cases) {
        Requests r;
        for (const int64_t command : c.commands)
            EXPECT_EQ(r.timeline().GetParentParametr(ipCommand, command), 0) << c.what;
        // The commands answer 0 whether they are known or not, so what they did shows only in the
        // container.
        EXPECT_EQ(r.container().UpdateCount(), c.updateCount) << c.what;
        EXPECT_EQ(r.container().MoveCursorActive, c.moveCursor) << c.what;
    }
}

TEST(TimeLineRequests, TheMoveCursorCommandsDecideWhetherTheTimelinePassesPositions) {
    Requests r;
    // No move cursor has been begun, so the timeline drops this position and the ruler keeps -1.
    r.timeline().DrawMoveCursor(100);
    EXPECT_EQ(r.ruler().MoveCursorPos(), -1);
    r.timeline().GetParentParametr(ipCommand, TimelineCommand::BeginMoveCursor);
    r.timeline().DrawMoveCursor(300);
    EXPECT_EQ(r.ruler().MoveCursorPos(), 300);
    // The ruler's cursor reaches the container through command 6.
    EXPECT_EQ(r.container().MoveCursorPos, 300);
    // Cleared so that the 300 read next must come from the command, which passes the ruler's
    // position on again.
    r.container().MoveCursorPos = 0;
    r.timeline().GetParentParametr(ipCommand, TimelineCommand::DrawMoveCursor);
    EXPECT_EQ(r.container().MoveCursorPos, 300);
    // After the end, positions are dropped once more, and the ruler keeps its 300 and does not go
    // back to -1.
    r.timeline().GetParentParametr(ipCommand, TimelineCommand::EndMoveCursor);
    r.timeline().DrawMoveCursor(500);
    EXPECT_EQ(r.ruler().MoveCursorPos(), 300);
}

TEST(TimeLineRequests, TheFullCursorRedrawMarksTheRowsOnlyWithTheFullCursor) {
    for (const bool fullCursor : {true, false}) {
        Requests r;
        r.timeline().SetFullCursor(fullCursor);
        r.container().BeginMoveCursor();
        r.ruler().DrawMoveCursor(640);
        // The steps above may have marked rows already. Unless the flags are cleared just before
        // the command, a row marked earlier would look like its work.
        for (const auto& row : r.container().Rows()) row->NeedRedraw = false;
        r.container().MoveCursorPos = 0;
        // The command passes the ruler's position to the container in both cases; the full cursor
        // decides only whether the rows are marked.
        r.timeline().GetParentParametr(ipCommand, TimelineCommand::RedrawFullCursor);
        for (const auto& row : r.container().Rows()) EXPECT_EQ(row->NeedRedraw, fullCursor) << fullCursor;
        EXPECT_EQ(r.container().MoveCursorPos, 640) << fullCursor;
    }
}

// Skins for the colour requests: none, one without data, one with a face.
struct Skins {
    static constexpr TColor kFace = RGB(200, 210, 220);

    Skins()
        : face(QImage(), "[SKINCOLORS]\ncBtnFace=" + std::to_string(kFace) + "\n[SKINCONTROLS]\ncount=0\n",
               QSize(10, 10)) {}

    // Turns a number from the case table into a skin. The data stays owned by this struct, so the
    // struct has to outlive the controls it is set on.
    Skin::SkinData* Of(int which) {
        return which == 0 ? nullptr : which == 1 ? &empty : face.Control()->SkinData();
    }

    Skin::SkinData empty;
    TestSupport::TestSkin face;
};

TEST(TimeLineRequests, ColoursComeFromTheBaseTheContainersSkinAndTheControlsSkin) {
    constexpr TColor kBack = RGB(100, 110, 120);
    constexpr TColor kFace = Skins::kFace;
    const struct {
        int containerSkin;
        int controlSkin;
        // The base is the face colour of the container's skin, or else the timeline's back colour.
        // The answer to an unknown code is the face colour of the control's skin, or else
        // clBtnFace. A skin without data counts as no skin in both.
        TColor base;
        TColor other;
    } cases[] = {
        {0, 0, kBack, Platform::clBtnFace}, {1, 0, kBack, Platform::clBtnFace},
        {2, 0, kFace, Platform::clBtnFace}, {0, 2, kBack, kFace},
        {1, 1, kBack, Platform::clBtnFace}, {2, 2, kFace, kFace},
    };
    for (const auto& c : cases) {
        // Declared before the timeline so that it is destroyed after it, because the timeline and
        // its container are given pointers into it.
        Skins skins;
        ASSERT_TRUE(skins.face.Loaded());
        Requests r;
        r.timeline().SetColorBack(kBack);
        r.timeline().SetColorFullLineCursor(Platform::clMaroon);
        // Only the control's own skin; the container's is set apart.
        r.timeline().Skin::SkinCustomControl::SetSkinData(skins.Of(c.controlSkin));
        r.container().SetSkinData(skins.Of(c.containerSkin));
        const auto what = ::testing::Message()
                          << "container " << c.containerSkin << ", control " << c.controlSkin;
        // The shade is worked out with ChangeColor, so this test pins the base and the delta for
        // each code; the next test compares shades with plain numbers.
        const auto shaded = [&](int delta) { return ChangeColor(c.base, delta); };
        EXPECT_EQ(r.timeline().GetParentColor(icpCursor, 0), shaded(-90)) << what;
        EXPECT_EQ(r.timeline().GetParentColor(icpMoveCursor, 0), shaded(-70)) << what;
        EXPECT_EQ(r.timeline().GetParentColor(icpSelectionEdge, 0), shaded(-50)) << what;
        EXPECT_EQ(r.timeline().GetParentColor(icpFullLineCursor, 0), Platform::clMaroon) << what;
        EXPECT_EQ(r.timeline().GetParentColor(icpBase, 0), c.base) << what;
        EXPECT_EQ(r.timeline().GetParentColor(static_cast<TORBTLIntColorParam>(7), 0), c.other) << what;
        EXPECT_EQ(r.timeline().GetParentColor(static_cast<TORBTLIntColorParam>(-1), 0), c.other) << what;
    }
}

TEST(TimeLineRequests, TheShadesAreTheBaseDarkened) {
    Requests r;
    r.timeline().SetColorBack(RGB(200, 210, 220));
    // Each channel drops by the same amount: 200 - 90 = 110, 210 - 90 = 120, 220 - 90 = 130. The
    // back colour is bright enough that no channel reaches 0.
    EXPECT_EQ(r.timeline().GetParentColor(icpCursor, 0), RGB(110, 120, 130));
    EXPECT_EQ(r.timeline().GetParentColor(icpMoveCursor, 0), RGB(130, 140, 150));
    EXPECT_EQ(r.timeline().GetParentColor(icpSelectionEdge, 0), RGB(150, 160, 170));
}

TEST(TimeLineRequests, MarkerColoursComeFromTheirLists) {
    constexpr TColor kRed = RGB(255, 0, 0);
    constexpr TColor kBlue = RGB(0, 0, 255);
    constexpr TColor kActive = RGB(255, 255, 0);
    constexpr TColor kDefault = RGB(0, 255, 255);
    enum class Lists { Both, NoMarkers, NoRuler };
    const struct {
        Lists lists;
        TORBTLIntColorParam code;
        // An index outside an existing list gives that list's default colour, while a missing list
        // gives clBtnFace. 2^32 counts as outside; cut to 32 bits it would be 0 and answer red.
        int64_t index;
        TColor expected;
    } cases[] = {
        {Lists::Both, icpMarker, 0, kRed},
        {Lists::Both, icpMarker, 1, kDefault},
        {Lists::Both, icpMarker, 2, kActive},
        {Lists::Both, icpMarker, 3, kDefault},
        {Lists::Both, icpMarker, -1, kDefault},
        {Lists::Both, icpMarker, int64_t{1} << 32, kDefault},
        {Lists::Both, icpFixedMarker, 0, kBlue},
        {Lists::Both, icpFixedMarker, 1, kDefault},
        {Lists::NoMarkers, icpMarker, 0, Platform::clBtnFace},
        {Lists::NoMarkers, icpFixedMarker, 0, kBlue},
        {Lists::NoRuler, icpMarker, 0, Platform::clBtnFace},
        {Lists::NoRuler, icpFixedMarker, 0, Platform::clBtnFace},
    };
    for (const auto& c : cases) {
        Requests r;
        for (TORBMarker2* list : {&r.markers, &r.fixed}) {
            list->SetColorDefault(kDefault);
            list->SetColorActived(kActive);
        }
        r.markers.SetMarkerColor(0, kRed);
        // Being active decides the colour of marker 2, which answers yellow where marker 1 before
        // it answers the default.
        r.markers.SetActivedMarker(2);
        r.fixed.SetMarkerColor(0, kBlue);
        if (c.lists == Lists::NoMarkers) r.ruler().SetMarkers(nullptr);
        // The timeline reaches both lists through its ruler, so this one call takes the fixed
        // markers away too, although their list still exists.
        if (c.lists == Lists::NoRuler) r.timeline().SetScale(nullptr);
        EXPECT_EQ(r.timeline().GetParentColor(c.code, c.index), c.expected)
            << static_cast<int>(c.lists) << " " << c.code << " " << c.index;
    }
}

TEST(TimeLineConversions, SamplesFramesAndSecondsGoThroughMulDiv) {
    using Convert = int64_t (TORBTimeLine2::*)(int64_t) const;
    const Convert sampleToFrame = &TORBTimeLine2::SampleToFrame;
    const Convert frameToSample = &TORBTimeLine2::FrameToSample;
    const Convert sampleToTime = &TORBTimeLine2::SampleToTime;
    const Convert timeToSample = &TORBTimeLine2::TimeToSample;
    // Marks a case without a ruler in the frame rate column. Comparing it exactly works because
    // both sides are this same constant.
    constexpr double kNoRuler = -1;
    const struct {
        const char* what;
        Convert convert;
        int32_t audioRate;
        // The rate loses its fraction before use: 29.97 counts as 29 and 0.5 as 0. A rate of 0 is
        // a zero divisor from frames to samples, giving -1, but a factor of 0 from samples to
        // frames, giving 0.
        double frameRate;
        int64_t value;
        // MulDiv works in 32 bits, rounds to nearest with halves away from zero, and gives -1 for
        // a zero divisor or an overflow. So 89200 * 25 / 44100 = 50.57 becomes 51, -66150 / 44100
        // = -1.5 becomes -2, and 100000 * 48000 does not fit and becomes -1.
        int64_t expected;
    } cases[] = {
        {"samples to frames", sampleToFrame, 44100, 25, 88200, 50},
        {"rounded to nearest", sampleToFrame, 44100, 25, 89200, 51},
        {"the rate truncated", sampleToFrame, 44100, 29.97, 44100, 29},
        {"the low 32 bits", sampleToFrame, 44100, 25, (int64_t{1} << 32) + 88200, 50},
        {"negative", sampleToFrame, 44100, 25, -88200, -50},
        {"no audio rate", sampleToFrame, 0, 25, 88200, -1},
        {"no frame rate", sampleToFrame, 44100, 0, 88200, 0},
        {"no ruler", sampleToFrame, 44100, kNoRuler, 88200, 88200},
        {"frames to samples", frameToSample, 44100, 25, 50, 88200},
        {"a frame rate below 1", frameToSample, 44100, 0.5, 50, -1},
        {"no frame rate", frameToSample, 44100, 0, 50, -1},
        {"overflow", frameToSample, 48000, 1, 100000, -1},
        {"no ruler", frameToSample, 44100, kNoRuler, 50, 50},
        {"samples to seconds", sampleToTime, 44100, 25, 66150, 2},
        {"below a half", sampleToTime, 44100, 25, 22049, 0},
        {"negative, the sign kept", sampleToTime, 44100, 25, -66150, -2},
        {"no audio rate", sampleToTime, 0, 25, 66150, -1},
        {"without a ruler too", sampleToTime, 44100, kNoRuler, 66150, 2},
        {"seconds to samples", timeToSample, 44100, 25, 2, 88200},
        {"the low 32 bits", timeToSample, 44100, 25, (int64_t{1} << 32) + 2, 88200},
        {"overflow", timeToSample, 44100, 25, 100000, -1},
        {"no audio rate", timeToSample, 0, 25, 2, 0},
    };
    for (const auto& c : cases) {
        TestTimeLine t;
        t.timeline->SetAudioRate(c.audioRate);
        // The frame rate lives in the ruler, so without one the frame conversions hand the value
        // back. Seconds need only the audio rate, and 66150 samples still give 2.
        if (c.frameRate == kNoRuler)
            t.timeline->SetScale(nullptr);
        else
            t.ruler->SetRecalcFramerate(c.frameRate);
        // The parentheses around the member access are needed, because a call binds tighter than
        // ->*.
        EXPECT_EQ((t.timeline->*c.convert)(c.value), c.expected) << c.what;
    }
}

}  // namespace
