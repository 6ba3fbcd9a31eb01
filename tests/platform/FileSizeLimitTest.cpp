// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/FileSizeLimit.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using Platform::kMaxReadFileSize;
using Platform::OversizeFileRefusal;

// Tries the size check on files just at, just over and far over the limit, then on paths that have
// no file size. A refusal is a message, and no value means the file may be read.
TEST(FileSizeLimit, RefusesOnlyFilesLargerThanTheLimitNamingTheirSize) {
    const TestSupport::TempFolder folder;
    const struct {
        const char* name;
        std::uintmax_t size;
        bool refused;
    } cases[] = {
        {"empty", 0, false},
        {"at the limit", kMaxReadFileSize, false},
        {"one byte over", kMaxReadFileSize + 1, true},
        {"five GiB", std::uintmax_t{5} << 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> refusal =
            OversizeFileRefusal(folder.WriteSparseFile(c.name, "<a>", c.size));
        ASSERT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            // The message has to give the exact size in bytes, not a rounded one.
            EXPECT_NE(refusal->find(std::to_string(c.size) + " bytes"), std::string::npos) << *refusal;
        }
    }
}

// Without a size there is nothing to refuse; reading such a path fails by itself.
TEST(FileSizeLimit, LeavesPathsWithoutASizeToTheRead) {
    const TestSupport::TempFolder folder;
    EXPECT_FALSE(OversizeFileRefusal(folder.Path() / "missing.xml"));
    // A folder exists but has no file size, so it is not refused here either.
    EXPECT_FALSE(OversizeFileRefusal(folder.Path()));
    EXPECT_FALSE(OversizeFileRefusal(":/resource.ini"));
}

}  // namespace
