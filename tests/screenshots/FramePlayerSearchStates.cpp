// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The player frame while Next Scene searches: the searched frame on the
// view, the Stop picture on the button, "Searching..." in the status line.
#include <QCoreApplication>
#include <QLabel>
#include <chrono>
#include <memory>

#include <gtest/gtest.h>
#include <QTest>

#include "Screenshot.h"
#include "media/MediaUtilsEx.h"
#include "media/TimeLineEditing.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "player/FramePlayer.h"
#include "player/ImageView.h"
#include "support/ClipDescription.h"
#include "support/FakeFileCache.h"
#include "support/FakeSceneDetector.h"
#include "support/ForwardingBackend.h"
#include "support/Patience.h"

namespace {

constexpr int kTimeout = TestSupport::kPatienceMs;

// The default backend with scene detectors slow enough to catch mid-search.
class SlowScenesBackend final : public TestSupport::ForwardingBackend {
public:
    SlowScenesBackend() : ForwardingBackend(AV::MakeDefaultBackend()) {
        scenes->SetDelay(std::chrono::milliseconds(100));
    }
    std::shared_ptr<AV::SceneDetector> CreateSceneDetector() override {
        return std::make_shared<TestSupport::FakeSceneDetector>(scenes);
    }

    std::shared_ptr<TestSupport::FakeScenes> scenes = std::make_shared<TestSupport::FakeScenes>();
};

TEST(FramePlayerSearch, Searching) {
    const TimeLineEditing::Init init;
    const auto backend = std::make_shared<SlowScenesBackend>();
    const TestSupport::ScopedBackend scoped(backend);
    TFramePlayer frame;
    frame.resize(480, 393);
    frame.show();
    const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    ASSERT_EQ(source->open(TestSupport::ClipDescription("h264_aac.mp4", 2000, true, 320, 240)), AV::S_OK);
    frame.SetSource(source);
    QCoreApplication::sendPostedEvents();
    frame.StartSource();
    frame.Seek(400);
    frame.StartSceneSearch();
    // The fifth analysed frame is on the view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.ImageView->isVisible(); }, kTimeout));
    EXPECT_EQ(frame.lblStatus->text(), "Searching...");
    Screenshots::Save(frame, "player-frame-searching");
}

}  // namespace
