// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/LentFile.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/Result.h"
#include "support/FakeFileCache.h"

namespace {

// Checks that a LentFile borrows from its cache only when asked and gives the file back, using a
// fake cache whose lentCount tells how many files are out. Cache() makes a new fake that knows
// only /a.mkv, so each test and each table row starts with nothing lent. Get() borrows, Close() or
// the end of the scope returns, and a failure is remembered until Close().
std::shared_ptr<TestSupport::FakeFileCache> Cache() {
    auto cache =
        std::make_shared<TestSupport::FakeFileCache>("video", std::make_shared<std::vector<std::string>>());
    cache->files = {{"/a.mkv", TestSupport::FakeMediaInfo(1, 0, 1000)}};
    return cache;
}

TEST(LentFile, LendsOnFirstUseAndGivesBackAtCloseOrWhenItGoes) {
    const auto cache = Cache();
    {
        AV::LentFile file(cache, "/a.mkv");
        EXPECT_EQ(cache->lentCount, 0);
        EXPECT_EQ(file.Result(), AV::E_FAIL);
        AV::MediaFile* lent = file.Get();
        ASSERT_NE(lent, nullptr);
        EXPECT_EQ(file.Result(), AV::S_OK);
        EXPECT_EQ(file.Get(), lent);
        EXPECT_EQ(cache->lentCount, 1);
        file.Close();
        EXPECT_EQ(cache->lentCount, 0);
        EXPECT_NE(file.Get(), nullptr);
        EXPECT_EQ(cache->lentCount, 1);
    }
    EXPECT_EQ(cache->lentCount, 0);
}

TEST(LentFile, AFileThatCannotBeLentOrSetUpIsNotAskedForAgainUntilClose) {
    const struct {
        const char* name;
        const char* path;
        bool setUpAnswers;
        int32_t result;
    } cases[] = {
        {"not in the cache", "/missing.mkv", true, AV::E_FAIL},
        {"set-up refused", "/a.mkv", false, AV::S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cache = Cache();
        AV::LentFile file(cache, c.path);
        int setUps = 0;
        const auto setUp = [&](AV::MediaFile&) {
            ++setUps;
            return c.setUpAnswers;
        };
        EXPECT_EQ(file.Get(setUp), nullptr);
        // S_OK beside a null file tells a refused set-up from a failed lending, which leaves
        // E_FAIL.
        EXPECT_EQ(file.Result(), c.result);
        EXPECT_TRUE(file.Failed());
        EXPECT_EQ(cache->lentCount, 0);
        // The missing file gives setUp nothing to run on, so asked is 0 there and 1 for the
        // refusal.
        const int asked = setUps;
        EXPECT_EQ(file.Get(setUp), nullptr);
        EXPECT_EQ(setUps, asked);
        file.Close();
        EXPECT_FALSE(file.Failed());
        EXPECT_EQ(file.Get(setUp), nullptr);
        EXPECT_EQ(setUps, 2 * asked);
    }
}

}  // namespace
