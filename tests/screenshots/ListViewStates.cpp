// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The main window's file list: a title set's videos and its menu pages.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTest>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/MediaListModel.h"
#include "app/MediaListView.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoPainter.h"
#include "media/MediaSources.h"
#include "support/MediaClips.h"

namespace {

// The new project's title set with three clips; its pages are drawn.
class ListViewShown : public Screenshots::MainWindowShown {
protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        Evo::GlobalPainter = fPainter.Get();
        ShowAt(TFrmMain::kClientSize);
        for (const char* name : {"pattern_3s.mp4", "h264_aac.mp4", "seek.mkv"}) {
            int32_t result = 0;
            const Evo::Ref<TMediaFile> file =
                TMediaFile::CreateFromFile(TestSupport::MediaClip(name), true, &result);
            ASSERT_TRUE(file) << name;
            Editor().GetCurrentMediaList()->Add(file.Get());
        }
    }
    void TearDown() override {
        MainWindowShown::TearDown();
        Evo::GlobalPainter = nullptr;
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    QRect Cell(int row) const {
        return fForm->LvListView->visualRect(fForm->LvListView->Model()->index(row));
    }

    void Show(Evo::IEvoShareObject* current) const {
        Editor().SelectObject(current, false);
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }

    Evo::Ref<Evo::TEvoPainter> fPainter = Evo::MakeRef<Evo::TEvoPainter>();
};

// The middle video current with its play mark, arrows between the videos,
// the import cell last.
TEST_F(ListViewShown, Videos) {
    Show(Editor().GetCurrentMediaList()->GetFile(1));
    Screenshots::Save(*fForm->PnViewEdit, "list-view-videos");
}

// The title set's pages, the first one current.
TEST_F(ListViewShown, Pages) {
    TDVDPageList& pages = *Editor().GetCurrentPageList();
    Editor().SetCurrentPage(pages.GetPage(0));
    Show(&pages);
    Screenshots::Save(*fForm->PnViewEdit, "list-view-pages");
}

// The first video dragged over the third, which shows as the drop target.
TEST_F(ListViewShown, VideoDrag) {
    Show(Editor().GetCurrentMediaList()->GetFile(0));
    QWidget* const viewport = fForm->LvListView->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, Cell(0).center());
    QTest::mouseMove(viewport, Cell(1).center());
    QTest::mouseMove(viewport, Cell(2).center());
    ASSERT_EQ(fForm->LvListView->DropCell(), 2);
    Screenshots::Save(*fForm->PnViewEdit, "list-view-video-drag");
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, Cell(2).center());
}

}  // namespace
