// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ORBHelp.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/FakeShellPorts.h"
#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

// A help folder, a viewer and the fakes, in place for one test.
class HelpFixture : public ::testing::Test {
protected:
    // The viewer is an empty file because the fake launcher runs nothing; it only has to exist,
    // since Show starts no viewer that is missing.
    HelpFixture() {
        std::filesystem::create_directory(fFolder.Path() / "help");
        help = (fFolder.Path() / "help").string();
        viewer = fFolder.WriteFile("tessaly-help", "");
        ORBHelp::SetMachine({&launcher, &connectivity, viewer});
    }
    // The order matters. Deinitialize stops the viewer through the launcher, so it must run while
    // the launcher is still in place. After that, SetMachine drops the pointers to members that
    // are about to be destroyed. The folder and type are kept outside the fixture and are reset
    // for the next test.
    ~HelpFixture() override {
        ORBHelp::Deinitialize();
        ORBHelp::SetMachine({});
        ORBHelp::Initialize("", 0);
    }

    TestSupport::TempFolder fFolder;
    std::string help;
    std::string viewer;
    TestSupport::FakeProcessLauncher launcher;
    TestSupport::FakeConnectivity connectivity;
};

TEST_F(HelpFixture, StartsTheViewerOnTheFolderAndTheTopic) {
    // Types 1 and -1 put the topic behind the folder and add the "::" only when the topic lacks
    // it. Type 0 ignores the topic. Type 2 does as type 1 when connected, and otherwise shows
    // NoConnection.htm whatever the topic was.
    const struct {
        ORBHelpType type;
        bool connected;
        const char* topic;
        std::string argument;
    } cases[] = {
        {1, true, "", help},
        {1, true, "/a.htm", help + "::/a.htm"},
        {1, true, "::/a.htm", help + "::/a.htm"},
        {-1, true, "/a.htm", help + "::/a.htm"},
        {-1, true, "::/a.htm", help + "::/a.htm"},
        {0, true, "", help},
        {0, true, "/a.htm", help},
        {0, true, "::/a.htm", help},
        {2, true, "", help},
        {2, true, "/a.htm", help + "::/a.htm"},
        {2, true, "::/a.htm", help + "::/a.htm"},
        {2, false, "", help + "::/NoConnection.htm"},
        {2, false, "/a.htm", help + "::/NoConnection.htm"},
        {2, false, "::/a.htm", help + "::/NoConnection.htm"},
    };
    for (const auto& c : cases) {
        // The fakes collect calls over all cases, so they are emptied to let the counts below
        // speak of one Show alone.
        launcher.starts.clear();
        connectivity.asked.clear();
        connectivity.connected = c.connected;
        ORBHelp::Initialize(help, c.type);
        ORBHelp::Show(c.topic);
        const std::string what = std::to_string(c.type) + " " + c.topic;
        ASSERT_EQ(launcher.starts.size(), 1u) << what;
        EXPECT_EQ(launcher.starts[0].program, viewer) << what;
        EXPECT_EQ(launcher.starts[0].arguments, Strings{c.argument}) << what;
        EXPECT_EQ(connectivity.asked, c.type == 2 ? Strings{"help.tessaly.example:80"} : Strings{}) << what;
    }
    EXPECT_EQ(ORBHelp::GetPath(), help);
}

TEST_F(HelpFixture, EndsTheViewerBeforeEveryShowAndStartsNothingWithoutFolderOrViewer) {
    ORBHelp::Initialize(help, 1);
    ORBHelp::Show("");
    ORBHelp::Show("/a.htm");
    ORBHelp::Deinitialize();
    // The first Show also stops, although nothing runs yet.
    EXPECT_EQ(launcher.calls, (Strings{"stop", "start", "stop", "start", "stop"}));

    launcher.calls.clear();
    ORBHelp::Initialize(help + "/missing", 1);
    ORBHelp::Show("");
    ORBHelp::Initialize("", 1);
    ORBHelp::Show("");
    ORBHelp::Initialize(help, 1);
    ORBHelp::SetMachine({&launcher, &connectivity, viewer + ".missing"});
    ORBHelp::Show("");
    // A missing folder, an empty folder name and a missing viewer each give one Show, which still
    // ends the old viewer but starts no new one.
    EXPECT_EQ(launcher.calls, (Strings{"stop", "stop", "stop"}));
}

// The state of a process, "" when there is none (or it has been waited for).
std::string ProcessState(int64_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    // The name of the program stands in parentheses and may itself contain spaces or a closing
    // one, so the last one counts. In "42 (a) b) S 1" the state is the S two characters after it.
    const size_t close = line.rfind(')');
    return close == std::string::npos ? std::string() : line.substr(close + 2, 1);
}

// The arguments in this file are separated by zero bytes. A process that is gone gives an empty
// list.
Strings CommandLine(int64_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    Strings arguments;
    std::string argument;
    while (std::getline(file, argument, '\0')) arguments.push_back(argument);
    return arguments;
}

// The command line of a process once it runs the program: just started, it
// may still be in its exec, with its parent's command line or none yet.
Strings CommandLineRunning(int64_t pid, const std::string& program) {
    using namespace std::chrono_literals;
    Strings arguments = CommandLine(pid);
    // This waits for about ten seconds at most and gives up sooner when the process is gone. The
    // last command line read is returned in either case, so a failed comparison shows it.
    for (int tries = 0; tries < 1000 && (arguments.empty() || arguments[0] != program); ++tries) {
        if (ProcessState(pid).empty()) break;
        std::this_thread::sleep_for(10ms);
        arguments = CommandLine(pid);
    }
    return arguments;
}

// The real launcher, with the ids of what it started.
class RecordingLauncher : public Platform::ProcessLauncher {
public:
    int64_t Start(const std::string& program, const Strings& arguments) override {
        pids.push_back(fReal.Start(program, arguments));
        return pids.back();
    }
    void Stop() override { fReal.Stop(); }

    std::vector<int64_t> pids;

private:
    Platform::QtProcessLauncher fReal;
};

TEST(ORBHelp, KeepsOneRealViewerAliveAndEndsIt) {
    const TestSupport::TempFolder folder;
    // The space in the name checks that the folder reaches the viewer as one argument and is not
    // split.
    const std::filesystem::path help = folder.Path() / "my help";
    std::filesystem::create_directory(help);
    folder.WriteFile("my help/index.htm", "<html><head><title>Help</title></head><body>Help</body></html>");
    RecordingLauncher launcher;
    // Type 1 does not ask for a connection, so none has to be supplied.
    ORBHelp::SetMachine({&launcher, nullptr, TESSALY_HELP_VIEWER});
    ORBHelp::Initialize(help.string(), 1);
    ORBHelp::Show("");
    ORBHelp::Show("/index.htm");
    ASSERT_EQ(launcher.pids.size(), 2u);
    ASSERT_NE(launcher.pids[0], 0);
    ASSERT_NE(launcher.pids[1], 0);
    // An ended process that nobody has waited for would still be listed with the state Z. The
    // empty string therefore means that the second Show both ended the first viewer and collected
    // it.
    EXPECT_EQ(ProcessState(launcher.pids[0]), "");
    EXPECT_NE(ProcessState(launcher.pids[1]), "");
    EXPECT_NE(ProcessState(launcher.pids[1]), "Z");
    EXPECT_EQ(CommandLineRunning(launcher.pids[1], TESSALY_HELP_VIEWER),
              (Strings{TESSALY_HELP_VIEWER, help.string() + "::/index.htm"}));
    // The launcher is local to this test, so its viewer is ended first and the pointer to it is
    // dropped afterwards.
    ORBHelp::Deinitialize();
    EXPECT_EQ(ProcessState(launcher.pids[1]), "");
    ORBHelp::SetMachine({});
    ORBHelp::Initialize("", 0);
}

}  // namespace
