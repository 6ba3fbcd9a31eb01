// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The chapter list in the navigation panel, its menu, and the chapter
// commands above the title timeline.
#include <string>

#include <gtest/gtest.h>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "media/MediaSources.h"
#include "support/MediaClips.h"
#include "support/Patience.h"

namespace {

// The main window of a new project at its designed size: two videos with
// four chapters (a chapters page full), the third picked, and the chapter tab of the navigation
// panel in front.
class ChapterListShown : public Screenshots::MainWindowShown {
protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        ShowAt(TFrmMain::kClientSize);
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
        TMediaFileComposite& files = *fForm->fEditor->GetCurrentMediaList();
        for (const char* name : {"pattern_3s.mp4", "h264_aac.mp4"}) {
            int32_t result = 0;
            const Evo::Ref<TMediaFile> clip =
                TMediaFile::CreateFromFile(TestSupport::MediaClip(name), true, &result);
            ASSERT_TRUE(clip) << name;
            files.Add(clip.Get());
        }
        for (const double time : {0.0, 1000.0, 2000.0}) fForm->AddChapter(files.GetFile(0), time, false);
        fForm->AddChapter(files.GetFile(1), 1200, false);
        fForm->fEditor->fRefresh.SetAll();
        fForm->UpdateViews(false);
        fForm->SelectChapter(2);
        fForm->UpdateViews(false);
        // The tab switch of the navigation panel brings the list itself.
        fForm->TsNavigationMode->setCurrentIndex(1);
        fForm->PnStructure->hide();
        fForm->PnChapters->show();
        QCoreApplication::processEvents();
        ASSERT_EQ(fForm->LvChapters->topLevelItemCount(), 4);
    }
};

TEST_F(ChapterListShown, ChapterTab) {
    Screenshots::Save(*fForm->PnNavigation, "chapter-list-tab");
}

TEST_F(ChapterListShown, ListMenu) {
    QTreeWidget& list = *fForm->LvChapters;
    fForm->LvChaptersContextPopup(list.visualItemRect(list.topLevelItem(2)).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(fForm->PmChapters->isVisible());
    Screenshots::Save(*fForm->PmChapters, "chapter-list-menu");
    fForm->PmChapters->hide();
}

TEST_F(ChapterListShown, TimelineCommands) {
    Screenshots::Save(*fForm->PnTimeline, "chapter-commands-timeline");
}

}  // namespace
