// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/Types.h"

namespace Platform {

// A value of one of several types, with the automation type code it was
// given (VARTYPE), for interfaces that take any of them: an XML attribute, a
// timeline item's user parameters. Empty and null hold nothing; integers of
// every width, floats, Booleans, texts (UTF-8) and arrays hold their value.
// Made explicitly, so that a call with a text or a number picks a typed
// overload when there is one. A value: a copy holds the same array, which
// nobody changes. Any thread, one at a time.
class Variant {
public:
    Variant() = default;
    explicit Variant(int32_t value);
    explicit Variant(std::string value);

    static Variant Null();
    static Variant Boolean(bool value);
    // VT_I1, VT_I2, VT_I4, VT_INT, VT_I8 and the unsigned VT_UI1 ... VT_UI8,
    // VT_UINT; the value is cut to the type's width as a cast would cut it.
    // Empty for another type.
    static Variant Integer(VARTYPE type, int64_t value);
    // VT_R4 (rounded to single precision) or VT_R8; empty for another type.
    static Variant Real(VARTYPE type, double value);
    // VT_ARRAY with the array's element type; empty without an array.
    static Variant Array(std::unique_ptr<SafeArray> array);

    VARTYPE Type() const { return fType; }
    bool IsEmpty() const { return fType == VT_EMPTY; }
    // The value, when the variant holds one of that kind: AsInteger for the
    // integer types (an unsigned 64-bit value as its bit pattern), AsReal for
    // the floats, AsBoolean, AsText and AsArray for the rest.
    std::optional<int64_t> AsInteger() const;
    std::optional<double> AsReal() const;
    std::optional<bool> AsBoolean() const;
    const std::string* AsText() const;
    const SafeArray* AsArray() const;

    // Empty, null and arrays give "", an integer its decimal form (unsigned
    // types unsigned), a float the stored float text with ".", a Boolean
    // "true" or "false", a text itself.
    std::string ToText() const;

    // Same type and same value; arrays by element type, bounds and bytes.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    using Value =
        std::variant<std::monostate, int64_t, double, bool, std::string, std::shared_ptr<const SafeArray>>;
    Variant(VARTYPE type, Value value) : fType(type), fValue(std::move(value)) {}

    VARTYPE fType = VT_EMPTY;
    Value fValue;
};

}  // namespace Platform
