// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/RecentlyUsedCache.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Values of 1000 bytes, made from their keys; the cache holds ten.
class Pages : public ::testing::Test {
protected:
    using Cache = Platform::RecentlyUsedCache<int, std::string>;

    static int64_t Cost(const int&, const std::string& value) { return static_cast<int64_t>(value.size()); }

    // Goes over the keys in order as one round of the owner; how many values it made.
    int Round(uintptr_t owner, const std::vector<int>& keys) {
        fCache.BeginRound(owner);
        int made = 0;
        for (const int key : keys)
            fCache.Get(key, [&](const int&) {
                ++made;
                return std::string(1000, 'x');
            });
        EXPECT_LE(fCache.Spent(), kBudget);
        return made;
    }

    static std::vector<int> Keys(int first, int count) {
        std::vector<int> keys;
        for (int key = first; key < first + count; ++key) keys.push_back(key);
        return keys;
    }

    const int64_t kBudget = 10 * Cache(0, Cost).EntryCost(0, std::string(1000, 'x'));
    Cache fCache{kBudget, Cost};
};

// Dropping the least recently used would drop, at each value made, the one
// the round needs next, and make all fifteen again each round.
TEST_F(Pages, ARoundThatNeedsMoreThanFitsKeepsWhatFits) {
    const std::vector<int> page = Keys(0, 15);
    EXPECT_EQ(Round(1, page), 15);
    for (int again = 0; again < 3; ++again) EXPECT_EQ(Round(1, page), 5) << "only what does not fit";
    EXPECT_EQ(Round(1, Keys(0, 10)), 0) << "the first ten were kept";
}

// Two pages of six drawn in turn where ten fit: dropping the least recently
// used would drop, at each value a page makes, the next one it needs.
TEST_F(Pages, AnOwnersLastRoundGoesAfterEveryOtherEntry) {
    const std::vector<int> first = Keys(0, 6);
    const std::vector<int> second = Keys(100, 6);
    EXPECT_EQ(Round(1, Keys(200, 4)), 4);
    EXPECT_EQ(Round(2, first), 6);
    EXPECT_EQ(Round(3, second), 6);
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_EQ(Round(2, first), 2) << "only what does not fit, turn " << turn;
        EXPECT_EQ(Round(3, second), 2) << "only what does not fit, turn " << turn;
    }
}

TEST_F(Pages, ARoundDropsOtherEntriesTheLeastRecentlyUsedFirst) {
    EXPECT_EQ(Round(1, Keys(0, 5)), 5);
    EXPECT_EQ(Round(2, Keys(100, 5)), 5);
    EXPECT_EQ(Round(3, Keys(200, 3)), 3);
    EXPECT_EQ(Round(2, Keys(100, 5)), 0);
    EXPECT_EQ(Round(1, Keys(3, 2)), 0) << "the oldest three went for the third page";
    EXPECT_EQ(Round(1, Keys(0, 3)), 3);
    EXPECT_EQ(Round(2, Keys(100, 5)), 0) << "the third page's, used least recently, went";
}

TEST_F(Pages, WithoutRoundsTheLeastRecentlyUsedGo) {
    int made = 0;
    const auto use = [&](int key) {
        fCache.Get(key, [&](const int&) {
            ++made;
            return std::string(1000, 'x');
        });
    };
    for (int key = 0; key < 15; ++key) use(key);
    for (int key = 0; key < 15; ++key) use(key);
    EXPECT_EQ(made, 30);
    for (int key = 5; key < 15; ++key) use(key);
    EXPECT_EQ(made, 30) << "the last ten were kept";
}

}  // namespace
