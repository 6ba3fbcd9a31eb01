// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ZEZEVIVE {

// Reads integer fields the way a "%ld" format does, with the separators
// between them taken literally (":" and "." for "%ld:%ld.%ld"): each field may
// start with white space and a sign, then needs a digit. Values beyond 64 bits
// are clamped. Reading stops at the first field or separator that does not
// match; returns the number of fields read, the rest of fields untouched.
size_t ScanFields(std::string_view text, std::string_view separators, std::span<int64_t> fields);

}  // namespace ZEZEVIVE
