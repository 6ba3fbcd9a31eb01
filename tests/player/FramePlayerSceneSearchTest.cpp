// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/MediaFormat.h"
#include "player/ImageView.h"
#include "player/WorkerFixture.h"
#include "support/ClipDescription.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

using PlayerTest::WorkerFixture;
using TestSupport::FakeScenes;
using Times = std::vector<double>;

// Length of a frame in ms at 25 frames a second (1000 / 25); it serves as the step between frames
// and as the tolerance for a position.
constexpr double kFrame = 40;

// Red for 1 s, then blue: one cut at 1000 ms.
std::string RedThenBlue() {
    return TestSupport::ClipsDescription({{"red.mkv", 1000}, {"blue.mkv", 1000}}, false);
}

// Four plain scenes of a second each, width × height: red, cyan, blue and
// yellow. The second and fourth differ from the one before in every channel,
// the third only in green: its colours move little, its picture a lot.
std::string FourScenes(const std::filesystem::path& folder, int32_t width, int32_t height) {
    // For 96 × 72 this gives "s=96x72:r=25:d=1", that is 25 frames for each colour.
    const std::string size = "s=" + std::to_string(width) + "x" + std::to_string(height) + ":r=25:d=1";
    const std::string path =
        (folder / ("scenes" + std::to_string(width) + "x" + std::to_string(height) + ".mkv")).string();
    // The size is part of the name, so cases with the same size share one clip and ffmpeg runs
    // once for them.
    if (std::filesystem::exists(path)) return path;
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error"};
    // Each colour becomes an input of its own. Their order is the order of the scenes, and their
    // number must match n=4 in the concat filter below.
    for (const std::string scene : {"red", "cyan", "blue", "yellow"})
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i", "color=c=" + scene + ":" + size});
    arguments.insert(arguments.end(),
                     {"-filter_complex", "concat=n=4:v=1:a=0", "-c:v", "mpeg2video", "-q:v", "2", path});
    if (TestSupport::RunProgram(arguments).exitCode != 0) throw std::runtime_error("ffmpeg made no clip");
    return path;
}

// The frame of seek.mkv the picture shows (its luma is twice the number).
int SeekClipFrame(const QImage& image) {
    const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 2);
    // Turns RGB back into limited-range luma. A grey of 40 gives 16 + 0.859 × 40 = 50.36, and half
    // of that rounds to frame 25. Black already gives 16, so frames below 8 cannot be told apart.
    const double luma = 16 + 0.257 * pixel.red() + 0.504 * pixel.green() + 0.098 * pixel.blue();
    return static_cast<int>(std::lround(luma / 2));
}

// Before each call the workers queued to the frame, notes the picture the
// image view shows when it changed since the last call.
class ShownPictures : public QObject {
public:
    // The filter is tied to this object's lifetime, so declare it after the fixture: it is then
    // removed while the frame still exists.
    explicit ShownPictures(TFramePlayer& frame) : fFrame(frame) { frame.installEventFilter(this); }
    ~ShownPictures() override { fFrame.removeEventFilter(this); }

    // The seek.mkv frames shown, in order, up to now.
    std::vector<int> Frames() {
        // The last picture may have no later call behind it to trigger a note, so it is picked up
        // here.
        Note();
        return fFrames;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Queued calls arrive as MetaCall events, and a filter sees them before they run. Each
        // note therefore records what the previous call left, before the next one can replace it.
        if (event->type() == QEvent::MetaCall) Note();
        return false;
    }

private:
    void Note() {
        const QImage& picture = fFrame.ImageView->Picture();
        // The cache key changes with the image's contents, so a picture that merely stays on view
        // is counted once.
        if (picture.isNull() || picture.cacheKey() == fLast) return;
        fLast = picture.cacheKey();
        fFrames.push_back(SeekClipFrame(picture));
    }

    TFramePlayer& fFrame;
    qint64 fLast = 0;
    std::vector<int> fFrames;
};

TEST(FramePlayerSceneSearch, StopsAtTheCutAndSeeksThere) {
    // From a frame's start and from between two frames' starts.
    for (const double start : {200.0, 210.0}) {
        SCOPED_TRACE(start);
        WorkerFixture fixture;
        fixture.Load(RedThenBlue(), start);
        fixture.frame->StartSceneSearch();
        // Checked before any event is delivered, so StartSceneSearch itself must set the state and
        // the status text.
        EXPECT_TRUE(fixture.frame->IsSceneSearching());
        EXPECT_EQ(fixture.frame->lblStatus->text(), "Searching...");

        ASSERT_TRUE(fixture.DeliverUntil([&] { return !fixture.frame->IsSceneSearching(); }));
        EXPECT_NEAR(fixture.frame->GetCurrentTime(), 1000, kFrame);
        EXPECT_EQ(fixture.frame->lblStatus->text(), "Paused");
        EXPECT_EQ(fixture.frame->fState, 2);
        EXPECT_EQ(fixture.receiver->offThread, 0);
    }
}

TEST(FramePlayerSceneSearch, EachPressStopsAtTheNextCutThenAtTheEnd) {
    // Lives outside the loop so that the clips made for one case can be reused by the next, and
    // goes away with the test.
    const TestSupport::TempFolder folder;
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        uint32_t colorSpace;
    };
    // The pictures are 96 × 72 in all cases. The 128 × 72 clip shrinks to 96 × 54, leaving bars of
    // 9 lines above and below; the 72 × 72 clip leaves 12 columns on each side.
    const std::vector<Case> cases = {
        {"BGRA pictures the clip fills", 96, 72, AV::ColorSpaceBGRA},
        {"I420 pictures the clip fills", 96, 72, AV::ColorSpaceI420},
        {"BGRA pictures with bars above and below a wide clip", 128, 72, AV::ColorSpaceBGRA},
        {"BGRA pictures with bars beside a narrow clip", 72, 72, AV::ColorSpaceBGRA},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        WorkerFixture fixture;
        // The whole clip in 96 × 72 4:3 pictures.
        fixture.Load(TestSupport::FileDescription(FourScenes(folder.Path(), row.width, row.height), 4000, 96,
                                                  72, row.colorSpace),
                     0);
        Times stops;
        // Three presses for the cuts, a fourth for the end, and a fifth to show that a search
        // started at the end stays there.
        for (int press = 0; press < 5; ++press) {
            fixture.frame->StartSceneSearch();
            ASSERT_TRUE(fixture.DeliverUntil([&] { return !fixture.frame->IsSceneSearching(); }));
            stops.push_back(fixture.frame->GetCurrentTime());
        }
        // At each cut, then at the end, where it stays.
        EXPECT_EQ(stops, (Times{1000, 2000, 3000, 4000, 4000}));
    }
}

TEST(FramePlayerSceneSearch, GivesTheDetectorTheSourceFormatsThresholdAndEveryFrameFromThePosition) {
    WorkerFixture fixture;
    const std::shared_ptr<FakeScenes> scenes = fixture.backend->UseFakeScenes();
    scenes->SetCuts({1000});
    fixture.Load(TestSupport::ClipDescription("seek.mkv", 4000, false), 200);
    SceneSearchThreshold = 0.25;
    fixture.frame->StartSceneSearch();
    // Changed while the search is on its way; the detector must still get 0.25, the value at the
    // time of the start.
    SceneSearchThreshold = 0.5;
    ASSERT_TRUE(fixture.DeliverUntil([&] { return !fixture.frame->IsSceneSearching(); }));

    EXPECT_EQ(scenes->Calls(), (std::vector<std::string>{"initialize video audio", "threshold 0.25",
                                                         "option 104", "parameter 103 ''"}));
    Times expected;
    // Runs from 200 to 1000 with both ends included, which makes 21 frames: the one at the start
    // position and the one at the cut are analysed too.
    for (double time = 200; time <= 1000; time += kFrame) expected.push_back(time);
    EXPECT_EQ(scenes->Analysed(), expected);
    EXPECT_EQ(fixture.frame->GetCurrentTime(), 1000);
}

TEST(FramePlayerSceneSearch, ShowsEveryFifthAnalysedFrameAndTheCut) {
    WorkerFixture fixture;
    fixture.backend->UseFakeScenes()->SetCuts({1000});
    fixture.Load(TestSupport::ClipDescription("seek.mkv", 4000, false), 200);
    // Created after the load and before the search, so that it watches the search from its first
    // queued call.
    ShownPictures shown(*fixture.frame);
    fixture.frame->StartSceneSearch();
    ASSERT_TRUE(fixture.DeliverUntil([&] { return !fixture.frame->IsSceneSearching(); }));

    // Frames 5 to 24 analysed without a cut, then the cut at frame 25.
    EXPECT_EQ(shown.Frames(), (std::vector<int>{9, 14, 19, 24, 25}));
    EXPECT_TRUE(fixture.frame->ImageView->isVisible());
}

TEST(FramePlayerSceneSearch, WithoutACutStopsAtTheLastFrameScanned) {
    WorkerFixture fixture;
    fixture.Load(TestSupport::ClipDescription("ramp.mkv", 2400, false), 400);
    fixture.frame->StartSceneSearch();
    EXPECT_EQ(fixture.frame->lblStatus->text(), "Searching...");
    ASSERT_TRUE(fixture.DeliverUntil([&] { return !fixture.frame->IsSceneSearching(); }));

    // The last frame starts at 2360, so a stop there or at the very end passes.
    EXPECT_GE(fixture.frame->GetCurrentTime(), 2400 - kFrame);
    EXPECT_EQ(fixture.frame->lblStatus->text(), "Paused");
}

TEST(FramePlayerSceneSearch, FailingAnalysisEndsTheSearchAtTheFrameBefore) {
    WorkerFixture fixture;
    fixture.backend->UseFakeScenes()->SetFailFrom(600);
    fixture.Load(TestSupport::ClipDescription("seek.mkv", 4000, false), 200);
    fixture.frame->StartSceneSearch();
    ASSERT_TRUE(fixture.DeliverUntil([&] { return !fixture.frame->IsSceneSearching(); }));
    // With steps of 40 from 200, the position has moved ten frames on; it neither returns to the
    // start nor runs to the end at 4000.
    EXPECT_EQ(fixture.frame->GetCurrentTime(), 600);
}

TEST(FramePlayerSceneSearch, NextSceneAgainCancelsWithoutASeekToTheResult) {
    WorkerFixture fixture;
    const std::shared_ptr<FakeScenes> scenes = fixture.backend->UseFakeScenes();
    scenes->SetCuts({1000});
    // The cut is 20 frames past the start, so with this delay the cancel after two analysed frames
    // comes long before it.
    scenes->SetDelay(std::chrono::milliseconds(50));
    fixture.Load(TestSupport::ClipDescription("seek.mkv", 4000, false), 200);
    fixture.frame->aNextSceneExecute();
    ASSERT_TRUE(fixture.DeliverUntil([&] { return scenes->Analysed().size() >= 2; }));

    fixture.frame->aNextSceneExecute();
    // The frame counts as no longer searching as soon as the second press returns, although the
    // thread may still be running.
    EXPECT_FALSE(fixture.frame->IsSceneSearching());
    EXPECT_EQ(fixture.frame->lblStatus->text(), "Paused");
    // The cancelled thread ends on its own; nothing it found reaches the player.
    ASSERT_TRUE(fixture.DeliverUntilSearchesEnded());
    // Delivers whatever the thread queued before it ended, so that a late seek would show in the
    // position below.
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.frame->GetCurrentTime(), 200);
    EXPECT_LT(scenes->Analysed().back(), 1000);
}

TEST(FramePlayerSceneSearch, APositionMovedByAnotherStopsAtTheLastResult) {
    WorkerFixture fixture;
    const std::shared_ptr<FakeScenes> scenes = fixture.backend->UseFakeScenes();
    scenes->SetDelay(std::chrono::milliseconds(30));
    fixture.Load(TestSupport::ClipDescription("seek.mkv", 4000, false), 200);
    fixture.frame->StartSceneSearch();
    ASSERT_TRUE(fixture.DeliverUntil([&] { return scenes->Analysed().size() >= 3; }));

    {
        // The lock is held for the seek alone; the block ends it before the wait below delivers
        // the frame's calls.
        const std::lock_guard lock(fixture.frame->fLock);
        // Goes straight to the player, past the frame, as a move the search did not make.
        fixture.frame->fPlayer->Seek(3000);
    }
    ASSERT_TRUE(fixture.DeliverUntil([&] { return !fixture.frame->IsSceneSearching(); }));
    // The result is one frame past the last one analysed: had that been 320, the position would be
    // 360, and not the 3000 set from outside.
    EXPECT_EQ(fixture.frame->GetCurrentTime(), scenes->Analysed().back() + kFrame);
}

TEST(FramePlayerSceneSearch, ASourceSetOnAnotherThreadEndsTheSearchTouchingNoWidget) {
    WorkerFixture fixture;
    const std::shared_ptr<FakeScenes> scenes = fixture.backend->UseFakeScenes();
    scenes->SetDelay(std::chrono::milliseconds(30));
    fixture.Load(TestSupport::ClipDescription("seek.mkv", 4000, false), 200);
    fixture.frame->StartSceneSearch();
    ASSERT_TRUE(fixture.DeliverUntil([&] { return !scenes->Analysed().empty(); }));

    // The join blocks the GUI thread, which delivers no events meanwhile. SetSource must therefore
    // finish without waiting for that thread, or the test would hang.
    std::thread([&] { fixture.frame->SetSource(nullptr); }).join();
    EXPECT_FALSE(fixture.frame->IsSceneSearching());
    EXPECT_EQ(fixture.receiver->offThread, 0);
    const size_t analysed = scenes->Analysed().size();
    ASSERT_TRUE(fixture.DeliverUntilSearchesEnded());
    // One analysis may have been under way when the count was taken, so one more is allowed.
    EXPECT_LE(scenes->Analysed().size(), analysed + 1);
    EXPECT_EQ(fixture.frame->GetSource(), nullptr);
}

}  // namespace
