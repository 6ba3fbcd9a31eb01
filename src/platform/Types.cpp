// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Types.h"

#include <climits>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Platform {

TColor ColorToRGB(TColor color) {
    if (color >= 0) return color;
    const size_t index = static_cast<uint8_t>(color);
    return index < kSystemColors.size() ? kSystemColors[index] : 0;
}

namespace {

size_t CheckedSize(uint32_t elementSize, const std::vector<SafeArray::Bound>& bounds) {
    size_t size = elementSize;
    for (const SafeArray::Bound& bound : bounds) {
        const int64_t upper = static_cast<int64_t>(bound.lowerBound) + bound.count - 1;
        if (upper > std::numeric_limits<int32_t>::max() || upper < std::numeric_limits<int32_t>::min())
            throw std::length_error("SafeArray bound out of range");
        if (bound.count != 0 && size > std::numeric_limits<size_t>::max() / bound.count)
            throw std::length_error("SafeArray too large");
        size *= bound.count;
    }
    return size;
}

}  // namespace

SafeArray::SafeArray(uint32_t elementSize, std::vector<Bound> bounds)
    : fElementSize(elementSize),
      fBounds(std::move(bounds)),
      fSize(CheckedSize(fElementSize, fBounds)),
      fOwned(fSize, 0),
      fData(fOwned.data()),
      fOwns(true) {}

SafeArray::SafeArray(uint32_t elementSize, std::vector<Bound> bounds, uint8_t* borrowed)
    : fElementSize(elementSize),
      fBounds(std::move(bounds)),
      fSize(CheckedSize(fElementSize, fBounds)),
      fData(borrowed),
      fOwns(false) {}

SafeArray::SafeArray(const SafeArray& other)
    : fElementSize(other.fElementSize),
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
    bound = static_cast<int32_t>(static_cast<int64_t>(b.lowerBound) + b.count - 1);
    return true;
}

bool GetImageSize(const SafeArray* array, int32_t& width, int32_t& height) {
    int32_t lower[2] = {};
    int32_t upper[2] = {};
    if (array == nullptr || !array->GetLBound(2, lower[0]) || !array->GetUBound(2, upper[0]) ||
        !array->GetLBound(3, lower[1]) || !array->GetUBound(3, upper[1]))
        return false;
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
    if (!GetImageSize(array, w, h) || w < 1 || h < 1 || array->ElementSize() != 1) return false;
    int32_t lower = 0;
    int32_t upper = 0;
    if (!array->GetLBound(1, lower) || !array->GetUBound(1, upper) || int64_t{upper} - lower + 1 != 4)
        return false;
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

std::string Variant::ToText() const {
    return std::visit(
        [](const auto& value) -> std::string {
            using Type = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Type, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<Type, int32_t>) {
                return std::to_string(value);
            } else {
                return value;
            }
        },
        fValue);
}

}  // namespace Platform
