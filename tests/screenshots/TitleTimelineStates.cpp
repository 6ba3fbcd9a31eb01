// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The title timeline under the main window's views and the chapter list.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>
#include <QTreeWidget>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "media/MediaSources.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "timeline/Line.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

namespace {

// The main window of a new project at its designed size, its title set's
// videos made of the shared clips with their thumbnails.
class TitleTimelineShown : public Screenshots::MainWindowShown {
protected:
    // The window is shown and exposed before a test body starts, so the rectangles the tests read
    // come from a window that is already on screen.
    void SetUp() override {
        MainWindowShown::SetUp();
        ShowAt(TFrmMain::kClientSize);
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }

    void AddClips(TMediaFileComposite& list, const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            // A failed assertion returns from this helper only: the names after it are not added,
            // but the test body goes on.
            int32_t result = 0;
            const Evo::Ref<TMediaFile> clip =
                TMediaFile::CreateFromFile(TestSupport::MediaClip(name), true, &result);
            ASSERT_TRUE(clip) << name;
            list.Add(clip.Get());
        }
    }

    void ShowEverything() const {
        // The flags are set first because UpdateViews comes after to act on them; processEvents
        // then lets the queued paints run before a picture is taken.
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
        QCoreApplication::processEvents();
    }
};

// Three clips and two chapters, the second picked; a clip being dragged
// over the middle clip.
TEST_F(TitleTimelineShown, ThreeClipsTwoChapters) {
    AddClips(*Editor().GetCurrentMediaList(), {"red.mkv", "h264_aac.mp4", "blue.mkv"});
    TMediaFileComposite& files = *Editor().GetCurrentMediaList();
    fForm->AddChapter(files.GetFile(0), 0, false);
    fForm->AddChapter(files.GetFile(1), 500, false);
    ShowEverything();
    // Picked after the views are filled, by an index from zero, so 1 is the chapter at 500 in the
    // second file. The second UpdateViews brings the pick to the screen.
    fForm->SelectChapter(1);
    fForm->UpdateViews(false);
    const TORBSelection2* middle = fForm->TlMain->GetLines(0)->GetSelection(1);
    const Platform::RECT box = middle->DrawRect();
    // The clip's rectangle is counted from the end of the line's head, so the head's width is
    // added: with a head of 74 and a clip from 100 to 300, the mark would stand at 274.
    fForm->fTimelineDragX = fForm->TlMain->GetLineHeadWidth() + (box.left + box.right) / 2;
    // The drag position was written straight into the field, with no mouse event to cause a
    // repaint, so the line is redrawn by hand.
    fForm->TlMain->GetLines(0)->RedrawMe();
    QCoreApplication::processEvents();
    Screenshots::Save(*fForm->PnBottom, "title-timeline-three-clips");
}

TEST_F(TitleTimelineShown, EmptyTitleSet) {
    ShowEverything();
    Screenshots::Save(*fForm->PnBottom, "title-timeline-empty");
}

TEST_F(TitleTimelineShown, MainMenuContext) {
    AddClips(*Editor().GetProject()->fFirstPlayFiles, {"h264_aac.mp4"});
    // With no current title set, the timeline has the project's first-play files to show, which
    // were filled just before.
    Editor().SetCurrentTitleSet(nullptr);
    ShowEverything();
    Screenshots::Save(*fForm->PnBottom, "title-timeline-first-play");
}

TEST_F(TitleTimelineShown, ChapterList) {
    AddClips(*Editor().GetCurrentMediaList(), {"h264_aac.mp4"});
    TMediaFile* file = Editor().GetCurrentMediaList()->GetFile(0);
    for (double time : {0.0, 800.0, 1600.0}) fForm->AddChapter(file, time, false);
    ShowEverything();
    // Index 2 is the last of the three chapters, the one at 1600.
    fForm->SelectChapter(2);
    fForm->UpdateViews(false);
    fForm->PnChapters->show();
    fForm->PnChapters->resize(260, 160);
    QCoreApplication::processEvents();
    // Checked before saving, so a list with missing rows fails here instead of becoming a picture.
    ASSERT_EQ(fForm->LvChapters->topLevelItemCount(), 3);
    Screenshots::Save(*fForm->PnChapters, "title-timeline-chapter-list");
}

}  // namespace
