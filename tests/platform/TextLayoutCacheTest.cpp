// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/qt/TextLayerCache.h"
#include "platform/av/qt/TextLayoutCache.h"

namespace {

using AV::QtGui::TextLayer;
using AV::QtGui::TextLayerCache;
using AV::QtGui::TextLayerKey;
using AV::QtGui::TextLayoutCache;
using AV::QtGui::TextLayoutKey;

// Checks that the two text caches make a value only when its key is not held, and that they stay
// within a budget by dropping what was used longest ago. The tests see this from outside: each
// make function records its calls, so a recorded call means a miss and silence means a hit. A
// key's fontPixels decides how many elements its path gets, which lets a test choose the cost of
// an entry. The order of the Get calls matters, since a hit also makes its entry the most recently
// used.
QPainterPath Outlines(int elements) {
    QPainterPath path;
    // The first lineTo, to (0, 0), adds no line but leaves the path's start point there, so 10
    // rounds give 1 start and 9 lines, 10 elements in all. With 0 the path stays empty.
    for (int i = 0; i < elements; ++i) path.lineTo(i, i);
    return path;
}

// Lays out a path of fontPixels elements for the text and notes each text it lays out.
class Layouts {
public:
    // The function holds a pointer to this object, so it must not be called after the object is
    // gone.
    TextLayoutCache::Make Function() {
        return [this](const TextLayoutKey& key) {
            fLaidOut.push_back(key.text);
            return Outlines(key.fontPixels);
        };
    }
    // The texts laid out since the last call.
    std::vector<std::string> Taken() { return std::exchange(fLaidOut, {}); }

private:
    std::vector<std::string> fLaidOut;
};

TextLayoutKey Key(const std::string& text, int elements) {
    return {.text = text, .fontName = "Arial", .fontPixels = elements};
}

TEST(TextLayoutCache, LaysATextOutOnceAndGivesTheSameOutlines) {
    TextLayoutCache cache;
    Layouts layouts;
    const QPainterPath first = cache.Get(Key("a", 10), layouts.Function());
    const QPainterPath again = cache.Get(Key("a", 10), layouts.Function());
    EXPECT_EQ(layouts.Taken(), std::vector<std::string>{"a"});
    EXPECT_EQ(again, first);
    EXPECT_EQ(again.elementCount(), 10);
}

TEST(TextLayoutCache, KeepsWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    // Room for two texts of 10 elements.
    TextLayoutCache cache(2 * TextLayoutCache().EntryCost(Key("a", 10), Outlines(10)));
    Layouts layouts;
    // The second "a" is a hit that makes "b" the oldest, so "c" pushes out "b" and not "a".
    for (const char* text : {"a", "b", "a", "c"}) cache.Get(Key(text, 10), layouts.Function());
    EXPECT_EQ(layouts.Taken(), (std::vector<std::string>{"a", "b", "c"})) << "c took b's room";
    // "a" and "c" are hits; laying out "b" again then pushes out "a", which leaves "c" and "b" for
    // the check after the long text.
    for (const char* text : {"a", "c", "b"}) cache.Get(Key(text, 10), layouts.Function());
    EXPECT_EQ(layouts.Taken(), std::vector<std::string>{"b"});

    // Outlines larger than the whole budget are given but neither kept nor
    // making room.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(cache.Get(Key("long", 100), layouts.Function()).elementCount(), 100);
    for (const char* text : {"c", "b"}) cache.Get(Key(text, 10), layouts.Function());
    EXPECT_EQ(layouts.Taken(), (std::vector<std::string>{"long", "long"}));
}

// A text at a place: texts of spaces lay out to no outlines at all.
TextLayoutKey Placed(const std::string& text, int left) {
    TextLayoutKey key = Key(text, 0);
    key.left = left;
    return key;
}

// An entry without outlines must still cost something for its key, or 20000 of them would never
// reach the budget.
TEST(TextLayoutCache, TextsWithoutOutlinesMovedAboutStayWithinTheBudget) {
    const int64_t budget = 64 << 10;
    TextLayoutCache cache(budget);
    Layouts layouts;
    for (int left = 0; left < 20000; ++left) cache.Get(Placed("   ", left), layouts.Function());
    layouts.Taken();
    cache.Get(Placed("   ", 0), layouts.Function());
    EXPECT_EQ(layouts.Taken().size(), 1u) << "the first went";
    EXPECT_LE(cache.Spent(), budget);
    EXPECT_LE(static_cast<int64_t>(cache.Count()) * cache.EntryCost(Placed("   ", 0), {}), budget);
    // Without this, a cache that kept nothing would pass the checks above.
    EXPECT_GT(cache.Count(), 0u);
}

TEST(TextLayoutCache, TextsWithoutOutlinesGoLeastRecentlyUsedFirst) {
    Layouts layouts;
    const auto get = [&](TextLayoutCache& cache, int left) {
        cache.Get(Placed(" ", left), layouts.Function());
    };
    // Room for exactly 100 entries, so each new one beyond that pushes out one old one.
    TextLayoutCache cache(100 * TextLayoutCache().EntryCost(Placed(" ", 0), {}));
    for (int left = 0; left < 100; ++left) get(cache, left);
    get(cache, 0);
    // 100 and not 101: the second use of 0 was a hit, and it moved 0 behind 99 in the order of
    // dropping.
    EXPECT_EQ(layouts.Taken().size(), 100u);
    // These 50 new texts push out 1 to 50, which leaves 0 and 51 to 149, again 100 entries.
    for (int left = 100; left < 150; ++left) get(cache, left);
    EXPECT_EQ(cache.Count(), 100u);
    layouts.Taken();

    get(cache, 0);
    for (int left = 51; left < 150; ++left) get(cache, left);
    EXPECT_TRUE(layouts.Taken().empty()) << "the text used again and the 99 used last are kept";
    get(cache, 50);
    EXPECT_EQ(layouts.Taken().size(), 1u) << "the 50 least recently used went";
}

// The layers of texts of 10 KB, such as a pasted page, that cover nothing.
TEST(TextLayerCache, ChargesTheTextsOfItsKeys) {
    const int64_t budget = 1 << 20;
    TextLayerCache cache(budget);
    int drawn = 0;
    const auto draw = [&](const TextLayerKey&) {
        ++drawn;
        return TextLayer{};
    };
    const auto key = [](int left) {
        TextLayerKey layer;
        layer.layout = Placed(std::string(10000, 'x'), left);
        return layer;
    };
    for (int left = 0; left < 1000; ++left) cache.Get(key(left), draw);
    // Counting only the 10000 bytes of text in each key, at most 104 layers fit into 1048576
    // bytes.
    EXPECT_LE(static_cast<int64_t>(cache.Count()) * 10000, budget);
    cache.Get(key(0), draw);
    EXPECT_EQ(drawn, 1001) << "the first layer went";
}

}  // namespace
