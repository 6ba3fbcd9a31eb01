// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/SchemeLinks.h"

#include <charconv>
#include <system_error>

namespace SchemeLinks {

namespace {

// One title set: 1 the first-play videos, 2 to 4 the title set's parts.
// More: 1 the first-play videos, 2 the main page, 3 + i title set i.
constexpr int32_t kFirstPlayLink = 1;
// The value 2 has two meanings; ActionOf picks one by the number of title sets.
constexpr int32_t kMainPageLink = 2;
constexpr int32_t kTitleSetPageLink = 2;
constexpr int32_t kChaptersPageLink = 3;
constexpr int32_t kVideosLink = 4;
constexpr int32_t kFirstTitleSetLink = 3;

}  // namespace

std::optional<int32_t> LinkNumber(std::string_view link) {
    const size_t hash = link.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    const std::string_view rest = link.substr(hash + 1);
    int32_t k = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), k);
    // The number must reach the end of the link: "#12" gives 12, while "#12a", "#1#2" and a bare
    // "#" give none.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return k;
}

TAction ActionOf(int32_t k, int32_t titleSets) {
    if (titleSets < 1) return {};
    // Tested before the split by count because link 1 means the same in both numberings.
    if (k == kFirstPlayLink) return {TTarget::kFirstPlay, -1};
    if (titleSets == 1) {
        switch (k) {
            case kTitleSetPageLink:
                return {TTarget::kTitleSetPage, 0};
            case kChaptersPageLink:
                return {TTarget::kChaptersPage, 0};
            case kVideosLink:
                return {TTarget::kVideos, 0};
            default:
                return {};
        }
    }
    if (k == kMainPageLink) return {TTarget::kMainPage, -1};
    // With three title sets, k = 3 to 5 gives indices 0 to 2 and 6 gives kNone. The lower bound
    // keeps the index from going negative, and subtracting from k avoids an overflow that adding
    // to titleSets could cause.
    if (k >= kFirstTitleSetLink && k - kFirstTitleSetLink < titleSets)
        return {TTarget::kTitleSetPage, k - kFirstTitleSetLink};
    return {};
}

}  // namespace SchemeLinks
