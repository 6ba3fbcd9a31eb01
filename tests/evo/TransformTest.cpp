// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoTransform.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "evo/ModelTestSupport.h"

namespace {

using Evo::TEvoTransform;
using Evo::TEvoTransformEx;

// Checks a transform made of an offset and a scale, which maps x to x * scale + dx, and a variant
// with one scale per axis. Values takes a snapshot of the three fields so that a whole state can
// be compared exactly and printed in one go. Tables run single operations on fresh transforms, and
// the last test applies a transform to an owner's points inside a history operation, then undoes
// and redoes it.
struct Values {
    float dx, dy, scale;
    bool operator==(const Values&) const = default;
};

Values Of(const TEvoTransform& t) {
    return {t.fDX, t.fDY, t.fScale};
}

// GoogleTest finds this operator through the namespace of Values, so it has to stay in that
// namespace; without it a failure would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Values& v) {
    return out << "(" << v.dx << ", " << v.dy << ", " << v.scale << ")";
}

TEST(EvoTransform, KeepsItsScaleAboveZero) {
    // A scale of zero or below becomes 1 while the offsets are kept, since a zero scale would have
    // no inverse.
    const Values made[] = {{5, 7, 0}, {5, 7, -2}, {5, 7, 3}};
    const Values expected[] = {{5, 7, 1}, {5, 7, 1}, {5, 7, 3}};
    for (std::size_t i = 0; i < std::size(made); ++i) {
        const TEvoTransform t(made[i].dx, made[i].dy, made[i].scale);
        EXPECT_EQ(Of(t), expected[i]) << made[i];
        EXPECT_EQ(Of(TEvoTransform(t)), expected[i]) << "copy";
    }
    EXPECT_EQ(Of(TEvoTransform()), (Values{0, 0, 1}));
}

TEST(EvoTransform, Operations) {
    struct Case {
        const char* name;
        Values start;
        std::function<void(TEvoTransform&)> run;
        Values expected;
    };
    // The Assign case captures this object by reference, so it has to outlive the loop that runs
    // the cases.
    const TEvoTransform other(10, 20, 2);
    // Inverting {10, 20, 2} gives the scale 1 / 2 and the offsets -10 / 2 and -20 / 2, hence {-5,
    // -10, 0.5}.
    const Case cases[] = {
        {"Scale(0) is ignored", {1, 1, 1}, [](TEvoTransform& t) { t.Scale(0); }, {1, 1, 1}},
        {"Scale(-1) is ignored", {1, 1, 1}, [](TEvoTransform& t) { t.Scale(-1); }, {1, 1, 1}},
        {"Scale(2) scales the offsets too", {1, 1, 1}, [](TEvoTransform& t) { t.Scale(2); }, {2, 2, 2}},
        {"Translate", {1, 1, 2}, [](TEvoTransform& t) { t.Translate(3, -4); }, {4, -3, 2}},
        {"Invert", {10, 20, 2}, [](TEvoTransform& t) { t.Invert(); }, {-5, -10, 0.5}},
        {"Reset", {10, 20, 2}, [](TEvoTransform& t) { t.Reset(); }, {0, 0, 1}},
        {"Assign", {0, 0, 1}, [&](TEvoTransform& t) { t.Assign(&other); }, {10, 20, 2}},
    };
    for (const Case& c : cases) {
        TEvoTransform t(c.start.dx, c.start.dy, c.start.scale);
        c.run(t);
        EXPECT_EQ(Of(t), c.expected) << c.name;
    }
}

TEST(EvoTransform, MapsPointsAndSizes) {
    TEvoTransform t(10, 20, 2);
    float x = 1, y = 1;
    // The scale comes before the offset: 1 * 2 + 10 is 12 and 1 * 2 + 20 is 22. A size takes the
    // scale alone.
    t.Apply(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 22);
    float size = 3;
    t.ScaleSize(size);
    EXPECT_EQ(size, 6);

    t.Invert();
    // The inverse brings the mapped point back: 12 * 0.5 - 5 is 1 and 22 * 0.5 - 10 is 1.
    t.Apply(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    t.ScaleSize(size);
    EXPECT_EQ(size, 3);
}

TEST(EvoTransform, ScalesAxesSeparately) {
    struct Case {
        float dx, dy;
        float kx, ky;
        float x, y;
        float width, height;
    };
    // A zero factor on either axis makes the whole call do nothing, so the other axis stays
    // unscaled as well. With offsets 1 and 5 and factors 2 and 3, the point (1, 1) goes to (1 + 1)
    // * 2 = 4 and (1 + 5) * 3 = 18.
    const Case cases[] = {
        {0, 0, 2, 0, 1, 1, 4, 5},  {1, 5, 2, 0, 2, 6, 4, 5},   {1, 5, 0, 3, 2, 6, 4, 5},
        {0, 0, 2, 3, 2, 3, 8, 15}, {1, 5, 2, 3, 4, 18, 8, 15},
    };
    for (const Case& c : cases) {
        TEvoTransformEx t;
        // The offsets are set before Scale because it multiplies them too.
        t.fDX = c.dx;
        t.fDY = c.dy;
        t.Scale(c.kx, c.ky);
        float x = 1, y = 1;
        t.Apply(x, y);
        float size[2] = {4, 5};
        t.ScaleSize(size);
        EXPECT_EQ(x, c.x) << c.kx << " " << c.ky;
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], c.height);
        t.Reset();
        t.Apply(x, y);
        EXPECT_EQ(x, c.x) << "identity after Reset";
    }
}

// Whether a is b or one float step away from it.
bool WithinOneStep(float a, float b) {
    return a >= std::nextafter(b, -std::numeric_limits<float>::infinity()) &&
           a <= std::nextafter(b, std::numeric_limits<float>::infinity());
}

class EvoTransformAction : public EvoTest::HistoryFixture {};

TEST_F(EvoTransformAction, IsUndoneByTheInverse) {
    struct Case {
        float dx, dy, scale;
        bool exact;
    };
    // Scales 1, 2 and 0.25 are powers of two, so their inverses are exact in a float. The inverses
    // of 3 and 0.7 are rounded, which can leave a point one step off.
    const Case cases[] = {
        {3, -4, 1, true},           {8, 2, 2, true}, {-6, 10, 0.25f, true}, {1.5f, -2.5f, 3, false},
        {0.5f, 0.25f, 0.7f, false},
    };
    const float start[2][2] = {{1.25f, -2}, {7.5f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << Values({c.dx, c.dy, c.scale}));
        const Evo::Ref<EvoTest::TestOwner> owner = Evo::MakeRef<EvoTest::TestOwner>();
        std::copy(&start[0][0], &start[0][0] + 4, &owner->fPoints[0][0]);
        const TEvoTransform transform(c.dx, c.dy, c.scale);
        history().BeginOperation("");
        owner->ApplyTransform(&transform);
        history().EndOperation();
        float moved[2][2];
        // Redo is compared with what the first run really gave, not with a separately computed
        // result.
        std::copy(&owner->fPoints[0][0], &owner->fPoints[0][0] + 4, &moved[0][0]);

        const auto expect = [&](const float(&expected)[2][2]) {
            for (int i = 0; i < 2; ++i) {
                for (int j = 0; j < 2; ++j) {
                    const float actual = owner->fPoints[i][j];
                    if (c.exact)
                        EXPECT_EQ(actual, expected[i][j]);
                    else
                        EXPECT_PRED2(WithinOneStep, actual, expected[i][j]);
                }
            }
        };
        ASSERT_TRUE(history().Undo());
        expect(start);
        ASSERT_TRUE(history().Redo());
        expect(moved);
        // After one apply, one undo and one redo the log must hold a single pair of entries.
        EXPECT_EQ(owner->fLog, (std::vector<std::string>{"<transform", ">transform"}));
    }
}

}  // namespace
