// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/EditChunkForm.h"
#include "app/MainWindowFixture.h"
#include "media/MediaSources.h"
#include "media/MediaUtilsEx.h"
#include "player/ImageView.h"
#include "support/FakeXmlVideoSource.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "timeline/Line.h"
#include "timeline/Marker.h"
#include "timeline/TimeLine.h"
#include "utils/MessageDlg.h"

namespace {

using TestSupport::MediaClip;

// The main window's limits for a newly chosen video, in milliseconds.
constexpr double kMax = 20000;
// A file shorter than this is still accepted; the editor then lowers its limits to suit the file.
constexpr double kMin = 2000;
// Dragged lengths snap to multiples of this plus the fade, such as 10000 + 1000.
constexpr double kGrid = 5000;
// Handed to Execute as the tolerance, through a pointer, because the editor may change it.
constexpr double kFade = 1000;

// Both views' pictures at one moment. QImage compares by content, so two of these tell whether the
// views changed.
struct Pictures {
    QImage begin;
    QImage end;
};

// The editor over the real media layer, beside the main window that owns
// the media caches, and one whose source claims no frame rate.
class FragmentEditor : public AppTest::MainWindow {
protected:
    // The main window has to exist before the editors, which use its media caches.
    void SetUp() override {
        MainWindow::SetUp();
        fDialog = std::make_unique<TFrmEditChunk>(nullptr);
        // The second argument makes the video source this editor uses. The fake reports 3000 ms
        // and a frame rate of 0, which Execute has to refuse.
        fZeroRateDialog = std::make_unique<TFrmEditChunk>(nullptr, [] {
            TestSupport::FakeSourcePlay play;
            play.duration = 3000;
            play.frameRate = 0;
            return std::make_shared<TestSupport::FakeXmlVideoSource>(
                play, std::make_shared<std::vector<std::string>>(), nullptr);
        });
    }

    // The editors go first, while the main window's caches are still there.
    void TearDown() override {
        fZeroRateDialog.reset();
        fDialog.reset();
        MainWindow::TearDown();
    }

    // Failure is reported with EXPECT, as an ASSERT cannot leave a function that returns a value.
    // The caller then gets an empty reference.
    static Evo::Ref<TMediaFile> Open(const std::string& clip) {
        int32_t result = 0;
        Evo::Ref<TMediaFile> file = TMediaFile::CreateFromFile(MediaClip(clip), false, &result);
        EXPECT_TRUE(file) << clip;
        return file;
    }

    // Runs act on the next editor shown, then closes it with the answer.
    void AnswerNext(int answer, std::function<void(TFrmEditChunk&)> act = {}) {
        // Call this before Execute, which blocks while its dialog is open. The timer of 0 ms fires
        // inside the dialog's own event loop.
        QTimer::singleShot(0, [this, answer, act = std::move(act)] {
            auto* dialog = dynamic_cast<TFrmEditChunk*>(QApplication::activeModalWidget());
            // No editor is in front when Execute refused its input; fShown then stays 0.
            if (dialog == nullptr) return;
            ++fShown;
            if (act) act(*dialog);
            dialog->done(answer);
        });
    }

    // Execute with the main window's grid and no markers.
    bool Execute(TFrmEditChunk& dialog, TMediaFile* file, double max, double min, double* tolerance,
                 double* begin, double* end) {
        // Counts only this run, so a test can tell a refusal from a dialog that was shown and
        // cancelled.
        fShown = 0;
        const bool result =
            dialog.Execute(file, max, min, kGrid, tolerance, begin, end, "Edit Video Fragment", nullptr, 0);
        // An answer for a dialog that never showed goes now.
        QCoreApplication::processEvents();
        return result;
    }

    struct Outcome {
        bool result;
        double begin, end;
    };
    // Execute as the main window runs it for a newly chosen video.
    Outcome ExecuteForNewVideo(TMediaFile* file, const std::vector<double>& markers = {},
                               const std::string& caption = "Edit Video Fragment") {
        // The tolerance is a local whose final value is dropped; only the range is handed back.
        double tolerance = kFade;
        double begin = 0;
        double end = 6000;
        fShown = 0;
        const bool result = fDialog->Execute(file, kMax, kMin, kGrid, &tolerance, &begin, &end, caption,
                                             markers.data(), static_cast<int>(markers.size()));
        return {result, begin, end};
    }

    static Pictures Shown(const TFrmEditChunk& dialog) {
        return {dialog.IvStartFrameView->Picture(), dialog.IvEndFrameView->Picture()};
    }

    // Lets the frames of the newest request arrive.
    static void WaitForFrames(const TFrmEditChunk& dialog) {
        // Frames are read on a worker, so the event loop has to run until the editor reports none
        // pending.
        EXPECT_TRUE(TestSupport::WaitFor([&] { return !dialog.FramesPending(); }));
    }

    // The clip moved as the timeline moves it, and the move's end reported.
    static void MoveClipTo(TFrmEditChunk& dialog, int64_t begin, int64_t end) {
        // The editor's timeline holds the clip as the first selection of its first line.
        TORBLine2* line = dialog.TlMain->GetLines(0);
        TORBSelection2* clip = line->GetSelection(0);
        clip->SetPos(begin, end);
        // No mouse is at work here, so the handler is called by hand. It is what makes the editor
        // request the new frames.
        dialog.TlMainEndSelDrag(dialog.TlMain, line, clip, line);
    }

    std::unique_ptr<TFrmEditChunk> fDialog;
    std::unique_ptr<TFrmEditChunk> fZeroRateDialog;
    // Editors seen by AnswerNext since the last reset.
    int fShown = 0;
};

TEST_F(FragmentEditor, ExecuteFitsTheLimitsAndTheStretchToTheFile) {
    // These references must outlive the table, which holds only the raw pointers taken from them.
    const auto shortFile = Open("pattern_1500ms.mp4");
    const auto threeSeconds = Open("pattern_3s.mp4");
    const auto soundFile = Open("tone.wav");
    TMediaFile* const shortClip = shortFile.Get();
    TMediaFile* const clip = threeSeconds.Get();
    TMediaFile* const sound = soundFile.Get();
    TFrmEditChunk* const editor = fDialog.get();
    TFrmEditChunk* const zeroRate = fZeroRateDialog.get();
    // Taken from the file, since its real length need not be exactly the 1500 ms in its name.
    const auto shortLength = static_cast<int64_t>(shortFile->GetDuration());
    struct Limits {
        double max, min;
    };
    // The three values Execute reads and writes back through pointers.
    struct Values {
        double tolerance, begin, end;
    };
    const Limits frame{kMax, kMin};
    const Values first{kFade, 0, 6000};
    const Values reversed{kFade, 6000, 0};
    const Values whole{kFade, 0, 3000};
    const Values pastTheEnd{kFade, 10000, 16000};
    // A begin of 10000 lies past the 3000 ms of the file, so the shortest stretch, 2000 ms, is
    // placed at its end.
    const Values movedIn{kFade, 1000, 3000};
    // The longest length is cut from 20000 to the file's 3000; the other limits stay as given.
    const ChunkLimits stored{3000, 2000, 5000, 1000};
    // For a file below the shortest length, the longest becomes the file's own, the shortest 40
    // and the tolerance 0, which the caller gets back as well.
    const ChunkLimits oneFrame{shortLength, 40, 5000, 0};
    const Values shortWhole{0, 0, static_cast<double>(shortLength)};
    const struct {
        const char* name;
        TFrmEditChunk* dialog;
        TMediaFile* file;
        Limits limits;
        Values given;
        int answer;
        bool result;
        // What the caller's variables hold afterwards. Cancel gives false but still leaves the
        // corrected range there: 6000 to 0 becomes 0 to 3000. Refused input leaves all three as
        // they were.
        Values left;
        // What the dialog keeps, when it shows.
        std::optional<ChunkLimits> kept;
    } cases[] = {
        {"a file shorter than the shortest", editor, shortClip, frame, first, mrOk, true, shortWhole,
         oneFrame},
        {"reversed times, Cancel", editor, clip, frame, reversed, mrCancel, false, whole, stored},
        {"reversed times, OK", editor, clip, frame, reversed, mrOk, true, whole, stored},
        {"a begin past the end", editor, clip, frame, pastTheEnd, mrCancel, false, movedIn, stored},
        {"a shortest below the tolerance", editor, clip, {kMax, 500}, reversed, mrOk, false, reversed, {}},
        {"a longest below the shortest", editor, clip, {1000, kMin}, first, mrOk, false, first, {}},
        {"sound only", editor, sound, frame, first, mrOk, false, first, {}},
        {"no frame rate", zeroRate, clip, frame, first, mrOk, false, first, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because Execute writes into it while the row is constant.
        Values values = c.given;
        AnswerNext(c.answer);
        EXPECT_EQ(Execute(*c.dialog, c.file, c.limits.max, c.limits.min, &values.tolerance, &values.begin,
                          &values.end),
                  c.result);
        // A refusal must come without the dialog ever showing.
        EXPECT_EQ(fShown, c.kept ? 1 : 0);
        EXPECT_EQ(values.tolerance, c.left.tolerance);
        EXPECT_EQ(values.begin, c.left.begin);
        EXPECT_EQ(values.end, c.left.end);
        // The rows share their editors, so after a refusal the limits may still be those of an
        // earlier row.
        if (!c.kept) continue;
        EXPECT_EQ(c.dialog->Limits().maxLength, c.kept->maxLength);
        EXPECT_EQ(c.dialog->Limits().minLength, c.kept->minLength);
        EXPECT_EQ(c.dialog->Limits().grid, c.kept->grid);
        EXPECT_EQ(c.dialog->Limits().tolerance, c.kept->tolerance);
    }
}

TEST_F(FragmentEditor, OkGivesTheClipsRangeAndTheCaption) {
    const auto file = Open("pattern_30s.mp4");
    std::string caption;
    std::vector<int64_t> shownMarkers;
    // Runs inside Execute, while the captured locals are alive and before the dialog closes with
    // OK.
    AnswerNext(mrOk, [&](TFrmEditChunk& dialog) {
        caption = dialog.windowTitle().toStdString();
        for (int i = 0; i < dialog.MkMarkers->GetCount(); ++i)
            shownMarkers.push_back(dialog.MkMarkers->GetMarker(i));
        // Only the clip is moved and no handler is told, so the range returned must be read from
        // the clip itself.
        dialog.TlMain->GetLines(0)->GetSelection(0)->SetPos(2000, 9000);
    });
    // 12000.7 tells truncation from rounding, which would give 12001, and the markers are given
    // out of order to show the sorting.
    const Outcome outcome = ExecuteForNewVideo(file.Get(), {12000.7, 4000}, "Pick");
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(fShown, 1);
    EXPECT_EQ(caption, "Pick");
    EXPECT_EQ(shownMarkers, (std::vector<int64_t>{4000, 12000})) << "whole milliseconds, in time order";
    EXPECT_EQ(outcome.begin, 2000);
    EXPECT_EQ(outcome.end, 9000);
}

// The timeline calls the handlers with the proposed range; they correct it
// and show the times.
TEST_F(FragmentEditor, DragsSnapCatchAndShowTheTimes) {
    const auto file = Open("pattern_30s.mp4");
    const struct {
        const char* name;
        // Chooses the handler: a move goes to the one for whole clips, where the kind is not used.
        bool move;
        TORBTLSelChanging kind;
        ChunkRange proposed;
        // The only marker is at 14100. An end proposed at 13500 is 600 short and is caught; a move
        // to 8000 to 14500 goes back by 400 to 7600 to 14100.
        ChunkRange expected;
        const char* beginText;
        const char* endText;
    } steps[] = {
        {"end to 10800", false, scEnd, {0, 10800}, {0, 11000}, "00:00:00.000", "00:00:11.000"},
        {"end to 8000", false, scEnd, {0, 8000}, {0, 8000}, "00:00:00.000", "00:00:08.000"},
        {"begin to 1200", false, scStart, {1200, 12000}, {1000, 12000}, "00:00:01.000", "00:00:12.000"},
        {"end near the marker", false, scEnd, {6000, 13500}, {6000, 14100}, "00:00:06.000", "00:00:14.100"},
        {"a move before 0", true, scEnd, {-700, 5300}, {0, 6000}, "00:00:00.000", "00:00:06.000"},
        {"a move to the marker", true, scEnd, {8000, 14500}, {7600, 14100}, "00:00:07.600", "00:00:14.100"},
    };
    AnswerNext(mrCancel, [&](TFrmEditChunk& dialog) {
        TORBLine2* line = dialog.TlMain->GetLines(0);
        TORBSelection2* clip = line->GetSelection(0);
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            // Passed by reference: the handler writes the corrected range into them, and that is
            // what the timeline would use.
            int64_t start = step.proposed.begin;
            int64_t stop = step.proposed.end;
            if (step.move) {
                bool accept = true;
                dialog.TlMainMoveSelDrag(dialog.TlMain, clip, line, start, stop, accept);
            } else {
                // The handler's signature asks for the fades; the test does not look at them.
                int64_t fadeIn = 0;
                int64_t fadeOut = 0;
                dialog.TlMainSelectionChangeing(dialog.TlMain, step.kind, line, clip, start, stop, fadeIn,
                                                fadeOut);
                EXPECT_EQ(dialog.EdgeInDrag(), step.kind);
                // Guides belong to an edge drag only, so the moves do not check them.
                EXPECT_FALSE(dialog.Guides().empty());
            }
            EXPECT_EQ((ChunkRange{start, stop}), step.expected);
            EXPECT_EQ(dialog.EdBeginChunkTime->text().toStdString(), step.beginText);
            EXPECT_EQ(dialog.EdEndChunkTime->text().toStdString(), step.endText);
        }
        // The drag's end shows the clip's own times and takes the guides away.
        clip->SetPos(3000, 9000);
        // The clip now stands at 3000 to 9000, unlike the last proposal, so the texts below can
        // only come from this report.
        dialog.TlMainSelectionChange(dialog.TlMain, scEndChange, line, clip, 3000, 9000, 0, 0);
        // 255 is the value while no edge is dragged.
        EXPECT_EQ(dialog.EdgeInDrag(), 255);
        EXPECT_TRUE(dialog.Guides().empty());
        EXPECT_EQ(dialog.EdBeginChunkTime->text().toStdString(), "00:00:03.000");
        EXPECT_EQ(dialog.EdEndChunkTime->text().toStdString(), "00:00:09.000");
    });
    ExecuteForNewVideo(file.Get(), {14100});
    EXPECT_EQ(fShown, 1);
}

// Frames are read on a worker; after a burst of changes the views show the
// frames of the last one.
TEST_F(FragmentEditor, FrameViewsShowTheNewestStretch) {
    const auto file = Open("pattern_30s.mp4");
    AnswerNext(mrCancel, [&](TFrmEditChunk& dialog) {
        WaitForFrames(dialog);
        const Pictures first = Shown(dialog);
        // An ASSERT here leaves only this function. AnswerNext still closes the dialog afterwards,
        // so the test cannot hang in it.
        ASSERT_FALSE(first.begin.isNull());
        ASSERT_FALSE(first.end.isNull());
        EXPECT_NE(first.begin, first.end) << "the pattern moves";
        const QRectF shape = dialog.IvStartFrameView->PictureRect();
        EXPECT_NEAR(shape.width() / shape.height(), 4.0 / 3.0, 0.02) << "160 × 120 shown in its 4:3 shape";

        MoveClipTo(dialog, 10000, 16000);
        // The request is pending as soon as the move ends, so the wait that follows cannot finish
        // on the old frames.
        EXPECT_TRUE(dialog.FramesPending());
        WaitForFrames(dialog);
        const Pictures moved = Shown(dialog);
        EXPECT_NE(moved.begin, first.begin);

        // Three moves without a wait between them. The last repeats 10000 to 16000, so the
        // pictures saved above are the right answer and a late frame of the other two would show
        // as a difference.
        MoveClipTo(dialog, 20000, 26000);
        MoveClipTo(dialog, 4000, 10000);
        MoveClipTo(dialog, 10000, 16000);
        WaitForFrames(dialog);
        EXPECT_EQ(Shown(dialog).begin, moved.begin);
        EXPECT_EQ(Shown(dialog).end, moved.end);

        // The file's end has no frame of its own; its last one shows.
        MoveClipTo(dialog, 24000, static_cast<int64_t>(file->GetDuration()));
        WaitForFrames(dialog);
        EXPECT_FALSE(Shown(dialog).end.isNull());
    });
    ExecuteForNewVideo(file.Get());
    EXPECT_EQ(fShown, 1);
    EXPECT_TRUE(fDialog->IvStartFrameView->Picture().isNull()) << "stopped when hidden";
}

}  // namespace
