// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/qt/TextLayoutCache.h"

namespace {

using AV::QtGui::TextLayoutCache;
using AV::QtGui::TextLayoutKey;

// Lays out a path of fontPixels elements for the text and notes each text it lays out.
class Layouts {
public:
    TextLayoutCache::Make Function() {
        return [this](const TextLayoutKey& key) {
            fLaidOut.push_back(key.text);
            QPainterPath path;
            for (int i = 0; i < key.fontPixels; ++i) path.lineTo(i, i);
            return path;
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
    TextLayoutCache cache(20);
    Layouts layouts;
    for (const char* text : {"a", "b", "a", "c"}) cache.Get(Key(text, 10), layouts.Function());
    EXPECT_EQ(layouts.Taken(), (std::vector<std::string>{"a", "b", "c"})) << "c took b's room";
    for (const char* text : {"a", "c", "b"}) cache.Get(Key(text, 10), layouts.Function());
    EXPECT_EQ(layouts.Taken(), std::vector<std::string>{"b"});

    // Outlines larger than the whole budget are given but neither kept nor
    // making room.
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(cache.Get(Key("long", 21), layouts.Function()).elementCount(), 21);
    for (const char* text : {"c", "b"}) cache.Get(Key(text, 10), layouts.Function());
    EXPECT_EQ(layouts.Taken(), (std::vector<std::string>{"long", "long"}));
}

}  // namespace
