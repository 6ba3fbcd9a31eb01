// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/Variant.h"

#include <cstring>

#include "platform/FloatText.h"

namespace Platform {
namespace {

// The value cut to the integer type's width, or nothing for another type.
std::optional<int64_t> CutToType(VARTYPE type, int64_t value) {
    // The result is widened again by the sign of the type: 255 becomes -1 as VT_I1 but stays 255
    // as VT_UI1, and -1 becomes 4294967295 as VT_UI4. Only VT_UI8 can come out negative for an
    // unsigned type, as its bit pattern.
    switch (type) {
        case VT_I1:
            return static_cast<int8_t>(value);
        case VT_I2:
            return static_cast<int16_t>(value);
        case VT_I4:
        case VT_INT:
            return static_cast<int32_t>(value);
        case VT_I8:
        case VT_UI8:
            return value;
        case VT_UI1:
            return static_cast<uint8_t>(value);
        case VT_UI2:
            return static_cast<uint16_t>(value);
        case VT_UI4:
        case VT_UINT:
            return static_cast<uint32_t>(value);
        default:
            return std::nullopt;
    }
}

bool SameArray(const SafeArray* a, const SafeArray* b) {
    if (a == nullptr || b == nullptr) return a == b;
    // Equal sizes keep the memcmp below inside both blocks. The type alone does not settle them,
    // as VT_EMPTY covers several element sizes.
    if (a->ElementType() != b->ElementType() || a->Dimensions() != b->Dimensions() || a->Size() != b->Size())
        return false;
    for (uint32_t dim = 1; dim <= a->Dimensions(); ++dim) {
        int32_t lowA = 0, lowB = 0, highA = 0, highB = 0;
        a->GetLBound(dim, lowA);
        b->GetLBound(dim, lowB);
        a->GetUBound(dim, highA);
        b->GetUBound(dim, highB);
        // Arrays of equal size can differ in shape: 2 × 3 and 3 × 2 both hold 6 elements.
        if (lowA != lowB || highA != highB) return false;
    }
    // An empty array may have a null data pointer, which memcmp must not get even for a length of
    // 0.
    return a->Size() == 0 || std::memcmp(a->Data(), b->Data(), a->Size()) == 0;
}

}  // namespace

Variant::Variant(int32_t value) : fType(VT_I4), fValue(int64_t{value}) {}

Variant::Variant(std::string value) : fType(VT_BSTR), fValue(std::move(value)) {}

Variant Variant::Null() {
    return Variant(VT_NULL, std::monostate{});
}

Variant Variant::Boolean(bool value) {
    return Variant(VT_BOOL, value);
}

Variant Variant::Integer(VARTYPE type, int64_t value) {
    const std::optional<int64_t> cut = CutToType(type, value);
    return cut ? Variant(type, *cut) : Variant();
}

Variant Variant::Real(VARTYPE type, double value) {
    // The trip through float drops the digits that single precision cannot hold, so equal VT_R4
    // values compare equal whatever double they came from.
    if (type == VT_R4) return Variant(type, static_cast<double>(static_cast<float>(value)));
    if (type == VT_R8) return Variant(type, value);
    return {};
}

Variant Variant::Array(std::unique_ptr<SafeArray> array) {
    if (array == nullptr) return {};
    // An array of bytes (VT_UI1, 17) gets the type 0x2011.
    const VARTYPE type = VT_ARRAY | array->ElementType();
    return Variant(type, std::shared_ptr<const SafeArray>(std::move(array)));
}

std::optional<int64_t> Variant::AsInteger() const {
    if (const auto* value = std::get_if<int64_t>(&fValue)) return *value;
    return std::nullopt;
}

std::optional<double> Variant::AsReal() const {
    if (const auto* value = std::get_if<double>(&fValue)) return *value;
    return std::nullopt;
}

std::optional<bool> Variant::AsBoolean() const {
    if (const auto* value = std::get_if<bool>(&fValue)) return *value;
    return std::nullopt;
}

const std::string* Variant::AsText() const {
    return std::get_if<std::string>(&fValue);
}

const SafeArray* Variant::AsArray() const {
    const auto* array = std::get_if<std::shared_ptr<const SafeArray>>(&fValue);
    return array != nullptr ? array->get() : nullptr;
}

std::string Variant::ToText() const {
    // VT_UI8 is stored as a signed bit pattern: a stored -1 prints as 18446744073709551615.
    // CutToType already made the narrower unsigned types non-negative, so they print correctly as
    // signed numbers.
    if (const auto integer = AsInteger())
        return fType == VT_UI8 ? std::to_string(static_cast<uint64_t>(*integer)) : std::to_string(*integer);
    if (const auto real = AsReal()) return FloatToStr(*real, '.');
    if (const auto boolean = AsBoolean()) return *boolean ? "true" : "false";
    if (const std::string* text = AsText()) return *text;
    return {};
}

bool operator==(const Variant& a, const Variant& b) {
    if (a.fType != b.fType) return false;
    // Comparing the variants themselves would compare the shared pointers, and two arrays with the
    // same contents would differ.
    if (a.AsArray() != nullptr || b.AsArray() != nullptr) return SameArray(a.AsArray(), b.AsArray());
    return a.fValue == b.fValue;
}

}  // namespace Platform
