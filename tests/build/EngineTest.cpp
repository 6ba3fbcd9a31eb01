// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "build/BuildTestSupport.h"
#include "evo/ModelTestSupport.h"
#include "platform/av/Result.h"

namespace {

namespace fs = std::filesystem;
using namespace Evo;
using BuildTest::WaitFor;

// Takes whole builds through the builder over fake components, from the plan of steps to the end,
// a failure or a stop. A test fills the project and calls Start, which lays out the steps and
// their weights; the ticks then move the build through conversion, menus and authoring, while the
// test steers the fakes to hold, fail or finish. A build that ends by itself reports once through
// fEvents, whereas one stopped from outside reports nothing. The fakes keep their settings, tasks
// and call logs from one build to the next, so tests with several builds reset them or count
// across builds.
class BuildEngine : public BuildTest::BuilderFixture {
protected:
    // 30 s of first-play video, title sets of 10 and 5 minutes, a visible
    // main page and three title-set pages.
    void WorkedExample() {
        // Durations are in milliseconds, so 30000 is the 30 s. At 0.02 per millisecond this file
        // weighs 600 and the two title sets weigh 12000 and 6000.
        const Ref<TMediaFile> intro = File("/media/intro.mkv", 30000);
        fProject->fFirstPlayFiles->Add(intro.Get());
        TDVDTitleSet* first = AddTitleSet("First", {400000, 200000});
        TDVDTitleSet* second = AddTitleSet("Second", {300000});
        AddPage(*first, "Menu", 2);
        AddPage(*first, "Chapters", 3, false);
        AddPage(*second, "Menu", 2);
        SetMainPage("Main");
    }

    // Reads the plan of the current build. A stopped builder has no steps, so after Stop the list
    // is empty.
    std::vector<uint32_t> Codes() const {
        std::vector<uint32_t> codes;
        for (int32_t i = 0; i < fBuilder->GetStepCount(); ++i) codes.push_back(fBuilder->GetStepCode(i));
        return codes;
    }

    std::vector<int64_t> Weights() const {
        std::vector<int64_t> weights;
        for (int32_t i = 0; i < fBuilder->GetStepCount(); ++i) weights.push_back(fBuilder->GetStepWeight(i));
        return weights;
    }
};

TEST_F(BuildEngine, StepsAndWeightsFollowWhatIsBuilt) {
    WorkedExample();
    const struct {
        const char* what;
        bool menus;
        bool titles;
        std::vector<uint32_t> codes;
        std::vector<int64_t> weights;
        int32_t firstPlayOffset;
    } cases[] = {
        {"both", true, true, {1, 0xFF000002, 2, 16777218, 3, 4}, {10, 600, 12000, 6000, 800, 20}, 1},
        {"titles only", false, true, {1, 0xFF000002, 2, 16777218}, {10, 600, 12000, 6000}, 1},
    };
    // The same builder and project serve both cases; the Stop at the end of the loop clears the
    // plan for the next Start. Without menus the plan ends after the last title set, so steps 3
    // and 4 are missing. 16777218 is 0x01000002: the title steps share their low bits and differ
    // in the top byte, 0xFF for the first play, then 0 and 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start(c.menus, c.titles));
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(Weights(), c.weights);
        int64_t total = 0;
        for (const int64_t weight : c.weights) total += weight;
        EXPECT_EQ(fBuilder->GetTotalWeight(), total);
        EXPECT_EQ(fBuilder->GetFirstPlayOffset(), c.firstPlayOffset);
        // Without a tick no step has begun: Start only lays out the plan.
        EXPECT_EQ(fBuilder->GetCurrentStepCode(), 0u);
        EXPECT_EQ(fBuilder->GetState(), bsReady);
        fBuilder->Stop(false);
    }
}

TEST_F(BuildEngine, TitleSetsAreNumberedAfterTheFirstPlay) {
    // 49 * 0.02 is 0.98, which is cut to 0. The step stays in the plan all the same and is
    // converted below.
    AddTitleSet("Short", {49});
    ASSERT_TRUE(Start(false, true));
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(Weights(), (std::vector<int64_t>{10, 0})) << "49 ms weighs trunc(0.98)";
    // With no first-play video nothing comes ahead of the title sets, so the offset is 0 and the
    // task carries number 1.
    EXPECT_EQ(fBuilder->GetFirstPlayOffset(), 0);
    RunToEnd();
    ASSERT_EQ(converter().tasks.size(), 1u);
    EXPECT_NE(converter().tasks[0].find("TitlesetNumber = \"1\""), std::string::npos);
    EXPECT_TRUE(converter().authorTitleSet) << "titles without menus are authored by the converter";
}

TEST_F(BuildEngine, HugeDurationsKeepTheProgressInRange) {
    // 1e300 ms times 0.02 is far beyond an int64_t. The weight has to be bounded, and low enough
    // that adding the other steps does not wrap the total either.
    AddTitleSet("Huge", {1e300});
    AddTitleSet("Normal", {60000});
    ASSERT_TRUE(Start(false, true));
    EXPECT_GT(fBuilder->GetStepWeight(1), int64_t{1} << 40);
    EXPECT_GT(fBuilder->GetTotalWeight(), fBuilder->GetStepWeight(1));
    // TickUntil leaves the conversion running; RunUntil would finish it before its progress could
    // be set.
    ASSERT_TRUE(TickUntil([&] { return fBuilder->GetCurrentStepCode() == 2u; }));
    converter().Progress(500000);
    fBuilder->TimerTick();
    // Half of the huge step is done, plus the 10 of the step before it. Half of the total also
    // includes half of the other weights, (10 + 1200) / 2 = 605, so the share stays just below 50
    // percent and is cut to 49.
    EXPECT_EQ(fBuilder->GetTotalProgress(), 49);
}

TEST_F(BuildEngine, TotalProgressWeighsTheSteps) {
    WorkedExample();
    ASSERT_TRUE(Start(true, true));
    // Stops at the first-play conversion, with only the step of weight 10 behind it. TickUntil
    // keeps that conversion open so its progress can be set by hand.
    ASSERT_TRUE(TickUntil([&] { return fBuilder->GetCurrentStepCode() == 0xFF000002u; }));
    EXPECT_EQ(fBuilder->GetTaskProgress(), 0);
    const int32_t before = fProgressEvents;
    // Progress counts in millionths: 500000 is 50 percent of the task. Half of the step's 600 is
    // 300, and with the 10 already done that makes 310.
    converter().Progress(500000);
    fBuilder->TimerTick();
    EXPECT_EQ(fBuilder->GetTaskProgress(), 50);
    EXPECT_EQ(fBuilder->GetTotalProgress(), 1) << "trunc(310 / 19430 * 100)";
    EXPECT_EQ(fProgressEvents, before + 1);
    fBuilder->TimerTick();
    EXPECT_EQ(fProgressEvents, before + 1) << "nothing while the task progress stands still";
    // The open conversion is finished by hand; RunToEnd finishes the two title sets after it.
    converter().Finish();
    RunToEnd();
    EXPECT_EQ(fEvents, (std::vector<std::string>{"finished"}));
    EXPECT_EQ(fBuilder->GetTotalProgress(), 100);
    // The whole call list is compared, so it also proves the order: the finaliser is initialised
    // before it rebuilds, and both work on the output folder.
    EXPECT_EQ(finalizer().Calls(), (std::vector<std::string>{"initialize " + fOutput, "rebuild " + fOutput}));
    EXPECT_EQ(menu().builds, 1);
    EXPECT_EQ(converter().tasks.size(), 3u);
    EXPECT_FALSE(converter().authorTitleSet) << "the finaliser authors a disc with menus";
}

TEST_F(BuildEngine, AFailedStepEndsInOnBuildErrorWithItsReason) {
    AddTitleSet("Title", {4000});
    const struct {
        const char* what;
        std::function<void()> arrange;
        // Done to the converter once it converts.
        std::function<void(TestSupport::FakeConverter&)> convert;
        std::string reason;
    } cases[] = {
        {"the converter refuses the task",
         [this] {
             converter().startResult = AV::E_FAIL;
             converter().errorText = "the task names no output folder";
         },
         nullptr, "the task names no output folder"},
        {"an error, then the converter's stop", [this] { converter().errorText = "No space left on device"; },
         [](TestSupport::FakeConverter& c) { c.Fail(AV::E_CONVERT_WRITE); }, "No space left on device"},
        {"the menu build fails",
         [this] {
             menu().buildResult = false;
             menu().errorText = "spumux failed: cannot read menu-01-highlight.png";
         },
         nullptr, "spumux failed: cannot read menu-01-highlight.png"},
        {"the finaliser refuses",
         [this] {
             finalizer().initializeResult = false;
             finalizer().errorText = "the stream menu-02.mpg of menu page 2 is missing";
         },
         nullptr, "the stream menu-02.mpg of menu page 2 is missing"},
        {"the authoring fails",
         [this] {
             finalizer().rebuildResult = false;
             finalizer().errorText = "dvdauthor failed: ERR:  2 opening input video file";
         },
         nullptr, "dvdauthor failed: ERR:  2 opening input video file"},
        {"the authoring throws", [this] { finalizer().exceptionText = "filesystem error: cannot rename"; },
         nullptr, "filesystem error: cannot rename"},
        {"the failing part gives no reason", [this] { finalizer().rebuildResult = false; }, nullptr, ""},
    };
    // The fakes outlive a build, so each case first clears what the previous one set. Without this
    // an earlier failure would strike again and hide the one under test.
    const auto nothingFails = [this] {
        converter().startResult = AV::S_OK;
        converter().errorText.clear();
        menu().buildResult = true;
        menu().errorText.clear();
        finalizer().initializeResult = true;
        finalizer().rebuildResult = true;
        finalizer().errorText.clear();
        finalizer().exceptionText.clear();
        fEvents.clear();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nothingFails();
        c.arrange();
        ASSERT_TRUE(Start(true, true));
        // Ticks here instead of through RunUntil, which would finish every conversion and leave no
        // room for a failing one. A null convert means the conversion succeeds and the fault comes
        // from another part. The result is not checked, since a wait that runs out shows as a
        // missing "error" below.
        WaitFor([&] {
            fBuilder->TimerTick();
            if (converter().status() == 1) {
                if (c.convert)
                    c.convert(converter());
                else
                    converter().Finish();
            }
            return !fBuilder->IsActive();
        });
        EXPECT_EQ(fEvents, (std::vector<std::string>{"error"}));
        // The case without a reason follows one that had a reason, so text left over from the
        // earlier build would show here.
        EXPECT_EQ(fBuilder->GetErrorText(), c.reason);
        fBuilder->TimerTick();
        EXPECT_EQ(fEvents.size(), 1u) << "nothing after the end";
    }
    // The builder that has just failed repeatedly must still complete a build, and the last reason
    // must be gone.
    nothingFails();
    ASSERT_TRUE(Start(true, true));
    RunToEnd();
    EXPECT_EQ(fEvents, (std::vector<std::string>{"finished"}));
    EXPECT_EQ(fBuilder->GetErrorText(), "") << "a finished build leaves no reason behind";
}

TEST_F(BuildEngine, PausingChangesOnlyWhatRuns) {
    AddTitleSet("Title", {4000});
    fBuilder->SetPaused(true);
    EXPECT_FALSE(fBuilder->GetPaused()) << "no build is active";

    ASSERT_TRUE(Start(true, true));
    ASSERT_TRUE(TickUntil([&] { return converter().status() == 1; }));
    // Emptied so that the comparison below sees only what the pause calls cause.
    fBackend->log->clear();
    // Five calls, two real changes: resuming a build that runs and repeating a state must not
    // reach the converter, so its log holds one suspend and one resume.
    fBuilder->SetPaused(false);
    fBuilder->SetPaused(true);
    fBuilder->SetPaused(true);
    EXPECT_TRUE(fBuilder->GetPaused());
    fBuilder->SetPaused(false);
    fBuilder->SetPaused(false);
    EXPECT_EQ(*fBackend->log, (std::vector<std::string>{"converter suspend", "converter resume"}));

    // Finalisation: the finaliser holds its process.
    converter().Finish();
    // Keeps the rebuild running until it is cancelled, so that there is something to pause. It has
    // to be set before the ticks reach that step.
    finalizer().blockUntilCancel = true;
    ASSERT_TRUE(TickUntil([&] { return finalizer().rebuilding.load(); }));
    fBuilder->SetPaused(true);
    fBuilder->SetPaused(false);
    const std::vector<std::string> calls = finalizer().Calls();
    // Only the last two calls matter here; those made earlier by the finalisation come before them
    // in the list.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"suspend", "resume"}));
    // The fake rebuild returns only on a cancel, so the test must end the build itself.
    fBuilder->Cancel();
}

TEST_F(BuildEngine, StopWaitsForTheMenuBuildToReturn) {
    AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    menu().blockUntilCancel = true;
    ASSERT_TRUE(Start(true, true));
    // RunUntil, not TickUntil: the title set has to be converted before the menu step begins.
    ASSERT_TRUE(RunUntil([&] { return menu().building.load(); }));
    // Paused first, so that the stop also has to get through a build that is being held.
    fBuilder->SetPaused(true);
    fBuilder->Cancel();
    // Read straight after Cancel with no wait, so it passes only if Cancel itself waited for the
    // menu build to leave.
    EXPECT_FALSE(menu().building) << "Stop returned before Build did";
    EXPECT_EQ(menu().builds, 1);
    EXPECT_FALSE(fBuilder->IsActive());
    EXPECT_FALSE(fBuilder->GetPaused());
    fBuilder->TimerTick();
    EXPECT_TRUE(fEvents.empty()) << "a stop from outside raises nothing";
}

TEST_F(BuildEngine, StopCancelsTheAuthoring) {
    AddTitleSet("Title", {4000});
    finalizer().blockUntilCancel = true;
    // Gives the interrupted rebuild a reason to report, which makes the empty error text below a
    // real check that a stop discards it.
    finalizer().errorText = "authoring the disc was stopped";
    ASSERT_TRUE(Start(true, true));
    ASSERT_TRUE(RunUntil([&] { return finalizer().rebuilding.load(); }));
    fBuilder->Cancel();
    EXPECT_FALSE(finalizer().rebuilding);
    EXPECT_GE(finalizer().cancels, 1);
    fBuilder->TimerTick();
    EXPECT_TRUE(fEvents.empty());
    EXPECT_EQ(fBuilder->GetErrorText(), "") << "a stop is no failure";
}

TEST_F(BuildEngine, RunRefusesWhatCannotBeBuilt) {
    AddTitleSet("Title", {4000});
    const std::string file = fTemp.WriteFile("file", "x");
    QM3::MPEG2Profile empty;
    // The cases run in order on one builder. The last repeats the missing folder after the
    // profile's assertion text, so a reason that was not replaced would show.
    const struct {
        const char* what;
        std::string folder;
        bool menus;
        bool titles;
        const QM3::AVProfile* profile;
        // The start of the reason given.
        std::string reason;
    } cases[] = {
        {"a missing folder", fOutput + "/missing", true, true, &fProfile,
         "There is no folder " + fOutput + "/missing to build into."},
        {"a file", file, true, true, &fProfile, "There is no folder " + file + " to build into."},
        {"nothing to build", fOutput, false, false, &fProfile,
         "A disc needs its titles: build the titles too."},
        {"menus alone", fOutput, true, false, &fProfile, "A disc needs its titles: build the titles too."},
        {"a profile without formats", fOutput, true, true, &empty,
         "EVO Assertion faled:fVideoFormat != NULL\r\n"},
        {"then a missing folder", fOutput + "/missing", true, true, &fProfile,
         "There is no folder " + fOutput + "/missing to build into."},
    };
    // Taken before the first try: a refused Run must hand back any reference to the project that
    // it took on the way.
    const int32_t references = EvoTest::RefCount(fProject.Get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(fBuilder->Run(c.folder, fProject.Get(), *c.profile, c.menus, c.titles));
        EXPECT_FALSE(fBuilder->IsActive());
        EXPECT_EQ(EvoTest::RefCount(fProject.Get()), references);
        // Only the start is compared, as a reason may go on after it.
        EXPECT_EQ(fBuilder->GetErrorText().substr(0, c.reason.size()), c.reason);
        EXPECT_FALSE(fBuilder->GetErrorText().empty()) << "every refusal says why";
    }
    // A refusal is told by the return value and the error text alone: a later tick converts
    // nothing and raises no event.
    fBuilder->TimerTick();
    EXPECT_TRUE(converter().tasks.empty());
    EXPECT_TRUE(fEvents.empty());
}

TEST_F(BuildEngine, AStoppedBuilderIsReadyForTheNextBuild) {
    AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    // Counted once the project is filled, so the single reference added below is the one the
    // running build holds; Stop must give it back.
    const int32_t references = EvoTest::RefCount(fProject.Get());
    ASSERT_TRUE(Start(true, true));
    EXPECT_EQ(EvoTest::RefCount(fProject.Get()), references + 1);
    ASSERT_FALSE(fBuilder->GetTempFolder().empty());
    ASSERT_TRUE(TickUntil([&] { return converter().status() == 1; }));
    fBuilder->Stop(false);
    EXPECT_EQ(*(fBackend->log->end() - 1), "converter stop");
    EXPECT_EQ(EvoTest::RefCount(fProject.Get()), references);
    EXPECT_EQ(fBuilder->GetStepCount(), 0);
    EXPECT_EQ(fBuilder->GetCurrentStepCode(), 0u);
    // Stop also removes the build's own folder under TMPDIR, not just the files in it.
    EXPECT_TRUE(fs::is_empty(fTemp.Path() / "tmp"));

    // The builder is inactive, so the condition holds at the first try and not one tick is made.
    RunToEnd();
    EXPECT_TRUE(fEvents.empty());
    ASSERT_TRUE(Start(true, true));
    RunToEnd();
    EXPECT_EQ(fEvents, (std::vector<std::string>{"finished"}));
    // One task comes from the stopped build and one from the finished build, as the fake keeps its
    // list across builds.
    EXPECT_EQ(converter().tasks.size(), 2u);
}

TEST_F(BuildEngine, EveryStartReachesItsStep) {
    AddPage(*AddTitleSet("Title", {4000}), "Menu", 2);
    // Repeated because the steps run on another thread, where a start lost to timing would not
    // show in every build. Such a start would leave the build active until the wait runs out, and
    // the events would then be one short. fEvents is not cleared, hence build + 1.
    for (int32_t build = 0; build < 200; ++build) {
        ASSERT_TRUE(Start(true, true));
        RunToEnd();
        ASSERT_EQ(fEvents.size(), static_cast<size_t>(build + 1)) << "build " << build;
        ASSERT_EQ(fEvents.back(), "finished");
    }
    EXPECT_EQ(menu().builds, 200);
}

TEST_F(BuildEngine, TemporaryFilesStayInAPrivateFolder) {
    // A link planted at a fixed name in the shared directory leads nowhere.
    const fs::path target = fTemp.Path() / "target";
    // A folder with a file in it stands behind the link, so that writing or deleting through the
    // link would leave a trace.
    fs::create_directory(target);
    const std::string kept = fTemp.WriteFile("target/kept", "x");
    fs::create_directory_symlink(target, fTemp.Path() / "tmp" / "Tessaly");

    ASSERT_TRUE(Start(true, true));
    const std::string folder = fBuilder->GetTempFolder();
    ASSERT_FALSE(folder.empty());
    // The folder name ends in a slash, so the first parent_path only strips that and the second
    // gives the directory above. The build's folder therefore lies directly in TMPDIR.
    EXPECT_EQ(fs::path(folder).parent_path().parent_path(), fTemp.Path() / "tmp");
    // rfind from position 0 can match only at the start, which makes this a prefix test. The fixed
    // name "Tessaly" does not pass it.
    EXPECT_EQ(fs::path(folder).parent_path().filename().string().rfind("Tessaly-", 0), 0u);
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    // Only the owner may list, enter or change the folder; the mask drops the file type bits from
    // the mode.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Asking for a name creates no file, so the same name comes back until something takes it.
    // With tmp0 and tmp1 written, the next free one is tmp2.
    EXPECT_EQ(fBuilder->GetTempFileName(), folder + "tmp0");
    fTemp.WriteFile(fs::relative(folder + "tmp0", fTemp.Path()).string(), "x");
    fTemp.WriteFile(fs::relative(folder + "tmp1", fTemp.Path()).string(), "x");
    EXPECT_EQ(fBuilder->GetTempFileName(), folder + "tmp2");
    fs::remove(folder + "tmp0");
    fs::create_directory(folder + "tmp0");
    EXPECT_EQ(fBuilder->GetTempFileName(), folder + "tmp0") << "a folder does not take the name";

    // A second builder gets a folder of its own without a build. It is removed by hand here, as it
    // would otherwise be counted as a leftover at the end.
    TDVDBuilder other;
    EXPECT_NE(other.GetTempFolder(), folder);
    other.RemoveTempFolder();

    fBuilder->Stop(false);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_symlink(fTemp.Path() / "tmp" / "Tessaly"));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(std::distance(fs::directory_iterator(fTemp.Path() / "tmp"), fs::directory_iterator()), 1)
        << "only the planted link is left";
}

TEST_F(BuildEngine, AFolderPutInPlaceOfOursStays) {
    ASSERT_TRUE(Start(true, true));
    const std::string folder = fBuilder->GetTempFolder();
    const std::string moved = (fTemp.Path() / "moved").string();
    fs::rename(folder, moved);
    // The build's folder is moved away and a link to the whole test folder takes its name. A
    // cleanup that followed the link would delete the output folder along with the rest, so
    // VIDEO_TS must still exist after Stop, and so must the link.
    fs::create_directory_symlink(fTemp.Path(), fs::path(folder).parent_path());
    fBuilder->Stop(false);
    EXPECT_TRUE(fs::is_symlink(fs::path(folder).parent_path()));
    EXPECT_TRUE(fs::exists(fTemp.Path() / "VIDEO_TS"));
}

}  // namespace
