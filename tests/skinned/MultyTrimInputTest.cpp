// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "skinned/MultyTrim.h"
#include "support/Patience.h"

namespace {

using Log = std::vector<std::string>;
using Prepare = std::function<void(TNCTMultyTrim&)>;

// The two ends of int32_t serve the rows and tests where a bound such as Start + 1 or a wheel step
// of one would leave the type's range.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Every event the bar raises, in order, but the pointer's moves.
void Listen(TNCTMultyTrim& bar, Log& log) {
    // Holds the log by reference, and every handler below copies this lambda, so the log must stay
    // alive for as long as the bar can raise events.
    const auto add = [&log](std::string line) { log.push_back(std::move(line)); };
    // Taking int64_t lets one helper print indexes, int32_t positions and the enum type of a
    // changing selection, which converts to a number on its own.
    const auto n = [](int64_t v) { return std::to_string(v); };
    // Reads Value when the event comes, so the logged number is the one already in force. This is
    // the one handler here that needs the bar itself.
    bar.OnChange = [&bar, add, n](QObject*) { add("Change " + n(bar.Value())); };
    bar.OnLastChange = [add](QObject*) { add("LastChange"); };
    bar.OnEndChangingValue = [add](QObject*) { add("EndChangingValue"); };
    bar.OnStartDragButton = [add](QObject*) { add("StartDragButton"); };
    // The last parameter is the handler's answer and is left as passed in. The handle drags
    // further down move their ranges with this handler in place, so an untouched answer counts as
    // acceptance.
    bar.OnChangingSelection = [add, n](QObject*, int i, TORBTLSelChanging type, int32_t s, int32_t e,
                                       int32_t fi, int32_t fo, bool&) {
        add("ChangingSelection " + n(i) + " type " + n(type) + ": " + n(s) + " " + n(e) + " " + n(fi) + " " +
            n(fo));
    };
    bar.OnChangeSelection = [add, n](QObject*, int i) { add("ChangeSelection " + n(i)); };
    // Logs the proposed value before anyone changes it. A test that wraps this handler and edits v
    // afterwards still finds the bar's own proposal in the log.
    bar.OnChangingMarker = [add, n](QObject*, int i, int32_t& v) {
        add("ChangingMarker " + n(i) + " " + n(v));
    };
    bar.OnChangeMarker = [add, n](QObject*, int i) { add("ChangeMarker " + n(i)); };
    bar.OnSelectMarker = [add, n](QObject*, int i) { add("SelectMarker " + n(i)); };
    bar.OnMouseDown = [add](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { add("MouseDown"); };
    bar.OnMouseUp = [add](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { add("MouseUp"); };
}

// A shown default bar over the range 0..101 with the thumb at 101.
// plain: 115 x 20; the 101-px track starts at 7, so x = value + 7, and the
// handle tolerances are 10 and 1 values; the thumb is 10 px wide in y
// [2, 18), ranges and markers lie in [5, 15).
// zoom: 115 x 60 with the same upper scale in [0, 20); the lower scale
// [40, 60) shows the view 20..60 (2.525 px a value, bands moved down by 35);
// the zoom area is (27, 20, 67, 26); the view handles span y [0, 20).
struct InputBar {
    // The pixel numbers in the tests depend on these sizes, so changing one means working out the
    // x and y columns again. Listen comes last on purpose: changes made by SetRange, SetView and
    // SetValue stay out of the log, and a test starts with an empty one.
    explicit InputBar(bool zoom = false) {
        bar.SetShowZoom(zoom);
        bar.resize(115, zoom ? 60 : 20);
        window.resize(200, 100);
        window.show();
        bar.SetRange(0, 101);
        bar.SetView(20, 60);
        bar.SetValue(101);
        Listen(bar, log);
    }
    // The window is active and the bar may take the focus.
    bool Activate() {
        // Needed by tests that check or use keyboard focus, since a widget gets that focus only in
        // an active window. Callers assert the result, so a window that does not become active
        // stops the test there instead of failing later with a misleading value.
        window.activateWindow();
        return TestSupport::WaitActive(&window);
    }
    QWidget window;
    // A child of window but also a plain member. Declared after window, it is destroyed first and
    // takes itself off its parent, so the window does not delete it a second time.
    TNCTMultyTrim bar{&window};
    Log log;
};

// QTest delivers the event before it returns, so cursor, drag state and log can be checked on the
// next line.
void Press(TNCTMultyTrim& bar, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(&bar, button, {}, QPoint(x, y));
}

void Release(TNCTMultyTrim& bar, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(&bar, button, {}, QPoint(x, y));
}

// A move as the window system sends it, with or without a button held.
void Move(TNCTMultyTrim& bar, int x, int y) {
    // A move changes no button, so the event's own button is NoButton and the held ones go in the
    // separate button state. That state is what tells a drag from mere hovering.
    const QPointF at(x, y);
    QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, QApplication::mouseButtons(),
                     {});
    QApplication::sendEvent(&bar, &move);
}

// A press, the moves at the press's height, and the release at the last x.
void Drag(TNCTMultyTrim& bar, int x, int y, const std::vector<int>& moves) {
    // With an empty list this is a click at x. A move past the widget's edge is fine, because the
    // event goes to the bar directly and not through a hit test.
    Press(bar, x, y);
    for (int to : moves) Move(bar, to, y);
    Release(bar, moves.empty() ? x : moves.back(), y);
}

Prepare Range(int32_t start, int32_t end, int32_t fadeIn, int32_t fadeOut) {
    // Captures by value, as the result is stored in constants and tables that outlive the
    // arguments. Fades are switched on only when a fade position differs from its end: (20, 80,
    // 20, 80) leaves them off, (20, 80, 30, 70) turns them on. Nothing turns them off again, so in
    // a combination one faded range decides for the whole list.
    return [=](TNCTMultyTrim& bar) {
        if (fadeIn != start || fadeOut != end) bar.SetUseFade(true);
        // Inserting at the count appends, so indexes in the tests follow the order in which the
        // ranges were prepared.
        TNCTMTSelection* s = bar.Selections()->Insert(bar.Selections()->GetCount());
        s->SetPositions(start, end, fadeIn, fadeOut);
    };
}

Prepare Marker(int32_t value, bool fixed) {
    // Appends like Range does. Calls are counted from 0, so a marker prepared alone has index 0
    // and the second of a pair has index 1.
    return [=](TNCTMultyTrim& bar) {
        TNCTMTMarker* m = bar.Markers()->Insert(bar.Markers()->GetCount());
        m->SetValue(value);
        m->SetFixed(fixed);
    };
}

Prepare Both(Prepare first, Prepare second) {
    // Runs the parts strictly in order, which fixes the indexes: in Both(Range(2, 10, 2, 10),
    // kFaded) the faded range becomes number 1.
    return [=](TNCTMultyTrim& bar) { first(bar), second(bar); };
}

const Prepare kNothing = [](TNCTMultyTrim&) {};
// Range 0 from 20 to 80: handles at x 27 and 87, fades at 37 and 77.
const Prepare kPlain = Range(20, 80, 20, 80);
const Prepare kFaded = Range(20, 80, 30, 70);
// Markers 0 at 5 and 1 at 50 (x 57).
const Prepare kMarkers = Both(Marker(5, false), Marker(50, false));
// This marker is alone, so its index is 0, while the marker at the same value 50 in kMarkers has
// index 1.
const Prepare kFixedMarker = Marker(50, true);
const Prepare kNoJump = [](TNCTMultyTrim& bar) { bar.SetJumpWhenClick(false); };
const Prepare kNoMouse = [](TNCTMultyTrim& bar) { bar.SetMouseSupport(false); };
const Prepare kMarkersStay = Both(kMarkers, [](TNCTMultyTrim& bar) { bar.SetMoveMarkerByMouse(false); });
const Prepare kZoomStays = [](TNCTMultyTrim& bar) { bar.SetMoveZoomAreaByMouse(false); };

// Press and release come without a move between them, even where the release lies elsewhere. The
// jump happens at the release: the log has Change after MouseDown and before MouseUp, and
// EndChangingValue closes it when Value has changed.
TEST(MultyTrimInput, AClickThatMovesNothingJumps) {
    // A click's events when Value jumps to v; a marker's selection comes
    // before them, a range's change after the jump.
    const auto jump = [](int32_t v, const std::string& before = "", const std::string& after = "") {
        Log log;
        if (!before.empty()) log.push_back(before);
        log.insert(log.end(), {"MouseDown", "Change " + std::to_string(v)});
        if (!after.empty()) log.push_back(after);
        log.insert(log.end(), {"MouseUp", "EndChangingValue"});
        return log;
    };
    // On a handle the value is the handle's own position and not the pointer's. A click at x 29
    // lies over value 22, yet Value becomes 20, the start of the range.
    const auto handle = [&jump](int32_t v) { return jump(v, "", "ChangeSelection 0"); };
    // A marker attracts the jump in the same way: x 60 lies over 53 but gives 50. Released at x
    // 80, off the marker, the click gives the pointer's value 73, though the marker stays
    // selected.
    const auto marker = [&jump](int32_t v) { return jump(v, "SelectMarker 1"); };
    const Log noEvents{"MouseDown", "MouseUp"};
    const Log handleNoJump{"MouseDown", "ChangeSelection 0", "MouseUp"};
    // Pressing the thumb starts a drag before MouseDown is raised, and the release ends it with
    // LastChange even though nothing moved. Value is unchanged, so neither Change nor
    // EndChangingValue appears.
    const Log thumbClick{"StartDragButton", "MouseDown", "LastChange", "MouseUp"};
    constexpr Qt::MouseButton kLeft = Qt::LeftButton;
    // The value column is the expected Value after the release, where 101 means no jump. On the
    // lower scale x 57 is 50 px into the track, and 50 / 2.525 is about 20 values past StartView,
    // which gives 40.
    const struct {
        const char* what;
        bool zoom;
        Prepare setup;
        int x, y;
        int releaseX;
        Qt::MouseButton button;
        int32_t value;
        Log log;
    } cases[] = {
        {"empty track", false, kNothing, 57, 10, 57, kLeft, 50, jump(50)},
        {"any button", false, kNothing, 57, 10, 57, Qt::RightButton, 50, jump(50)},
        {"at the release point", false, kNothing, 57, 10, 47, kLeft, 40, jump(40)},
        {"JumpWhenClick off", false, kNoJump, 57, 10, 57, kLeft, 101, noEvents},
        {"MouseSupport off", false, kNoMouse, 57, 10, 57, kLeft, 101, noEvents},
        {"start handle", false, kPlain, 29, 10, 29, kLeft, 20, handle(20)},
        {"end handle", false, kPlain, 85, 10, 85, kLeft, 80, handle(80)},
        {"fade-in handle", false, kFaded, 39, 10, 39, kLeft, 30, handle(30)},
        {"fade-out handle", false, kFaded, 75, 10, 75, kLeft, 70, handle(70)},
        {"handle without jumping", false, Both(kPlain, kNoJump), 29, 10, 29, kLeft, 101, handleNoJump},
        {"movable marker", false, kMarkers, 60, 10, 60, kLeft, 50, marker(50)},
        {"marker that stays", false, kMarkersStay, 60, 10, 60, kLeft, 50, marker(50)},
        {"marker that stays, released beside it", false, kMarkersStay, 60, 10, 80, kLeft, 73, marker(73)},
        {"fixed marker", false, kFixedMarker, 60, 10, 60, kLeft, 50, jump(50)},
        {"thumb", false, kNothing, 106, 10, 106, kLeft, 101, thumbClick},
        {"zoom area", true, kNothing, 47, 22, 47, kLeft, 101, noEvents},
        {"lower scale", true, kNothing, 57, 45, 57, kLeft, 40, jump(40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh bar for each row keeps selection, drag state and log from leaking into the next
        // one.
        InputBar b(c.zoom);
        c.setup(b.bar);
        Press(b.bar, c.x, c.y, c.button);
        Release(b.bar, c.releaseX, c.y, c.button);
        EXPECT_EQ(b.bar.Value(), c.value);
        EXPECT_EQ(b.log, c.log);
        // Whatever was pressed, the release must leave no drag code behind, or the next move would
        // be taken as part of a drag.
        EXPECT_EQ(b.bar.DragCode(), htNone);
    }
}

// A drag of a handle of the range at index; Value stays (no jump, the thumb
// does not follow).
TEST(MultyTrimInput, HandleDragsStopAtTheirBounds) {
    // The neighbour goes in first here, so the dragged range is index 1 and has a previous one. In
    // withNext it is index 0 and has a following one.
    const Prepare withPrevious = Both(Range(2, 10, 2, 10), kFaded);
    const Prepare withNext = Both(kFaded, Range(90, 95, 90, 95));
    // The range has length 0 at the highest int, where the bound Start + 1 for its end does not
    // fit in int32_t. The end must therefore stay put. The value is set to the other end of the
    // scale to keep the thumb away from the handle at x 108; the press at 100 is within the
    // handle's tolerance.
    const Prepare nearMax = [](TNCTMultyTrim& bar) {
        bar.SetRange(kMax - 101, kMax);
        bar.SetValue(kMax - 101);
        Range(kMax, kMax, kMax, kMax)(bar);
    };
    // The mirror case: the bound End - 1 for a start at the lowest int would overflow. The start
    // lies at x 7 and the press at 10 reaches it.
    const Prepare nearMin = [](TNCTMultyTrim& bar) {
        bar.SetRange(kMin, kMin + 101);
        Range(kMin, kMin, kMin, kMin)(bar);
    };
    struct Positions {
        int32_t start, end, fadeIn, fadeOut;
    };
    // Each row drags from x to toX in one move. Moving a start takes its fade-in along at the same
    // distance, so its limit is FadeOut minus that length: 70 - 10 = 60 for kFaded, which leaves
    // both fades at 70. The end mirrors this: 30 + 10 = 40. Without fades at least one value must
    // remain, hence 79 and 21. On the lower scale x 45 is 38 px in, about 15 values past 20, so
    // the start becomes 35.
    const struct {
        const char* what;
        bool zoom;
        Prepare setup;
        int x, y;
        int toX;
        int index;
        Positions expected;
    } cases[] = {
        {"start stops at End - 1 without fades", false, kPlain, 27, 10, 114, 0, {79, 80, 79, 80}},
        {"start stops at FadeOut minus the fade-in", false, kFaded, 27, 10, 114, 0, {60, 80, 70, 70}},
        {"start stops at MinValue", false, kFaded, 27, 10, 0, 0, {0, 80, 10, 70}},
        {"start stops at the previous End", false, withPrevious, 27, 10, 0, 1, {10, 80, 20, 70}},
        {"start keeps the fade-in length", false, kFaded, 27, 10, 32, 0, {25, 80, 35, 70}},
        {"start moves its fade-in without fades", false, kPlain, 27, 10, 17, 0, {10, 80, 10, 80}},
        {"end stops at Start + 1 without fades", false, kPlain, 87, 10, 0, 0, {20, 21, 20, 21}},
        {"end stops at FadeIn plus the fade-out", false, kFaded, 87, 10, 0, 0, {20, 40, 30, 30}},
        {"end stops at MaxValue", false, kFaded, 87, 10, 114, 0, {20, 101, 30, 91}},
        {"end stops at the next Start", false, withNext, 87, 10, 114, 0, {20, 90, 30, 80}},
        {"fade-in stops at FadeOut", false, kFaded, 37, 10, 114, 0, {20, 80, 70, 70}},
        {"fade-in stops at Start", false, kFaded, 37, 10, 0, 0, {20, 80, 20, 70}},
        {"fade-out stops at FadeIn", false, kFaded, 77, 10, 0, 0, {20, 80, 30, 30}},
        {"fade-out stops at End", false, kFaded, 77, 10, 114, 0, {20, 80, 30, 80}},
        {"lower scale stops at StartView", true, Range(30, 50, 30, 50), 33, 45, 0, 0, {20, 50, 20, 50}},
        {"lower scale maps the view", true, Range(30, 50, 30, 50), 33, 45, 45, 0, {35, 50, 35, 50}},
        {"an end at the int maximum stays", false, nearMax, 100, 10, 50, 0, {kMax, kMax, kMax, kMax}},
        {"a start at the int minimum stays", false, nearMin, 10, 10, 50, 0, {kMin, kMin, kMin, kMin}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputBar b(c.zoom);
        c.setup(b.bar);
        // Read after the setup, because the rows at the int limits replace both range and value.
        const int32_t value = b.bar.Value();
        Drag(b.bar, c.x, c.y, {c.toX});
        const TNCTMTSelection& s = *b.bar.Selections()->GetSelection(c.index);
        EXPECT_EQ(s.Start(), c.expected.start);
        EXPECT_EQ(s.End(), c.expected.end);
        EXPECT_EQ(s.FadeIn(), c.expected.fadeIn);
        EXPECT_EQ(s.FadeOut(), c.expected.fadeOut);
        EXPECT_EQ(b.bar.Value(), value);
        // A drag of a handle does not count as a click, so no jump may follow, and with Value
        // unchanged there is no EndChangingValue either.
        EXPECT_EQ(b.log.back(), "MouseUp") << "nothing after the release";
    }
}

// The step from x 27 to 32 proposes start 25 and fade-in 35. Accepted, it is stored and the thumb
// goes to 25. Refused, both range and Value stay, but ChangeSelection is still raised at the
// release, so that event alone does not prove a change.
TEST(MultyTrimInput, AnAcceptedStepMovesTheThumbWhenAsked) {
    const struct {
        const char* what;
        bool accept;
        int32_t start;
        Log log;
    } cases[] = {
        {"accepted",
         true,
         25,
         {"MouseDown", "ChangingSelection 0 type 1: 25 80 35 70", "Change 25", "ChangeSelection 0", "MouseUp",
          "EndChangingValue"}},
        {"refused",
         false,
         20,
         {"MouseDown", "ChangingSelection 0 type 1: 25 80 35 70", "ChangeSelection 0", "MouseUp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputBar b;
        kFaded(b.bar);
        b.bar.SetMoveThumbIfMoveSelection(true);
        // Copies the logging handler before it is replaced, so the new one can call it and the
        // step is still recorded.
        const auto log = b.bar.OnChangingSelection;
        b.bar.OnChangingSelection = [&](QObject* sender, int i, TORBTLSelChanging type, int32_t s, int32_t e,
                                        int32_t fi, int32_t fo, bool& accept) {
            log(sender, i, type, s, e, fi, fo, accept);
            // Written after the logging call, so the answer given to the bar is this row's and
            // does not depend on the logger.
            accept = c.accept;
        };
        Drag(b.bar, 27, 10, {32});
        EXPECT_EQ(b.bar.Selections()->GetSelection(0)->Start(), c.start);
        EXPECT_EQ(b.bar.Value(), c.accept ? 25 : 101);
        EXPECT_EQ(b.log, c.log);
    }
}

// The press is 2 px left of the thumb's centre at 108, and that offset is kept: x 57 gives 50 + 2
// = 52. Running past the left edge clamps the value but does not shift the grip, as the return to
// x 57 gives 52 again.
TEST(MultyTrimInput, TheThumbDragKeepsItsGripAndEndsWithLastChange) {
    InputBar b;
    Press(b.bar, 106, 10);
    EXPECT_TRUE(b.bar.ThumbDragged());
    EXPECT_EQ(Skin::ScreenCursorNumber(b.bar), TNCTMultyTrim::crMTCloseHand);
    Move(b.bar, 57, 10);
    EXPECT_EQ(b.bar.Value(), 52) << "grabbed 2 px left of its centre";
    Move(b.bar, -40, 10);
    EXPECT_EQ(b.bar.Value(), 0) << "clamped to the range";
    Move(b.bar, 57, 10);
    Release(b.bar, 57, 10);
    EXPECT_FALSE(b.bar.ThumbDragged());
    // LastChange comes once, at the release, however many Change events the moves raised.
    const Log expected{"StartDragButton", "MouseDown",  "Change 52", "Change 0",
                       "Change 52",       "LastChange", "MouseUp",   "EndChangingValue"};
    EXPECT_EQ(b.log, expected);
}

TEST(MultyTrimInput, TheLowerThumbStaysInTheView) {
    InputBar b(true);
    // The default value 101 lies outside the view 20..60, so the thumb is first brought to the
    // middle of the lower scale, at about x 57. This raises Change, which is why the log is
    // cleared before the drag.
    b.bar.SetValue(40);
    b.log.clear();
    Drag(b.bar, 57, 45, {200});
    // The limit on the lower scale is EndView, 60, and not the bar's maximum of 101.
    EXPECT_EQ(b.bar.Value(), 60);
    const Log expected{"StartDragButton", "MouseDown", "Change 60",
                       "LastChange",      "MouseUp",   "EndChangingValue"};
    EXPECT_EQ(b.log, expected);
}

// Ten pixels to the right propose 60 and the handler makes it 65. That corrected value must reach
// the marker and, if the thumb follows, Value too. EndChangingValue appears only in the row where
// Value changed.
TEST(MultyTrimInput, AMarkerDragTakesTheHandlersValue) {
    const struct {
        const char* what;
        bool thumbFollows;
        Log log;
    } cases[] = {
        {"alone", false, {"SelectMarker 1", "MouseDown", "ChangingMarker 1 60", "ChangeMarker 1", "MouseUp"}},
        {"with the thumb",
         true,
         {"SelectMarker 1", "MouseDown", "ChangingMarker 1 60", "Change 65", "ChangeMarker 1", "MouseUp",
          "EndChangingValue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputBar b;
        kMarkers(b.bar);
        b.bar.SetMoveThumbIfMoveMarker(c.thumbFollows);
        const auto log = b.bar.OnChangingMarker;
        b.bar.OnChangingMarker = [log](QObject* sender, int i, int32_t& v) {
            log(sender, i, v);
            v += 5;
        };
        Press(b.bar, 57, 10);
        // The hand closes at the press, before the first move.
        EXPECT_EQ(Skin::ScreenCursorNumber(b.bar), TNCTMultyTrim::crMTCloseHand);
        Move(b.bar, 67, 10);
        Release(b.bar, 67, 10);
        EXPECT_EQ(b.bar.Markers()->GetMarker(1)->Value(), 65);
        EXPECT_EQ(b.bar.SelectedMarker(), 1);
        EXPECT_EQ(b.bar.Value(), c.thumbFollows ? 65 : 101);
        EXPECT_EQ(b.log, c.log);
    }
}

// A marker that may not move shows another cursor, and moves with the button held do not turn the
// press into a drag. The release at x 66 is still within the marker's reach, so it works as a
// click and Value becomes the marker's 50 and not the pointer's 59.
TEST(MultyTrimInput, MarkersThatMayNotMoveStay) {
    const struct {
        const char* what;
        Prepare setup;
        int32_t cursor;
        int index;
    } cases[] = {
        {"fixed marker", kFixedMarker, Skin::crHandPoint, 0},
        {"MoveMarkerByMouse off", kMarkersStay, Skin::crHandPoint, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputBar b;
        c.setup(b.bar);
        Move(b.bar, 57, 10);
        EXPECT_EQ(Skin::ScreenCursorNumber(b.bar), c.cursor);
        Drag(b.bar, 57, 10, {63, 66});
        EXPECT_EQ(b.bar.Markers()->GetMarker(c.index)->Value(), 50);
        EXPECT_EQ(b.bar.Value(), 50) << "a click on the marker under the pointer";
        EXPECT_EQ(b.bar.DragCode(), htNone);
    }
}

// The first move goes 20 px right and shifts area and view by 20. The second would put the right
// edge at 87 + 43 = 130, so the whole step is refused instead of clamped, but x 100 becomes the
// new anchor. From there x 90 means 10 px back: the area starts at 37 and the view is 30..70. The
// view keeps its length of 40 throughout.
TEST(MultyTrimInput, TheZoomAreaReanchorsAtTheTracksEdge) {
    InputBar b(true);
    Press(b.bar, 37, 22);
    EXPECT_EQ(Skin::ScreenCursorNumber(b.bar), TNCTMultyTrim::crMTCloseHand);
    const struct {
        int x;
        Platform::RECT area;
        int32_t startView, endView;
    } steps[] = {
        {57, {47, 20, 87, 26}, 40, 80},
        {100, {47, 20, 87, 26}, 40, 80},  // would pass the track's right edge at 108
        {90, {37, 20, 77, 26}, 30, 70},   // 10 px back from where the pointer was held
    };
    for (const auto& step : steps) {
        Move(b.bar, step.x, 22);
        const Platform::RECT area = b.bar.ZoomAreaRect();
        EXPECT_EQ(area.left, step.area.left) << step.x;
        EXPECT_EQ(area.right, step.area.right) << step.x;
        EXPECT_EQ(b.bar.StartView(), step.startView) << step.x;
        EXPECT_EQ(b.bar.EndView(), step.endView) << step.x;
    }
    Release(b.bar, 90, 22);
    EXPECT_EQ(b.bar.Value(), 101) << "no jump after the zoom area";
}

// The drags run at y 1, where the view handles reach but the thumb, from y 2, and the ranges, from
// y 5, do not. On the upper scale a pixel is one value, so x 17 gives StartView 10 and x 97 gives
// EndView 90.
TEST(MultyTrimInput, ViewHandlesMoveTheView) {
    const struct {
        const char* what;
        Prepare setup;
        int x;
        int toX;
        int32_t startView, endView;
    } cases[] = {
        {"start", kNothing, 27, 17, 10, 60},
        {"end", kNothing, 67, 97, 20, 90},
        {"MoveZoomAreaByMouse off", kZoomStays, 27, 17, 20, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputBar b(true);
        c.setup(b.bar);
        Drag(b.bar, c.x, 1, {c.toX});
        EXPECT_EQ(b.bar.StartView(), c.startView);
        EXPECT_EQ(b.bar.EndView(), c.endView);
        // The area is drawn from the view, so its left edge must follow StartView, with the
        // track's offset of 7 added.
        EXPECT_EQ(b.bar.ZoomAreaRect().left, c.startView + 7);
    }
}

// Hovers without a button. Only the handles of a range report a hover value; thumb, markers and
// view handles change the cursor but leave it at kNone. With mouse support or zoom moving off, the
// handles concerned also lose their cursor.
TEST(MultyTrimInput, TheCursorAndHoverValueFollowTheZone) {
    constexpr int64_t kNone = -1;
    const struct {
        const char* what;
        bool zoom;
        Prepare setup;
        int x, y;
        int32_t cursor;
        int64_t hover;
    } cases[] = {
        {"empty track", false, kPlain, 57, 10, Skin::crDefault, kNone},
        {"thumb", false, kPlain, 108, 10, TNCTMultyTrim::crMTHand, kNone},
        {"start", false, kPlain, 27, 10, TNCTMultyTrim::crMTMoveLB, 20},
        {"end", false, kPlain, 87, 10, TNCTMultyTrim::crMTMoveRB, 80},
        {"fade-in", false, kFaded, 37, 10, TNCTMultyTrim::crMTMoveR, 30},
        {"fade-out", false, kFaded, 77, 10, TNCTMultyTrim::crMTMoveL, 70},
        {"movable marker", false, kMarkers, 57, 10, TNCTMultyTrim::crMTHand, kNone},
        {"marker that stays", false, kMarkersStay, 57, 10, Skin::crHandPoint, kNone},
        {"fixed marker", false, kFixedMarker, 57, 10, Skin::crHandPoint, kNone},
        {"without mouse support", false, Both(kPlain, kNoMouse), 27, 10, Skin::crDefault, kNone},
        {"zoom area", true, kNothing, 47, 22, TNCTMultyTrim::crMTHand, kNone},
        {"zoom area that stays", true, kZoomStays, 47, 22, Skin::crDefault, kNone},
        {"view start", true, kNothing, 27, 1, TNCTMultyTrim::crMTMoveLB, kNone},
        {"view end", true, kNothing, 67, 1, TNCTMultyTrim::crMTMoveRB, kNone},
        {"view start that stays", true, kZoomStays, 27, 1, Skin::crDefault, kNone},
        {"lower start", true, Range(30, 50, 30, 50), 33, 45, TNCTMultyTrim::crMTMoveLB, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputBar b(c.zoom);
        c.setup(b.bar);
        Move(b.bar, c.x, c.y);
        EXPECT_EQ(Skin::ScreenCursorNumber(b.bar), c.cursor);
        EXPECT_EQ(b.bar.HoverValue(), c.hover);
    }
}

// The marker lies inside the range, 30 px from either handle, so the hits do not overlap. Hovering
// alone sets a drag code here, and it must be withdrawn when the pointer moves off.
TEST(MultyTrimInput, HoverStatesEndWhenThePointerGoes) {
    InputBar b;
    kFixedMarker(b.bar);
    kPlain(b.bar);
    Move(b.bar, 57, 10);
    EXPECT_EQ(b.bar.DragCode(), htFixedMarker);
    Move(b.bar, 50, 2);
    EXPECT_EQ(b.bar.DragCode(), htNone) << "off the marker";
    Move(b.bar, 27, 10);
    EXPECT_EQ(b.bar.HoverValue(), 20);
    // Synthetic moves do not make Qt send a Leave, so the test sends it. The bar must then drop
    // the hover value and cursor, as no further move would tell it that the pointer is gone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b.bar, &leave);
    EXPECT_EQ(b.bar.HoverValue(), -1);
    EXPECT_EQ(Skin::ScreenCursorNumber(b.bar), Skin::crDefault);
}

// Only the sign of the vertical angle counts: 720, six notches of 120, still makes one step. A
// step raises LastChange at once, without the EndChangingValue that follows a mouse jump.
TEST(MultyTrimInput, TheWheelStepsOnlyTheFocusedBar) {
    const Log down{"Change 49", "LastChange"};
    const struct {
        const char* what;
        bool focused;
        bool canFocused;
        QPoint angle;
        int32_t value;
        Log log;
    } cases[] = {
        {"up steps down", true, true, {0, 120}, 49, down},
        {"down steps up", true, true, {0, -120}, 51, {"Change 51", "LastChange"}},
        {"one step whatever the size", true, true, {0, 720}, 49, down},
        {"horizontal does nothing", true, true, {120, 0}, 50, {}},
        {"without focus", false, true, {0, 120}, 50, {}},
        {"without CanFocused", true, false, {0, 120}, 50, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputBar b;
        ASSERT_TRUE(b.Activate());
        b.bar.SetValue(50);
        // Focus is requested while the bar may take it, and the row's own setting comes
        // afterwards. Clearing the log last removes the Change from setting 50.
        b.bar.SetCanFocused(true);
        if (c.focused) b.bar.setFocus();
        b.bar.SetCanFocused(c.canFocused);
        b.log.clear();
        const QPointF at(57, 10);
        QWheelEvent wheel(at, b.bar.mapToGlobal(at), {}, c.angle, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&b.bar, &wheel);
        EXPECT_EQ(b.bar.Value(), c.value);
        EXPECT_EQ(b.log, c.log);
    }
}

// One step below the lowest int would wrap round, so Value must stay. The wheel still counts as
// handled and LastChange is raised without a Change before it.
TEST(MultyTrimInput, TheWheelStopsAtTheIntMinimum) {
    InputBar b;
    ASSERT_TRUE(b.Activate());
    b.bar.SetRange(kMin, kMin + 101);
    b.bar.SetValue(kMin);
    b.bar.SetCanFocused(true);
    b.bar.setFocus();
    b.log.clear();
    EXPECT_TRUE(b.bar.MouseWheel(120));
    EXPECT_EQ(b.bar.Value(), kMin);
    EXPECT_EQ(b.log, Log{"LastChange"});
}

// A press by mouse gives the bar the focus only when CanFocused is on. Without an active window
// the check for true could not pass.
TEST(MultyTrimInput, APressTakesTheFocusWithCanFocused) {
    for (const bool canFocused : {false, true}) {
        SCOPED_TRACE(canFocused);
        InputBar b;
        ASSERT_TRUE(b.Activate());
        b.bar.SetCanFocused(canFocused);
        Press(b.bar, 57, 10);
        Release(b.bar, 57, 10);
        EXPECT_EQ(b.bar.hasFocus(), canFocused);
    }
}

TEST(MultyTrimInput, ThePopupMenuOpensOnTheContextMenuEvent) {
    InputBar b;
    QContextMenuEvent withoutMenu(QContextMenuEvent::Mouse, QPoint(57, 10),
                                  b.bar.mapToGlobal(QPoint(57, 10)));
    QApplication::sendEvent(&b.bar, &withoutMenu);
    // Qt offers an ignored context menu event to the parent widget, so a bar without a menu must
    // not accept it.
    EXPECT_FALSE(withoutMenu.isAccepted()) << "left to the parent";

    QMenu menu;
    menu.addAction("Mark");
    b.bar.SetPopupMenu(&menu);
    QContextMenuEvent withMenu(QContextMenuEvent::Mouse, QPoint(57, 10), b.bar.mapToGlobal(QPoint(57, 10)));
    QApplication::sendEvent(&b.bar, &withMenu);
    // Reached while the menu is still open, so opening it must not block until it closes.
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

// The menu opens at the press and takes its release: the press ends first.
TEST(MultyTrimInput, APopupMenuEndsThePressThatOpensIt) {
    InputBar b;
    ASSERT_TRUE(b.Activate());
    QMenu menu;
    menu.addAction("Mark");
    b.bar.SetPopupMenu(&menu);
    QWindow* window = b.window.windowHandle();
    // Sent to the window and not to the widget, so that Qt itself derives the context menu event
    // from the press. The bar sits at the window's origin, hence the same coordinates, and x 106
    // lies on the thumb, which starts a drag.
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(106, 10));
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(b.bar.DragCode(), htNone);
    EXPECT_FALSE(b.bar.ThumbDragged());
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(106, 10));
    menu.close();
    Move(b.bar, 57, 10);
    EXPECT_EQ(b.bar.Value(), 101) << "no thumb drag left behind";
    // The press is closed exactly once: LastChange and MouseUp come when the menu opens, and the
    // later release adds no second pair.
    EXPECT_EQ(b.log, (Log{"StartDragButton", "MouseDown", "LastChange", "MouseUp"}));
}

// One key press raises two events: first OnKeyDown with the key code, 65 for Key_A, then
// OnKeyPress with the character from the event's text, 97 for a small a. The release raises
// OnKeyUp alone. The events are sent straight to the bar, so it needs no focus here.
TEST(MultyTrimInput, KeysReachTheKeyEvents) {
    InputBar b;
    Log keys;
    b.bar.OnKeyDown = [&keys](QObject*, int& key, Qt::KeyboardModifiers) {
        keys.push_back("down " + std::to_string(key));
    };
    b.bar.OnKeyPress = [&keys](QObject*, char32_t& key) { keys.push_back("press " + std::to_string(key)); };
    b.bar.OnKeyUp = [&keys](QObject*, int& key, Qt::KeyboardModifiers) {
        keys.push_back("up " + std::to_string(key));
    };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&b.bar, &press);
    QApplication::sendEvent(&b.bar, &release);
    EXPECT_EQ(keys, (Log{"down 65", "press 97", "up 65"}));
}

}  // namespace
