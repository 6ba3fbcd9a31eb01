// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>
#include <QTest>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "support/Patience.h"
#include "timeline/Line.h"
#include "timeline/LineContainer.h"
#include "timeline/ScaleSlider.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

namespace {

// The window shown with a title set of one file, whose clip the timeline
// refresh put on the line.
class TimelineDraw : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        TDVDTitleSet* titleSet = AddTitleSet("Holiday");
        fFile->fDuration = 4000;
        fFile->fVideoSource = TimeLineEditing::VideoSource::Create("/clips/beach.mkv", 0, 4000);
        titleSet->fMediaFiles->Add(fFile.Get());
        // The file was put straight into the title set, so the editor is handed its own project
        // again before the window shows; the clip looked up below relies on this.
        fForm->fEditor->SetProject(fForm->fEditor->GetProject());
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
        TORBLine2* const line = fForm->TlMain->GetLines(0);
        ASSERT_EQ(line->GetSelectionCount(), 1);
        fClip = line->GetSelection(0);
    }

    // The line drawn anew, as a clip drag step asks.
    QImage Picture() const {
        fForm->TlMain->GetLines(0)->RedrawMe();
        fForm->TlMain->RedrawLines();
        return fForm->TlMain->Container()->grab().toImage();
    }

    // The line's rows in the container, where the picture is drawn.
    int LineTop() const { return fForm->TlMain->GetLines(0)->DrawRect().top; }
    int LineBottom() const { return fForm->TlMain->GetLines(0)->DrawRect().bottom; }

    // The colours of the picture's row.
    static std::set<QRgb> RowColours(const QImage& picture, int y) {
        std::set<QRgb> colours;
        // Alpha is forced to opaque so that colours are compared by red, green and blue alone; the
        // lookup in the film test sets the same bits.
        for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y) | 0xFF000000);
        return colours;
    }

    Evo::Ref<TMediaFile> fFile = Evo::MakeRef<TMediaFile>();
    TORBSelection2* fClip = nullptr;
};

TEST_F(TimelineDraw, TheLineAndItsClipsAreDrawnWithTheFilmPictures) {
    const Platform::RECT clip = fClip->GetItemRect(true);
    // The film test reads seven columns around the clip's middle, so the clip must be wide enough
    // for them to stay clear of its edges.
    ASSERT_GT(clip.right - clip.left, 20);
    const int y = LineTop() + 3;
    // The head picture stretched over the head's width.
    const int head = fForm->TlMain->GetLineHeadWidth();
    // Column 10 of the drawn head comes from column 10 * width / head of the picture, rounded
    // down. Rows are not scaled, so row 3 matches LineTop() + 3.
    const QRgb headPixel = fForm->fFilmHead.pixel(10 * fForm->fFilmHead.width() / head, 3);
    const int middle = (clip.left + clip.right) / 2;
    const struct {
        bool selected;
        const QImage& tile;
    } cases[] = {{false, fForm->fFilm}, {true, fForm->fFilmSelected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        fClip->SetSelected(c.selected);
        const QImage picture = Picture();
        const QRgb shown = picture.pixel(10, y);
        // Stretching can shift a colour slightly, so red and blue together may differ by up to 6.
        EXPECT_LE(std::abs(qRed(shown) - qRed(headPixel)) + std::abs(qBlue(shown) - qBlue(headPixel)), 6);
        // Which tile column lands on the clip's middle is not worked out; a pixel passes if its
        // colour occurs anywhere in the tile's row 3.
        const std::set<QRgb> film = RowColours(c.tile, 3);
        for (int x = middle - 3; x <= middle + 3; ++x)
            EXPECT_TRUE(film.count(picture.pixel(x, y) | 0xFF000000)) << "x " << x;
    }
}

TEST_F(TimelineDraw, TheInsertionMarkFollowsTheDragPosition) {
    const Platform::RECT clip = fClip->GetItemRect(true);
    const QImage still = Picture();
    // The clip's rectangle is in container coordinates while fTimelineDragX is in those of the
    // timeline, hence the mapping.
    const QPoint inTimeline =
        fForm->TlMain->Container()->mapTo(fForm->TlMain, QPoint(clip.left + 10, clip.top));
    fForm->fTimelineDragX = inTimeline.x();
    const QImage dragging = Picture();
    const int y = (LineTop() + LineBottom()) / 2;
    int first = -1;
    int last = -1;
    // The mark is found as the span of columns that differ between the two pictures on the line's
    // middle row.
    for (int x = 0; x < still.width(); ++x)
        if (still.pixel(x, y) != dragging.pixel(x, y)) {
            if (first == -1) first = x;
            last = x;
        }
    ASSERT_NE(first, -1) << "a mark is drawn";
    const int centre = (clip.left + clip.right) / 2;
    // The drag is 10 pixels inside the clip's left edge, yet the mark must cover the clip's centre
    // and be no wider than its picture.
    EXPECT_LE(first, centre);
    EXPECT_GE(last, centre);
    EXPECT_LE(last - first + 1, fForm->fListInsert.width());
    // A drag position of -1 means no mark, so the picture must match the first one pixel for
    // pixel.
    fForm->fTimelineDragX = -1;
    EXPECT_EQ(Picture(), still);
}

}  // namespace
