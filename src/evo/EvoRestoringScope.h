// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

namespace Evo {

// Marks a replay for its whole duration: sets the flag while it lives and
// clears it when it goes, also when the replay throws, so that nothing is
// left refusing everything afterwards.
class TRestoringScope {
public:
    explicit TRestoringScope(bool& restoring) : fRestoring(restoring) { fRestoring = true; }
    ~TRestoringScope() { fRestoring = false; }
    TRestoringScope(const TRestoringScope&) = delete;
    TRestoringScope& operator=(const TRestoringScope&) = delete;

private:
    bool& fRestoring;
};

}  // namespace Evo
