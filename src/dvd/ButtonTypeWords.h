// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// The type words of the page templates' buttons (TDVDButton::fType), read by
// the editor's commands and given a meaning by the build. Constant; any thread.
namespace ButtonTypes {

// A chapter of a chapters page: its play action is the chapter point.
constexpr uint32_t kChapterButton = 0xC0000001;
constexpr uint32_t kShowMenuPage = 0xC0000002;
constexpr uint32_t kPreviousChapters = 0xC0000003;
constexpr uint32_t kNextChapters = 0xC0000004;
constexpr uint32_t kPlayTitleSet = 0xC0000005;
constexpr uint32_t kShowChapters = 0xC0000006;
constexpr uint32_t kShowMainPage = 0xC0000007;
constexpr uint32_t kShowTitleSetPage = 0xC0000008;

// The bit of the buttons the program made for a page layout.
constexpr uint32_t kStructureBit = 0x80000000;
// The bit of the buttons the user may not delete.
constexpr uint32_t kUndeletable = 0x40000000;
// A structure button's role, from 1 (play chapter) to 8 (go to the title set's page).
constexpr uint32_t kRoleBits = 0x3FFFFFFF;

}  // namespace ButtonTypes
