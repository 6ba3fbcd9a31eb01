// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "ChildRun.h"
#include "app/ProjectFileNames.h"
#include "platform/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

// The lines a project's missing paths would use.
constexpr size_t kMissingPaths = 3;

// Missing-path reports at the size limit, of line ends alone or of one
// line: the lines asked for are read in seconds, and in memory of those
// lines, at most a few times the report's size.
TEST(HostilePathReports, ReportsAtTheSizeLimitReadOnlyTheLinesUsed) {
    constexpr long kMemoryLimitKiB = 1L << 20;
    const TestSupport::TempFolder folder;
    const struct {
        const char* what;
        std::string unit;
        size_t firstLineSize;
        size_t lines;
    } cases[] = {
        {"report of 256 MiB of line ends", "\n", 0, kMissingPaths},
        {"report of 256 MiB of CR LF line ends", "\r\n", 0, kMissingPaths},
        {"report of one line of 256 MiB", "/", Platform::kMaxReadFileSize, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            folder.WriteRepeatedFile("report.txt", c.unit, Platform::kMaxReadFileSize / c.unit.size());
        const FuzzTest::ChildOutcome outcome = FuzzTest::RunInChild(
            [&] {
                Formmain::ReportLines report(path);
                size_t lines = 0;
                for (size_t i = 0; i < kMissingPaths; ++i) {
                    const std::string* line = report.Line(i);
                    if (line == nullptr) break;
                    if (i == 0 && line->size() != c.firstLineSize) return 1;
                    ++lines;
                }
                return lines == c.lines ? 0 : 2;
            },
            std::chrono::seconds(30));
        std::cout << c.what << ": " << outcome.seconds << " s, peak " << outcome.peakKilobytes / 1024
                  << " MiB\n";
        EXPECT_TRUE(outcome.returned)
            << "signal " << outcome.signal << (outcome.timedOut ? ", timed out" : "");
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_LT(outcome.peakKilobytes, kMemoryLimitKiB);
    }
}

}  // namespace
