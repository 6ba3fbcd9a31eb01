// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/DocumentView.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/skin/ScreenCursors.h"
#include "skinned/FontRtfCanvas.h"
#include "skinned/RFTParser.h"
#include "support/TempFolder.h"

namespace {

const std::string kRolling = TESSALY_SKINNED_TEST_DATA "/rolling.rtf";
const std::string kUnclosed = TESSALY_SKINNED_TEST_DATA "/bad/unclosed-group.rtf";
const QColor kBackground(30, 110, 190);

// A speed that moves the text by pixels in one tick.
int32_t SpeedFor(int pixels) {
    // Speed is in pixels per second and the interval in milliseconds. A speed of 40 moves one row
    // per tick in the tests below, so 60 pixels need 2400.
    return pixels * 1000 / TNCTDocumentView::kInterval;
}

QImage Solid(QColor colour, QSize size = {8, 8}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A view of size on the screen over the solid background, rolling file.
struct ShownView {
    explicit ShownView(const std::string& file, QSize size = {200, 100}) {
        view.resize(size);
        view.SetBackground(Solid(kBackground));
        view.SetFileName(file);
        // Shown before the text is laid out, so that later size changes reach the view as resize
        // events at once.
        view.show();
    }
    TNCTDocumentView view;
};

std::string MissingFile(const TestSupport::TempFolder& folder) {
    return (folder.Path() / "missing.rtf").string();
}

void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, int y) {
    const QPointF local(10, y);
    // Qt reports the buttons held after the event: none once the left one is released. A move
    // names no button of its own but still has the left one held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, widget.mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

bool SendWheel(QWidget& widget, QPoint angle) {
    const QPointF local(10, 10);
    QWheelEvent event(local, widget.mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

// The view's laid-out text, all its rows.
QImage WholeText(TNCTDocumentView& view) {
    return view.TextRows(0, view.TextHeight());
}

// The view's text as a canvas in charset would lay it out.
QImage LaidOutAs(const TNCTDocumentView& view, const std::string& file, uint8_t charset) {
    QFont font = view.font();
    // Has to match the way the view draws. With smoothed glyphs the edges would be grey and no
    // comparison of pixels would hold.
    font.setStyleStrategy(QFont::NoAntialias);
    // The character set is given here rather than taken from the file, and the one the parser
    // reports is ignored, so a test can compare against a right and a wrong reading.
    FontRtfCanvas canvas(font, view.width(), charset);
    RFTParser parser;
    uint8_t reported = 0;
    int32_t height = 0;
    EXPECT_EQ(parser.Parse(file, canvas, reported, height), RFTParser::kOk);
    return canvas.Render(0, height);
}

// The view with its top at row, dragged there.
void DragTo(TNCTDocumentView& view, int row) {
    // Pressing at y = 0 ties the row at the view's top to the pointer, and a move to y shows that
    // row at y, so the new top is anchor - y. From -100 to row 0 this takes y = -100; events sent
    // directly may lie outside the widget. The cast needs a whole position to be exact.
    const int anchor = static_cast<int>(view.ScrollPosition());
    SendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, 0);
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, anchor - row);
    SendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, anchor - row);
}

// What the view shows with row top at its top, as the whole text drawn at
// once and laid over the background: the words of file in black where their
// rows fall, nothing else of the text.
QImage WholeTextOverBackground(const TNCTDocumentView& view, const std::string& file, int top) {
    QFont font = view.font();
    font.setStyleStrategy(QFont::NoAntialias);
    FontRtfCanvas canvas(font, view.width());
    RFTParser parser;
    uint8_t charset = 0;
    int32_t height = 0;
    EXPECT_EQ(parser.Parse(file, canvas, charset, height), RFTParser::kOk);
    // Only as large as the view, however tall the text is. The format matters, since images of
    // different formats do not compare equal.
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A word's y is the top of its line, but drawText expects the baseline, which lies one ascent
    // lower.
    const int ascent = QFontMetrics(font).ascent();
    for (const FontRtfCanvas::Word& word : canvas.Words())
        painter.drawText(word.x, word.y - top + ascent, word.text);
    return image;
}

int BlackPixels(const QImage& image) {
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) black += image.pixelColor(x, y) == Qt::black;
    return black;
}

TEST(DocumentView, FactoryMakesTheRealViewInsideItsParent) {
    // Declared before the view, so the view is gone first; a Qt parent deletes the children that
    // it still has.
    QWidget parent;
    std::unique_ptr<ZEZEVIVE::DocumentView> view = MakeDocumentView(&parent);
    auto* real = dynamic_cast<TNCTDocumentView*>(view->Widget());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->parentWidget(), &parent);
    EXPECT_EQ(view->FileName(), "License Agreement.rtf");
    EXPECT_EQ(view->MaxStep(), 30);
    EXPECT_EQ(view->ScrollSpeed(), 5);
    EXPECT_EQ(real->font().family(), "Arial");
    EXPECT_EQ(real->font().pixelSize(), 9);
    // A step of 0 is refused and 30 stays, whereas a negative hide delay reads back as 0.
    view->SetMaxStep(0);
    EXPECT_EQ(view->MaxStep(), 30);
    real->SetHideDelay(-1);
    EXPECT_EQ(real->HideDelay(), 0);
    view->SetEnabled(false);
    EXPECT_FALSE(real->isEnabled());
}

TEST(DocumentView, WheelStepsStopAtZeroRestThereAndKeepWithinMaxStep) {
    const struct {
        // Each wheel event changes the speed by one, whatever the size of its delta, and a delta
        // of 0 changes nothing. Coming down to 0 costs one more event before the sign turns: 1
        // goes to 0, 0 and then -1. A speed that was set to 0 has no such rest and goes to -1 at
        // once.
        int32_t start;
        int32_t maxStep;
        std::vector<int32_t> deltas;
        std::vector<int32_t> speeds;
    } cases[] = {
        {1, 30, {-120, -120, -120}, {0, 0, -1}},
        {-1, 30, {120, 120, 120}, {0, 0, 1}},
        {30, 30, {120}, {30}},
        {-30, 30, {-120}, {-30}},
        {29, 30, {120, 120}, {30, 30}},
        {5, 30, {120, -120, -240, 0}, {6, 5, 4, 4}},
        {0, 30, {-120}, {-1}},
        // From 0 straight to the limit the step's direction holds.
        {0, 1, {120}, {1}},
        {0, 1, {-120}, {-1}},
    };
    TestSupport::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.start << " max " << c.maxStep);
        TNCTDocumentView view;
        // With no document to load nothing is laid out, but Execute still sets the view running,
        // which is all that the wheel steps need.
        view.SetFileName(MissingFile(folder));
        view.Execute();
        ASSERT_TRUE(view.Running());
        view.SetMaxStep(c.maxStep);
        view.SetScrollSpeed(c.start);
        for (size_t i = 0; i < c.deltas.size(); ++i) {
            view.UpdateScrollSpeedOnMouseWheel(c.deltas[i]);
            EXPECT_EQ(view.ScrollSpeed(), c.speeds[i]) << "after step " << i;
        }
    }
}

TEST(DocumentView, WheelEventsStepOnceEachWhileRollingAndAreAlwaysTaken) {
    TestSupport::TempFolder folder;
    TNCTDocumentView view;
    view.SetFileName(MissingFile(folder));
    // The steps share one view, so each speed builds on the one before, starting from 5. An angle
    // of 15 counts as much as 480. A horizontal wheel or a stopped view changes nothing, yet the
    // event is accepted, so it does not go on to the parent.
    const struct {
        bool running;
        QPoint angle;
        int32_t speed;
    } steps[] = {
        {false, {0, 120}, 5}, {true, {0, 120}, 6}, {true, {0, -480}, 5},
        {true, {0, 15}, 6},   {true, {120, 0}, 6}, {false, {0, -120}, 6},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << "angle " << step.angle.y() << " running " << step.running);
        if (step.running)
            view.Execute();
        else
            view.Stop();
        EXPECT_TRUE(SendWheel(view, step.angle));
        EXPECT_EQ(view.ScrollSpeed(), step.speed);
    }
}

TEST(DocumentView, TicksMoveBySpeedAndComposeWhenTheWholeRowChanges) {
    const struct {
        // The view is 100 high, so the text starts at -100. At speed 20 a tick is half a row. The
        // row shown is the position with its fraction cut: -99.5 gives -99, a change from -100,
        // and the next tick to -99 shows the same row and composes nothing.
        int32_t speed;
        std::vector<double> positions;
        std::vector<bool> composed;
    } cases[] = {
        {40, {-99, -98, -97}, {true, true, true}},
        {20, {-99.5, -99, -98.5, -98}, {true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        ShownView shown(kRolling);
        TNCTDocumentView& view = shown.view;
        view.SetScrollSpeed(c.speed);
        view.Execute();
        EXPECT_DOUBLE_EQ(view.ScrollPosition(), -100.0) << "enters from the bottom edge";
        for (size_t i = 0; i < c.positions.size(); ++i) {
            const qint64 before = view.ComposedImage().cacheKey();
            view.TimerEvent();
            EXPECT_DOUBLE_EQ(view.ScrollPosition(), c.positions[i]) << "tick " << i;
            EXPECT_EQ(view.ComposedImage().cacheKey() != before, c.composed[i]) << "tick " << i;
        }
    }
}

TEST(DocumentView, TextWrapsAroundBothWays) {
    ShownView shown(kRolling);
    TNCTDocumentView& view = shown.view;
    view.Execute();
    const double textHeight = view.TextHeight();
    ASSERT_GT(textHeight, 0);
    const struct {
        int32_t speed;
        // The rows follow each other on one view. From -100 a step back would give -101, so the
        // position jumps to the text's height; one row past that height starts again at -100. The
        // last row would overshoot by 19 and still enters at exactly -100, without carrying the
        // rest over.
        double position;
    } ticks[] = {
        // Backwards from the entry it jumps to the end of the text.
        {-40, textHeight},
        // Past the end it enters again from below.
        {40, -100},
        {40, -99},
        // Reaching the entry row backwards is enough.
        {-40, textHeight},
        {-40, textHeight - 1},
        {SpeedFor(20), -100},
    };
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.speed);
        view.SetScrollSpeed(tick.speed);
        view.TimerEvent();
        EXPECT_DOUBLE_EQ(view.ScrollPosition(), tick.position);
    }
}

TEST(DocumentView, ExecuteWhileRollingKeepsTheDocument) {
    TestSupport::TempFolder folder;
    ShownView shown(kRolling);
    TNCTDocumentView& view = shown.view;
    view.Execute();
    // One tick takes the view off its starting position, so a restart by the second Execute would
    // show in the position as well as in the text.
    view.TimerEvent();
    const QImage text = WholeText(view);
    const double position = view.ScrollPosition();
    // A new file name has no effect until the view is stopped and executed again.
    view.SetFileName(folder.WriteFile("other.rtf", R"({\rtf1 Other\par Other\par})"));
    view.Execute();
    EXPECT_EQ(WholeText(view), text);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), position);
    view.Stop();
    view.Execute();
    EXPECT_NE(WholeText(view), text) << "a stopped view loads the new document";
}

TEST(DocumentView, MissingFileLeavesTheViewAsItWas) {
    TestSupport::TempFolder folder;
    {
        SCOPED_TRACE("nothing laid out yet");
        TNCTDocumentView view;
        view.SetFileName(MissingFile(folder));
        view.Execute();
        EXPECT_TRUE(view.Running());
        EXPECT_FALSE(view.LaidOut());
        EXPECT_EQ(Skin::ScreenCursorNumber(view), TNCTDocumentView::kCursorHand);
        // Execute reports running even though the file could not be read; the tick is what finds
        // no layout and stops the view.
        view.TimerEvent();
        EXPECT_FALSE(view.Running()) << "the first tick stops it";
    }
    {
        SCOPED_TRACE("a document laid out before");
        ShownView shown(kRolling);
        TNCTDocumentView& view = shown.view;
        view.SetScrollSpeed(40);
        view.Execute();
        view.TimerEvent();
        view.Stop();
        const QImage text = WholeText(view);
        view.SetFileName(MissingFile(folder));
        // The load fails, but the earlier layout is still there. The view goes on with the old
        // text from -99, where it stopped, instead of entering again at -100.
        view.Execute();
        EXPECT_EQ(WholeText(view), text);
        EXPECT_DOUBLE_EQ(view.ScrollPosition(), -99.0);
        view.TimerEvent();
        EXPECT_TRUE(view.Running());
        EXPECT_DOUBLE_EQ(view.ScrollPosition(), -98.0);
    }
}

TEST(DocumentView, DragPausesMovesTheTextAndTurnsTheSpeedItsWay) {
    ShownView shown(kRolling);
    TNCTDocumentView& view = shown.view;
    view.SetScrollSpeed(5);
    view.Execute();
    ASSERT_EQ(Skin::ScreenCursorNumber(view), TNCTDocumentView::kCursorHand);
    // The right button must neither pause the view nor set an anchor.
    SendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, 50);
    EXPECT_TRUE(view.Running()) << "only the left button drags";

    SendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, 50);
    EXPECT_FALSE(view.Running());
    EXPECT_EQ(Skin::ScreenCursorNumber(view), TNCTDocumentView::kCursorFist);
    EXPECT_EQ(view.cursor().shape(), Qt::ClosedHandCursor);
    // The anchor is the text row under the pointer: 50 - 100.
    const struct {
        // Position is -50 - y: y = 30 gives -80 and y = 60 gives -110. The speed takes the sign of
        // the last movement. A repeated y counts as forwards, so the second 60 turns -5 back to 5.
        // Below -100 a drag does not wrap; only ticks do.
        int y;
        double position;
        int32_t speed;
    } moves[] = {{30, -80, 5}, {60, -110, -5}, {60, -110, 5}, {40, -90, 5}, {70, -120, -5}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.y);
        // Each move has to compose a new picture, even the one that leaves the position unchanged.
        const qint64 before = view.ComposedImage().cacheKey();
        SendMouse(view, QEvent::MouseMove, Qt::NoButton, move.y);
        EXPECT_DOUBLE_EQ(view.ScrollPosition(), move.position);
        EXPECT_EQ(view.ScrollSpeed(), move.speed);
        EXPECT_NE(view.ComposedImage().cacheKey(), before);
    }
    SendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, 70);
    EXPECT_TRUE(view.Running());
    EXPECT_EQ(Skin::ScreenCursorNumber(view), TNCTDocumentView::kCursorHand);
    EXPECT_EQ(view.cursor().shape(), Qt::OpenHandCursor);

    // The event still claims a held left button, so it is the ended drag that makes the view
    // ignore it.
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, 10);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), -120.0) << "no drag after the release";
}

TEST(DocumentView, ResizeWhileRollingKeepsTheRelativePlace) {
    ShownView shown(kRolling);
    TNCTDocumentView& view = shown.view;
    view.Execute();
    const int32_t wideHeight = view.TextHeight();
    const int target = wideHeight / 2;
    // Dragged from the top edge (row -100) to the middle of the text.
    SendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, 0);
    // The press at y = 0 took hold of row -100, so the pointer has to go to -100 - target for the
    // target row to reach the top.
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, -100 - target);
    SendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, -100 - target);
    ASSERT_DOUBLE_EQ(view.ScrollPosition(), target);
    ASSERT_TRUE(view.Running());

    // The view is running, so the new width lays the text out again and the position is scaled by
    // the new height over the old. Halfway down before stays halfway down after.
    view.resize(120, 100);
    const int32_t narrowHeight = view.TextHeight();
    EXPECT_GT(narrowHeight, wideHeight) << "narrower lines wrap more";
    EXPECT_EQ(WholeText(view).width(), 120);
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), static_cast<double>(target) / wideHeight * narrowHeight);

    view.Stop();
    const double position = view.ScrollPosition();
    view.resize(160, 100);
    EXPECT_EQ(view.TextHeight(), narrowHeight) << "a stopped view is not laid out again";
    EXPECT_DOUBLE_EQ(view.ScrollPosition(), position);
}

TEST(DocumentView, DocumentWithoutTextShowsTheBackgroundAlone) {
    TestSupport::TempFolder folder;
    // Three ways to a layout without rows: a group that is never closed, no bytes at all, and a
    // font table with no words after it.
    const std::string files[] = {
        kUnclosed,
        folder.WriteFile("empty.rtf", ""),
        folder.WriteFile("no-text.rtf", R"({\rtf1{\fonttbl{\f0 Arial;}}})"),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ShownView shown(file);
        TNCTDocumentView& view = shown.view;
        view.SetScrollSpeed(40);
        view.Execute();
        EXPECT_TRUE(view.LaidOut());
        EXPECT_EQ(view.TextHeight(), 0);
        EXPECT_TRUE(WholeText(view).isNull());
        view.TimerEvent();
        // Unlike a file that cannot be read, an empty document counts as laid out, so the tick
        // does not stop the view.
        EXPECT_TRUE(view.Running());
        EXPECT_EQ(view.ComposedImage().pixelColor(50, 50), kBackground);
        view.resize(150, 80);
        // With a text height of 0 the relative place would be a division by zero. The view goes to
        // the entry position for its new height instead, which is -80.
        EXPECT_TRUE(std::isfinite(view.ScrollPosition()));
        EXPECT_DOUBLE_EQ(view.ScrollPosition(), -80.0);
    }
}

TEST(DocumentView, TextIsPureBlackOverTheBackground) {
    ShownView shown(kRolling, {200, 60});
    TNCTDocumentView& view = shown.view;
    // One tick then moves the text by the view's whole height, from -60 to 0. Row y of the view is
    // now row y of the text, and the two pictures can be compared pixel by pixel.
    view.SetScrollSpeed(SpeedFor(60));
    view.Execute();
    view.TimerEvent();
    ASSERT_DOUBLE_EQ(view.ScrollPosition(), 0.0);

    const QImage text = WholeText(view);
    const QImage& composed = view.ComposedImage();
    ASSERT_EQ(composed.size(), QSize(200, 60));
    int black = 0;
    for (int y = 0; y < composed.height(); ++y) {
        for (int x = 0; x < composed.width(); ++x) {
            const QColor glyph = text.pixelColor(x, y);
            ASSERT_TRUE(glyph == Qt::black || glyph == Qt::white) << "grey text at " << x << ", " << y;
            const QColor shown = composed.pixelColor(x, y);
            ASSERT_EQ(shown, glyph == Qt::black ? QColor(Qt::black) : kBackground) << x << ", " << y;
            black += glyph == Qt::black;
        }
    }
    // A blank text would pass the loop above, so this makes sure that there were glyphs to
    // compare.
    EXPECT_GT(black, 100);
}

TEST(DocumentView, ViewBeforeLayoutShowsThePicture) {
    const struct {
        bool stretch;
        QColor corner;
        QColor centre;
    } cases[] = {
        {true, kBackground, kBackground},
        {false, Qt::white, kBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stretch);
        TNCTDocumentView view;
        view.resize(200, 60);
        view.SetPictureStretch(c.stretch);
        // Unstretched, the 20 by 20 picture sits in the middle of 200 by 60, covering columns 90
        // to 109 and rows 20 to 39. The centre probe hits it and the corner stays white.
        view.SetPictureBack(Solid(kBackground, {20, 20}));
        const QImage grabbed = view.grab().toImage();
        EXPECT_EQ(grabbed.pixelColor(0, 0), c.corner);
        EXPECT_EQ(grabbed.pixelColor(100, 30), c.centre);
    }
}

TEST(DocumentView, SecondPassReadsTheTextInTheDetectedCharacterSet) {
    TestSupport::TempFolder folder;
    const std::string file = folder.WriteFile(
        "cyrillic.rtf", R"({\rtf1{\fonttbl{\f0\fcharset204 Arial;}}\'e9\'e9\'e9 \'e9\'e9\par})");
    ShownView shown(file);
    shown.view.Execute();
    // The file's font table names character set 204, so the layout has to equal one made with 204.
    // The comparison with 1 below shows that the choice changes the glyphs, without which this
    // line would prove nothing.
    EXPECT_EQ(WholeText(shown.view), LaidOutAs(shown.view, file, 204));
    EXPECT_NE(WholeText(shown.view), LaidOutAs(shown.view, file, 1));
}

// The view draws the rows it shows, a band at a time, as the whole text drawn
// at once would show them, down to the last paragraph; also of a document
// that no one picture could hold: blank lines of a huge font, 200 GiB as a
// picture of the view's width.
TEST(DocumentView, ShowsTheRowsAsTheWholeTextWouldDownToTheLastParagraph) {
    constexpr int kHugeFont = 1000;
    // 2 to the power of 28 rows at 200 pixels of 4 bytes are the 200 GiB, while the row count
    // still fits a 32-bit height.
    constexpr int64_t kTallRows = int64_t{1} << 28;
    QFont huge(QStringLiteral("Arial"));
    huge.setPixelSize(kHugeFont);
    const int64_t hugeLine = QFontMetrics(huge).height();
    std::string tall = R"({\rtf1 First\par)";
    // Adds blank paragraphs until their lines reach that many rows. With a line of 1150 rows this
    // takes about 233000 of them, so the file stays small although the text is immense.
    for (int64_t row = 0; row < kTallRows; row += hugeLine) tall += "\\par\n";
    // Paragraphs of words over some 90000 rows: many windows of the text's words.
    std::string many = R"({\rtf1 )";
    for (int i = 0; i < 8000; ++i)
        many += "w" + std::to_string(i) + " {\\b x}y z" + std::to_string(i % 7) + "\\par\n";
    TestSupport::TempFolder folder;
    const struct {
        std::string file;
        int fontPixels;
    } cases[] = {
        {kRolling, 0},
        {folder.WriteFile("many.rtf", many + "Last\\par}"), 0},
        {folder.WriteFile("tall.rtf", tall + R"(Last\par})"), kHugeFont},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontPixels);
        ShownView shown(c.file);
        TNCTDocumentView& view = shown.view;
        if (c.fontPixels > 0) {
            QFont font = view.font();
            font.setPixelSize(c.fontPixels);
            // The font has to be in place before Execute, which lays the text out with it.
            view.setFont(font);
        }
        view.Execute();
        const int height = view.TextHeight();
        const int line = QFontMetrics(view.font()).height();
        // Without this check a changed font or file could make the text too short, and the case
        // would pass without testing great heights.
        ASSERT_GT(height, c.fontPixels > 0 ? kTallRows : 0);
        // Entering, at the top, halfway, back to a quarter, the last line at
        // the top, its middle at the top.
        for (const int top : {-60, 0, height / 2, height / 4, height - line, height - line / 2}) {
            // The tops go back as well as forth, so rows left behind have to be drawn again. At
            // -60 the upper 60 rows of the view lie before the text and show the background alone.
            SCOPED_TRACE(top);
            DragTo(view, top);
            ASSERT_DOUBLE_EQ(view.ScrollPosition(), top);
            EXPECT_EQ(view.ComposedImage(), WholeTextOverBackground(view, c.file, top));
        }
        // The loop ends with half of the last line above the view. Two blank pictures would also
        // have been equal, so black pixels are asked for here.
        EXPECT_GT(BlackPixels(view.ComposedImage()), 20) << "the last paragraph shows";
    }
}

}  // namespace
