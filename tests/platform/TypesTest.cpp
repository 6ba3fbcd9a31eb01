// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Types.h"

#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Platform::SafeArray;

// A bound is an element count and a lower index, so the upper index is lower + count - 1: {3, -1}
// runs from -1 to 1, and the empty {0, 5} from 5 to 4. Dimension 0 and dimension 4 lie outside the
// three that exist.
TEST(SafeArray, GivesBoundsPerDimensionCountedFromOne) {
    const SafeArray array(2, {{4, 0}, {3, -1}, {0, 5}});
    EXPECT_EQ(array.Dimensions(), 3u);
    EXPECT_EQ(array.Size(), 0u);  // a dimension without elements
    struct Case {
        uint32_t dim;
        bool exists;
        int32_t lower, upper;
    };
    const Case cases[] = {
        {0, false, 0, 0}, {1, true, 0, 3}, {2, true, -1, 1}, {3, true, 5, 4}, {4, false, 0, 0}};
    for (const Case& c : cases) {
        // The 99 is a marker: a call that returns false must leave its output as it was.
        int32_t lower = 99;
        int32_t upper = 99;
        EXPECT_EQ(array.GetLBound(c.dim, lower), c.exists) << c.dim;
        EXPECT_EQ(array.GetUBound(c.dim, upper), c.exists) << c.dim;
        EXPECT_EQ(lower, c.exists ? c.lower : 99) << c.dim;
        EXPECT_EQ(upper, c.exists ? c.upper : 99) << c.dim;
    }
}

TEST(SafeArray, HoldsZeroedElementsAndRefusesImpossibleBounds) {
    const SafeArray array(4, {{3, 0}, {2, 0}});
    // Size counts bytes, not elements: 4 bytes times 3 times 2 gives 24.
    ASSERT_EQ(array.Size(), 24u);
    for (size_t i = 0; i < array.Size(); ++i) EXPECT_EQ(array.Data()[i], 0);

    // Two elements from INT32_MAX would end at INT32_MAX + 1, which has no 32-bit index.
    EXPECT_THROW(SafeArray(1, {{2, INT32_MAX}}), std::length_error);
    // No elements from INT32_MIN would put the upper index at INT32_MIN - 1, so even an empty
    // dimension can be refused.
    EXPECT_THROW(SafeArray(1, {{0, INT32_MIN}}), std::length_error);
    // Each bound is fine alone, but the product of the three counts is close to 2^96 and exceeds a
    // 64-bit size.
    EXPECT_THROW(SafeArray(1, {{0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}}), std::length_error);
}

TEST(SafeArray, BorrowsBytesAndCopiesIntoItsOwn) {
    uint8_t bytes[24];
    for (uint8_t i = 0; i < 24; ++i) bytes[i] = i;
    // Passing a buffer makes the array point at it instead of allocating, so the buffer has to
    // outlive the array.
    const SafeArray borrowed(1, {{4, 0}, {3, 0}, {2, 0}}, bytes);
    EXPECT_FALSE(borrowed.OwnsData());
    EXPECT_EQ(borrowed.Data(), bytes);
    EXPECT_EQ(borrowed.Size(), 24u);

    const SafeArray copy(borrowed);
    EXPECT_TRUE(copy.OwnsData());
    EXPECT_NE(copy.Data(), bytes);
    // Changing the source after the copy proves the bytes are separate: the copy must still begin
    // with 0.
    bytes[0] = 99;
    EXPECT_EQ(std::vector<uint8_t>(copy.Data(), copy.Data() + copy.Size()),
              (std::vector<uint8_t>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
}

TEST(SafeArray, WholePicturesHaveFourBytesPerPixel) {
    struct Case {
        uint32_t elementSize;
        std::vector<SafeArray::Bound> bounds;
        bool whole;
    };
    // The dimensions are bytes per pixel, width and height, in that order. A picture counts as
    // whole with one-byte elements, exactly three dimensions, four bytes per pixel and a width
    // that is not zero. Lower bounds play no part, as the last case shows.
    const Case cases[] = {
        {1, {{4, 0}, {3, 0}, {2, 0}}, true},  {1, {{3, 0}, {4, 0}, {4, 0}}, false},
        {1, {{4, 0}, {0, 0}, {2, 0}}, false}, {2, {{4, 0}, {3, 0}, {2, 0}}, false},
        {1, {{4, 0}, {3, 0}}, false},         {1, {{4, 1}, {3, -1}, {2, 7}}, true},
    };
    for (const Case& c : cases) {
        const SafeArray array(c.elementSize, c.bounds);
        int32_t width = -1;
        int32_t height = -1;
        EXPECT_EQ(Platform::GetWholeImageSize(&array, width, height), c.whole) << array.Size();
        if (c.whole) {
            EXPECT_EQ(width, 3);
            EXPECT_EQ(height, 2);
        }
    }
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_FALSE(Platform::GetWholeImageSize(nullptr, width, height));
}

TEST(SafeArray, TakesItsElementSizeFromItsType) {
    struct Case {
        Platform::VARTYPE type;
        std::optional<uint32_t> size;
    };
    using namespace Platform;
    // An empty size marks a type that SafeArray::Create must refuse with a null pointer. The array
    // flag combined with VT_UI1 is refused too, although VT_UI1 alone has a size.
    const Case cases[] = {
        {VT_I1, 1},        {VT_UI1, 1},
        {VT_I2, 2},        {VT_UI2, 2},
        {VT_BOOL, 2},      {VT_I4, 4},
        {VT_UI4, 4},       {VT_INT, 4},
        {VT_UINT, 4},      {VT_R4, 4},
        {VT_ERROR, 4},     {VT_I8, 8},
        {VT_UI8, 8},       {VT_R8, 8},
        {VT_DATE, 8},      {VT_CY, 8},
        {VT_EMPTY, {}},    {VT_BSTR, {}},
        {VT_DISPATCH, {}}, {VT_VARIANT, {}},
        {VT_UNKNOWN, {}},  {VT_ARRAY | VT_UI1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeArrayElementSize(c.type), c.size) << c.type;
        const std::unique_ptr<SafeArray> array = SafeArray::Create(c.type, {{3, 0}});
        ASSERT_EQ(array != nullptr, c.size.has_value()) << c.type;
        if (!array) continue;
        EXPECT_EQ(array->ElementType(), c.type);
        // Three elements of the type's size: VT_CY with 8 bytes gives 24.
        EXPECT_EQ(array->Size(), 3 * *c.size);
        EXPECT_EQ(SafeArray(*array).ElementType(), c.type) << "a copy keeps the type";
    }
}

TEST(SafeArray, AnArrayMadeBySizeHoldsUnsignedIntegers) {
    struct Case {
        uint32_t size;
        Platform::VARTYPE type;
    };
    // A size of 3 matches no integer type, yet the array is still made and reports VT_EMPTY.
    const Case cases[] = {{1, Platform::VT_UI1},
                          {2, Platform::VT_UI2},
                          {4, Platform::VT_UI4},
                          {8, Platform::VT_UI8},
                          {3, Platform::VT_EMPTY}};
    // Large enough for the widest case, three elements of 8 bytes, since the borrowing constructor
    // reads its length from the bounds.
    uint8_t bytes[24] = {};
    for (const Case& c : cases) {
        EXPECT_EQ(SafeArray(c.size, {{3, 0}}).ElementType(), c.type) << c.size;
        EXPECT_EQ(SafeArray(c.size, {{3, 0}}, bytes).ElementType(), c.type) << c.size;
    }
    EXPECT_EQ(Platform::CreateImageSafeArray(2, 1)->ElementType(), Platform::VT_UI1);
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAndGivesMinusOneForNoResult) {
    struct Case {
        int32_t a, b, c, result;
    };
    // 66150 / 44100 is 1.5 and gives 2; 47 * 90 / 50 is 84.6 and gives 85; 5 / -2 is -2.5 and
    // gives -3. A zero divisor, a quotient beyond 32 bits and the INT32_MIN cases give -1, so the
    // result alone does not tell failure from a true quotient of -1. The lowest quotient shown to
    // come through is -INT32_MAX.
    const Case cases[] = {
        {66150, 1, 44100, 2},
        {48, 160, 90, 85},
        {47, 90, 50, 85},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {5, 1, -2, -3},
        {1, 1, 0, -1},
        {INT32_MAX, 2, 1, -1},
        {INT32_MIN, 1, 1, -1},
        {INT32_MIN, INT32_MIN, INT32_MIN, -1},
        {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {-INT32_MAX, 1, 1, -INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::MulDiv(c.a, c.b, c.c), c.result) << c.a << " * " << c.b << " / " << c.c;
}

TEST(SaturateToInt64, TruncatesAndHoldsTheRange) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // 9223372036854775808 is 2^63, one above the largest int64_t, and must be held at the maximum.
    // Infinities go to the end of their sign and NaN to 0, since converting such values directly
    // is undefined in C++.
    const struct {
        long double x;
        int64_t result;
    } cases[] = {
        {4.9L, 4},
        {-4.9L, -4},
        {0.0L, 0},
        {9223372036854775807.0L, kMax},
        {9223372036854775808.0L, kMax},
        {-9223372036854775808.0L, kMin},
        {-9223372036854775809.0L, kMin},
        {1e30L, kMax},
        {-1e30L, kMin},
        {std::numeric_limits<long double>::infinity(), kMax},
        {-std::numeric_limits<long double>::infinity(), kMin},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::SaturateToInt64(c.x), c.result) << static_cast<double>(c.x);
}

TEST(Low32, KeepsTheLowBitsWithTheirSign) {
    EXPECT_EQ(Platform::Low32((int64_t{1} << 32) + 5), 5);
    EXPECT_EQ(Platform::Low32(0xFFFFFFFF), -1);
    EXPECT_EQ(Platform::Low32(-2), -2);
    // The sum is formed in 64 bits, where it does not overflow; its low 32 bits are 0x80000000,
    // which reads as INT32_MIN.
    EXPECT_EQ(Platform::Low32(int64_t{INT32_MAX} + 1), INT32_MIN);
}

// A system color is an index to look up, and index 200 resolves to 0. A plain color passes
// unchanged, with red in the lowest byte: 0x00123456 has red 0x56 and blue 0x12.
TEST(Colors, ResolveSystemColorsThroughTheTable) {
    using Platform::ColorToRGB;
    EXPECT_EQ(ColorToRGB(Platform::SystemColor(15)), Platform::RGB(240, 240, 240));  // button face
    EXPECT_EQ(ColorToRGB(Platform::SystemColor(13)), Platform::RGB(0, 120, 215));    // highlight
    EXPECT_EQ(ColorToRGB(Platform::SystemColor(200)), 0);
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456);
    EXPECT_EQ(Platform::GetRValue(0x00123456), 0x56);
    EXPECT_EQ(Platform::GetBValue(0x00123456), 0x12);
}

}  // namespace
