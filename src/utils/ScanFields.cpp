// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ScanFields.h"

#include <charconv>
#include <limits>

namespace ZEZEVIVE {
namespace {

// Parses integers by consuming a view from the front: ReadField takes one number off it, then
// ScanFields takes one separator. With the separators ":." the text "1:02.5" gives 1, 2 and 5,
// while "1 :2" gives only 1, as no space is skipped before a separator.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool ReadField(std::string_view& text, int64_t& field) {
    size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    uint64_t magnitude = 0;
    const char* begin = text.data() + at;
    // The unsigned parse accepts no sign, hence the step above. On overflow it still moves end
    // past the digits, so a clamped field is consumed whole.
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), magnitude);
    if (end == begin) return false;
    constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
    // The negative limit is one larger, so -9223372036854775808 is read exactly.
    if (error == std::errc::result_out_of_range || magnitude > kMax + (negative ? 1 : 0))
        field = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    else
        field = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

}  // namespace

size_t ScanFields(std::string_view text, std::string_view separators, std::span<int64_t> fields) {
    size_t read = 0;
    while (read < fields.size() && ReadField(text, fields[read])) {
        if (++read == fields.size() || read > separators.size()) break;
        if (text.empty() || text.front() != separators[read - 1]) break;
        text.remove_prefix(1);
    }
    return read;
}

}  // namespace ZEZEVIVE
