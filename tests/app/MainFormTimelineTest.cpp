// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindowFixture.h"
#include "app/MediaListView.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "evo/EvoContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "media/MediaSources.h"
#include "skinned/DragFiles.h"
#include "support/MediaClips.h"
#include "support/ScriptedMessages.h"
#include "timeline/Line.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/Selection.h"
#include "timeline/TimeLine.h"

namespace {

using Times = std::vector<double>;
using Frames = std::vector<int64_t>;
using Flag = TEditorRefreshFlags;

// A clip as the strip holds it, in frames, with the end exclusive: 2000 ms from the start is [0,
// 50) at 25 frames a second. The defaulted comparison lets whole vectors of clips be compared.
struct TClip {
    int64_t start;
    int64_t end;
    std::string caption;
    bool operator==(const TClip&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints the clips readably instead of
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const TClip& clip) {
    return out << clip.caption << " [" << clip.start << ", " << clip.end << ")";
}

// Title sets made as a new project makes them, over media files of the
// durations a test asks for.
class Timeline : public AppTest::ShownMainWindow {
protected:
    TORBLine2& Line() const { return *fForm->TlMain->GetLines(0); }
    TORBScaleSlider2& Ruler() const { return *fForm->SsMain; }
    // The index counts within the current media list, so the same index means another file once a
    // different title set is current.
    TMediaFile* File(int32_t index) const { return Editor().GetCurrentMediaList()->GetFile(index); }

    // The title set with its views built as after opening it.
    TDVDTitleSet* Title(const Times& durations) {
        TDVDTitleSet* const titleSet = NewTitleSetOfFiles(durations);
        // All flags are set before the update, so the views are filled from the new title set
        // whatever an earlier case left in them.
        Editor().fRefresh.SetAll();
        fForm->UpdateViews(false);
        return titleSet;
    }

    // Sets the given flags and updates the views at once, for tests that change the project
    // directly and not through a handler.
    void Refresh(std::initializer_list<Flag::TFlag> flags) const {
        Editor().fRefresh.Set(flags);
        fForm->UpdateViews(false);
    }

    // Chapters at those times of the title, outside any step.
    void AddChapters(const Times& times) const {
        // Finds the file that holds the title time and the offset into it: with two files of 10000
        // ms, 12000 becomes file 1 at 2000. A time on a boundary belongs to the later file. Times
        // must lie within the title, as the search has no other end.
        for (double time : times) {
            double start = 0;
            int32_t file = 0;
            while (time >= start + File(file)->GetDuration()) start += File(file++)->GetDuration();
            fForm->AddChapter(File(file), time - start, false);
        }
        // The selection is cleared so that a test starts with no chapter button selected, and the
        // refresh then brings the markers and chapter rows in step.
        Editor().ClearSelection();
        Refresh({Flag::CurrentTitleSet, Flag::MediaList, Flag::PageList, Flag::Selection});
    }

    // Reads the clips back from the strip, not from the project, so a comparison shows what the
    // refresh really put there.
    std::vector<TClip> Clips() const {
        std::vector<TClip> clips;
        for (int i = 0; i < Line().GetSelectionCount(); ++i) {
            const TORBSelection2* clip = Line().GetSelection(i);
            clips.push_back({clip->StartPos(), clip->EndPos(), clip->Caption()});
        }
        return clips;
    }

    std::vector<TMediaFile*> Files() const {
        std::vector<TMediaFile*> files;
        const TMediaFileComposite* list = Editor().GetCurrentMediaList();
        for (int32_t i = 0; i < list->GetCount(); ++i) files.push_back(list->GetFile(i));
        return files;
    }

    // Clips keep their file as an untyped pointer, so the expected files are converted to the same
    // type before the vectors are compared.
    static std::vector<void*> AsData(const std::vector<TMediaFile*>& files) {
        return {files.begin(), files.end()};
    }

    // The files behind the clips in strip order; comparing them with Files() shows whether strip
    // and project agree.
    std::vector<void*> ClipFiles() const {
        std::vector<void*> files;
        for (int i = 0; i < Line().GetSelectionCount(); ++i)
            files.push_back(Line().GetSelection(i)->UserData);
        return files;
    }

    // Marker places in frames, in the order of their indexes: a chapter at 1000 ms gives 25.
    Frames Markers() const {
        Frames frames;
        for (int i = 0; i < fForm->MkMarkers->GetCount(); ++i)
            frames.push_back(fForm->MkMarkers->GetMarker(i));
        return frames;
    }

    // Gives -1 when no row is current, which the ruler click cases use as their expected row for
    // no chapter.
    int CurrentChapterRow() const {
        return fForm->LvChapters->indexOfTopLevelItem(fForm->LvChapters->currentItem());
    }

    // The chapter button the n-th chapter row stands for.
    TDVDButton* ChapterButton(int row) const {
        // The row stores its layer as an untyped pointer, so the cast back must name the layer
        // type. The result is null if the layer's content is not a button.
        auto* layer = static_cast<Evo::TEvoLayer*>(
            fForm->LvChapters->topLevelItem(row)->data(0, Qt::UserRole).value<void*>());
        return dynamic_cast<TDVDButton*>(layer->fContent.Get());
    }

    std::string Xml() const { return Project().GetXML(""); }

    // A gesture that must be one undoable step: one Undo gives the project
    // as it was, one Redo as the gesture left it.
    void OneStep(const std::function<void()>& gesture) {
        // The project's XML stands for its state before and after. The gesture must change it and
        // add exactly one history entry, and since the helper ends with Redo, the caller goes on
        // with the gesture's result in place. A failed ASSERT leaves this helper but not the
        // calling test.
        const std::string before = Xml();
        const int32_t undoCount = Evo::History->GetUndoCount();
        gesture();
        const std::string after = Xml();
        ASSERT_EQ(Evo::History->GetUndoCount(), undoCount + 1);
        ASSERT_NE(after, before);
        ASSERT_TRUE(Evo::History->Undo());
        EXPECT_EQ(Xml(), before) << "Undo";
        ASSERT_TRUE(Evo::History->Redo());
        EXPECT_EQ(Xml(), after) << "Redo";
    }

    // The node under the title set's "Videos" node, or the first-play node.
    QTreeWidgetItem* VideosNode() const {
        // The node is looked up by the current media list, so after a switch to the main menu
        // context it is the first-play node.
        return fForm->FindTitleSetChildNode(Editor().GetCurrentMediaList());
    }
};

TEST_F(Timeline, TheStripShowsTheFilesEndToEnd) {
    const struct {
        const char* name;
        Times durations;
        std::vector<TClip> clips;
        // An empty title still gets a ruler of 100 frames; otherwise the ruler ends where the last
        // clip does.
        int64_t rulerEnd;
    } cases[] = {
        {"no files", {}, {}, 100},
        // 39 ms is less than a frame.
        {"three files", {2000, 39, 3000}, {{0, 50, "0.mkv"}, {50, 50, "1.mkv"}, {50, 125, "2.mkv"}}, 125},
        {"one frame", {40}, {{0, 1, "0.mkv"}}, 1},
    };
    // The cases share one window, and the single file comes after the three, so clips or nodes
    // left over from the case before would show up in the counts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Title(c.durations);
        EXPECT_EQ(Clips(), c.clips);
        EXPECT_EQ(ClipFiles(), AsData(Files()));
        EXPECT_EQ(Ruler().MinPos(), 0);
        EXPECT_EQ(Ruler().MaxPos(), c.rulerEnd);
        EXPECT_EQ(Ruler().StartView(), 0);
        EXPECT_EQ(Ruler().EndView(), c.rulerEnd);
        EXPECT_EQ(Ruler().RecalcFramerate(), 25);
        QTreeWidgetItem* videos = VideosNode();
        ASSERT_NE(videos, nullptr);
        // The counts must agree before the loop, which uses the node index to read the expected
        // clips.
        ASSERT_EQ(videos->childCount(), static_cast<int>(c.clips.size()));
        for (int i = 0; i < videos->childCount(); ++i) {
            EXPECT_EQ(videos->child(i)->text(0).toStdString(), c.clips[i].caption);
            EXPECT_EQ(TFrmMain::NodeImage(videos->child(i)), 4);
            EXPECT_EQ(TFrmMain::NodeData(videos->child(i)), File(i));
        }
        // The refresh has to clear the flag it served and leave event handling switched on again.
        EXPECT_FALSE(Editor().fRefresh.fMediaListChanged);
        EXPECT_FALSE(fForm->fSuppressEvents);
    }
}

// A refresh after a change reuses the clips and nodes it has and drops the others.
TEST_F(Timeline, ARefreshReusesClipsAndDropsTheRest) {
    TDVDTitleSet* titleSet = Title({1000, 2000, 3000});
    // The clip and the node are kept by address, to tell later whether the refresh reused the
    // objects or made new ones.
    const TORBSelection2* first = Line().GetSelection(0);
    const QTreeWidgetItem* firstNode = VideosNode()->child(0);
    // Moving file 0 to place 2 gives the order 1, 2, 0; removing the file at place 2 then leaves
    // 1.mkv and 2.mkv.
    titleSet->fMediaFiles->Move(0, 2);
    titleSet->fMediaFiles->Remove(titleSet->fMediaFiles->GetFile(2));
    Refresh({Flag::MediaList});
    EXPECT_EQ(Clips(), (std::vector<TClip>{{0, 50, "1.mkv"}, {50, 125, "2.mkv"}}));
    EXPECT_EQ(ClipFiles(), AsData(Files()));
    // Reuse goes by position, not by file: the object that stood for 0.mkv is still first but now
    // stands for 1.mkv.
    EXPECT_EQ(Line().GetSelection(0), first);
    EXPECT_EQ(VideosNode()->childCount(), 2);
    EXPECT_EQ(VideosNode()->child(0), firstNode);
    EXPECT_EQ(VideosNode()->child(0)->text(0).toStdString(), "1.mkv");
}

TEST_F(Timeline, TheMainMenuContextShowsTheFirstPlayFiles) {
    Title({1000, 2000});
    const auto firstPlay = Evo::MakeRef<TMediaFile>();
    firstPlay->fDuration = 4000;
    firstPlay->fVideoSource = TimeLineEditing::VideoSource::Create("/intro/logo.mkv", 0, 4000);
    Project().fFirstPlayFiles->Add(firstPlay.Get());
    // With no title set current, the editor's current media list is the first-play list, so the
    // strip shows the one 4000 ms file as 100 frames.
    Editor().SetCurrentTitleSet(nullptr);
    Refresh({Flag::CurrentTitleSet, Flag::MediaList});
    EXPECT_EQ(Clips(), (std::vector<TClip>{{0, 100, "logo.mkv"}}));
    ASSERT_NE(VideosNode(), nullptr);
    ASSERT_EQ(VideosNode()->childCount(), 1);
    EXPECT_EQ(VideosNode()->child(0)->text(0).toStdString(), "logo.mkv");
}

// Only the next refresh keeps the view; every refresh asks for the title preview.
TEST_F(Timeline, KeepingTheViewLastsOneRefresh) {
    Title({40000});
    // The title is 40000 ms, or 1000 frames, so 100 to 300 is plainly different from the full view
    // a plain refresh sets.
    Ruler().SetViewRange(100, 300);
    fForm->fKeepTimelineView = true;
    fForm->fTitlePreviewPending = false;
    Refresh({Flag::MediaList});
    EXPECT_EQ(Ruler().StartView(), 100);
    EXPECT_EQ(Ruler().EndView(), 300);
    EXPECT_FALSE(fForm->fKeepTimelineView);
    EXPECT_TRUE(fForm->fTitlePreviewPending) << "the title preview reloads when it next shows";
    // The first refresh used up the flag, so this one goes back to the whole title, 0 to 1000.
    Refresh({Flag::MediaList});
    EXPECT_EQ(Ruler().StartView(), 0);
    EXPECT_EQ(Ruler().EndView(), 1000);
}

TEST_F(Timeline, SelectingAClipMakesItsFileCurrent) {
    Title({1000, 2000, 3000});
    TORBSelection2* clip = Line().GetSelection(1);
    // The handler is called directly, as the control would on a click. No update follows here, so
    // the tree's selection checked below must come from the handler itself.
    fForm->TlMain->OnSelectItem()(fForm->TlMain, clip);
    EXPECT_EQ(Editor().GetCurrentMediaObject(), File(1));
    EXPECT_TRUE(clip->Selected());
    const QList<QTreeWidgetItem*> selected = fForm->TvTreeView->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(TFrmMain::NodeData(selected[0]), File(1));

    // Another file made current elsewhere moves the strip's selection.
    Editor().SelectObject(File(2), false);
    // SelectObject changes the editor alone as far as this test goes; the strip's selection is
    // checked after the views are updated.
    fForm->UpdateViews(false);
    EXPECT_FALSE(clip->Selected());
    EXPECT_TRUE(Line().GetSelection(2)->Selected());
}

// The clip dropped at the front: its file moves there and the chapters follow
// their files. A clip that was not selected moves nothing and the strip
// shows the project's order again at once.
TEST_F(Timeline, DroppingAClipMovesItsFileOnlyWhenItWasSelected) {
    const struct {
        const char* name;
        bool selected;
        std::vector<int> order;
    } cases[] = {{"selected", true, {2, 0, 1}}, {"not selected", false, {0, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Title({2000, 2000, 2000});
        AddChapters({1000, 5000});
        const std::vector<TMediaFile*> files = Files();
        // The dragged clip is the third in both cases; what differs is whether its file or the
        // first one is selected.
        Editor().SelectObject(c.selected ? files[2] : files[0], false);
        fForm->UpdateViews(false);
        TORBSelection2* dragged = Line().GetSelection(2);
        const int32_t undoCount = Evo::History->GetUndoCount();
        const std::string before = Xml();
        // A view other than the whole title, so that the checks at the end can tell whether the
        // drop reset it.
        Ruler().SetViewRange(10, 60);
        // The cursor position is replaced by a fixed point, and its x of 80 must become the drag
        // position.
        fForm->fTimelineCursorPos = [] { return QPoint(80, 10); };
        bool accepted = false;
        int64_t start = 0;
        int64_t end = 50;
        fForm->TlMain->OnMoveSelDrag()(fForm->TlMain, dragged, &Line(), start, end, accepted);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(fForm->fTimelineDragX, 80);
        // As the control leaves it: the dragged clip first.
        Line().MoveSelection(2, 0);
        // Kept as a function so that the first case can run it as an undoable step and the second
        // can run it bare. The strip was already reordered above, so the handler finds the new
        // order on the line.
        const auto drop = [&] { fForm->TlMain->OnEndSelDrag()(fForm->TlMain, &Line(), dragged, &Line()); };
        if (c.selected) {
            OneStep(drop);
            // The chapters were 1000 ms into files 0 and 2. With file 2 in front, its chapter is
            // at 1000 ms, frame 25, and that of file 0 at 2000 + 1000 ms, frame 75.
            EXPECT_EQ(Markers(), (Frames{25, 75})) << "the chapters moved with their files";
        } else {
            drop();
            EXPECT_EQ(Evo::History->GetUndoCount(), undoCount);
            EXPECT_EQ(Xml(), before);
        }
        std::vector<TMediaFile*> expected;
        for (int index : c.order) expected.push_back(files[static_cast<size_t>(index)]);
        EXPECT_EQ(Files(), expected);
        // For the clip that was not selected this means the handler undid the control's
        // reordering, as the strip had the third clip first just before the drop.
        EXPECT_EQ(ClipFiles(), AsData(expected)) << "the strip in step";
        EXPECT_EQ(Clips()[0].start, 0);
        EXPECT_EQ(fForm->fTimelineDragX, -1);
        EXPECT_EQ(Ruler().StartView(), 10) << "the view stays";
        EXPECT_EQ(Ruler().EndView(), 60);
    }
}

TEST_F(Timeline, ReleasingTheMouseRemovesTheInsertionMark) {
    Title({1000});
    // A release with no drag under way, -1, must leave the value as it is; one during a drag must
    // reset it.
    for (int32_t dragX : {-1, 30}) {
        fForm->fTimelineDragX = dragX;
        fForm->TlMain->OnMouseUp()(fForm->TlMain, Qt::LeftButton, {}, 5, 5, nullptr);
        EXPECT_EQ(fForm->fTimelineDragX, -1);
    }
}

// A marker dragged selects its chapter and shows its place as the ruler's
// cursor; dropped, it moves the chapter in one step.
TEST_F(Timeline, DraggingAMarkerMovesItsChapter) {
    Title({10000, 10000});
    AddChapters({1000, 4000, 12000});
    int32_t frame = 200;
    // Chapter 1 stands at frame 100. This call reports the marker passing frame 200, and a ruler
    // selection that starts and ends there serves as the cursor.
    fForm->SsMain->OnMarkerPosChanging()(fForm->SsMain, 1, frame);
    EXPECT_EQ(CurrentChapterRow(), 1);
    EXPECT_EQ(Editor().GetSelectedButton(), ChapterButton(1));
    EXPECT_EQ(Ruler().StartSelect(), 200);
    EXPECT_EQ(Ruler().EndSelect(), 200);

    // The drop handler gets indexes but no frame, so the marker is put at its new place first.
    // Frame 275 lies between the neighbours at 25 and 300, so the chapter keeps its index.
    fForm->MkMarkers->SetMarker(1, 275);
    OneStep([&] { fForm->SsMain->OnMarkerPosChange()(fForm->SsMain, 1, 1); });
    auto* action = dynamic_cast<TPlayAction*>(ChapterButton(1)->fAction.Get());
    ASSERT_NE(action, nullptr);
    // Frame 275 is 11000 ms into the title, which is past the first file's 10000 ms, so the
    // chapter must also change its source to the second file.
    EXPECT_EQ(TFrmMain::GetChapterTime(action), 11000);
    EXPECT_EQ(action->GetSource(), File(1));
    EXPECT_EQ(Markers(), (Frames{25, 275, 300}));
}

// Markers 12 pixels apart: a click picks the last marker within 15 pixels.
TEST_F(Timeline, AClickOnTheRulerPicksTheNearestLaterMarker) {
    Title({60000});
    AddChapters({10000, 10080});
    const struct {
        const char* name;
        int offset;
        int row;
    } cases[] = {
        {"between both", 6, 1},
        {"near the first only", -10, 0},
        {"on the second", 12, 1},
        {"too far from both", 30, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's chapter is deselected first; otherwise a click that picks nothing
        // could seem to have picked it.
        fForm->SelectChapter(-1);
        Editor().ClearSelection();
        Refresh({Flag::Selection});
        Ruler().SetViewRange(200, 350);
        // Chapters at 10000 and 10080 ms are frames 250 and 252. Offsets count from the first
        // marker: at 6 both are in reach and the later wins, at -10 the second is about 22 pixels
        // away, and at 30 it is still about 18 away.
        const int64_t first = Ruler().FrameToX(250, true);
        // The expected rows hold for a gap between 5 and 15 pixels, so a change in the ruler's
        // scale fails here and not in the cases.
        ASSERT_GT(Ruler().FrameToX(252, true) - first, 5);
        ASSERT_LT(Ruler().FrameToX(252, true) - first, 15);
        fForm->fViewMode = 0;
        fForm->SsMain->OnMouseDown()(fForm->SsMain, Qt::LeftButton, {}, static_cast<int>(first) + c.offset,
                                     5);
        EXPECT_EQ(fForm->fPreviewRequest, 4) << "the title preview is asked for";
        EXPECT_EQ(CurrentChapterRow(), c.row);
        EXPECT_EQ(Editor().GetSelectedButton(), c.row >= 0 ? ChapterButton(c.row) : nullptr);
    }
}

// The ruler scrolls to a selected chapter only when its marker is off view,
// within the title.
TEST_F(Timeline, SelectingAChapterOffViewScrollsTheRuler) {
    Title({600000});
    AddChapters({100000, 400000, 598000});
    const struct {
        const char* name;
        int chapter;
        int64_t start;
        int64_t end;
    } cases[] = {
        {"in view", 0, 0, 5000},
        {"off view", 1, 9000, 11000},
        {"near the end", 2, 13950, 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for each case, since the scroll of one case would otherwise decide whether the
        // next chapter is in view.
        Ruler().SetViewRange(0, 5000);
        fForm->SelectChapter(c.chapter);
        fForm->UpdateViews(false);
        EXPECT_EQ(fForm->MkMarkers->ActivedMarker(), c.chapter);
        EXPECT_EQ(Ruler().StartView(), c.start);
        EXPECT_EQ(Ruler().EndView(), c.end);
    }
}

TEST_F(Timeline, ClipsCanBeNeitherTrimmedNorFadedNorDraggedOnto) {
    Title({1000});
    for (int zone = tccHeadWidth; zone <= tccEnvelopePoint; ++zone) {
        SCOPED_TRACE(zone);
        // Starts as false, so a zone counts as accepted when the handler itself says so; zones 3
        // to 6 must stay refused.
        bool accept = false;
        fForm->TlMain->OnTryChangeCursor()(fForm->TlMain, Line().GetSelection(0),
                                           static_cast<TORBTLTryChangeCursor>(zone), accept);
        EXPECT_EQ(accept, zone < 3 || zone > 6);
    }
    // Starts as true, so that the refusal has to come from the handler.
    bool accept = true;
    fForm->TlMain->OnDragOver()(fForm->TlMain, fForm->TvTreeView, 5, 5, dsDragMove, accept);
    EXPECT_FALSE(accept);
}

TEST_F(Timeline, FilesDroppedOnAnyTargetAreImportedInOneStep) {
    const std::string clip = TestSupport::MediaClip("video2000.mkv");
    for (TNCTDragFiles* target : {fForm->DfTimeLine, fForm->DfListView, fForm->DfTreeView}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // A fresh title of one file for each target, so the import must bring the count to two
        // whichever target came before.
        Title({1000});
        // Checked first because calling an empty handler would not reach the import at all.
        ASSERT_TRUE(target->OnDragFinish);
        OneStep([&] { target->OnDragFinish(target, {QString::fromStdString(clip)}); });
        ASSERT_EQ(Files().size(), 2u);
        EXPECT_EQ(Files()[1]->GetFilePath(), clip);
        EXPECT_EQ(Clips().size(), 2u) << "the strip shows it";
    }
    EXPECT_EQ(fForm->DfTimeLine->GetDragDropComponent(), fForm->TlMain);
    EXPECT_EQ(fForm->DfListView->GetDragDropComponent(), fForm->LvListView);
    EXPECT_EQ(fForm->DfTreeView->GetDragDropComponent(), fForm->TvTreeView);
}

// In a custom project the ruler's one marker is where the selected button
// plays from, and only while such a button is selected.
TEST_F(Timeline, ACustomProjectShowsTheSelectedButtonsStart) {
    // Set before the title set is made, so that its views are built in custom mode from the start.
    Project().fCustomMode = true;
    Title({2000, 3000});
    TDVDPage* page = Editor().GetCurrentPage();
    ASSERT_NE(page, nullptr);
    std::vector<Evo::TEvoLayer*> buttons;
    for (int i = 0; i < 2; ++i) {
        const auto layer = Evo::MakeRef<Evo::TEvoLayer>();
        layer->SetContent(Evo::MakeRef<TDVDButton>().Get());
        page->fButtons->Add(layer.Get());
        // The plain pointers outlive the local references of this loop, so they rely on the page's
        // button list to keep the layers.
        buttons.push_back(layer.Get());
    }
    auto play = Evo::MakeRef<TPlayAction>();
    // The action starts 1000 ms into the second file. The first file lasts 2000 ms, so the marker
    // belongs at 3000 ms of the title, frame 75.
    play->SetTime(1000);
    play->SetSource(File(1));
    dynamic_cast<TDVDButton*>(buttons[0]->fContent.Get())->SetAction(play.Get());
    const struct {
        const char* name;
        Evo::TEvoLayer* selected;
        Frames markers;
    } cases[] = {
        {"a button that plays", buttons[0], {75}},
        {"a button that does not", buttons[1], {}},
        {"again one that plays", buttons[0], {75}},
        {"nothing", nullptr, {}},
    };
    // The selections alternate, so the marker has to vanish and come back, and one left from the
    // case before would be noticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selected != nullptr)
            Editor().SelectObject(c.selected, false);
        else
            Editor().ClearSelection();
        Refresh({Flag::Selection});
        EXPECT_EQ(Markers(), c.markers);
        EXPECT_EQ(fForm->MkMarkers->ActivedMarker(), c.markers.empty() ? -1 : 0);
    }
}

// While the views are filled the handlers leave everything alone; a press
// of the mouse and the zoom items still act.
TEST_F(Timeline, HandlersWaitWhileTheViewsAreFilled) {
    const struct {
        const char* name;
        // Calls one handler and tells whether it had an effect, judged by a value that the handler
        // changes.
        std::function<bool()> acted;
        bool actsAnyway;
    } cases[] = {
        {"select a clip",
         [this] {
             fForm->TlMain->OnSelectItem()(fForm->TlMain, Line().GetSelection(1));
             return Editor().GetCurrentMediaObject() == File(1);
         },
         false},
        {"drag a clip",
         [this] {
             bool accept = false;
             int64_t start = 0;
             int64_t end = 0;
             fForm->TlMain->OnMoveSelDrag()(fForm->TlMain, Line().GetSelection(0), &Line(), start, end,
                                            accept);
             return accept;
         },
         false},
        {"drop a clip",
         [this] {
             fForm->fTimelineDragX = 7;
             fForm->TlMain->OnEndSelDrag()(fForm->TlMain, &Line(), Line().GetSelection(0), &Line());
             return fForm->fTimelineDragX == -1;
         },
         false},
        {"release the mouse",
         [this] {
             fForm->fTimelineDragX = 7;
             fForm->TlMain->OnMouseUp()(fForm->TlMain, Qt::LeftButton, {}, 1, 1, nullptr);
             return fForm->fTimelineDragX == -1;
         },
         false},
        {"drag over",
         [this] {
             // Refusing the drag is the effect here, so the flag starts as true and a handler that
             // waits leaves it so.
             bool accept = true;
             fForm->TlMain->OnDragOver()(fForm->TlMain, nullptr, 1, 1, dsDragMove, accept);
             return !accept;
         },
         false},
        {"trim",
         [this] {
             bool accept = true;
             fForm->TlMain->OnTryChangeCursor()(fForm->TlMain, nullptr, tccSelectionStart, accept);
             return !accept;
         },
         false},
        {"drag a marker",
         [this] {
             // The cursor is put at 0 first, so that finding it at 30 can come from this call
             // alone.
             Ruler().SelectionRange(0, 0);
             int32_t frame = 30;
             fForm->SsMain->OnMarkerPosChanging()(fForm->SsMain, 0, frame);
             return Ruler().StartSelect() == 30;
         },
         false},
        {"drop a marker",
         [this] {
             const int32_t undoCount = Evo::History->GetUndoCount();
             // The marker is moved by hand in both runs; a new undo entry is what tells that the
             // chapter followed it.
             fForm->MkMarkers->SetMarker(0, 60);
             fForm->SsMain->OnMarkerPosChange()(fForm->SsMain, 0, 0);
             return Evo::History->GetUndoCount() != undoCount;
         },
         false},
        {"drop files",
         [this] {
             fForm->DfTimeLine->OnDragFinish(
                 fForm->DfTimeLine, {QString::fromStdString(TestSupport::MediaClip("video2000.mkv"))});
             // The title is made with three files, so another count means that the import ran.
             return Files().size() != 3;
         },
         false},
        {"press on the strip",
         [this] {
             fForm->TlMain->OnMouseDown()(fForm->TlMain, Qt::LeftButton, {}, 1, 1, nullptr);
             return fForm->fPreviewRequest == 4;
         },
         true},
        {"press on the ruler",
         [this] {
             fForm->SsMain->OnMouseDown()(fForm->SsMain, Qt::LeftButton, {}, 1, 1);
             return fForm->fPreviewRequest == 4;
         },
         true},
        {"zoom in",
         [this] {
             fForm->MiTlZoomIn->trigger();
             // The title's 5000 ms make 125 frames, the width of the full view, so a narrower view
             // means the zoom acted.
             return Ruler().EndView() - Ruler().StartView() < 125;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The free run proves that the check can see the handler act; without it, a handler that
        // did nothing at all would pass the suppressed run.
        for (bool suppressed : {false, true}) {
            SCOPED_TRACE(suppressed ? "suppressed" : "free");
            // The title is made anew for each run, since the run before may have moved, selected
            // or imported something.
            Title({2000, 1000, 2000});
            AddChapters({500});
            fForm->SelectChapter(0);
            fForm->UpdateViews(false);
            // Switched on after the setup, which fills the views itself, and off again after the
            // check so that the next setup runs as usual.
            fForm->fSuppressEvents = suppressed;
            // Cleared so that a 4 found by the two press cases was set by the press itself.
            fForm->fPreviewRequest = 0;
            fForm->fViewMode = 0;
            EXPECT_EQ(c.acted(), !suppressed || c.actsAnyway);
            fForm->fSuppressEvents = false;
        }
    }
}

TEST_F(Timeline, TheZoomItemsZoomTheRuler) {
    Title({40000});
    fForm->MiTlZoomIn->trigger();
    const int64_t zoomed = Ruler().EndView() - Ruler().StartView();
    EXPECT_LT(zoomed, 1000);
    // Zooming out is compared with the zoomed width, not with the full one, so the test does not
    // fix the size of a zoom step.
    fForm->MiTlZoomOut->trigger();
    EXPECT_GT(Ruler().EndView() - Ruler().StartView(), zoomed);
    // Zooms in again first, so that the 100% item has a narrower view to bring back to all 1000
    // frames.
    fForm->MiTlZoomIn->trigger();
    fForm->MiTlZoom100->trigger();
    EXPECT_EQ(Ruler().StartView(), 0);
    EXPECT_EQ(Ruler().EndView(), 1000);
    EXPECT_EQ(fForm->MiTlZoomIn->text().toStdString(), "Zoom In");
    EXPECT_EQ(fForm->MiTlZoomOut->text().toStdString(), "Zoom Out");
    EXPECT_EQ(fForm->MiTlZoom100->text().toStdString(), "Zoom 100%");
}

}  // namespace
