// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Types.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Platform {

TColor ColorToRGB(TColor color) {
    if (color >= 0) return color;
    // The cast keeps the low byte: -16777201 is 0xFF00000F, which gives index 15, the button face.
    const size_t index = static_cast<uint8_t>(color);
    return index < kSystemColors.size() ? kSystemColors[index] : 0;
}

namespace {

VARTYPE TypeOfSize(uint32_t elementSize) {
    switch (elementSize) {
        case 1:
            return VT_UI1;
        case 2:
            return VT_UI2;
        case 4:
            return VT_UI4;
        case 8:
            return VT_UI8;
        default:
            return VT_EMPTY;
    }
}

size_t CheckedSize(uint32_t elementSize, const std::vector<SafeArray::Bound>& bounds) {
    size_t size = elementSize;
    for (const SafeArray::Bound& bound : bounds) {
        // Summed in 64 bits, so the check itself cannot overflow. An empty dimension ends one
        // below its start: lower bound 0 with count 0 gives the upper bound -1, which is accepted.
        const int64_t upper = static_cast<int64_t>(bound.lowerBound) + bound.count - 1;
        if (upper > std::numeric_limits<int32_t>::max() || upper < std::numeric_limits<int32_t>::min())
            throw std::length_error("SafeArray bound out of range");
        // Divides instead of multiplying, so that the test cannot wrap. A count of 0 skips the
        // division and brings the size to 0, where it stays.
        if (bound.count != 0 && size > std::numeric_limits<size_t>::max() / bound.count)
            throw std::length_error("SafeArray too large");
        size *= bound.count;
    }
    return size;
}

}  // namespace

std::optional<uint32_t> SafeArrayElementSize(VARTYPE type) {
    switch (type) {
        case VT_I1:
        case VT_UI1:
            return 1;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            return 2;
        case VT_I4:
        case VT_UI4:
        case VT_INT:
        case VT_UINT:
        case VT_R4:
        case VT_ERROR:
            return 4;
        case VT_I8:
        case VT_UI8:
        case VT_R8:
        case VT_DATE:
        case VT_CY:
            return 8;
        default:
            return std::nullopt;
    }
}

std::unique_ptr<SafeArray> SafeArray::Create(VARTYPE elementType, std::vector<Bound> bounds) {
    const std::optional<uint32_t> elementSize = SafeArrayElementSize(elementType);
    if (!elementSize) return nullptr;
    return std::unique_ptr<SafeArray>(new SafeArray(elementType, *elementSize, std::move(bounds)));
}

SafeArray::SafeArray(uint32_t elementSize, std::vector<Bound> bounds)
    : SafeArray(TypeOfSize(elementSize), elementSize, std::move(bounds)) {}

// The fields are set in the order the class declares them, and each step needs the one before:
// fSize reads fElementSize and fBounds, fOwned is fSize long, and fData points into fOwned.
SafeArray::SafeArray(VARTYPE elementType, uint32_t elementSize, std::vector<Bound> bounds)
    : fElementType(elementType),
      fElementSize(elementSize),
      fBounds(std::move(bounds)),
      fSize(CheckedSize(fElementSize, fBounds)),
      fOwned(fSize, 0),
      fData(fOwned.data()),
      fOwns(true) {}

SafeArray::SafeArray(uint32_t elementSize, std::vector<Bound> bounds, uint8_t* borrowed)
    : fElementType(TypeOfSize(elementSize)),
      fElementSize(elementSize),
      fBounds(std::move(bounds)),
      fSize(CheckedSize(fElementSize, fBounds)),
      fData(borrowed),
      fOwns(false) {}

// Reads through the other's fData, since fOwned is empty in an array that borrows. fData then
// points at the new bytes; a copied pointer would dangle once the original's bytes are gone.
SafeArray::SafeArray(const SafeArray& other)
    : fElementType(other.fElementType),
      fElementSize(other.fElementSize),
      fBounds(other.fBounds),
      fSize(other.fSize),
      fOwned(other.fData, other.fData + other.fSize),
      fData(fOwned.data()),
      fOwns(true) {}

bool SafeArray::GetLBound(uint32_t dim, int32_t& bound) const {
    if (dim < 1 || dim > fBounds.size()) return false;
    bound = fBounds[dim - 1].lowerBound;
    return true;
}

bool SafeArray::GetUBound(uint32_t dim, int32_t& bound) const {
    if (dim < 1 || dim > fBounds.size()) return false;
    const Bound& b = fBounds[dim - 1];
    // The cast loses nothing, because CheckedSize refused any upper bound outside 32 bits at
    // construction. Lower bound 0 with count 4 gives 3.
    bound = static_cast<int32_t>(static_cast<int64_t>(b.lowerBound) + b.count - 1);
    return true;
}

bool GetImageSize(const SafeArray* array, int32_t& width, int32_t& height) {
    int32_t lower[2] = {};
    int32_t upper[2] = {};
    if (array == nullptr || !array->GetLBound(2, lower[0]) || !array->GetUBound(2, upper[0]) ||
        !array->GetLBound(3, lower[1]) || !array->GetUBound(3, upper[1]))
        return false;
    // The span of two 32-bit bounds can need more than 32 bits, hence the 64-bit sum. An empty
    // dimension gives 0 and passes here; GetWholeImageSize is the one to refuse it.
    const int64_t columns = int64_t{upper[0]} - lower[0] + 1;
    const int64_t rows = int64_t{upper[1]} - lower[1] + 1;
    if (columns > INT32_MAX || rows > INT32_MAX) return false;
    width = static_cast<int32_t>(columns);
    height = static_cast<int32_t>(rows);
    return true;
}

bool GetWholeImageSize(const SafeArray* array, int32_t& width, int32_t& height) {
    int32_t w = 0;
    int32_t h = 0;
    // Success here also proves that array is not null and that w is no zero divisor below.
    if (!GetImageSize(array, w, h) || w < 1 || h < 1 || array->ElementSize() != 1) return false;
    int32_t lower = 0;
    int32_t upper = 0;
    if (!array->GetLBound(1, lower) || !array->GetUBound(1, upper) || int64_t{upper} - lower + 1 != 4)
        return false;
    // Divided step by step, so that no product can overflow. Bounds (4, 2, 3) hold 24 bytes: 24 /
    // 4 / 2 is 3, enough for 3 rows. A further dimension of count 0 makes the size 0 and fails.
    if (array->Size() / 4 / static_cast<size_t>(w) < static_cast<size_t>(h)) return false;
    width = w;
    height = h;
    return true;
}

std::unique_ptr<SafeArray> CreateImageSafeArray(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return nullptr;
    return std::make_unique<SafeArray>(
        1, std::vector<SafeArray::Bound>{
               {4, 0}, {static_cast<uint32_t>(width), 0}, {static_cast<uint32_t>(height), 0}});
}

int32_t TruncToInt32(double x) {
    // Tested first, as clamp lets NaN through and casting it to an integer is undefined.
    if (std::isnan(x)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(x), double{INT32_MIN}, double{INT32_MAX}));
}

int64_t SaturateToInt64(long double x) {
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    if (std::isnan(x)) return 0;
    // Compared with 2^63 and not with the largest int64_t, which a long double no wider than a
    // double cannot hold exactly. -2^63 itself fits the result, so the test below is strict.
    if (x >= kLimit) return std::numeric_limits<int64_t>::max();
    if (x < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t product = int64_t{a} * b;
    // |a × b| reaches 2^62 and |c| 2^31: unsigned holds both magnitudes.
    const uint64_t dividend =
        product < 0 ? 0 - static_cast<uint64_t>(product) : static_cast<uint64_t>(product);
    const uint64_t divisor = c < 0 ? 0 - static_cast<uint64_t>(int64_t{c}) : static_cast<uint64_t>(c);
    uint64_t quotient = dividend / divisor;
    const uint64_t remainder = dividend % divisor;
    // Rounds up when the remainder is at least half the divisor, without doubling it. 7 × 1 / 2
    // gives 3 remainder 1, and 1 >= 2 - 1 makes it 4; with -7 the sign is put back at the end,
    // giving -4.
    if (remainder >= divisor - remainder) ++quotient;
    // Tests the magnitude, so -2147483648 is refused as well. A true result of -1 looks the same
    // as this failure.
    if (quotient > static_cast<uint64_t>(INT32_MAX)) return -1;
    const int32_t magnitude = static_cast<int32_t>(quotient);
    return (product < 0) != (c < 0) ? -magnitude : magnitude;
}

}  // namespace Platform
