// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTreeWidget>

#include "app/MainWindowFixture.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "media/MediaSources.h"
#include "support/MediaClips.h"
#include "timeline/Marker.h"

namespace AppTest {

using Times = std::vector<double>;
inline constexpr double kNone = -1;

// A window that counts how often the chapter list is rebuilt.
class CountingForm : public TFrmMain {
public:
    using TFrmMain::TFrmMain;
    void RefreshChapterList() override {
        ++fListRebuilds;
        TFrmMain::RefreshChapterList();
    }
    int fListRebuilds = 0;
};

struct TSlot {
    TDVDPage* page;
    Evo::TEvoLayer* layer;
    TDVDButton* button;
};

// The window shown, with the content allocator that Undo needs, and a title
// set made as a new project makes it: its page and one chapters page of four
// chapter buttons, and media files of the durations asked for, nothing recorded.
class Chapters : public AppTest::ShownMainWindow {
protected:
    void MakeForm() override {
        fForm = std::make_unique<CountingForm>(nullptr, &fFiles, &fCountry);
        if (fEmptyProject) EmptyProject();
    }

    CountingForm& Form() const { return static_cast<CountingForm&>(*fForm); }

    TDVDTitleSet* NewTitleSet(const Times& durations) {
        TDVDTitleSet* const titleSet = NewTitleSetOfFiles(durations);
        fForm->RefreshChapterList();
        return titleSet;
    }

    // A title set of the generated clip alone, every view shown; false,
    // with a failure, when the clip does not open.
    bool NewTitleSetOfClip(const std::string& name) {
        NewTitleSet({});
        int32_t result = 0;
        const Evo::Ref<TMediaFile> clip =
            TMediaFile::CreateFromFile(TestSupport::MediaClip(name), false, &result);
        EXPECT_TRUE(clip) << name;
        if (!clip) return false;
        Editor().GetCurrentMediaList()->Add(clip.Get());
        clip->RegisterLinkTarget();
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
        return true;
    }

    TDVDPageList& Pages() const { return *Editor().GetCurrentPageList(); }
    TMediaFile* File(int32_t index) const { return Editor().GetCurrentMediaList()->GetFile(index); }

    std::vector<TDVDPage*> ChapterPages() const {
        std::vector<TDVDPage*> pages;
        for (int32_t i = 0; i < Pages().GetCount(); ++i)
            if (Pages().GetPage(i)->fType == 3) pages.push_back(Pages().GetPage(i));
        return pages;
    }

    std::vector<TSlot> Slots() const {
        std::vector<TSlot> found;
        for (TDVDPage* page : ChapterPages())
            for (int32_t i = 0; i < page->fButtons->GetCount(); ++i) {
                Evo::TEvoLayer* layer = page->fButtons->GetItem(i);
                auto* button = dynamic_cast<TDVDButton*>(layer->fContent.Get());
                if (button != nullptr && button->fType == ButtonTypes::kChapterButton)
                    found.push_back({page, layer, button});
            }
        return found;
    }

    static TPlayAction* Play(const TDVDButton* button) {
        return dynamic_cast<TPlayAction*>(button->fAction.Get());
    }

    // The chapter time of each slot; kNone for a slot without a play action.
    Times SlotTimes() const {
        Times times;
        for (const TSlot& slot : Slots())
            times.push_back(Play(slot.button) != nullptr ? TFrmMain::GetChapterTime(Play(slot.button))
                                                         : kNone);
        return times;
    }

    Times ChapterTimes() const {
        Times times;
        for (double time : SlotTimes())
            if (time != kNone) times.push_back(time);
        return times;
    }

    std::string Xml() const { return Project().GetXML(""); }

    // The project and the history before a command.
    struct Before {
        std::string xml;
        int32_t undoCount;
    };

    Before Remember() const { return {Xml(), Evo::History->GetUndoCount()}; }

    // One step recorded since before: one Undo gives the project as it was,
    // one Redo as the step left it.
    void ExpectOneStep(const Before& before) const {
        const std::string after = Xml();
        ASSERT_EQ(Evo::History->GetUndoCount(), before.undoCount + 1);
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_EQ(Xml(), before.xml) << "Undo";
        ASSERT_TRUE(Evo::History->Redo());
        EXPECT_EQ(Xml(), after) << "Redo";
    }

    // The change as one step of the window. A change that records nothing
    // leaves the project as it was.
    void Step(const std::function<void()>& change) {
        const Before before = Remember();
        fForm->BeginHistoryStep();
        change();
        fForm->EndHistoryStep();
        if (Evo::History->GetUndoCount() == before.undoCount) {
            EXPECT_EQ(Xml(), before.xml) << "a change was not recorded";
            return;
        }
        ExpectOneStep(before);
    }

    void AddChapters(const Times& times, int32_t file = 0) {
        for (double time : times) Step([&] { fForm->AddChapter(File(file), time, true); });
    }

    std::vector<std::string> Rows(int column) const {
        std::vector<std::string> rows;
        for (int i = 0; i < fForm->LvChapters->topLevelItemCount(); ++i)
            rows.push_back(fForm->LvChapters->topLevelItem(i)->text(column).toStdString());
        return rows;
    }

    std::vector<int64_t> Markers() const {
        std::vector<int64_t> frames;
        for (int i = 0; i < fForm->MkMarkers->GetCount(); ++i)
            frames.push_back(fForm->MkMarkers->GetMarker(i));
        return frames;
    }
};

}  // namespace AppTest
