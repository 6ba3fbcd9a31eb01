// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "burner/BurnArguments.h"
#include "burner/BurnCommands.h"

namespace {

using Strings = std::vector<std::string>;

// Checks the burner's handling of text without starting a program or needing a drive: command
// lines are parsed to requests, argument lists are built for the image and the write step, and
// percentages are read from lines of program output. The tests share no state. Those with tables
// trace each row's input, so a failure shows which row it came from.
TEST(BurnArguments, TakeDvdFoldersAndAnOptionalDeviceToBurnAtOnce) {
    const struct {
        Strings arguments;
        bool valid;
        Strings folders;
        std::string device;
        bool noWait;
    } rows[] = {
        {{}, false, {}, "", false},
        {{"cd", "/out"}, false, {}, "", false},
        {{"dvd"}, false, {}, "", false},
        {{"dvd", "/dev/sr0:nowait"}, false, {}, "", false},
        {{"dvd", "/out"}, true, {"/out"}, "", false},
        {{"dvd", "/a", "/b c"}, true, {"/a", "/b c"}, "", false},
        {{"dvd", "/out", "/dev/sr0:nowait"}, true, {"/out"}, "/dev/sr0", true},
        {{"dvd", "/a \"b\" c", "/dev/sr1:nowait"}, true, {"/a \"b\" c"}, "/dev/sr1", true},
        {{"dvd", "/out:nowait/x"}, true, {"/out:nowait/x"}, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        std::string error;
        const auto request = Burner::ParseBurnArguments(row.arguments, error);
        ASSERT_EQ(request.has_value(), row.valid);
        // A refused row has no request to compare, only a reason to give: "dvd" with
        // "/dev/sr0:nowait" names a device but no folder.
        if (!request) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(request->folders, row.folders);
        EXPECT_EQ(request->device, row.device);
        EXPECT_EQ(request->noWait, row.noWait);
    }
}

TEST(BurnCommands, ArgumentListsKeepEveryPathWhole) {
    // Quotes and spaces stay inside one list element, and the "--" ahead of the folders lets "-x"
    // pass as a path instead of an option.
    EXPECT_EQ(
        Burner::ImageArguments({"/a \"b\" c", "-x"}, "/tmp/d.iso", "DVD_VIDEO"),
        (Strings{"-dvd-video", "-udf", "-V", "DVD_VIDEO", "-o", "/tmp/d.iso", "--", "/a \"b\" c", "-x"}));
    EXPECT_EQ(Burner::WriteArguments("/tmp/d.iso", "/dev/sr0"),
              (Strings{"-as", "cdrecord", "-v", "dev=/dev/sr0", "/tmp/d.iso"}));
}

TEST(BurnCommands, ProgressComesFromEitherProgramsLines) {
    const struct {
        const char* line;
        double percent;  // negative: none
    } rows[] = {
        {" 45.12% done, estimate finish Mon Dec 14 03:00:00 2026", 45.12},
        {"100.00% done", 100},
        {"xorriso : UPDATE : Writing:     1234s   12.5%   fifo 100%  buf  50%    4.0xD", 12.5},
        {"xorriso : UPDATE : 7 files added in 1 seconds", -1},
        {"Total translation table size: 0", -1},
        {"fifo 100%", -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const auto percent = Burner::ParseProgress(row.line);
        // A percent sign alone is not progress: "fifo 100%" must give nothing, and the "Writing:"
        // line must give 12.5, not the 100 or 50 of its buffers.
        ASSERT_EQ(percent.has_value(), row.percent >= 0);
        if (percent) {
            EXPECT_DOUBLE_EQ(*percent, row.percent);
        }
    }
}

}  // namespace
