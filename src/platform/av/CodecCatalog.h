// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <string_view>

// What the codec library knows about a codec given by its short name.
// Callable from any thread.
namespace AV {

// The descriptive name ("MPEG-2 video"); empty for an unknown codec.
std::string CodecLongName(std::string_view codec);

}  // namespace AV
