// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

// The main window's central views, file list and previews, shared by the
// view refresh, the import and the preview commands.
namespace ViewModes {

// fViewMode.
enum TViewMode : int32_t {
    kPageView = 0,
    kListView = 1,
    kTitlePreview = 2,
    kFilePreview = 3,
    kSchemeView = 4,
};

// fPreviewRequest.
inline constexpr int32_t kTitlePreviewRequest = 4;
inline constexpr int32_t kFilePreviewRequest = 5;

// fPreviewState: what the player frame holds.
inline constexpr int32_t kNoPreviewLoaded = 0;
inline constexpr int32_t kFilePreviewLoaded = 1;
inline constexpr int32_t kTitlePreviewLoaded = 2;

// fListContent: what the file list shows.
inline constexpr int32_t kListMediaFiles = 1;
inline constexpr int32_t kListPages = 2;

}  // namespace ViewModes
