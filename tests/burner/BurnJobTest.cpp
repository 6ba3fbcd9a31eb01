// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTimer>

#include "burner/AuthoredDisc.h"
#include "burner/BurnJob.h"
#include "support/DiscTestSupport.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Burns through a real job, with a "stdio:" image file in place of a drive, and checks what the
// job reports and what it leaves on disk. RunJob turns the job's callbacks into a plain call:
// percentages and the ending gather in one Outcome while an event loop waits. One test reads the
// image back and compares its title with the source folder's; the other gives a folder that does
// not exist.
struct Outcome {
    bool ended = false;
    bool succeeded = false;
    std::string message;
    std::vector<int> progress;
};

Outcome RunJob(const std::vector<std::string>& folders, const std::string& device) {
    Outcome outcome;
    QEventLoop loop;
    Burner::BurnJob job([&](int percent) { outcome.progress.push_back(percent); },
                        [&](bool succeeded, const std::string& message) {
                            // The braces copy the percentages gathered so far into the new value
                            // before it replaces the old one, so they outlast the ending.
                            outcome = {true, succeeded, message, outcome.progress};
                            loop.quit();
                        });
    // Five minutes at most; if the loop ends this way, ended is still false and the tests stop on
    // it.
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    job.Start(folders, device);
    // A quit before exec has no effect, so if Start itself reported the ending, entering the loop
    // would wait for the timer.
    if (!outcome.ended) loop.exec();
    return outcome;
}

TEST(BurnJob, WritesAFolderThatDvdReadersOpenWithTheSameTitles) {
    TestSupport::TempFolder temp;
    const std::string folder = BurnerTest::AuthorFolder(temp.Path() / "a \"b\" c");
    ASSERT_FALSE(folder.empty()) << "ffmpeg and dvdauthor make the disc folder";
    const std::string image = (temp.Path() / "disc.iso").string();
    const Outcome outcome = RunJob({folder}, "stdio:" + image);
    ASSERT_TRUE(outcome.ended);
    EXPECT_TRUE(outcome.succeeded) << outcome.message;
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_EQ(outcome.progress.front(), 0);
    EXPECT_EQ(outcome.progress.back(), 100);
    // Repeats are allowed: 0, 40, 40, 100 passes, while a step back from 40 to 39 fails.
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));

    const std::vector<DiscTest::Title> expected = DiscTest::ReadTitles(folder);
    const std::vector<DiscTest::Title> burnt = DiscTest::ReadTitles(image);
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_EQ(burnt.size(), expected.size());
    EXPECT_EQ(burnt[0].titleSet, expected[0].titleSet);
    EXPECT_EQ(burnt[0].chapterStarts, expected[0].chapterStarts);
    EXPECT_DOUBLE_EQ(burnt[0].length, expected[0].length);
}

TEST(BurnJob, AFailedStepEndsTheBurnWithTheProgramsLastWords) {
    TestSupport::TempFolder temp;
    const Outcome outcome =
        RunJob({(temp.Path() / "missing").string()}, "stdio:" + (temp.Path() / "x.iso").string());
    ASSERT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.message.empty());
    EXPECT_FALSE(fs::exists(temp.Path() / "x.iso"));
}

}  // namespace
