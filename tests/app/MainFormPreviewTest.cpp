// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"
#include "dvd/ProjectFile.h"
#include "evo/EvoContent.h"
#include "media/MediaSources.h"
#include "player/FramePlayer.h"
#include "player/ImageView.h"
#include "player/VideoPanel.h"
#include "skinned/MultyTrim.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "support/TempFolder.h"
#include "timeline/ScaleSlider.h"

namespace {

using TestSupport::MediaClip;

// The frame's fState.
constexpr int32_t kStopped = 0;
constexpr int32_t kPlaying = 1;
constexpr int32_t kPaused = 2;
// One frame of the clips, in milliseconds.
constexpr double kFrame = 40;

// The window over the real media layer with a title set "Movie" current;
// the ruler spans 10 s, as the timeline sets it for the title.
class MainWindowPreview : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        Prepare();
    }

    // A new window, as the one SetUp made.
    void Remake() {
        // Prepare comes last because it fills the new window and points fMovie at the title set
        // just added there. Pointers taken from the window before this call must not be used after
        // it.
        CloseForm();
        MakeForm();
        Prepare();
    }

    void Prepare() {
        fMovie = AddTitleSet("Movie");
        // 250 frames at 25 frames per second make the 10 s of the ruler.
        fForm->SsMain->SetMaxPos(250);
        fForm->fEditor->fRefresh.Clear();
        fForm->UpdateViewMode();
        fForm->show();
        // ASSERT_TRUE returns from Prepare alone. When it fails during SetUp, gtest skips the test
        // body.
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }

    TDVDEditor& Editor() const { return *fForm->fEditor; }
    TFramePlayer& Frame() const { return *fForm->FramePlayer; }

    // The clip appended to the title set's videos.
    TMediaFile* AddClip(const std::string& name) const {
        // The local Ref gives up its hold when the method returns, so the caller relies on the
        // title set's list to keep the clip alive. Clearing that list may end the returned
        // pointer.
        int32_t result = 0;
        const Evo::Ref<TMediaFile> file = TMediaFile::CreateFromFile(MediaClip(name), false, &result);
        EXPECT_TRUE(file) << name;
        fMovie->fMediaFiles->Add(file.Get());
        return file.Get();
    }

    // The title preview chosen as the central view, loaded when it shows.
    void ShowTitlePreview() const {
        // UpdateViewMode reads both fields, so they are set before it. Request 4 leads to view
        // mode 2, and the pending flag makes the title load as that view appears. The title
        // arrives paused, so a test that needs it running calls Play itself.
        fForm->fTitlePreviewPending = true;
        fForm->fPreviewRequest = 4;
        fForm->UpdateViewMode();
    }

    // A file preview of the first video, playing.
    void PlayFirstFile() const {
        // PlayCurrentFile works on the editor's current object, hence the selection first. A clip
        // must have been added before, as the video at index 0 is taken.
        Editor().SelectObject(fMovie->fMediaFiles->GetFile(0), false);
        ASSERT_TRUE(fForm->PlayCurrentFile());
    }

    // Milliseconds of the frame's source; 0 without one.
    double SourceDuration() const {
        const auto source = Frame().GetSource();
        return source ? source->videoDuration() : 0;
    }

    TDVDTitleSet* fMovie = nullptr;
};

TEST_F(MainWindowPreview, TheWindowListensToItsPlayerFromStartToEnd) {
    IPlayerEventsReceiver* const window = fForm.get();
    PlayerEventsDispatcher& events = *Frame().GetEventsDispatcher();
    // Find gives the receiver's place in the list, counted from 0, and -1 when it is absent. A
    // result of 0 therefore means registered, not missing.
    EXPECT_EQ(events.Find(window), 0);
    EXPECT_FALSE(events.AddReceiver(window, false)) << "registered once";

    // The frame outlives the window here, so its list can be read afterwards.
    const std::unique_ptr<TFramePlayer> frame(fForm->FramePlayer);
    // Qt deletes the children of a window with it. Without this line the frame would be deleted
    // once by the window and again by the unique_ptr.
    frame->setParent(nullptr);
    CloseForm();
    EXPECT_EQ(frame->GetEventsDispatcher()->Find(window), -1);
}

// What each preview command does from each state the window and the frame
// can be in. A closed file preview gives way to the file list, the file
// being current.
TEST_F(MainWindowPreview, PreviewCommandsFollowWhatIsLoaded) {
    enum class Start { Nothing, FilePlaying, FilePaused, TitlePlaying, TitlePaused };
    enum class Command { Close, TogglePause, StopPreview };
    // In the tables of this file fPreviewState is 0 for no preview, 1 for a file and 2 for the
    // title. fViewMode is 0 for the page view, 1 for the file list, 2 for the title preview and 3
    // for a file preview. Closing or stopping a file unloads it and leaves the title pending,
    // while the same command on a title pauses it and keeps its source loaded.
    const struct {
        const char* name;
        Start start;
        Command command;
        int32_t previewState;
        int32_t frameState;
        bool loaded;
        bool titlePending;
        int32_t viewMode;
    } rows[] = {
        {"closing nothing", Start::Nothing, Command::Close, 0, kStopped, false, false, 0},
        {"closing a playing file", Start::FilePlaying, Command::Close, 0, kStopped, false, true, 1},
        {"closing a paused file", Start::FilePaused, Command::Close, 0, kStopped, false, true, 1},
        {"closing a playing title", Start::TitlePlaying, Command::Close, 2, kPaused, true, false, 2},
        {"closing a paused title", Start::TitlePaused, Command::Close, 2, kPaused, true, false, 2},
        {"stopping a playing file", Start::FilePlaying, Command::StopPreview, 0, kStopped, false, true, 1},
        {"stopping a playing title", Start::TitlePlaying, Command::StopPreview, 2, kPaused, true, false, 2},
        {"pausing nothing", Start::Nothing, Command::TogglePause, 0, kStopped, false, false, 0},
        {"pausing a file", Start::FilePlaying, Command::TogglePause, 1, kPaused, true, false, 3},
        {"resuming a file", Start::FilePaused, Command::TogglePause, 1, kPlaying, true, false, 3},
        {"pausing a title", Start::TitlePlaying, Command::TogglePause, 2, kPaused, true, false, 2},
        {"resuming a title", Start::TitlePaused, Command::TogglePause, 2, kPlaying, true, false, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        AddClip("seek.mkv");
        const bool file = row.start == Start::FilePlaying || row.start == Start::FilePaused;
        const bool title = row.start == Start::TitlePlaying || row.start == Start::TitlePaused;
        if (file) PlayFirstFile();
        if (title) ShowTitlePreview();
        // A file preview starts playing and a title preview starts paused, so each needs a further
        // call just for the opposite state. FilePlaying and TitlePaused are reached by loading
        // alone.
        if (row.start == Start::FilePaused) Frame().Pause(TFramePlayer::LockWait::kWait);
        if (row.start == Start::TitlePlaying) Frame().Play(TFramePlayer::LockWait::kWait);

        switch (row.command) {
            case Command::Close:
                fForm->ClosePreview();
                break;
            case Command::TogglePause:
                fForm->TogglePreviewPause();
                break;
            case Command::StopPreview:
                fForm->StopPreview();
                break;
        }
        EXPECT_EQ(fForm->fPreviewState, row.previewState);
        EXPECT_EQ(Frame().fState, row.frameState);
        EXPECT_EQ(Frame().GetSource() != nullptr, row.loaded);
        EXPECT_EQ(fForm->fTitlePreviewPending, row.titlePending);
        EXPECT_EQ(fForm->fViewMode, row.viewMode);
        // The request number goes back to 0 when a file preview is closed. A paused or resumed
        // file keeps preview state 1 and is left out here.
        if (file && row.previewState == 0) {
            EXPECT_EQ(fForm->fPreviewRequest, 0);
        }
    }
}

TEST_F(MainWindowPreview, PlayingTheCurrentFile) {
    // A TMediaFile made without a file can be selected like any other, but there is nothing for
    // the player to open. The local Ref keeps it alive across the windows that Remake replaces.
    const auto unreadable = Evo::MakeRef<TMediaFile>();
    enum class Current { Clip, Unreadable, MediaList, Page };
    const struct {
        const char* name;
        Current current;
        bool result;
        bool plays;
    } rows[] = {
        {"a media file", Current::Clip, true, true},
        {"a file the media layer refuses", Current::Unreadable, true, false},
        {"the media list", Current::MediaList, false, false},
        {"a page", Current::Page, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        TMediaFile* const file = row.current == Current::Clip ? AddClip("seek.mkv") : nullptr;
        // The order of the array must match the enumerators of Current, since the row's value is
        // used as the index. It is built inside the loop because Remake gives fMovie a new title
        // set. The null file in the other rows is never picked.
        Evo::IEvoShareObject* const objects[] = {file, unreadable.Get(), fMovie->fMediaFiles.Get(),
                                                 fMovie->fPageList->GetPage(0)};
        Editor().SelectObject(objects[static_cast<int>(row.current)], false);

        // The result says whether the current object is a media file, not whether it plays. The
        // refused file gives true and leaves the player stopped without a source.
        EXPECT_EQ(fForm->PlayCurrentFile(), row.result);
        EXPECT_EQ(fForm->fPreviewState, row.plays ? 1 : 0);
        EXPECT_EQ(fForm->fPreviewRequest, row.plays ? 5 : 0);
        EXPECT_EQ(Frame().fState, row.plays ? kPlaying : kStopped);
        EXPECT_EQ(Frame().GetSource() != nullptr, row.plays);
        // Checked in the rows that play as well, so starting a file must not leave the player set
        // to start later sources playing.
        EXPECT_EQ(Frame().GetEndSourceActions(), 2) << "later sources start paused";
        if (!row.plays) continue;
        EXPECT_EQ(fForm->fViewMode, 3);
        EXPECT_EQ(fForm->LblViewEditHead->text().toStdString(), "Preview - seek.mkv");
        EXPECT_TRUE(Frame().btnNextScene->isHidden()) << "no scene search in a file preview";
        EXPECT_DOUBLE_EQ(SourceDuration(), 5000);
    }
}

TEST_F(MainWindowPreview, LoadingTheTitlePreview) {
    const struct {
        const char* name;
        int32_t viewMode;
        bool force;
        bool skip;
        double duration;
        bool pending;
        int32_t previewState;
    } rows[] = {
        {"shown", 2, false, false, 2000, false, 2},
        {"hidden", 0, false, false, 0, true, 0},
        {"hidden but forced", 0, true, false, 2000, false, 2},
        {"skipped once", 2, false, true, 0, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        AddClip("red.mkv");
        AddClip("blue.mkv");
        // Frame 30 at 40 ms a frame is 1200 ms. The two clips last 1000 ms each, so the expected
        // position lies in the second one and shows that the whole title was loaded.
        fForm->SsMain->SetPos(30);
        // The mode is written directly instead of through UpdateViewMode, so the call below is
        // what does the loading.
        fForm->fViewMode = row.viewMode;
        fForm->fSkipTitlePreview = row.skip;

        fForm->LoadTitlePreview(row.force);
        // The skip flag works once: the call that honours it also lowers it. A skipped load does
        // not stay pending, whereas a hidden one does and waits for the view to appear.
        EXPECT_FALSE(fForm->fSkipTitlePreview);
        EXPECT_EQ(fForm->fTitlePreviewPending, row.pending);
        EXPECT_EQ(fForm->fPreviewState, row.previewState);
        EXPECT_DOUBLE_EQ(SourceDuration(), row.duration);
        // Rows that load nothing have no state or position to compare.
        if (row.duration == 0) continue;
        EXPECT_EQ(Frame().fState, kPaused);
        EXPECT_NEAR(Frame().GetCurrentTime(), 1200, kFrame) << "where the ruler stands";
    }
}

TEST_F(MainWindowPreview, AnEmptiedTitleSetLeavesThePlayerEmpty) {
    AddClip("red.mkv");
    ShowTitlePreview();
    EXPECT_EQ(fForm->LblViewEditHead->text().toStdString(), "Preview - Timeline");
    EXPECT_FALSE(Frame().btnNextScene->isHidden());
    ASSERT_DOUBLE_EQ(SourceDuration(), 1000);

    // With no clips left there is no title to build. The old source must go as well, or the player
    // would still show the removed clip. The load counts as done, so the pending flag ends up
    // false.
    fMovie->fMediaFiles->Clear();
    fForm->LoadTitlePreview(false);
    EXPECT_EQ(Frame().GetSource(), nullptr);
    EXPECT_EQ(Frame().fState, kStopped);
    EXPECT_FALSE(fForm->fTitlePreviewPending);
}

TEST_F(MainWindowPreview, TheSceneSearchRunsInTheTitlePreview) {
    const struct {
        const char* name;
        bool fromFile;
    } rows[] = {{"from the page view", false}, {"from a file preview", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        AddClip("red.mkv");
        AddClip("blue.mkv");
        // The title is left pending, so StartSceneSearch has to load it before it can search. In
        // the second row it also has to replace the file that is playing.
        fForm->fTitlePreviewPending = true;
        if (row.fromFile) PlayFirstFile();
        // A value other than 0.5 shows that starting a search sets the threshold itself.
        SceneSearchThreshold = 0.9;

        fForm->StartSceneSearch();
        EXPECT_EQ(fForm->fViewMode, 2);
        EXPECT_EQ(fForm->fPreviewRequest, 4);
        EXPECT_EQ(fForm->fPreviewState, 2);
        EXPECT_DOUBLE_EQ(SourceDuration(), 2000) << "the title, not the file";
        EXPECT_DOUBLE_EQ(SceneSearchThreshold, 0.5);
        EXPECT_TRUE(Frame().IsSceneSearching());

        // The menu text is refreshed by this call, so it is repeated below before the text is read
        // again after the search has ended.
        fForm->ShowVideoMenuItems(true);
        EXPECT_EQ(fForm->MiNextScene->text(), "Stop Detect");

        // The pointer is kept for comparing addresses and is never followed. A restarted search
        // would put another object in its place.
        const TFramePlayerSceneDetect* const search = Frame().fSceneDetect.get();
        fForm->StartSceneSearch();
        EXPECT_EQ(Frame().fSceneDetect.get(), search) << "a running search goes on";
        fForm->MiNextSceneClick();
        EXPECT_FALSE(Frame().IsSceneSearching()) << "Next Scene toggles the search";
        // Stopping again with no search running must change nothing.
        fForm->StopSceneSearch();
        EXPECT_FALSE(Frame().IsSceneSearching());
        fForm->ShowVideoMenuItems(true);
        EXPECT_EQ(fForm->MiNextScene->text(), "NextScene");
    }
}

// The ruler moves with the title, at 25 frames per second, without its own
// change seeking the player back.
TEST_F(MainWindowPreview, TheRulerFollowsOnlyTheTitlePreview) {
    const struct {
        const char* name;
        bool title;
        int64_t ruler;
    } rows[] = {{"title preview", true, 25}, {"file preview", false, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        AddClip("seek.mkv");
        // A start value other than 0 lets the file row show that the ruler was left alone.
        fForm->SsMain->SetPos(3);
        if (row.title)
            ShowTitlePreview();
        else
            PlayFirstFile();
        // Paused, so that playback cannot move the position between the steps below.
        Frame().Pause(TFramePlayer::LockWait::kWait);
        std::vector<bool> suppressed;
        // The handler notes the flag at the moment of the change, because by the time SetValue
        // returns it is lowered again.
        fForm->SsMain->SetOnPosChange([&](QObject*) { suppressed.push_back(fForm->fSuppressEvents); });

        // 1039 ms divided by 40 ms is 25.975, and the ruler is expected at 25. The frame number is
        // cut off, not rounded, so the ruler stays on the frame being shown.
        Frame().trPosition->SetValue(1039);
        EXPECT_EQ(fForm->SsMain->StartSelect(), row.ruler);
        // One raised flag is expected for the title, and an empty list for the file. A second
        // entry would mean that the ruler was moved twice.
        EXPECT_EQ(suppressed, std::vector<bool>(row.title ? 1 : 0, true));
        EXPECT_FALSE(fForm->fSuppressEvents);
    }
}

// Moving the ruler seeks the title preview, at 25 frames per second, and
// nothing else; not while the views are filled.
TEST_F(MainWindowPreview, MovingTheRulerSeeksTheTitlePreview) {
    const struct {
        const char* name;
        bool title;
        bool suppressed;
        double position;
    } rows[] = {
        {"title preview", true, false, 1200},
        {"page view", false, false, 0},
        {"while the views are filled", true, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        AddClip("seek.mkv");
        ShowTitlePreview();
        Frame().Pause(TFramePlayer::LockWait::kWait);
        // From a known start at 0, a position of 1200 ms can come from the ruler alone: frame 30
        // times 40 ms.
        Frame().Seek(0);
        // Changing the mode directly leaves the title loaded. The seek is then held back by the
        // view mode and not by a missing source.
        if (!row.title) fForm->fViewMode = 0;
        fForm->SsMain->SetPos(30);
        fForm->fSuppressEvents = row.suppressed;
        // The handler is called directly in place of a drag. The suppress flag is raised after
        // SetPos and lowered before the check, so it covers just this call.
        fForm->SsMain->OnPosChanging()(fForm->SsMain, 0, 0, 0);
        fForm->fSuppressEvents = false;
        EXPECT_NEAR(Frame().GetCurrentTime(), row.position, kFrame);
    }
}

// A click on the ruler moves its cursor, which Create Chapter uses, and
// shows the title there, whether the preview was open or closed (its title
// still loaded at the old place).
TEST_F(MainWindowPreview, AClickOnTheRulerShowsTheTitleWhereItWasClicked) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "preview open" : "preview closed");
        Remake();
        AddClip("seek.mkv");
        ShowTitlePreview();
        Frame().Pause(TFramePlayer::LockWait::kWait);
        Frame().Seek(400);
        if (!open) fForm->BtnClose->click();
        ASSERT_EQ(fForm->fViewMode == 2, open);
        // The pixel of a frame depends on the range in view, so the range is set before FrameToX
        // is asked. Showing all 250 frames brings frame 75 inside the widget.
        fForm->SsMain->SetViewRange(0, 250);
        fForm->SsMain->repaint();
        const QPoint at(static_cast<int>(fForm->SsMain->FrameToX(75, true)), fForm->SsMain->height() / 2);

        QTest::mouseClick(fForm->SsMain, Qt::LeftButton, {}, at);
        EXPECT_EQ(fForm->fViewMode, 2);
        // Cutting the pixel to an integer can move the click by a fraction of a frame, hence the
        // tolerance of 1. The player is then compared with the frame the ruler really took, not
        // with 75.
        EXPECT_NEAR(static_cast<double>(fForm->SsMain->StartSelect()), 75, 1);
        EXPECT_NEAR(Frame().GetCurrentTime(), TFrmMain::FrameToTime(fForm->SsMain->StartSelect()), kFrame);
    }
}

TEST_F(MainWindowPreview, AnImportDuringTheTitlePreviewKeepsThePlayersPosition) {
    AddClip("seek.mkv");
    ShowTitlePreview();
    Frame().Seek(1200);
    ASSERT_NEAR(Frame().GetCurrentTime(), 1200, kFrame);
    const auto before = Frame().GetSource();

    // The answer is queued before the click, because the import asks for its files while
    // ImportVideoClick runs.
    fFiles.answers = {TestSupport::FakeFileDialogs::Chosen({MediaClip("h264_aac.mp4")})};
    TestSupport::ScriptedMessages messages;
    fForm->ImportVideoClick();
    ASSERT_EQ(fMovie->fMediaFiles->GetCount(), 2);
    EXPECT_NE(Frame().GetSource(), before) << "the title was loaded again";
    // The 5000 ms of the first clip plus 2000 ms for the imported one. Since the import goes at
    // the end, 1200 ms still means the same picture.
    EXPECT_DOUBLE_EQ(SourceDuration(), 7000);
    EXPECT_EQ(fForm->fViewMode, 2);
    EXPECT_NEAR(Frame().GetCurrentTime(), 1200, kFrame);
    EXPECT_TRUE(messages.shown.empty());
}

// Lets project files with pages be read while it lives.
struct ContentAllocator {
    // Members are initialised before the constructor body runs, so the allocator already exists
    // here. The destructor clears the global first and releases the allocator afterwards, so the
    // global never points at a released object.
    ContentAllocator() { Evo::GlobalCA = allocator.Get(); }
    ~ContentAllocator() { Evo::GlobalCA = nullptr; }
    Evo::Ref<Evo::TEvoDCA> allocator = Evo::MakeRef<Evo::TEvoDCA>();
};

// A new or an opened project takes the old project's preview away with it.
TEST_F(MainWindowPreview, ANewOrOpenedProjectClosesTheOldPreview) {
    const ContentAllocator contents;
    const TestSupport::TempFolder folder;
    const std::string saved = (folder.Path() / "other.dvdprj").string();
    {
        // The inner block ends this message script before the rows below set up their own.
        const TestSupport::ScriptedMessages messages({mrNo});
        fForm->NewClick(fForm->MiNewCustomProject);
        ASSERT_TRUE(WriteProjectFile(*Editor().GetProject(), saved));
    }
    const struct {
        const char* name;
        std::function<void()> replace;
    } rows[] = {
        {"new custom project", [this] { fForm->NewClick(fForm->MiNewCustomProject); }},
        {"opened project", [this, &saved] { EXPECT_TRUE(fForm->OpenProject(saved)); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        AddClip("red.mkv");
        ShowTitlePreview();
        // Proves that the title preview was open, without which the EXPECT_NE checks below would
        // say nothing.
        ASSERT_EQ(fForm->LblViewEditHead->text().toStdString(), "Preview - Timeline");
        fForm->fSaved = true;
        const TestSupport::ScriptedMessages messages({mrNo});

        row.replace();
        EXPECT_NE(fForm->fViewMode, 2);
        EXPECT_NE(fForm->LblViewEditHead->text().toStdString(), "Preview - Timeline");
        EXPECT_EQ(Frame().GetSource(), nullptr);
        EXPECT_EQ(fForm->fPreviewState, 0);
    }
}

// Next Scene stops at each hard cut of the title, also where the colours of
// the two shots stay alike or only their hue turns, and runs through shots
// that pan, turn noisy, fade or zoom.
TEST_F(MainWindowPreview, NextSceneStopsAtEveryCutAndNowhereInsideAShot) {
    // Each search starts at from and has to end at stop, both in milliseconds. The first four rows
    // have a cut at 1000. In the last two the search starts at 0 and the first cut is where the
    // next clip joins, at 3000 or 2000, so an earlier stop means that movement inside the shot was
    // taken for a cut.
    const struct {
        const char* name;
        std::vector<const char*> clips;
        double from;
        double stop;
    } rows[] = {
        {"two test patterns joined", {"pattern_a.mkv", "pattern_b.mkv"}, 200, 1000},
        {"bars turned round", {"bars_turned.mkv"}, 200, 1000},
        {"bars turned in hue", {"bars_hue.mkv"}, 200, 1000},
        {"colours that share no bin", {"red.mkv", "blue.mkv"}, 200, 1000},
        {"one shot to its end", {"one_shot.mkv", "pattern_a.mkv"}, 0, 3000},
        {"a zoom to its end", {"zoom_shot.mkv", "pattern_a.mkv"}, 0, 2000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Remake();
        for (const char* clip : row.clips) AddClip(clip);
        ShowTitlePreview();
        Frame().Seek(row.from);

        fForm->MiNextSceneClick();
        // The search goes on after the click has returned, so the test waits until it ends by
        // itself.
        ASSERT_TRUE(TestSupport::WaitFor([this] { return !Frame().IsSceneSearching(); }));
        // Half a frame is 20 ms, so stopping even one frame beside the cut, 40 ms off, fails.
        EXPECT_NEAR(Frame().GetCurrentTime(), row.stop, kFrame / 2);
    }
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::initializer_list<QWidget*> widgets) : fWidgets(widgets) {
        for (QWidget* widget : fWidgets) widget->installEventFilter(this);
    }
    ~PaintCounter() override {
        // The widgets are held as plain pointers and used again here, so they must outlive the
        // counter. In the test below it is a local object and ends before the fixture's window.
        for (QWidget* widget : fWidgets) widget->removeEventFilter(this);
    }

    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the widgets still paint as usual while they are
        // counted.
        return false;
    }

private:
    std::vector<QWidget*> fWidgets;
};

// A paused preview paints its picture when it changes, not without end.
TEST_F(MainWindowPreview, APausedPreviewPaintsOnlyWhatChanges) {
    AddClip("pattern_a.mkv");
    ShowTitlePreview();
    Frame().Seek(400);
    ASSERT_EQ(Frame().fState, kPaused);
    // Gives the paints caused by showing the window and by the seek time to finish before counting
    // starts.
    QTest::qWait(200);
    PaintCounter counter({Frame().pnlPreview, Frame().ImageView});
    QTest::qWait(500);
    // Two paints in half a second leave room for a stray repaint, while a preview that kept
    // redrawing would go far beyond it.
    EXPECT_LE(counter.paints, 2) << "idle";

    counter.paints = 0;
    Frame().Seek(800);
    ASSERT_TRUE(TestSupport::WaitFor([&counter] { return counter.paints > 0; }))
        << "a new picture is painted";
}

}  // namespace
