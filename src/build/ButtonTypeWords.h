// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// The type words of the page templates' buttons that the build gives a
// meaning, for the build's own sources.
namespace BuildButtonTypes {

constexpr uint32_t kShowOwnPage = 0xC0000001;
constexpr uint32_t kShowMenuPage = 0xC0000002;
constexpr uint32_t kPreviousChapters = 0xC0000003;
constexpr uint32_t kNextChapters = 0xC0000004;
constexpr uint32_t kPlayTitleSet = 0xC0000005;
constexpr uint32_t kShowChapters = 0xC0000006;
constexpr uint32_t kShowMainPage = 0xC0000007;
constexpr uint32_t kShowTitleSetPage = 0xC0000008;

}  // namespace BuildButtonTypes
