// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/NumberText.h"
#include "platform/XmlDom.h"

namespace Dom {

// The number in an element's attribute, read whole and never through the
// locale; false when the attribute is missing or does not read whole.
// Fractions are written with the decimal separator of the moment, so "."
// and "," both read; infinities and NaN do not.
template <class Number>
bool ReadNumberAttribute(const Node& element, std::string_view name, Number& value) {
    const Node attribute = element.Attributes().NamedItem(name);
    if (!attribute) return false;
    std::string text = attribute.Text();
    if constexpr (std::is_floating_point_v<Number>) std::replace(text.begin(), text.end(), ',', '.');
    return Platform::ParseNumber(text, value);
}

}  // namespace Dom
