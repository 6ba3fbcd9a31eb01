// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/IniFile.h"
#include "platform/Types.h"
#include "platform/skin/SkinValues.h"

// The keys of a skin record's section, listed once per record class. The list
// gives each key's name, the field that holds it, the value the constructor
// sets and the value a load takes when the key is missing; the constructor,
// the load and the save all follow it, so the three cannot disagree.
namespace Skin {

using SkinValue =
    std::variant<int32_t, bool, Platform::RECT, Platform::POINT, Platform::TFontStyles, std::string>;

template <class Record>
struct SkinKey {
    using Field =
        std::variant<int32_t Record::*, bool Record::*, Platform::RECT Record::*, Platform::POINT Record::*,
                     Platform::TFontStyles Record::*, std::string Record::*>;
    const char* name;
    Field field;
    SkinValue made;
    SkinValue read;
    // An integer that places, sizes or spaces something: read by ReadPixels.
    bool pixels = false;
};

// A key whose missing value reads as the constructor's (zero unless given).
template <class Record, class T>
SkinKey<Record> Key(const char* name, T Record::*field, std::type_identity_t<T> made = T{}) {
    return {name, field, made, made};
}

// A key whose missing value reads differently from the constructor's.
template <class Record, class T>
SkinKey<Record> Key(const char* name, T Record::*field, std::type_identity_t<T> made,
                    std::type_identity_t<T> read) {
    return {name, field, std::move(made), std::move(read)};
}

// An integer key that places, sizes or spaces something, bounded as a rect's
// numbers are.
template <class Record>
SkinKey<Record> PixelKey(const char* name, int32_t Record::*field, int32_t made = 0) {
    return {name, field, made, made, true};
}

namespace detail {
template <class Field>
struct FieldValue;
template <class Record, class T>
struct FieldValue<T Record::*> {
    using type = T;
};

template <class T, class Record>
std::optional<T> ReadKey(const Platform::IniFile& ini, const Record& record, const SkinKey<Record>& key) {
    if constexpr (std::is_same_v<T, int32_t>) {
        if (key.pixels) return ReadPixels(ini, record.IDName, key.name, std::get<T>(key.read));
    }
    return ReadValue(ini, record.IDName, key.name, std::get<T>(key.read));
}
}  // namespace detail

template <class Record>
void SetMadeValues(Record& record, std::span<const SkinKey<Record>> keys) {
    for (const SkinKey<Record>& key : keys)
        std::visit(
            [&](auto field) {
                using T = typename detail::FieldValue<decltype(field)>::type;
                record.*field = std::get<T>(key.made);
            },
            key.field);
}

// Reads the keys into the record; the name of the first key whose entry is
// invalid, the fields read before it set, or empty when every entry reads.
template <class Record>
std::string LoadKeys(Record& record, const Platform::IniFile& ini, std::span<const SkinKey<Record>> keys) {
    for (const SkinKey<Record>& key : keys) {
        const bool valid = std::visit(
            [&](auto field) {
                using T = typename detail::FieldValue<decltype(field)>::type;
                std::optional<T> value = detail::ReadKey<T>(ini, record, key);
                if (value) record.*field = std::move(*value);
                return value.has_value();
            },
            key.field);
        if (!valid) return key.name;
    }
    return {};
}

template <class Record>
void SaveKeys(const Record& record, Platform::IniFile& ini, std::span<const SkinKey<Record>> keys) {
    for (const SkinKey<Record>& key : keys)
        std::visit([&](auto field) { WriteValue(ini, record.IDName, key.name, record.*field); }, key.field);
}

// Records whose save first asks their own CheckDataCorrect, and writes nothing
// when it says no.
template <class Record>
concept HasDataCheck = requires(const Record& record) {
    { record.CheckDataCorrect() } -> std::same_as<bool>;
};

// A record class that adds the keys Self::Keys() to those of Base: loads and
// saves the base's keys first, then its own, and names its keyword
// Self::kKeyword. Self's constructor calls SetMadeValues().
template <class Self, class Base>
class KeyedSkinRecord : public Base {
public:
    std::string LoadFromFile(const Platform::IniFile& ini) override {
        std::string invalid = Base::LoadFromFile(ini);
        return invalid.empty() ? LoadKeys(AsSelf(), ini, Self::Keys()) : invalid;
    }

    void SaveToFile(Platform::IniFile& ini) const override {
        if constexpr (HasDataCheck<Self>) {
            if (!AsSelf().CheckDataCorrect()) return;
        }
        Base::SaveToFile(ini);
        SaveKeys(AsSelf(), ini, Self::Keys());
    }

    std::string_view Keyword() const override { return Self::kKeyword; }

protected:
    explicit KeyedSkinRecord(std::string idName) : Base(std::move(idName)) {}

    void SetMadeValues() { Skin::SetMadeValues(AsSelf(), Self::Keys()); }

private:
    Self& AsSelf() { return static_cast<Self&>(*this); }
    const Self& AsSelf() const { return static_cast<const Self&>(*this); }
};

}  // namespace Skin
