// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The title timeline's film strip as the main window draws it, with the
// window's own film pictures.
#include <memory>

#include <gtest/gtest.h>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "app/TimelineStrip.h"
#include "media/MediaSources.h"
#include "support/FakeFileDialogs.h"
#include "support/MediaClips.h"
#include "support/ScratchSettings.h"
#include "utils/SkinModule.h"

namespace {

// Renders the film strip straight from hand-built line and clip records, without a project or a
// timeline behind them. The main window is made only for the film pictures it hands to the
// renderer, and a real media file supplies the one thumbnail.
TEST(TimelineStripStates, ThreeClipsWithTheInsertionMark) {
    Formmain::Initialize();
    TestSupport::ScratchSettings settings;
    TestSupport::FakeFileDialogs files;
    TSkinData skin;
    // The global points at this local, so it is set before the form is made and cleared only after
    // form.reset().
    SkinData = &skin;
    auto form = std::make_unique<TFrmMain>(nullptr, &files);
    int32_t result = 0;
    const Evo::Ref<TMediaFile> video =
        TMediaFile::CreateFromFile(TestSupport::MediaClip("h264_aac.mp4"), true, &result);
    ASSERT_TRUE(video && video->GetThumbnail() != nullptr);
    QImage thumbnail;
    video->GetThumbnail()->AssignToBitmap(&thumbnail);

    constexpr int kHead = 74;
    constexpr int kWidth = 640;
    const QRect lineRect(0, 0, kWidth, 50);
    const TimelineStrip::TLine line{lineRect, kHead, "Holiday", QFont()};
    const auto clip = [&](int left, int width, const char* caption) {
        TimelineStrip::TClip made;
        made.rect = QRect(left, 0, width, 50);
        made.lineRect = lineRect;
        made.body = QRect(kHead, 0, kWidth - kHead, 50);
        made.caption = caption;
        made.rulerFirstX = kHead;
        // Every clip gets the same drag position; 420 lies only in the third, which spans 256 to
        // 506.
        made.dragX = 420;
        return made;
    };
    // The clips adjoin: 74 to 254, a sliver of 2 pixels to 256, then 250 pixels to 506 on the
    // 640-pixel line.
    std::vector<TimelineStrip::TClip> clips{clip(kHead, 180, "arrival.mpg"),
                                            clip(kHead + 180, 2, "blink.mpg"),
                                            clip(kHead + 182, 250, "h264_aac.mp4")};
    clips[0].selected = true;
    clips[2].thumbnail = thumbnail;
    Screenshots::Save(TimelineStrip::Render(line, clips, form->StripFilm()), "timeline-strip");
    form.reset();
    SkinData = nullptr;
}

}  // namespace
