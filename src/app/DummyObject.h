// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

#include "evo/EvoShareObject.h"

// Stands in the structure tree for what has no model object: the "Startup"
// root (kind 1) and the "Project scheme" node (kind 0). The two markers are
// made at first use and kept for the program's life; nodes point at them
// without a reference. Main thread only.
class TDummyObject : public virtual Evo::IEvoShareObject {
public:
    static constexpr int32_t kScheme = 0;
    static constexpr int32_t kStartup = 1;

    explicit TDummyObject(int32_t kind) : Kind(kind) {}

    static TDummyObject* Startup();
    static TDummyObject* Scheme();

    int32_t Kind;
    int32_t Value = 0;
};
