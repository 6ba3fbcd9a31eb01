// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The right-click menus of the title timeline and of a menu button.
#include <gtest/gtest.h>
#include <QMenu>
#include <QTest>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/MainForm.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "evo/EvoLayers.h"
#include "media/MediaSources.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "timeline/TimeLine.h"

namespace {

// The main window of a new project at its designed size with a video in its title set.
class ContextMenuShown : public Screenshots::MainWindowShown {
protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        ShowAt(TFrmMain::kClientSize);
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
        int32_t result = 0;
        const Evo::Ref<TMediaFile> clip =
            TMediaFile::CreateFromFile(TestSupport::MediaClip("pattern_3s.mp4"), true, &result);
        ASSERT_TRUE(clip);
        fForm->fEditor->GetCurrentMediaList()->Add(clip.Get());
        fForm->fEditor->fRefresh.SetAll();
        fForm->UpdateViews(false);
    }

    void SaveMenu(QObject* sender, QPoint point, QMenu* menu, const char* name) {
        fForm->ContextPopup(sender, point);
        QCoreApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());
        Screenshots::Save(*menu, name);
        menu->hide();
    }
};

TEST_F(ContextMenuShown, TimelineMenu) {
    SaveMenu(fForm->TlMain, QPoint(60, 30), fForm->PmVideo, "context-menu-timeline");
}

TEST_F(ContextMenuShown, ButtonMenu) {
    TDVDEditor& editor = *fForm->fEditor;
    editor.SelectLayer(editor.GetCurrentPage()->fButtons->GetItem(0), false);
    fForm->UpdateViews(false);
    SaveMenu(fForm->IvMain, QPoint(100, 100), fForm->PmButtons, "context-menu-button");
}

}  // namespace
