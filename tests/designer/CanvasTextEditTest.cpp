// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <functional>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "designer/PageCanvas.h"
#include "support/Patience.h"

namespace {

// The canvas at 100 % in a window beside a field that takes the focus and a
// button that does not; the window active, so that focus moves.
class CanvasTextEdit : public ::testing::Test {
protected:
    CanvasTextEdit() {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(canvas);
        layout->addWidget(field);
        layout->addWidget(button);
        button->setFocusPolicy(Qt::NoFocus);
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        // An ASSERT cannot be used in a constructor, because it returns from the function, so a
        // window that stays inactive is reported without stopping here.
        EXPECT_TRUE(TestSupport::WaitActive(&window));
        // At the page's own size, with zoom 1 and the page's middle (360, 288) in the centre, a
        // page point and its control point have the same coordinates. Tests rely on this when they
        // click at fixed positions.
        canvas->resize(720, 576);
        QImage page(720, 576, QImage::Format_ARGB32);
        page.fill(Qt::white);
        canvas->SetImage(page);
        canvas->setViewZoom(1.0);
        canvas->setViewCenterX(360);
        canvas->setViewCenterY(288);
        // Both text signals write to the same list, each with its own prefix, so a test sees which
        // signal ended the edit as well as the words. Other track types are filtered out.
        QObject::connect(canvas, &PageCanvas::TrackText,
                         [this](int type, auto, auto, auto, auto, QString words) {
                             if (type == PageCanvas::kTrackTextEdited) ends << "Text " + words;
                         });
        QObject::connect(canvas, &PageCanvas::TrackTextRotatable,
                         [this](int type, auto, auto, auto, auto, double angle, QString words) {
                             if (type == PageCanvas::kTrackTextEdited)
                                 ends << QStringLiteral("TextRotatable %1 ").arg(angle) + words;
                         });
    }

    static TrackerChoice Words(TrackerKind kind, const char* words) {
        TrackerChoice choice;
        choice.kind = kind;
        // Left, top, right and bottom in page pixels, so the middle used by the tests below is
        // (575, 80).
        choice.box = {500, 60, 650, 100};
        choice.text = words;
        choice.fontFace = "Liberation Sans";
        choice.fontSize = 20;
        // Bold, centred.
        choice.flags = 0x1 | (1 << 4) | (1 << 8);
        choice.color = 0x0000FF;
        return choice;
    }

    // Looks the editor up among the canvas's children on each call, and gives null when there is
    // none.
    QPlainTextEdit* Editor() const { return canvas->findChild<QPlainTextEdit*>(); }

    // Starts editing the words and types at their end.
    void EditAndType(const TrackerChoice& choice, const QString& typed) {
        // An earlier step may have made another window active, and the focus check below needs
        // this one active again.
        window.activateWindow();
        // A failed ASSERT leaves just this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(TestSupport::WaitActive(&window));
        canvas->StartTracker(choice);
        ASSERT_TRUE(canvas->EditTrackerText());
        ASSERT_TRUE(Editor()->hasFocus());
        // Ctrl+End puts the cursor behind the last line wherever the editor opened it. With an
        // empty `typed` this is all that happens after the opening.
        QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Editor(), typed);
    }

    // The ends, also the one raised while the window closes.
    QStringList ends;
    // Declared after the list and therefore destroyed before it, so a signal raised while the
    // window goes down still finds the list alive.
    QWidget window;
    // The window is the parent of the three widgets and deletes them, so it has to be declared
    // before them.
    PageCanvas* canvas = new PageCanvas(&window);
    QLineEdit* field = new QLineEdit(&window);
    QToolButton* button = new QToolButton(&window);
};

// Each row opens a new edit of "Play", types "!" and leaves in its own way. Leaving has to raise
// one end with "Play!", except for Escape, which has to give back "Play".
TEST_F(CanvasTextEdit, EveryWayOutRaisesTheEndOnceWithTheWords) {
    QImage other(720, 576, QImage::Format_ARGB32);
    other.fill(Qt::black);
    const struct {
        const char* way;
        std::function<void()> leave;
        const char* end;
    } rows[] = {
        {"Ctrl+Enter", [&] { QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier); }, "Text Play!"},
        {"Escape keeps the first words", [&] { QTest::keyClick(Editor(), Qt::Key_Escape); }, "Text Play"},
        {"focus loss", [&] { field->setFocus(); }, "Text Play!"},
        {"a press on a button that takes no focus", [&] { QTest::mouseClick(button, Qt::LeftButton); },
         "Text Play!"},
        {"a press on the canvas",
         [&] {
             // With page and control pixels equal, this point is far outside the text box, which
             // spans (500, 60) to (650, 100).
             QTest::mouseClick(canvas, Qt::LeftButton, {}, {100, 500});
         },
         "Text Play!"},
        {"the canvas hidden",
         [&] {
             canvas->hide();
             // Shown again for the rows that follow, which need a visible canvas to edit on.
             canvas->show();
         },
         "Text Play!"},
        {"another window made active",
         [&] {
             // This window lives until the lambda returns, and hides the image of the same name
             // inside it. The next row's EditAndType makes the main window active again.
             QWidget other;
             other.show();
             other.activateWindow();
             EXPECT_TRUE(TestSupport::WaitActive(&other));
         },
         "Text Play!"},
        {"the page image replaced", [&] { canvas->SetImage(other); }, "Text Play!"},
        {"the tracker ended", [&] { canvas->EndTracker(); }, "Text Play!"},
        {"another tracker started", [&] { canvas->StartTracker(Words(TrackerKind::Rectangle, "")); },
         "Text Play!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.way);
        ends.clear();
        EditAndType(Words(TrackerKind::Text, "Play"), "!");
        EXPECT_TRUE(ends.isEmpty()) << "typing ends nothing";
        EXPECT_TRUE(canvas->IsEditingText());
        row.leave();
        // Comparing whole lists catches a missing end and a repeated one as well as wrong words.
        EXPECT_EQ(ends, QStringList{row.end});
        EXPECT_FALSE(canvas->IsEditingText());
        // The editor is looked up again after the end, so this relies on it being hidden and not
        // deleted.
        EXPECT_FALSE(Editor()->isVisible());
        // With the edit already over, a further call has to raise nothing.
        canvas->EndTextEdit();
        EXPECT_EQ(ends.size(), 1) << "ended once";
    }
}

TEST_F(CanvasTextEdit, TheEndComesFromTheTrackerThatWasEditedWithItsWords) {
    TrackerChoice turned = Words(TrackerKind::RotatableText, "Title");
    turned.angle = 15;
    EditAndType(turned, "s");
    EXPECT_EQ(canvas->Tracker().text, "Title") << "not before the end";
    // Key_Enter is the keypad's key and Key_Return the main one; the test above uses the latter,
    // so both are covered.
    QTest::keyClick(Editor(), Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ(ends, QStringList{"TextRotatable 15 Titles"});
    EXPECT_EQ(canvas->Tracker().text, "Titles");
}

// QPlainTextEdit hands out its lines separated by "\n", so words that came with "\r\n" need their
// line ends put back. "Play\r\nAll" with Enter and "More" has to end as "Play\r\nAll\r\nMore",
// while words without a line end get "\n".
TEST_F(CanvasTextEdit, EnterAddsALineInTheLineEndsTheWordsUse) {
    const struct {
        const char* words;
        const char* end;
    } rows[] = {
        {"Play", "Text Play\nMore"},
        {"Play\nAll", "Text Play\nAll\nMore"},
        {"Play\r\nAll", "Text Play\r\nAll\r\nMore"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.words);
        ends.clear();
        EditAndType(Words(TrackerKind::Text, row.words), "");
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTest::keyClicks(Editor(), "More");
        EXPECT_TRUE(canvas->IsEditingText()) << "Enter does not end it";
        canvas->EndTextEdit();
        EXPECT_EQ(ends, QStringList{row.end});
    }
}

TEST_F(CanvasTextEdit, ShortcutKeysReachTheWords) {
    auto* save = new QAction(&window);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.addAction(save);
    QSignalSpy triggered(save, &QAction::triggered);
    // Proves first that the shortcut fires from the field; otherwise the unchanged count below
    // would also pass with a dead shortcut.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(triggered.size(), 1) << "the shortcut works outside the edit";
    EditAndType(Words(TrackerKind::Text, "Play"), "");
    QTest::keyClick(Editor(), Qt::Key_S, Qt::ControlModifier);
    // Still the one trigger from the field: the key went to the editor and not to the action.
    EXPECT_EQ(triggered.size(), 1);
    EXPECT_TRUE(canvas->IsEditingText());
}

TEST_F(CanvasTextEdit, TheEditorCoversTheTextInItsFontAndFollowsTheZoom) {
    EditAndType(Words(TrackerKind::Text, "Play"), "");
    // Maps the box's corners through the current view and compares them with the editor's
    // geometry, so the same check serves each zoom.
    const auto expectOver = [&](double zoom) {
        const QRect shown(canvas->PageToControl({500, 60}).toPoint(),
                          canvas->PageToControl({650, 100}).toPoint());
        EXPECT_LE((Editor()->geometry().topLeft() - shown.topLeft()).manhattanLength(), 1) << zoom;
        // QRect's bottom right is inclusive: an editor of 150 x 40 at (500, 60) ends at (649, 99),
        // already 1 + 1 = 2 away from the mapped corner (650, 100).
        EXPECT_LE((Editor()->geometry().bottomRight() - shown.bottomRight()).manhattanLength(), 2) << zoom;
        EXPECT_EQ(Editor()->font().pixelSize(), qRound(20 * zoom));
    };
    expectOver(1.0);
    EXPECT_TRUE(Editor()->font().bold());
    EXPECT_EQ(Editor()->palette().color(QPalette::Text), QColor(Qt::red))
        << "the colour's red is its low byte";
    EXPECT_EQ(Editor()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_GT(Editor()->viewport()->geometry().top(), 0) << "one line stands in the middle";
    canvas->setViewZoom(2.0);
    expectOver(2.0);
    EXPECT_TRUE(canvas->IsEditingText());

    // Taken after the zoom, so that a greater height later comes from the added lines alone. At
    // zoom 2 the box is 80 pixels high, too low for three lines in a 40 pixel font.
    const int height = Editor()->height();
    for (const char* line : {"Two", "Three"}) {
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTest::keyClicks(Editor(), line);
    }
    EXPECT_GT(Editor()->height(), height) << "the field grows with its lines";
    // Once the lines fill the field no spare height is left above them, so the offset that centred
    // the single line is gone.
    EXPECT_EQ(Editor()->viewport()->geometry().top(), 0);
    EXPECT_EQ(Editor()->verticalScrollBar()->value(), 0) << "the first line stays in view";
}

TEST_F(CanvasTextEdit, OnlyTheWordsOfATextTrackerUnderThePointCanBeEdited) {
    const struct {
        TrackerKind kind;
        QPointF at;
        bool editable;
    } rows[] = {
        {TrackerKind::Text, {575, 80}, true},   {TrackerKind::RotatableText, {575, 80}, true},
        {TrackerKind::Text, {300, 300}, false}, {TrackerKind::Rectangle, {575, 80}, false},
        {TrackerKind::None, {575, 80}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        canvas->StartTracker(Words(row.kind, "Play"));
        EXPECT_EQ(canvas->CanEditTextAt(row.at), row.editable);
        // EditTrackerText takes no point, so the tracker's kind alone decides. The text row at
        // (300, 300) therefore opens an editor although CanEditTextAt refuses that point.
        EXPECT_EQ(canvas->EditTrackerText(),
                  row.kind == TrackerKind::Text || row.kind == TrackerKind::RotatableText);
        // Closes the edit before the next row; rows that opened none get here too.
        canvas->EndTextEdit();
    }
}

TEST_F(CanvasTextEdit, ADoubleClickAndStartInPlaceEditRaiseTheSameEvent) {
    QSignalSpy raised(canvas, &PageCanvas::MouseDblClick);
    const QPoint at = canvas->PageToControl({575, 80}).toPoint();
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
    canvas->StartInPlaceEdit(at);
    ASSERT_EQ(raised.size(), 2);
    // Compares the whole argument lists, so a difference in any argument fails.
    EXPECT_EQ(raised[0], raised[1]);
    EXPECT_EQ(raised[1].at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    // Arguments 2 and 3 carry the page position, although StartInPlaceEdit was given a control
    // position.
    EXPECT_DOUBLE_EQ(raised[1].at(2).toDouble(), 575);
    EXPECT_DOUBLE_EQ(raised[1].at(3).toDouble(), 80);
    EXPECT_FALSE(canvas->IsEditingText()) << "the handler opens the editor";
}

}  // namespace
