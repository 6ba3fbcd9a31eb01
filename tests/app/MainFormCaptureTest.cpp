// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "media/MediaSources.h"
#include "platform/RegistryStore.h"
#include "platform/av/Result.h"
#include "support/FileText.h"
#include "support/MediaClips.h"
#include "support/Patience.h"
#include "support/ScriptedMessages.h"
#include "utils/MessageDlg.h"
#include "utils/ORBRegistry.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using Settings = std::map<std::string, std::string>;
using TestSupport::MediaClip;

constexpr char kCaptureKey[] = "Software\\VELTRIX\\Tarnwick\\";
const std::string kMissingProgram =
    "Video capture application could not be found. Please download and install Tarnwick: "
    "https://www.tessaly.example/download/";

ORBRegistry CaptureKey() {
    return ORBRegistry(Platform::RegistryRoot::LocalMachine, kCaptureKey);
}

std::string BlockName(int run) {
    return "TESSALY_" + std::to_string(getpid()) + "_" + std::to_string(run);
}

bool BlockExists(const std::string& name) {
    return fs::exists("/dev/shm/" + name);
}

// The shown window over a title set "Movie", with the fake capture program
// registered; the media layer opens the clips and passes over any other path
// silently, telling the test of every path it is asked to open.
class CaptureCommand : public AppTest::MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        CaptureKey().WriteString("PathToExe", TESSALY_FAKE_CAPTURE);
        fForm->fCreateMediaFile = [this](const std::string& path, bool thumbnail, int32_t* result) {
            fOpened.push_back(path);
            std::error_code error;
            if (fs::is_regular_file(path, error)) return TMediaFile::CreateFromFile(path, thumbnail, result);
            *result = AV::E_CANCELLED;
            return Evo::Ref<TMediaFile>();
        };
        fMovie = AddTitleSet("Movie");
        fForm->show();
        ASSERT_TRUE(TestSupport::WaitExposed(fForm.get()));
    }

    // Runs the command with the fake program told what to do; the arguments
    // it was started with, or nothing when it did not run.
    Strings Capture(const Settings& settings = {}) {
        fs::remove(fArguments);
        Settings all = settings;
        all["FAKE_CAPTURE_ARGS"] = fArguments;
        for (const auto& [name, value] : all) setenv(name.c_str(), value.c_str(), 1);
        fForm->BtnCaptureVideoClick();
        for (const auto& [name, value] : all) unsetenv(name.c_str());
        if (!fs::exists(fArguments)) return {};
        Strings arguments;
        std::istringstream lines(TestSupport::ReadBytes(fArguments));
        for (std::string line; std::getline(lines, line);) arguments.push_back(line);
        return arguments;
    }

    Strings Imported() const {
        Strings paths;
        for (const TMediaFile* file : fMovie->fMediaFiles->fFiles) paths.push_back(file->GetFilePath());
        return paths;
    }

    TestSupport::TempFolder fTemp;
    const std::string fArguments = (fTemp.Path() / "arguments").string();
    Strings fOpened;
    TDVDTitleSet* fMovie = nullptr;
};

TEST_F(CaptureCommand, ImportsTheRecordedFilesInOneUndoableStep) {
    const Strings clips = {MediaClip("video2000.mkv"), MediaClip("seek.mkv"), MediaClip("pattern_3s.mp4")};
    Capture({{"FAKE_CAPTURE_LIST", clips[0] + "\n" + clips[1] + "\n" + clips[2] + "\n"}});
    EXPECT_EQ(Imported(), clips);
    EXPECT_FALSE(fForm->fSaved);
    EXPECT_TRUE(Evo::History->Undo());
    EXPECT_TRUE(Imported().empty());
    EXPECT_FALSE(Evo::History->Undo()) << "one step";
}

// The list ends at the first zero byte, at the block's 1024 bytes and at the
// end of the object as the program left it; the program's exit code does not matter.
TEST_F(CaptureCommand, ImportsEachLineOfTheListInTheBlock) {
    const std::string a = "/captured/a.mkv";
    const std::string b = "/captured/b.mkv";
    const struct {
        const char* name;
        Settings settings;
        Strings opened;
    } cases[] = {
        {"no trailing line break", {{"FAKE_CAPTURE_LIST", a + "\n" + b}}, {a, b}},
        {"CR, CR LF and blank lines",
         {{"FAKE_CAPTURE_LIST", "\r\n" + a + "\r\n\r\n" + b + "\r" + a + "\n\n"}},
         {a, b, a}},
        {"nothing written", {}, {}},
        {"1024 bytes without a zero",
         {{"FAKE_CAPTURE_LIST", a + "\n" + std::string(2000, 'x')}},
         {a, std::string(1024 - a.size() - 1, 'x')}},
        {"a program that cuts the block short",
         {{"FAKE_CAPTURE_LIST", a + "\n" + b + "\n"}, {"FAKE_CAPTURE_SHRINK", std::to_string(a.size() + 4)}},
         {a, "/ca"}},
        {"a program that empties the block", {{"FAKE_CAPTURE_LIST", a}, {"FAKE_CAPTURE_SHRINK", "0"}}, {}},
        {"a program that fails", {{"FAKE_CAPTURE_LIST", a}, {"FAKE_CAPTURE_EXIT", "1"}}, {a}},
        {"UTF-8", {{"FAKE_CAPTURE_LIST", "/captured/caf\xC3\xA9.mkv"}}, {"/captured/caf\xC3\xA9.mkv"}},
        {"Windows-1252", {{"FAKE_CAPTURE_LIST", "/captured/caf\xE9.mkv"}}, {"/captured/caf\xC3\xA9.mkv"}},
    };
    TestSupport::ScriptedMessages messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fOpened.clear();
        EXPECT_FALSE(Capture(c.settings).empty()) << "the program ran";
        EXPECT_EQ(fOpened, c.opened);
        EXPECT_TRUE(fForm->isVisible());
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Every run has a block of its own, owner-only, that is gone afterwards: a
// second run never sees the first one's list.
TEST_F(CaptureCommand, StartsTheProgramWithAFreshBlockEachRun) {
    const std::string clip = MediaClip("video2000.mkv");
    EXPECT_EQ(Capture({{"FAKE_CAPTURE_LIST", clip}}),
              (Strings{"-filename", "-sharememory:" + BlockName(1), "-noactions", "-buttonclose:Close"}));
    EXPECT_FALSE(BlockExists(BlockName(1)));
    EXPECT_EQ(Imported(), Strings{clip});

    fOpened.clear();
    const Strings second = Capture();
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1], "-sharememory:" + BlockName(2));
    EXPECT_FALSE(BlockExists(BlockName(2)));
    EXPECT_TRUE(fOpened.empty()) << "the first list is not imported again";
    EXPECT_EQ(Imported(), Strings{clip});
}

// The window hides while the program runs and the events go on meanwhile:
// the program here ends only once a timer of this program has fired.
TEST_F(CaptureCommand, HidesTheWindowWhileTheProgramRunsWithoutBlockingIt) {
    const std::string go = (fTemp.Path() / "go").string();
    bool fired = false;
    bool hidden = false;
    QTimer::singleShot(50, [&] {
        fired = true;
        hidden = !fForm->isVisible();
        fTemp.WriteFile("go", "");
    });
    const std::string clip = MediaClip("video2000.mkv");
    Capture({{"FAKE_CAPTURE_WAIT_FOR", go}, {"FAKE_CAPTURE_LIST", clip}});
    EXPECT_TRUE(fired);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(fForm->isVisible());
    EXPECT_EQ(Imported(), Strings{clip});
}

TEST_F(CaptureCommand, AMissingProgramIsNamedWithItsDownloadAddress) {
    const std::string plain = fTemp.WriteFile("plain", "#!/bin/sh\n");
    const struct {
        const char* name;
        std::function<void()> registered;
    } cases[] = {
        {"not registered", [] { CaptureKey().DeleteValue("PathToExe"); }},
        {"empty", [] { CaptureKey().WriteString("PathToExe", ""); }},
        {"a file that does not exist",
         [this] { CaptureKey().WriteString("PathToExe", (fTemp.Path() / "none").string()); }},
        {"a folder", [this] { CaptureKey().WriteString("PathToExe", fTemp.Path().string()); }},
        {"a file that is not executable", [&] { CaptureKey().WriteString("PathToExe", plain); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.registered();
        TestSupport::ScriptedMessages messages({mrOk});
        EXPECT_TRUE(Capture({{"FAKE_CAPTURE_LIST", MediaClip("video2000.mkv")}}).empty()) << "nothing ran";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kMissingProgram);
        EXPECT_EQ(messages.shown[0].type, mtInformation);
        EXPECT_EQ(messages.shown[0].buttons, MsgDlgButtons({mbOK}));
        EXPECT_TRUE(fOpened.empty());
        EXPECT_TRUE(fForm->isVisible());
    }
}

// An executable file that the system cannot start is passed over quietly;
// its block, which nobody wrote, imports nothing.
TEST_F(CaptureCommand, AProgramThatCannotStartImportsNothing) {
    const std::string broken = fTemp.WriteFile("broken", "#!/nonexistent/interpreter\n");
    fs::permissions(broken, fs::perms::owner_exec, fs::perm_options::add);
    CaptureKey().WriteString("PathToExe", broken);
    TestSupport::ScriptedMessages messages;
    Capture();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(fOpened.empty());
    EXPECT_TRUE(fForm->isVisible());
    EXPECT_FALSE(BlockExists(BlockName(1)));
}

}  // namespace
