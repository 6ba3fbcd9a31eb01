// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Types.h"

#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Platform {

TColor ColorToRGB(TColor color) {
    if (color >= 0) return color;
    const size_t index = static_cast<uint8_t>(color);
    return index < kSystemColors.size() ? kSystemColors[index] : 0;
}

SafeArray::SafeArray(uint32_t elementSize, std::vector<Bound> bounds)
    : fElementSize(elementSize), fBounds(std::move(bounds)) {
    size_t size = elementSize;
    for (const Bound& bound : fBounds) {
        const int64_t upper = static_cast<int64_t>(bound.lowerBound) + bound.count - 1;
        if (upper > std::numeric_limits<int32_t>::max() || upper < std::numeric_limits<int32_t>::min())
            throw std::length_error("SafeArray bound out of range");
        if (bound.count != 0 && size > std::numeric_limits<size_t>::max() / bound.count)
            throw std::length_error("SafeArray too large");
        size *= bound.count;
    }
    fBytes.assign(size, 0);
}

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
