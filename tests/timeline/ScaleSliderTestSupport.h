// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "timeline/ScaleSlider.h"

namespace TestSupport {

// A ruler 300 pixels wide and 24 high over the default range [0, 9000],
// every hook and event installed, writing to Log in order:
// "param <code> <value>", "color <code> <value>", "area", "fullline",
// "scrolling", "pos", "changing <type> <left> <top>", "view", "selpos",
// "markerchanging <index> <value>", "markerchange <x> <y>", "click",
// "dblclick". Its main band is laid out as a drawing would.
struct LoggedRuler {
    explicit LoggedRuler(bool withHooks = true);

    std::unique_ptr<TORBScaleSlider2> ruler;
    std::vector<std::string> Log;

    // The log from now on only.
    void ClearLog() { Log.clear(); }
};

}  // namespace TestSupport
