// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// What a link of the project scheme asks of the main window. The scheme
// pages' links end in "#k"; k means one thing for a project of one title
// set and another for a project of more. Pure lookups.
namespace SchemeLinks {

enum class TTarget {
    kNone,
    // The main-menu context with the first-play videos as the current object.
    kFirstPlay,
    // The main-menu context with the main page current.
    kMainPage,
    // A title set with its first page of that kind current.
    kTitleSetPage,
    kChaptersPage,
    // A title set with its videos as the current object.
    kVideos,
};

struct TAction {
    TTarget target = TTarget::kNone;
    // The title set's index for the title-set targets; -1 otherwise.
    int32_t titleSet = -1;

    bool operator==(const TAction&) const = default;
};

// The number after the first "#" of a link, read as a whole; none when the
// link has no "#" or the rest is not a number.
std::optional<int32_t> LinkNumber(std::string_view link);
// The action of link k in a project of titleSets title sets; kNone for a k
// that means nothing there.
TAction ActionOf(int32_t k, int32_t titleSets);

}  // namespace SchemeLinks
