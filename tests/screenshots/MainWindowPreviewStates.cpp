// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The main window previewing its title in the player frame.
#include <memory>

#include <gtest/gtest.h>
#include <QTest>

#include "Screenshot.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "player/VideoPanel.h"
#include "support/FakeFileDialogs.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/ScratchSettings.h"
#include "timeline/ScaleSlider.h"
#include "utils/SkinModule.h"

namespace {

constexpr int kFirstPictureTimeout = TestSupport::kPatienceMs;

// The new project's title set holds one clip; the title preview stands
// paused on its frame 25, where the ruler is.
TEST(MainWindowPreview, TitlePreview) {
    TestSupport::ScratchSettings settings;
    TestSupport::FakeFileDialogs files;
    TSkinData skin;
    Formmain::Initialize();
    SkinData = &skin;
    {
        TFrmMain form(nullptr, &files);
        form.show();
        form.setWindowState(Qt::WindowNoState);
        form.resize(TFrmMain::kClientSize);
        int32_t result = 0;
        const Evo::Ref<TMediaFile> clip =
            TMediaFile::CreateFromFile(TestSupport::MediaClip("h264_aac.mp4"), false, &result);
        ASSERT_TRUE(clip);
        form.fEditor->GetCurrentMediaList()->Add(clip.Get());
        form.SsMain->SetMaxPos(50);
        form.SsMain->SetPos(25);
        form.fTitlePreviewPending = true;
        form.fPreviewRequest = 4;
        form.UpdateViewMode();
        ASSERT_EQ(form.fPreviewState, 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Screenshots::ShowsAPicture(*form.FramePlayer->pnlPreview); },
                                    kFirstPictureTimeout));
        QTest::qWait(200);
        Screenshots::Save(form, "main-window-title-preview");
    }
    SkinData = nullptr;
}

}  // namespace
