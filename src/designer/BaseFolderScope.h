// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "evo/EvoPathConverter.h"

// Sets the global path converter's base folder for the life of the scope
// and empties it on every way out, an exception included, so that a failed
// read leaves no stale folder for the next save. Main thread only.
class TBaseFolderScope {
public:
    explicit TBaseFolderScope(const std::string& folder) { Evo::PathConverter->fBaseFolder = folder; }
    ~TBaseFolderScope() { Evo::PathConverter->fBaseFolder.clear(); }
    TBaseFolderScope(const TBaseFolderScope&) = delete;
    TBaseFolderScope& operator=(const TBaseFolderScope&) = delete;
};
