// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string_view>

// The settings key of the program, under the machine-wide root, where the
// language and skin modules and the wizard keep their values.
inline constexpr std::string_view kProductRegistryKey = "Software\\VELTRIX\\Tessaly\\";
