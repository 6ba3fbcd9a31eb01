// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

class TDVDProject;

namespace Bench {

inline constexpr int kTitleSets = 7;
inline constexpr int kPages = 20;
inline constexpr int kButtons = 10;

// Appends the large project's title sets: kTitleSets of kPages pages with
// kButtons text buttons each, named "Title n" and "Page n"; nothing recorded.
void AddLargeStructure(TDVDProject& project);

}  // namespace Bench
