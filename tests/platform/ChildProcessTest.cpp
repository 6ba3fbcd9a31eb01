// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using Platform::ChildProcess;

// Reads in binary so that the bytes compare exactly. A file that cannot be opened reads as empty.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ChildProcess, RunsTheArgumentsAsTheyStandWithFilesForItsStreams) {
    const TestSupport::TempFolder folder;
    const std::string input = folder.WriteFile("in.txt", "what goes in\n");
    ChildProcess::Setup setup;
    setup.log = (folder.Path() / "log.txt").string();
    std::string why;

    // No shell reads the arguments: quotes, semicolons and $ stay as they are.
    setup.arguments = {"echo", "a; rm -rf \"$HOME\" `x` | y"};
    ChildProcess echo;
    ASSERT_TRUE(echo.Start(setup, why)) << why;
    EXPECT_EQ(echo.Wait(nullptr), 0);
    // No output file is set, so what the child prints goes to the log.
    EXPECT_EQ(Read(setup.log), "a; rm -rf \"$HOME\" `x` | y\n");

    // With an output file set, standard output goes there and the log receives the errors. cat
    // copies its input for "-", then fails on the missing file, hence the text in one file, the
    // message in the other and exit code 1.
    setup.arguments = {"cat", "-", "no such file"};
    setup.input = input;
    setup.output = (folder.Path() / "out.txt").string();
    ChildProcess cat;
    ASSERT_TRUE(cat.Start(setup, why)) << why;
    EXPECT_EQ(cat.Wait(nullptr), 1);
    EXPECT_EQ(Read(setup.output), "what goes in\n");
    EXPECT_NE(Read(setup.log).find("no such file"), std::string::npos);
    // The tail is counted in bytes, and the newline is one of the four.
    EXPECT_EQ(Platform::FileTail(setup.output, 4), " in\n");

    // A program that does not exist already fails in Start, with its name in the reason, so there
    // is no child to wait for.
    setup.arguments = {"tessaly-no-such-program"};
    ChildProcess missing;
    EXPECT_FALSE(missing.Start(setup, why));
    EXPECT_NE(why.find("tessaly-no-such-program"), std::string::npos);
}

TEST(ChildProcess, PausesResumesAndKills) {
    const TestSupport::TempFolder folder;
    ChildProcess::Setup setup;
    // Never ends by itself and keeps the log growing, so the file size shows whether the child is
    // running.
    setup.arguments = {"sh", "-c", "while :; do echo tick; sleep 0.02; done"};
    setup.log = (folder.Path() / "log.txt").string();
    ChildProcess child;
    std::string why;
    ASSERT_TRUE(child.Start(setup, why)) << why;
    const auto size = [&] { return std::filesystem::file_size(setup.log); };
    int ticks = 0;
    bool paused = false;
    uintmax_t held = 0;
    // Wait calls this function again and again while the child lives, which lets the test steer
    // the child by counting the calls.
    const int exitCode = child.Wait([&] {
        ++ticks;
        // Let it write, pause it, see that it writes nothing, resume, kill.
        if (ticks == 4) {
            child.Pause();
            paused = true;
        } else if (ticks == 6) {
            // Measured two calls after Pause, so that a write already underway can still land
            // before the size is taken as fixed.
            held = size();
        } else if (ticks == 12) {
            EXPECT_EQ(size(), held);
            child.Resume();
            paused = false;
        } else if (ticks > 12 && size() > held) {
            // Killed only once the log has grown past the held size, which proves that Resume
            // worked.
            child.Kill();
        }
        ASSERT_LT(ticks, 1000) << "the child did not go on after Resume";
    });
    EXPECT_FALSE(paused);
    // A killed child has no exit code of its own, and Wait reports -1.
    EXPECT_EQ(exitCode, -1);
    EXPECT_GT(held, 0u);
}

TEST(ChildProcess, KillEndsAPausedChild) {
    const TestSupport::TempFolder folder;
    ChildProcess::Setup setup;
    setup.arguments = {"sleep", "60"};
    setup.log = (folder.Path() / "log.txt").string();
    ChildProcess child;
    std::string why;
    ASSERT_TRUE(child.Start(setup, why)) << why;
    child.Pause();
    // Wait blocks this thread, so the kill has to come from another. The thread uses child by
    // reference and is joined before child goes out of scope.
    std::thread killer([&] { child.Kill(); });
    EXPECT_EQ(child.Wait(nullptr), -1);
    killer.join();
}

}  // namespace
