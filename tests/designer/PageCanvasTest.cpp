// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/PageCanvas.h"

#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QStringList>
#include <QTest>

namespace {

// Drives a PageCanvas with synthetic mouse, key and drag events and checks what it reports, shows
// and paints. EventLog turns each canvas signal into a line of text, so a whole drag can be
// compared as a list of strings. CanvasFixture sets up a view in which control and page pixels
// coincide, and tests that change the zoom work out the mapping themselves. Choice, Angles and
// Words build the tracker settings that StartTracker takes. Numbers are written with QString's
// default six significant digits, which the expected strings rely on.
QString Text(double value) {
    return QString::number(value);
}

// The quotes set text values apart from numbers in a line; Record picks the overload by the type
// of the signal's argument.
QString Text(const QString& value) {
    return '"' + value + '"';
}

// Every event of the canvas as one line: its name, then its values.
class EventLog {
public:
    // The connections capture this, so the log must not be copied or moved, and it must outlive
    // any event the canvas still raises.
    explicit EventLog(PageCanvas& canvas) {
        Record(canvas, &PageCanvas::TrackLine, "Line");
        Record(canvas, &PageCanvas::TrackRectangle, "Rectangle");
        Record(canvas, &PageCanvas::TrackRectangleFixedAspect, "FixedAspect");
        Record(canvas, &PageCanvas::TrackRectangleFixedSize, "FixedSize");
        Record(canvas, &PageCanvas::TrackEllipseInRectangle, "Ellipse");
        Record(canvas, &PageCanvas::TrackPie, "Pie");
        Record(canvas, &PageCanvas::TrackSector, "Sector");
        Record(canvas, &PageCanvas::TrackText, "Text");
        Record(canvas, &PageCanvas::TrackTextRotatable, "TextRotatable");
        // The button is logged as its Qt number, 1 for left and 2 for right. The second argument
        // is accepted but left out of the line.
        QObject::connect(&canvas, &PageCanvas::MouseDown,
                         [this](Qt::MouseButton b, auto, double x, double y) {
                             fLines << QStringLiteral("Down %1 %2 %3").arg(int(b)).arg(x).arg(y);
                         });
        QObject::connect(&canvas, &PageCanvas::MouseUp, [this](Qt::MouseButton b, auto, double x, double y) {
            fLines << QStringLiteral("Up %1 %2 %3").arg(int(b)).arg(x).arg(y);
        });
    }

    // The lines of one kind, in order.
    QStringList Of(const QString& name) const {
        QStringList lines;
        for (const QString& line : fLines)
            if (line.startsWith(name + ' ')) lines << line;
        return lines;
    }
    QStringList fLines;

private:
    // The argument types are deduced from the signal, so one template serves trackers that report
    // different numbers of values. The fold appends them in signal order after the event type: 0
    // for begin, 1 for a move, 2 for the end. The name is kept as a pointer, so pass string
    // literals.
    template <class... Values>
    void Record(PageCanvas& canvas, void (PageCanvas::*signal)(int, Values...), const char* name) {
        QObject::connect(&canvas, signal, [this, name](int type, Values... values) {
            QStringList line{QString::fromLatin1(name), QString::number(type)};
            (line << ... << Text(values));
            fLines << line.join(' ');
        });
    }
};

// A canvas whose control pixels are page pixels: 720 x 576 at 100 %.
struct CanvasFixture : ::testing::Test {
    // Control size equals page size, the zoom is 1 and the view centre is the page centre (360,
    // 288), so a mouse position in a test can be read directly as a page position.
    CanvasFixture() {
        canvas.resize(720, 576);
        QImage page(720, 576, QImage::Format_ARGB32);
        page.fill(Qt::white);
        canvas.SetImage(page);
        canvas.show();
        canvas.setViewZoom(1.0);
        canvas.setViewCenterX(360);
        canvas.setViewCenterY(288);
    }

    // Releases at the last move's position, so the list must hold at least one point.
    void Drag(QPoint from, std::initializer_list<QPoint> moves) {
        QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
        for (const QPoint& to : moves) QTest::mouseMove(&canvas, to);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, *(std::end(moves) - 1));
    }

    // Declared before log, whose constructor connects to it; members are built in this order.
    PageCanvas canvas;
    EventLog log{canvas};
};

// What the four numbers mean depends on the kind. For a rectangle they are two corners and for a
// line its two ends, while the fixed-aspect kind reads {400, 300, 80, 40} as a corner with width
// and height and reports 400 300 480 340. The fixed-size kind reports only the corner.
TrackerChoice Choice(TrackerKind kind, std::array<double, 4> box) {
    TrackerChoice choice;
    choice.kind = kind;
    choice.box = box;
    return choice;
}

// The box has its centre at (100, 350) and a radius of 50, which makes the angles and ratios of
// the drags easy to check by hand.
TrackerChoice Angles(TrackerKind kind, double ratio) {
    TrackerChoice choice = Choice(kind, {50, 300, 150, 400});
    choice.startAngle = 45;
    choice.sweepAngle = 270;
    choice.ratio = ratio;
    return choice;
}

TrackerChoice Words(TrackerKind kind, const char* text) {
    TrackerChoice choice = Choice(kind, {500, 60, 650, 100});
    choice.text = text;
    return choice;
}

using CanvasTrackers = CanvasFixture;

// Pie: angles run clockwise from the right, so the end at 45 + 270 = 315 degrees lies near (135,
// 315); dragged straight below the centre, to 90, it leaves a sweep of 45. Sector: the inner edge
// goes from 25 to 40 pixels off the centre, 40 / 50 = 0.8. Fixed aspect: 120 wide makes 60 high,
// though the pointer stays at y 340. Rotatable text: the handle goes from above the centre to its
// right, 90 degrees.
TEST_F(CanvasTrackers, ADragRaisesBeginMovesAndEnd) {
    const struct {
        TrackerChoice choice;
        const char* name;
        QPoint from, over, to;
        const char* begin;
        const char* end;
    } rows[] = {
        {Choice(TrackerKind::Rectangle, {100, 100, 200, 160}),
         "Rectangle",
         {150, 130},
         {155, 130},
         {160, 127},
         "Rectangle 0 100 100 200 160",
         "Rectangle 2 110 97 210 157"},
        {Choice(TrackerKind::Line, {300, 50, 250, 120}),
         "Line",
         {250, 120},
         {255, 125},
         {260, 130},
         "Line 0 300 50 250 120",
         "Line 2 300 50 260 130"},
        {Choice(TrackerKind::FixedAspectRectangle, {400, 300, 80, 40}),
         "FixedAspect",
         {480, 340},
         {500, 340},
         {520, 340},
         "FixedAspect 0 400 300 480 340",
         "FixedAspect 2 400 300 520 360"},
        {Choice(TrackerKind::FixedSizeRectangle, {100, 50, 420, 470}),
         "FixedSize",
         {300, 300},
         {305, 300},
         {310, 305},
         "FixedSize 0 100 50",
         "FixedSize 2 110 55"},
        {Choice(TrackerKind::EllipseInRectangle, {400, 300, 480, 340}),
         "Ellipse",
         {440, 320},
         {445, 320},
         {450, 320},
         "Ellipse 0 400 300 480 340",
         "Ellipse 2 410 300 490 340"},
        {Angles(TrackerKind::Pie, 0),
         "Pie",
         {135, 315},
         {120, 400},
         {100, 400},
         "Pie 0 50 300 150 400 45 270",
         "Pie 2 50 300 150 400 45 45"},
        {Angles(TrackerKind::Sector, 0.5),
         "Sector",
         {75, 350},
         {70, 350},
         {60, 350},
         "Sector 0 50 300 150 400 45 270 0.5",
         "Sector 2 50 300 150 400 45 270 0.8"},
        {Words(TrackerKind::Text, "Play"),
         "Text",
         {575, 80},
         {580, 80},
         {585, 90},
         "Text 0 500 60 650 100 \"Play\"",
         "Text 2 510 70 660 110 \"Play\""},
        {Words(TrackerKind::RotatableText, "Title"),
         "TextRotatable",
         {575, 40},
         {600, 40},
         {675, 80},
         "TextRotatable 0 500 60 650 100 0 \"Title\"",
         "TextRotatable 2 500 60 650 100 90 \"Title\""},
    };
    for (const auto& row : rows) {
        canvas.StartTracker(row.choice);
        // Cleared after the tracker starts, so the counts below cover this drag alone.
        log.fLines.clear();
        Drag(row.from, {row.over, row.to});
        const QStringList events = log.Of(row.name);
        // One begin, two moves and one end; the mouse press and release make up the six lines
        // checked below.
        ASSERT_EQ(events.size(), 4) << row.name << ": " << log.fLines.join(", ").toStdString();
        EXPECT_EQ(events[0].toStdString(), row.begin);
        EXPECT_TRUE(events[1].startsWith(QStringLiteral("%1 1 ").arg(row.name))) << events[1].toStdString();
        EXPECT_TRUE(events[2].startsWith(QStringLiteral("%1 1 ").arg(row.name))) << events[2].toStdString();
        EXPECT_EQ(events[3].mid(events[3].indexOf(' ') + 3), events[2].mid(events[2].indexOf(' ') + 3))
            << "the end reports the last outline";
        EXPECT_EQ(events[3].toStdString(), row.end);
        EXPECT_EQ(log.fLines.size(), 6) << "besides, only the press and the release";
        EXPECT_TRUE(log.fLines.last().startsWith("Up ")) << "the end comes before the release";
    }
}

// After the one move the outline stands at 120 110; Escape returns it to where the drag began. The
// mouse button is still down then, yet further moves and the release neither shift the outline nor
// raise an end event.
TEST_F(CanvasTrackers, EscapePutsTheOutlineBackAndEndsNothing) {
    canvas.StartTracker(Choice(TrackerKind::Rectangle, {100, 100, 200, 160}));
    QTest::mousePress(&canvas, Qt::LeftButton, {}, {150, 130});
    QTest::mouseMove(&canvas, {170, 140});
    QTest::keyClick(&canvas, Qt::Key_Escape);
    // QRectF takes a corner with width and height, so this is the box 100 100 200 160.
    EXPECT_EQ(canvas.Tracker().Rect(), QRectF(100, 100, 100, 60));
    EXPECT_FALSE(canvas.IsDragging());
    QTest::mouseMove(&canvas, {180, 140});
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, {180, 140});
    EXPECT_EQ(log.Of("Rectangle"),
              QStringList({"Rectangle 0 100 100 200 160", "Rectangle 1 120 110 220 170"}));
    EXPECT_EQ(canvas.Tracker().Rect(), QRectF(100, 100, 100, 60));
}

// The first row presses on the tracker without moving and still gets no begin, so begin is raised
// by the first real move and not by the press. In each row only the press and the release are
// logged.
TEST_F(CanvasTrackers, ClicksWithoutADragRaiseNoTrackerEvent) {
    const TrackerChoice rect = Choice(TrackerKind::Rectangle, {100, 100, 200, 160});
    const struct {
        const char* what;
        TrackerChoice choice;
        QPoint at, moveTo;
        Qt::MouseButton button;
    } rows[] = {
        {"no move", rect, {150, 130}, {150, 130}, Qt::LeftButton},
        {"off the tracker", rect, {400, 400}, {410, 400}, Qt::LeftButton},
        {"the right button", rect, {150, 130}, {160, 130}, Qt::RightButton},
        {"no tracker", Choice(TrackerKind::None, {}), {150, 130}, {160, 130}, Qt::LeftButton},
    };
    for (const auto& row : rows) {
        canvas.StartTracker(row.choice);
        log.fLines.clear();
        QTest::mousePress(&canvas, row.button, {}, row.at);
        QTest::mouseMove(&canvas, row.moveTo);
        QTest::mouseRelease(&canvas, row.button, {}, row.moveTo);
        EXPECT_EQ(log.fLines.size(), 2) << row.what << ": " << log.fLines.join(", ").toStdString();
    }
}

// No button is held: the shape follows from the position alone. Inside the box it means move, on
// corners and edges resize, on the handle 20 pixels above the box rotate, and elsewhere it is the
// plain arrow.
TEST_F(CanvasTrackers, ThePointerShowsWhatADragWouldDo) {
    canvas.StartTracker(Words(TrackerKind::RotatableText, "Title"));
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } rows[] = {
        {{575, 80}, Qt::SizeAllCursor},  {{500, 60}, Qt::SizeFDiagCursor}, {{650, 60}, Qt::SizeBDiagCursor},
        {{575, 100}, Qt::SizeVerCursor}, {{500, 80}, Qt::SizeHorCursor},   {{575, 40}, Qt::CrossCursor},
        {{300, 300}, Qt::ArrowCursor},
    };
    for (const auto& row : rows) {
        QTest::mouseMove(&canvas, row.at);
        EXPECT_EQ(canvas.cursor().shape(), row.shape) << row.at.x() << "," << row.at.y();
    }
}

// The control's centre (360, 288) shows page point (100, 50), and at zoom 2 a page pixel covers
// two control pixels. So 380 gives 100 + 20 / 2 = 110, and 308 gives 50 + 20 / 2 = 60.
TEST_F(CanvasTrackers, MouseEventsArriveInPagePixels) {
    canvas.setViewZoom(2.0);
    canvas.setViewCenterX(100);
    canvas.setViewCenterY(50);
    QTest::mousePress(&canvas, Qt::RightButton, {}, {380, 308});
    QTest::mouseRelease(&canvas, Qt::RightButton, {}, {400, 288});
    EXPECT_EQ(log.fLines, QStringList({"Down 2 110 60", "Up 2 120 50"}));
    EXPECT_EQ(canvas.objectName(), "IvMain");
}

TEST_F(CanvasTrackers, BackBufferHookDrawsInControlPixelsOverThePage) {
    // The page corner is mapped again at each paint, so the square follows the view, while its
    // size stays 10 control pixels at any zoom.
    canvas.OnChangeBackBuffer = [this](QPainter& painter) {
        const QPointF corner = canvas.PageToControl({0, 0});
        painter.fillRect(QRectF(corner, QSizeF(10, 10)), Qt::red);
    };
    // At half size the page covers 360 x 288 in the middle of the control, with its corner at
    // (180, 144), which leaves grey on all sides to test.
    canvas.setViewZoom(0.5);
    const QImage shown = canvas.grab().toImage();
    const QPoint corner = canvas.PageToControl({0, 0}).toPoint();
    // Were the square scaled with the page, it would be 5 pixels wide and this point would already
    // be white.
    EXPECT_EQ(shown.pixelColor(corner + QPoint(5, 5)), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(corner + QPoint(20, 20)), QColor(Qt::white)) << "the page";
    EXPECT_EQ(shown.pixelColor(corner - QPoint(5, 5)), QColor(0x7F, 0x7F, 0x7F)) << "the grey around it";
}

struct DragEventCase {
    const char* label;
    QEvent::Type type;
};

// A move goes to the widget that took the drag's enter, as the platform's do.
TEST_F(CanvasTrackers, DragEnterAndMoveAskWithTheSourceAndThePagePoint) {
    QMimeData data;
    data.setText(QStringLiteral("preset"));
    canvas.setViewZoom(2.0);
    canvas.setViewCenterX(100);
    canvas.setViewCenterY(50);
    const std::vector<DragEventCase> cases = {
        {"enter", QEvent::DragEnter},
        {"move", QEvent::DragMove},
    };
    for (const DragEventCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto offer = [&](QPoint at) {
            // The type argument lets one event class play both the enter and the move.
            QDragMoveEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier, c.type);
            QCoreApplication::sendEvent(&canvas, &event);
            return event.isAccepted();
        };
        // Without a handler the canvas refuses the drag. Clearing it also drops the previous
        // round's handler, which refers to vectors that no longer exist.
        canvas.OnDragOver = nullptr;
        EXPECT_FALSE(offer({380, 308})) << "nobody asked";
        std::vector<QPointF> asked;
        std::vector<QObject*> sources;
        canvas.OnDragOver = [&](QObject* from, const QMimeData& offered, QPointF page) {
            asked.push_back(page);
            sources.push_back(from);
            return offered.text() == "preset" && page.x() < 200;
        };
        EXPECT_TRUE(offer({380, 308}));
        // Control x 1000 is page x 100 + 640 / 2 = 420, beyond the handler's limit of 200. The
        // refused point is still recorded, as the handler was asked.
        EXPECT_FALSE(offer({1000, 308}));
        EXPECT_EQ(asked, (std::vector<QPointF>{{110, 60}, {420, 60}}));
        // An event made outside a drag of this program has no source.
        EXPECT_EQ(sources, (std::vector<QObject*>{nullptr, nullptr}));
    }
}

// The handler may refuse at the drop what it took on the way.
TEST_F(CanvasTrackers, ADropIsAskedAgainAndTakenOnlyWhenAccepted) {
    QMimeData data;
    std::vector<QPointF> asked;
    bool accept = true;
    canvas.OnDragOver = [&](QObject*, const QMimeData&, QPointF page) {
        asked.push_back(page);
        return accept;
    };
    for (const bool atDrop : {true, false}) {
        // The enter must be accepted in both rounds, so that only the answer at the drop decides
        // the outcome.
        accept = true;
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &enter);
        ASSERT_TRUE(enter.isAccepted());
        accept = atDrop;
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &drop);
        EXPECT_EQ(drop.isAccepted(), atDrop);
    }
    const QPointF from = canvas.ControlToPage({10, 10});
    const QPointF to = canvas.ControlToPage({20, 20});
    // Two questions a round, at the enter and again at the drop, each with its own page point; the
    // answer to the enter isn't reused.
    EXPECT_EQ(asked, (std::vector<QPointF>{from, to, from, to}));
}

}  // namespace
