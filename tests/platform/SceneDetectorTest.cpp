// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/HistogramSceneDetector.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "support/MediaClips.h"

namespace {

// Frame `index` of a shared clip as it decodes.
std::shared_ptr<AV::Frame> ClipFrame(const std::string& clip, int index) {
    int32_t result = AV::E_FAIL;
    std::shared_ptr<AV::MediaFile> file =
        AV::MakeDefaultBackend()->OpenMediaFile(TestSupport::MediaClip(clip), result);
    // A null frame stands for any failure here; the callers assert on it, since gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    if (!file || file->selectVideoTrack(0) != AV::S_OK) return nullptr;
    std::shared_ptr<AV::Frame> frame;
    // Frames are read in order from the start, so frame 11 takes twelve reads and the last one
    // read is returned.
    for (int read = 0; read <= index; ++read) frame = file->readVideoFrame();
    return frame;
}

// A detector that writes the times it reports into the list.
std::unique_ptr<AV::HistogramSceneDetector> Detector(float threshold, std::vector<double>& reported) {
    auto detector = std::make_unique<AV::HistogramSceneDetector>();
    // The callback keeps a reference to the list, so the list must outlive the detector; the tests
    // declare it first for that reason.
    detector->SetDetectTimeCallback([&reported](double time, int32_t) { reported.push_back(time); });
    EXPECT_EQ(detector->Initialize(nullptr, nullptr), AV::S_OK);
    EXPECT_EQ(detector->SetThreshold(threshold), AV::S_OK);
    return detector;
}

// Both bounds of the score are inclusive.
struct ScoreCase {
    const char* name;
    const char* firstClip;
    int firstFrame;
    const char* secondClip;
    int secondFrame;
    double atLeast;
    double atMost;
};

// Each case gets a detector of its own, so its first frame has nothing before it and the score is
// that of the pair alone.
TEST(SceneDetectorTest, ScoresPairsOfClipFramesAndCutsAtTheThreshold) {
    // The bound of 1e-12 for identical frames leaves room for rounding in the histogram sums.
    const std::vector<ScoreCase> cases = {
        {"identical frames", "red.mkv", 0, "red.mkv", 1, 0, 1e-12},
        {"red then blue", "red.mkv", 0, "blue.mkv", 0, 0.6, 1},
        // Grey 4 levels brighter: soft bins move a little weight, hard bins all or none.
        {"neighbouring ramp frames", "ramp.mkv", 10, "ramp.mkv", 11, 0.05, 0.15},
    };
    for (const ScoreCase& row : cases) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<AV::Frame> first = ClipFrame(row.firstClip, row.firstFrame);
        const std::shared_ptr<AV::Frame> second = ClipFrame(row.secondClip, row.secondFrame);
        ASSERT_TRUE(first && second);
        std::vector<double> reported;
        const auto detector = Detector(0.5F, reported);
        ASSERT_EQ(detector->Analyze(*first, 40), AV::S_OK);
        ASSERT_EQ(detector->Analyze(*second, 80), AV::S_OK);
        const double score = detector->LastScore();
        EXPECT_GE(score, row.atLeast);
        EXPECT_LE(score, row.atMost);
        // Only the second frame's time can be reported, and a score equal to the threshold counts
        // as a cut. Red then blue scores at least 0.6 and so gives {80}; the ramp frames score at
        // most 0.15 and give an empty list.
        EXPECT_EQ(reported, score >= 0.5 ? std::vector<double>{80} : std::vector<double>{});
    }
}

// The list grows across the whole test, so each check also shows that the step before it added
// nothing else.
TEST(SceneDetectorTest, ReportsOnlyFramesComparedWithAnEarlierOne) {
    const std::shared_ptr<AV::Frame> red = ClipFrame("red.mkv", 0);
    const std::shared_ptr<AV::Frame> blue = ClipFrame("blue.mkv", 0);
    ASSERT_TRUE(red && blue);
    std::vector<double> reported;
    // Threshold 0: every frame compared with one before is a cut.
    const auto detector = Detector(0, reported);
    EXPECT_EQ(detector->Analyze(*red, 0), AV::S_OK);
    EXPECT_TRUE(reported.empty());
    // The same picture again scores about 0, which still reaches a threshold of 0, so 40 is
    // reported where the first frame's time was not.
    EXPECT_EQ(detector->Analyze(*red, 40), AV::S_OK);
    EXPECT_EQ(reported, std::vector<double>{40});
    // A frame without pixels fails, reports nothing and is not compared with.
    EXPECT_EQ(detector->Analyze(AV::Frame(), 60), AV::E_FAIL);
    EXPECT_EQ(reported, std::vector<double>{40});

    // Initializing again forgets the frame to compare with, so blue at 80 goes unreported although
    // red came before it. The callback and the threshold of 0 stay in force: the same blue frame
    // at 120 is reported without setting either again.
    detector->Initialize(nullptr, nullptr);
    EXPECT_EQ(detector->Analyze(*blue, 80), AV::S_OK);
    EXPECT_EQ(reported, std::vector<double>{40});
    EXPECT_EQ(detector->Analyze(*blue, 120), AV::S_OK);
    EXPECT_EQ(reported, (std::vector<double>{40, 120}));
}

// The neighbouring numbers 105 and 102 must be refused, which shows that the detector checks the
// number instead of accepting whatever it is given.
TEST(SceneDetectorTest, TheDefaultBackendMakesOneThatTakesOption104AndParameter103) {
    const std::shared_ptr<AV::SceneDetector> detector = AV::MakeDefaultBackend()->CreateSceneDetector();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->SetOption(104), AV::S_OK);
    EXPECT_EQ(detector->SetParameter(103, ""), AV::S_OK);
    EXPECT_EQ(detector->SetOption(105), AV::E_INVALIDARG);
    EXPECT_EQ(detector->SetParameter(102, ""), AV::E_INVALIDARG);
}

}  // namespace
