// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/SafeArrayNode.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Base64.h"
#include "platform/XmlNumbers.h"
#include "timeline/TimelineBase64.h"

namespace {

void AppendInt32(std::vector<uint8_t>& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

int32_t ReadInt32(const uint8_t* bytes) {
    return static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t{bytes[3]} << 24));
}

// The bound pairs of "Bounds", checked against dimensions and the size limit;
// nothing when they do not describe an array the reader accepts.
std::optional<std::vector<Platform::SafeArray::Bound>> ReadBounds(const Dom::Node& node, int32_t dimensions,
                                                                  uint32_t elementSize) {
    std::vector<uint8_t> packed;
    const Dom::Node attribute = node.Attributes().NamedItem("Bounds");
    if (!attribute || !Base64DecodeBuffer(attribute.Text(), packed) ||
        packed.size() != static_cast<size_t>(dimensions) * 8)
        return std::nullopt;

    std::vector<Platform::SafeArray::Bound> bounds;
    for (int32_t dim = 0; dim < dimensions; ++dim) {
        const int32_t count = ReadInt32(packed.data() + dim * 8);
        if (count < 0) return std::nullopt;
        bounds.push_back({static_cast<uint32_t>(count), ReadInt32(packed.data() + dim * 8 + 4)});
    }
    // No element, no size: a huge dimension next to an empty one is harmless.
    if (std::none_of(bounds.begin(), bounds.end(), [](const auto& bound) { return bound.count == 0; })) {
        // Below the limit before each step, the product stays far from 64 bits.
        uint64_t size = elementSize;
        for (const Platform::SafeArray::Bound& bound : bounds) {
            size *= bound.count;
            if (size > kMaxSafeArrayNodeBytes) return std::nullopt;
        }
    }
    return bounds;
}

// The bytes of an array of the bounds, which ReadBounds has kept below the
// limit unless a count is 0.
size_t BoundsBytes(const std::vector<Platform::SafeArray::Bound>& bounds, uint32_t elementSize) {
    if (std::any_of(bounds.begin(), bounds.end(), [](const auto& bound) { return bound.count == 0; }))
        return 0;
    size_t size = elementSize;
    for (const Platform::SafeArray::Bound& bound : bounds) size *= bound.count;
    return size;
}

}  // namespace

void WriteSafeArrayNode(const Platform::SafeArray* array, Dom::Node node) {
    if (array == nullptr) return;
    std::vector<uint8_t> packed;
    for (uint32_t dim = 1; dim <= array->Dimensions(); ++dim) {
        int32_t lower = 0;
        int32_t upper = 0;
        array->GetLBound(dim, lower);
        array->GetUBound(dim, upper);
        AppendInt32(packed, static_cast<int32_t>(static_cast<uint32_t>(int64_t{upper} - lower + 1)));
        AppendInt32(packed, lower);
    }
    node.SetAttribute("Dim", std::to_string(array->Dimensions()));
    node.SetAttribute("Bounds", Base64EncodeBuffer(packed.data(), static_cast<int32_t>(packed.size())));
    node.AppendText(Platform::EncodeBase64(array->Data(), array->Size()));
}

std::unique_ptr<Platform::SafeArray> ReadSafeArrayNode(const Dom::Node& node, Platform::VARTYPE elementType,
                                                       SafeArrayText text) {
    const std::optional<uint32_t> elementSize = Platform::SafeArrayElementSize(elementType);
    int32_t dimensions = 0;
    if (!elementSize || !Dom::ReadNumberAttribute(node, "Dim", dimensions) || dimensions < 1 ||
        dimensions > kMaxSafeArrayNodeDimensions)
        return nullptr;
    std::optional<std::vector<Platform::SafeArray::Bound>> bounds =
        ReadBounds(node, dimensions, *elementSize);
    if (!bounds) return nullptr;

    // Decoded first, so that an exact array is only made for the bytes given.
    std::vector<uint8_t> data;
    const bool decoded = Base64DecodeBuffer(node.Text(), data);
    if (text == SafeArrayText::Exact && (!decoded || data.size() != BoundsBytes(*bounds, *elementSize)))
        return nullptr;
    std::unique_ptr<Platform::SafeArray> array;
    try {
        array = Platform::SafeArray::Create(elementType, std::move(*bounds));
    } catch (const std::length_error&) {
        return nullptr;  // an upper bound beyond 32 bits
    }
    if (decoded) std::copy_n(data.begin(), std::min(data.size(), array->Size()), array->Data());
    return array;
}
