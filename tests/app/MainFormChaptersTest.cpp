// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/ChaptersFixture.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/FrameContent.h"
#include "evo/EvoContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "support/MediaClips.h"
#include "support/ScriptedMessages.h"
#include "timeline/Marker.h"
#include "utils/ProgressBox.h"

namespace {

using AppTest::Chapters;
using AppTest::kNone;
using AppTest::Times;
using AppTest::TSlot;
// Exercises the chapter commands of the main form on a small title built afresh for each test or
// table row: adding, sorting, moving, generating, removing and selecting chapters. A test sets the
// file lengths, places chapters, runs one command and then reads the project back through the
// slots, the chapter times, the pages and often the list and markers. Times are in milliseconds,
// and a chapter's time counts across the title's files while its action holds the time within its
// own file. Two limits recur in the expected values: chapters stay at least 450 ms from each other
// and from the title's end, and a chapter's frame clip is 6000 ms long unless its file is shorter.
constexpr double kMinute = 60000;

// A chapters page holds four chapter buttons, so four chapters fill the first page without
// starting another. The fifth lands in slot 4, the first slot of the new page, and that page and
// button become the current page and the selection.
TEST_F(Chapters, AFifthChapterMakesASecondChaptersPage) {
    NewTitleSet({60000});
    AddChapters({0, 1000, 2000, 3000});
    ASSERT_EQ(ChapterPages().size(), 1u);
    TDVDPage* first = ChapterPages()[0];
    Step([&] { fForm->AddChapter(File(0), 4000, true); });
    // ASSERT rather than EXPECT here, because the next line indexes the second page and would read
    // past the end if it were not made.
    ASSERT_EQ(ChapterPages().size(), 2u);
    TDVDPage* made = ChapterPages()[1];
    EXPECT_EQ(made->fName, "Chapters 1");
    EXPECT_EQ(Editor().GetCurrentPage(), made);
    ASSERT_NE(Editor().GetSelectedButton(), nullptr);
    EXPECT_EQ(Editor().GetSelectedButton(), Slots()[4].button);
    EXPECT_EQ(Play(Slots()[4].button)->GetTime(), 4000);
    EXPECT_EQ(ChapterTimes(), (Times{0, 1000, 2000, 3000, 4000}));
    // Styled like the first: the same places for its chapter buttons.
    const std::vector<TSlot> buttons = Slots();
    // Slots run page by page, so slot 4 + i on the new page is the counterpart of slot i on the
    // first.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(buttons[4 + i].page, made);
        ASSERT_EQ(buttons[i].page, first);
        EXPECT_EQ(buttons[4 + i].button->GetContentRect()->GetXML(""),
                  buttons[i].button->GetContentRect()->GetXML(""));
    }
}

// Filling a slot replaces the button's content but must leave its rectangle alone, so the place is
// recorded while the placeholder is still there and compared once the frame is in.
TEST_F(Chapters, AChapterShowsItsFrameInThePlaceholdersRectangle) {
    NewTitleSet({60000, 4000});
    const std::string place = Slots()[0].button->GetContentRect()->GetXML("");
    AddChapters({30000});
    AddChapters({1000}, 1);
    const struct {
        size_t slot;
        std::string path;
        double start;
        double duration;
    } cases[] = {
        {0, "/clips/0.mkv", 30000, 6000},
        // Shorter than a chapter's clip: the whole file.
        {1, "/clips/1.mkv", 0, 4000},
    };
    // Slot 0 has a whole clip's room after 30000, so its clip starts at the chapter itself. Slot 1
    // belongs to the 4000 ms file, where 6000 ms do not fit, so the clip starts at 0 instead of
    // the chapter's 1000.
    for (const auto& c : cases) {
        auto* frame = dynamic_cast<TFrameContent*>(Slots()[c.slot].button->fContent.Get());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->fClipParams->fFilePath, c.path);
        EXPECT_EQ(frame->fClipParams->fStartTime, c.start);
        EXPECT_EQ(frame->fClipParams->fClipDuration, c.duration);
        EXPECT_EQ(frame->fClipParams->fFadeSize, 1000);
        EXPECT_EQ(frame->fInscribeType, 2);
    }
    EXPECT_EQ(Slots()[0].button->GetContentRect()->GetXML(""), place);
    // From 57000 only 3000 ms of the file are left, so the start is pulled back to 60000 - 6000 =
    // 54000 to keep the clip at full length.
    const Evo::Ref<TFrameContent> nearEnd = fForm->CreateFrameContent(File(0), 57000);
    EXPECT_EQ(nearEnd->fClipParams->fStartTime, 54000);
}

// Inputs per slot: a play action at a time (with its label), one without a
// source ("?"), a go-to-page action ("goto") or nothing ("").
TEST_F(Chapters, SortingOrdersTheChaptersByTimeAcrossTheSlots) {
    // The time is written into play actions only; for a go-to-page action or an empty slot it is
    // ignored.
    struct Input {
        std::string label;
        double time;
    };
    // In the last case the expected row ends in two blanks, so neither the action without a source
    // nor the go-to-page action is left in a slot after sorting. Equal times need a stable sort: x
    // comes from slot 0 and y from slot 2, both at 2000, and x must stay ahead.
    const struct {
        const char* name;
        std::vector<Input> inputs;
        std::vector<std::string> sorted;
    } cases[] = {
        {"sorted", {{"a", 1000}, {"b", 2000}, {"", 0}, {"", 0}}, {"a", "b", "", ""}},
        {"reversed", {{"c", 3000}, {"b", 2000}, {"a", 1000}, {"", 0}}, {"a", "b", "c", ""}},
        {"gaps", {{"", 0}, {"b", 2000}, {"", 0}, {"a", 1000}}, {"a", "b", "", ""}},
        {"equal times keep their order",
         {{"x", 2000}, {"a", 1000}, {"y", 2000}, {"", 0}},
         {"a", "x", "y", ""}},
        {"no source and other actions last",
         {{"?", 0}, {"b", 1000}, {"goto", 0}, {"a", 500}},
         {"a", "b", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewTitleSet({60000});
        const std::vector<TSlot> buttons = Slots();
        ASSERT_EQ(buttons.size(), c.inputs.size());
        std::vector<std::string> places;
        // Keyed by the action's address, which lets the test recognise an action after it has
        // moved to another button. This relies on buttons holding the very same object before and
        // after the sort.
        std::map<TButtonAction*, std::string> labels;
        for (size_t i = 0; i < buttons.size(); ++i) {
            // The rectangle is noted before an action is set, since sorting moves the actions
            // while each slot keeps its place on the page.
            places.push_back(buttons[i].button->GetContentRect()->GetXML(""));
            const Input& input = c.inputs[i];
            if (input.label.empty()) continue;
            Evo::Ref<TButtonAction> action;
            if (input.label == "goto") {
                action = Evo::MakeRef<TGotoPageAction>();
            } else {
                auto play = Evo::MakeRef<TPlayAction>();
                play->fTime = input.time;
                // The "?" case leaves the source unset, which gives a play action that has no
                // position in the title.
                if (input.label != "?") play->SetSource(File(0));
                action = Evo::Ref<TButtonAction>::Share(play.Get());
            }
            buttons[i].button->SetAction(action.Get());
            labels[action.Get()] = input.label;
        }
        Step([&] { fForm->SortChapterButtons(false, 0); });
        std::vector<std::string> sorted;
        for (size_t i = 0; i < buttons.size(); ++i) {
            // A slot without an action looks up a null key, and the map's operator[] then yields
            // an empty string, which matches the blanks in the expected row.
            sorted.push_back(labels[buttons[i].button->fAction.Get()]);
            EXPECT_EQ(buttons[i].button->GetContentRect()->GetXML(""), places[i]) << "slot " << i;
            // A slot emptied by the sort must also show the placeholder again, not the frame of
            // the chapter that used to be there.
            if (!buttons[i].button->fAction) {
                EXPECT_NE(dynamic_cast<TButtonDefaultRect*>(buttons[i].button->fContent.Get()), nullptr);
            }
        }
        EXPECT_EQ(sorted, c.sorted);
    }
}

// The selection has to follow the chapter, not the button. The chapter at 9000 starts in slot 0
// and is the latest of five, so it ends in slot 4, on the second page, and the current page must
// change with it.
TEST_F(Chapters, SortingKeepsTheSelectedChapterSelectedOnItsNewPage) {
    NewTitleSet({60000});
    AddChapters({9000, 1000, 2000, 3000, 4000});
    TSlot first = Slots()[0];
    // The action identifies the chapter across the sort, because a different button carries it
    // afterwards.
    TButtonAction* chosen = first.button->fAction.Get();
    Editor().SetCurrentPage(first.page);
    Editor().SelectObject(first.layer, false);
    Step([&] { fForm->SortChapterButtons(true, 0); });
    EXPECT_EQ(SlotTimes(), (Times{1000, 2000, 3000, 4000, 9000, kNone, kNone, kNone}));
    ASSERT_NE(Editor().GetSelectedButton(), nullptr);
    EXPECT_EQ(Editor().GetSelectedButton()->fAction.Get(), chosen);
    EXPECT_EQ(Editor().GetCurrentPage(), ChapterPages()[1]);
}

// The time within the file is added to the lengths of the files before it: 1500 in the second file
// gives 3000 + 1500 = 4500, while in the first file it stays 1500.
TEST_F(Chapters, AChaptersTimeCountsFromTheStartOfTheTitle) {
    NewTitleSet({3000, 3000});
    auto action = Evo::MakeRef<TPlayAction>();
    action->fTime = 1500;
    action->SetSource(File(1));
    EXPECT_EQ(TFrmMain::GetChapterTime(action.Get()), 4500);
    action->SetSource(File(0));
    EXPECT_EQ(TFrmMain::GetChapterTime(action.Get()), 1500);
}

// Mode 0 puts a chapter at the start of each file, mode 1 one every so many minutes, and mode 2
// spreads the given number evenly over the whole title, across file borders: two over 3000 + 5000
// fall at 0 and 4000. An unknown mode or a value of 0 in modes 1 and 2 makes no chapters.
// Candidates too near the last chapter or the end are skipped, not shifted. Ten over 3000 ms would
// fall every 300 ms; 300 is too near 0, 600 is kept, and so on up to 2400, while 2700 is only 300
// from the end.
TEST_F(Chapters, CreatingChaptersByRule) {
    const struct {
        const char* name;
        int32_t mode;
        int32_t value;
        Times files;
        Times chapters;
    } cases[] = {
        {"every 10 minutes", 1, 10, {25 * kMinute}, {0, 10 * kMinute, 20 * kMinute}},
        {"every 0 minutes", 1, 0, {25 * kMinute}, {}},
        {"three spread", 2, 3, {30 * kMinute}, {0, 10 * kMinute, 20 * kMinute}},
        {"none spread", 2, 0, {30 * kMinute}, {}},
        {"one per file", 0, 0, {3000, 5000, 2000}, {0, 3000, 8000}},
        {"spread over two files", 2, 2, {3000, 5000}, {0, 4000}},
        {"unknown mode", 3, 2, {30 * kMinute}, {}},
        // None nearer the title's end than 450 ms.
        {"every 10 minutes of 20", 1, 10, {20 * kMinute}, {0, 10 * kMinute}},
        {"every 10 minutes, 449 ms past the last", 1, 10, {20 * kMinute + 449}, {0, 10 * kMinute}},
        {"every 10 minutes, 450 ms past the last",
         1,
         10,
         {20 * kMinute + 450},
         {0, 10 * kMinute, 20 * kMinute}},
        {"one per file, the last one short", 0, 0, {3000, 5000, 400}, {0, 3000}},
        // None nearer another chapter than 450 ms.
        {"one per file, one short between", 0, 0, {3000, 449, 5000}, {0, 3000}},
        {"spread closer than 450 ms", 2, 8, {2000}, {0, 500, 1000, 1500}},
        {"spread 300 ms apart", 2, 10, {3000}, {0, 600, 1200, 1800, 2400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewTitleSet(c.files);
        // Cleared after the title is set up, so that the page list flag checked below can only
        // come from creating the chapters.
        Editor().fRefresh.Clear();
        Step([&] { fForm->CreateChapters(c.mode, c.value); });
        EXPECT_EQ(ChapterTimes(), c.chapters);
        EXPECT_EQ(static_cast<size_t>(fForm->LvChapters->topLevelItemCount()), c.chapters.size());
        // The page is shown only when it received a chapter; a rule that yields none must leave it
        // hidden and report no change to the page list.
        EXPECT_EQ(ChapterPages()[0]->fVisible, !c.chapters.empty());
        EXPECT_EQ(Editor().fRefresh.fPageListChanged, !c.chapters.empty());
        // The progress box exists only during the run, and the pointer must be null again
        // afterwards, also when no chapter was made.
        EXPECT_EQ(fForm->fProgress, nullptr);
    }
}

// Six chapters over 60 minutes are 10 minutes apart. Cancelling once the progress reaches 2 leaves
// those at 0 and 10 minutes, and the command still finishes its work: the page is shown and the
// list has both rows.
TEST_F(Chapters, CancellingTheProgressKeepsTheChaptersMadeSoFar) {
    NewTitleSet({60 * kMinute});
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [this] {
        // The timer may fire while no progress box exists, so the pointer is tested first. The
        // flag is set from within the event loop, which means chapter creation has to process
        // events between chapters for the cancel to arrive.
        if (fForm->fProgress && fForm->GetProgress() >= 2) fForm->fProgress->fCancelled = true;
    });
    // An interval of 0 makes Qt fire the timer each time the event loop has handled its pending
    // events.
    cancel.start(0);
    Step([&] { fForm->CreateChapters(2, 6); });
    EXPECT_EQ(ChapterTimes(), (Times{0, 10 * kMinute}));
    EXPECT_TRUE(ChapterPages()[0]->fVisible);
    EXPECT_EQ(fForm->LvChapters->topLevelItemCount(), 2);
}

// The mode decides what happens to an empty chapters page. Mode 0 leaves it, mode 1 hides it, mode
// 2 removes it, mode 3 asks first, and mode 4 asks only about a visible page and leaves an
// invisible one alone. Answering no hides the page. The first chapters page is never removed in
// these cases: where modes 2 and 4 would remove or ask about a later page, they just hide the
// first.
TEST_F(Chapters, ReconcilingEmptyChaptersPages) {
    enum Outcome { Unchanged, Hidden, Removed };
    const std::string question = "Page \"Chapters 1\" is empty. Do you want to remove it?";
    const struct {
        int32_t mode;
        bool later;
        bool visible;
        // The answers double as the expected number of questions: an empty list means that no
        // message may appear.
        std::deque<int32_t> answers;
        Outcome outcome;
    } cases[] = {
        {0, false, true, {}, Unchanged}, {0, true, true, {}, Unchanged},
        {1, false, true, {}, Hidden},    {1, true, true, {}, Hidden},
        {2, false, true, {}, Hidden},    {2, true, true, {}, Removed},
        {2, true, false, {}, Removed},   {3, true, true, {mrYes}, Removed},
        {3, true, true, {mrNo}, Hidden}, {3, true, false, {mrYes}, Removed},
        {4, false, true, {}, Hidden},    {4, true, true, {mrYes}, Removed},
        {4, true, true, {mrNo}, Hidden}, {4, true, false, {}, Unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << (c.later ? " later" : " first")
                     << (c.visible ? " visible" : " invisible") << " answers " << c.answers.size());
        NewTitleSet({60000});
        TDVDPage* page = ChapterPages()[0];
        if (c.later) {
            // The chapter keeps the first page from being empty, so the added page is the one the
            // mode acts on, and the check at the end can show that a page with chapters stays
            // visible.
            AddChapters({0});
            const Evo::Ref<TDVDPage> later = fForm->CreateChaptersPage(4);
            later->fName = "Chapters 1";
            Pages().Add(later.Get());
            page = later.Get();
        }
        page->fVisible = c.visible;
        Editor().SetCurrentPage(page);
        // Taken before the command, because a removed page no longer has an index and the page
        // expected to become current is the one just before it.
        const int32_t index = Pages().IndexOf(page);
        TestSupport::ScriptedMessages messages(c.answers);
        Step([&] { fForm->ReconcileChapterPages(c.mode); });
        EXPECT_EQ(messages.shown.size(), c.answers.size());
        for (const auto& message : messages.shown) {
            EXPECT_EQ(message.text, question);
            EXPECT_EQ(message.type, mtConfirmation);
        }
        const bool present = Pages().IndexOf(page) >= 0;
        EXPECT_EQ(present, c.outcome != Removed);
        if (present) {
            // Hiding applies whatever the page was before; only an unchanged page keeps the
            // visibility it was given. A hidden page still remains the current one.
            EXPECT_EQ(page->fVisible, c.outcome == Unchanged && c.visible);
            EXPECT_EQ(Editor().GetCurrentPage(), page);
        } else {
            EXPECT_EQ(Editor().GetCurrentPage(), Pages().GetPage(index - 1)) << "the page before it";
        }
        if (c.later) {
            EXPECT_TRUE(ChapterPages()[0]->fVisible) << "a page with chapters shows";
        }
    }
}

// The first argument chooses whether to ask. Declining must leave the project's XML identical,
// while removing without a question clears the times, list and markers, restores the placeholders,
// hides the page and disables the menu item.
TEST_F(Chapters, RemovingAllChapters) {
    NewTitleSet({60000});
    AddChapters({0, 5000});
    // The form is the parent and so deletes the action. It has to exist before the list is
    // refreshed, since that call and the later removal are what set its enabled state.
    auto* item = new QAction(fForm.get());
    item->setObjectName("MiTLRemoveAllChapters");
    fForm->RefreshChapterList();
    EXPECT_TRUE(item->isEnabled());
    const std::string before = Xml();
    {
        TestSupport::ScriptedMessages messages({mrNo});
        fForm->RemoveAllChapters(true, 4);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Are you sure you want to remove all chapters?");
        EXPECT_EQ(Xml(), before);
    }
    // Read just before the call, which is made outside Step so that the command has to open and
    // close a history step itself.
    const int32_t undoCount = Evo::History->GetUndoCount();
    fForm->RemoveAllChapters(false, 4);
    EXPECT_EQ(Evo::History->GetUndoCount(), undoCount + 1) << "a step of its own";
    EXPECT_EQ(ChapterTimes(), Times{});
    EXPECT_FALSE(ChapterPages()[0]->fVisible);
    EXPECT_EQ(fForm->LvChapters->topLevelItemCount(), 0);
    EXPECT_EQ(fForm->MkMarkers->GetCount(), 0);
    EXPECT_FALSE(item->isEnabled());
    for (const TSlot& slot : Slots())
        EXPECT_NE(dynamic_cast<TButtonDefaultRect*>(slot.button->fContent.Get()), nullptr);
    // Undo must bring back the list rows as well as the project, as the list is derived from the
    // chapters and is not part of the XML.
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(Xml(), before);
    EXPECT_EQ(fForm->LvChapters->topLevelItemCount(), 2);
}

// A command that removes the chapters and makes new ones is one step.
TEST_F(Chapters, RemovingAllChaptersInsideAStepRecordsIntoIt) {
    NewTitleSet({60000});
    AddChapters({0, 5000, 7000});
    const std::string before = Xml();
    const int32_t undoCount = Evo::History->GetUndoCount();
    fForm->BeginHistoryStep();
    fForm->RemoveAllChapters(false, 4);
    EXPECT_NE(Evo::History->GetOperation(), nullptr) << "the caller's step stays open";
    fForm->AddChapter(File(0), 1000, true);
    fForm->AddChapter(File(0), 2000, true);
    // Runs last, once the new chapters are in place, so that a page they use is not treated as
    // empty.
    fForm->ReconcileChapterPages(4);
    fForm->EndHistoryStep();
    const std::string after = Xml();
    EXPECT_EQ(Evo::History->GetUndoCount(), undoCount + 1);
    EXPECT_EQ(ChapterTimes(), (Times{1000, 2000}));
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(Xml(), before);
    EXPECT_EQ(ChapterTimes(), (Times{0, 5000, 7000}));
    ASSERT_TRUE(Evo::History->Redo());
    EXPECT_EQ(Xml(), after);
}

// From other chapters and from the title's end alike.
TEST_F(Chapters, AChapterTimeMustKeepItsDistance) {
    NewTitleSet({60000});
    AddChapters({10000});
    const std::string nearChapter = "Chapter at this position already exist.";
    const std::string nearEnd = "Chapter at this position is too close to the end of the title.";
    const struct {
        double time;
        bool warn;
        // The warning given; none when the time is free.
        std::string warning;
    } cases[] = {
        {9551, true, nearChapter}, {10449, true, nearChapter}, {10000, false, nearChapter},
        {9550, true, ""},          {10450, true, ""},          {20000, true, ""},
        {59551, true, nearEnd},    {60000, true, nearEnd},     {59999, false, nearEnd},
        {59550, true, ""},         {60001, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const bool free = c.warning.empty();
        // One answer is scripted only where a warning is due. With the warning turned off the
        // result is the same but nothing may be shown.
        TestSupport::ScriptedMessages messages(c.warn && !free ? std::deque<int32_t>{mrOk}
                                                               : std::deque<int32_t>{});
        EXPECT_EQ(fForm->IsChapterTimeFree(c.time, c.warn), free);
        if (c.warn && !free) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.warning);
            EXPECT_EQ(messages.shown[0].type, mtWarning);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

// Two files; the chapter at 2000 ms of the first, its frame from clipStart.
TEST_F(Chapters, MovingAChapter) {
    const struct {
        const char* name;
        double secondFile;
        double clipStart;
        double to;
        Times chapters;
        int32_t file;
        std::string clipPath;
        double clipStartAfter;
    } cases[] = {
        {"into the next file", 10000, 2000, 12000, {12000}, 1, "/clips/1.mkv", 2000},
        {"near that file's end", 10000, 2000, 18000, {18000}, 1, "/clips/1.mkv", 4000},
        {"into a file shorter than the clip", 3000, 2000, 11000, {11000}, 1, "/clips/1.mkv", 0},
        {"within its file", 10000, 2000, 3000, {3000}, 0, "/clips/0.mkv", 3000},
        {"a frame of other footage", 10000, 8000, 12000, {12000}, 1, "/clips/0.mkv", 8000},
        {"outside the title", 10000, 2000, 25000, {2000}, 0, "/clips/0.mkv", 2000},
        {"to the title's end", 10000, 2000, 20000, {19550}, 1, "/clips/1.mkv", 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewTitleSet({10000, c.secondFile});
        AddChapters({2000});
        const TSlot slot = Slots()[0];
        auto* frame = dynamic_cast<TFrameContent*>(slot.button->fContent.Get());
        ASSERT_NE(frame, nullptr);
        // Overwrites the start that adding the chapter gave the clip; any value other than 2000
        // stands for a frame picked from elsewhere in the file.
        frame->fClipParams->fStartTime = c.clipStart;
        // The move acts on the selected chapter, so the selection has to come first.
        Editor().SelectObject(slot.layer, false);
        Step([&] { fForm->MoveChapter(c.to); });
        EXPECT_EQ(ChapterTimes(), c.chapters);
        EXPECT_EQ(Play(slot.button)->GetSource(), File(c.file));
        EXPECT_EQ(frame->fClipParams->fFilePath, c.clipPath);
        EXPECT_EQ(frame->fClipParams->fStartTime, c.clipStartAfter);
    }
}

// A chapter dropped nearer another than 450 ms stops short of it, on the
// side it came from, also when that side is crowded; Undo takes it back.
TEST_F(Chapters, AMovedChapterStopsShortOfTheOthers) {
    const struct {
        const char* name;
        Times chapters;
        size_t moved;
        double to;
        Times after;
    } cases[] = {
        {"from before, onto it", {2000, 10000}, 0, 10000, {9550, 10000}},
        {"from before, just short", {2000, 10000}, 0, 9800, {9550, 10000}},
        {"from before, just past", {2000, 10000}, 0, 10449, {9550, 10000}},
        {"from before, far enough past", {2000, 10000}, 0, 10450, {10000, 10450}},
        {"from after", {2000, 10000}, 1, 2300, {2000, 2450}},
        {"from after, onto it", {2000, 10000}, 1, 2000, {2000, 2450}},
        {"between two too near each other", {2000, 10000, 10700}, 0, 10300, {9550, 10000, 10700}},
        {"from after, between two", {2000, 2600, 10000}, 2, 2300, {2000, 2600, 3050}},
        {"at the title's end, short of the last", {2000, 19400}, 0, 19999, {18950, 19400}},
        {"free", {2000, 10000}, 0, 5000, {5000, 10000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewTitleSet({10000, 10000});
        for (const double time : c.chapters) {
            // The table gives times in the title, but chapters are added with a time in their
            // file, so 10000 becomes 0 in the second file.
            const int32_t file = time < 10000 ? 0 : 1;
            AddChapters({time - file * 10000}, file);
        }
        // The chapters were added in table order on one page, so the slot number equals the index
        // in the table.
        Editor().SelectObject(Slots()[c.moved].layer, false);
        Step([&] { fForm->MoveChapter(c.to); });
        EXPECT_EQ(ChapterTimes(), c.after);
    }
}

// Numbers count from 0 over the slots of all chapters pages. Five chapters make two pages with
// eight slots, and the empty slots 5 and 7 can be selected too. Number 8 is past the last, so the
// selection from the final pass of the loop, slot 7, must stay.
TEST_F(Chapters, SelectingAChapterByNumber) {
    NewTitleSet({60000});
    AddChapters({0, 1000, 2000, 3000, 4000});
    const std::vector<TSlot> buttons = Slots();
    for (int32_t n : {0, 3, 4, 5, 7}) {
        SCOPED_TRACE(n);
        fForm->SelectChapter(n);
        EXPECT_EQ(Editor().GetCurrentPage(), buttons[n].page);
        EXPECT_EQ(Editor().GetSelectedLayer(), buttons[n].layer);
    }
    fForm->SelectChapter(8);
    EXPECT_EQ(Editor().GetSelectedLayer(), buttons[7].layer) << "beyond the chapter buttons: nothing";
}

// List rows, markers and chapters must agree after a refresh, a move, an Undo and a Redo. Markers
// count in units of 40 ms, rounded down: 1039 gives 25, and 1500 in the second file is 61500 in
// the title, which gives 1537.
TEST_F(Chapters, TheListAndTheMarkersMirrorTheChapters) {
    NewTitleSet({60000, 60000});
    AddChapters({0, 1039});
    AddChapters({1500}, 1);
    fForm->RefreshChapterList();
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"Chapter 1", "Chapter 2", "Chapter 3"}));
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"00:00:00.000", "00:00:01.039", "00:01:01.500"}));
    EXPECT_EQ(Markers(), (std::vector<int64_t>{0, 25, 1537}));
    const std::vector<TSlot> buttons = Slots();
    // Each row carries its button's layer as a plain pointer in the user data, which ties the row
    // to the object it stands for.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fForm->LvChapters->topLevelItem(i)->data(0, Qt::UserRole).value<void*>(),
                  static_cast<void*>(buttons[i].layer));

    // Moving the first chapter to 90000 puts it after the others, so its marker, 90000 / 40 =
    // 2250, comes last and the order changes as well.
    Editor().SelectObject(buttons[0].layer, false);
    Step([&] { fForm->MoveChapter(90000); });
    EXPECT_EQ(Markers(), (std::vector<int64_t>{25, 1537, 2250}));
    // Reset before Undo and again before Redo, so that each can be shown to rebuild the list
    // exactly once.
    Form().fListRebuilds = 0;
    ASSERT_TRUE(Evo::History->Undo());
    EXPECT_EQ(Form().fListRebuilds, 1);
    EXPECT_EQ(Markers(), (std::vector<int64_t>{0, 25, 1537}));
    Form().fListRebuilds = 0;
    ASSERT_TRUE(Evo::History->Redo());
    EXPECT_EQ(Form().fListRebuilds, 1);
    EXPECT_EQ(Markers(), (std::vector<int64_t>{25, 1537, 2250}));
}

// Importing into an empty title adds the files and a chapter at the start of each. The same clip
// given twice counts as two files, so the second chapter falls at 2000, where the first copy ends.
TEST_F(Chapters, ImportedFilesGetAChapterEach) {
    NewTitleSet({});
    const std::string clip = TestSupport::MediaClip("video2000.mkv");
    Step([&] { fForm->ImportFiles({clip, clip}, TFrmMain::kImportChapters); });
    EXPECT_EQ(ChapterTimes(), (Times{0, 2000}));
    EXPECT_TRUE(ChapterPages()[0]->fVisible);
    EXPECT_EQ(fForm->LvChapters->topLevelItemCount(), 2);
}

}  // namespace
