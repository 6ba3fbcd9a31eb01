// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>

#include "build/DVDBuilder.h"
#include "dvd/ButtonTypeWords.h"
#include "evo/EvoNumberText.h"
#include "evo/EvoUtils.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/Result.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"

namespace {

// Points this close share a chapter.
constexpr double kChapterSpan = 300.0;
// The cross-fade between the files of a title.
constexpr double kCrossFade = 100.0;

// How the converter spreads its work; -1 (its own choice) unless set to 0–2.
int32_t ReadThreadType() {
    // A missing value is created as -1, so the registry holds an entry after the first call.
    // Stored values outside the range, such as 3 or -5, are read as -1 but not overwritten.
    ORBRegistry registry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey));
    if (!registry.ValueExists("ThreadType")) {
        registry.WriteInteger("ThreadType", -1);
        return -1;
    }
    const int32_t value = registry.ReadInteger("ThreadType", -1);
    return value < -1 || value > 2 ? -1 : value;
}

}  // namespace

// Adds a point and settles its chapter: a point of the same title set within 300 ms lends its
// index, otherwise the counter gives the next one. The nearness chains: points at 0, 200 and 400
// ms all get chapter 0, since 400 is close enough to 200.
void TDVDBuilder::AddPlayPoint(TDVDTitleSet* titleSet, TDVDButton* button, int32_t number, double time,
                               int32_t& chapterCounter) {
    PlayPoint point;
    point.fTitleSet = Evo::Ref<TDVDTitleSet>::Share(titleSet);
    point.fButton = Evo::Ref<TDVDButton>::Share(button);
    point.fTitleSetNumber = number;
    point.fTime = time;
    // Searched before the new point is appended; afterwards the search could find the point
    // itself, whose chapter is not set yet.
    const int32_t same = FindPlayPoint(titleSet, time);
    point.fChapterIndex = same >= 0 ? fPlayPoints[same].fChapterIndex : chapterCounter++;
    fPlayPoints.push_back(std::move(point));
}

// Turns the play buttons of the visible pages into play points. MakeTitleTask takes its chapter
// marks from them and MenuRequestVideoInfo its targets, so this step has to come before both.
void TDVDBuilder::CollectPlayPoints() {
    fState = bsRunning;
    fTaskProgress = 0;
    TDVDTitleSetList& titleSets = *fProject->fTitleSets;
    for (int32_t i = 0; i < titleSets.GetCount(); ++i) {
        TDVDTitleSet* titleSet = titleSets.GetTitleSet(i);
        const int32_t number = fFirstPlayOffset + i + 1;
        // Chapters count from 0 within a title set and run on across its pages.
        int32_t chapterCounter = 0;
        TDVDPageList& pages = *titleSet->fPageList;
        for (int32_t p = 0; p < pages.GetCount(); ++p) {
            TDVDPage* page = pages.GetPage(p);
            // Hidden pages are left out of the menu by Collect too, so their buttons need no
            // chapters.
            if (!page->fVisible) continue;
            for (int32_t b = 0; b < page->fButtons->GetCount(); ++b) {
                auto* button = dynamic_cast<TDVDButton*>(page->fButtons->GetItem(b)->fContent.Get());
                if (!button) continue;
                // If such a button also carries a play action, a second point follows below;
                // FindPlayPointOfButton then returns this first one.
                if (button->fType == ButtonTypes::kPlayTitleSet)
                    AddPlayPoint(titleSet, button, number, 0.0, chapterCounter);
                auto* play = dynamic_cast<TPlayAction*>(button->GetAction());
                if (!play) continue;
                double time = play->GetTime();
                // Each file after the first starts 100 ms early: the cross-fade of the task.
                auto* file = dynamic_cast<TMediaFile*>(play->GetSource());
                // The action's time counts within its file, the point's within the joined title.
                // For 5000 ms into the file with index 2 that starts at 120000, the point is 5000
                // + 120000 - 200 = 124800. A file without an owner keeps the action's time.
                if (file && file->fOwner)
                    time += file->fOwner->GetFileStartTime(file) - kCrossFade * file->GetIndex();
                AddPlayPoint(titleSet, button, number, time, chapterCounter);
            }
        }
    }
    fTaskProgress = 100;
    fState = bsStepDone;
}

// Returns the first point of the title set at most 300 ms away on either side, the limit included,
// or -1.
int32_t TDVDBuilder::FindPlayPoint(const TDVDTitleSet* titleSet, double time) const {
    for (size_t i = 0; i < fPlayPoints.size(); ++i) {
        if (fPlayPoints[i].fTitleSet.Get() == titleSet &&
            std::fabs(fPlayPoints[i].fTime - time) <= kChapterSpan)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TDVDBuilder::FindPlayPointOfButton(const TDVDButton* button) const {
    for (size_t i = 0; i < fPlayPoints.size(); ++i) {
        if (fPlayPoints[i].fButton.Get() == button) return static_cast<int32_t>(i);
    }
    return -1;
}

// Writes the converter's task as XML. A negative index stands for the first-play files: with
// fFirstPlayOffset 1, index -1 gets titleset number 1 and index 0 gets 2, the same numbers that
// CollectPlayPoints gives.
std::string TDVDBuilder::MakeTitleTask(int32_t titleSetIndex) {
    TDVDTitleSet* titleSet = titleSetIndex >= 0 ? fProject->fTitleSets->GetTitleSet(titleSetIndex) : nullptr;
    TMediaFileComposite& files = titleSet ? *titleSet->fMediaFiles : *fProject->fFirstPlayFiles;

    std::string sources;
    for (int32_t i = 0; i < files.GetCount(); ++i) {
        // The cross-fade stands between two files, so three files get two of them. Its length must
        // stay the one that CollectPlayPoints subtracts, or the chapter marks drift from the
        // pictures.
        if (i > 0) sources += VideoComposeXML(kCrossFade);
        const TimeLineEditing::VideoSource* source = files.GetFile(i)->GetSource();
        EvoAssert(source != nullptr, "Source != NULL", "TDVDBuilder::StartTitleConversion");
        sources += VideoSourceToXML(*source);
    }
    std::string chapters;
    // Play points belong to title sets, so the task for the first-play files has an empty chapter
    // list.
    if (titleSet) {
        for (const PlayPoint& point : fPlayPoints) {
            if (point.fTitleSet.Get() == titleSet)
                chapters += "<Chapter TimeStamp =\"" + Evo::FloatToStr(point.fTime) + "\" />";
        }
    }
    // The folder is escaped because a path may hold characters such as & that would break the XML.
    return "<VideoConverter ThreadType=\"" + std::to_string(ReadThreadType()) + "\" ThreadPriority=\"0\">" +
           MultiSourceXML(sources, *fDestVideoFormat, *fDestAudioFormat) + "<Destination FilePath=\"" +
           Evo::EscapeXMLText(fOutputFolder) + "\" FileType = \"11\" >" +
           "<AdditionalParam><DVDParam><Titleset TitlesetNumber = \"" +
           std::to_string(titleSetIndex + fFirstPlayOffset + 1) + "\" /><Chapters>" + chapters +
           "</Chapters></DVDParam></AdditionalParam>" + MediaFormatToXML(*fVideoFormat, "VideoFormat") +
           MediaFormatToXML(*fAudioFormat, "AudioFormat") + "</Destination></VideoConverter>";
}

// Starts the conversion and leaves fState at bsRunning when that works; finishing is not handled
// here. Building the task can throw as well, so it stays inside the try and fails the step like a
// refused start.
void TDVDBuilder::StartTitleConversion(int32_t titleSetIndex) {
    fState = bsRunning;
    try {
        if (fConverter->start(MakeTitleTask(titleSetIndex)) != AV::S_OK)
            FailStep(fConverter->lastErrorText());
    } catch (...) {
        FailStep(CurrentExceptionText());
    }
}
