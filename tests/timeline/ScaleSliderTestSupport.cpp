// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/ScaleSliderTestSupport.h"

namespace TestSupport {

namespace {

// Builds a ruler of known size and turns its callbacks into text, so that a test can compare a
// whole sequence of calls with a list of strings. The constructor fixes the geometry first and
// then installs handlers that append to Log in the order they run. Entries with two numbers are
// put together here as name, code and value, for example "param 11 0".
std::string Numbers(const std::string& name, int64_t a, int64_t b) {
    return name + " " + std::to_string(a) + " " + std::to_string(b);
}

}  // namespace

LoggedRuler::LoggedRuler(bool withHooks) : ruler(std::make_unique<TORBScaleSlider2>()) {
    TORBScaleSlider2& r = *ruler;
    r.resize(300, 24);
    r.MainRect = {0, 0, 300, 24};
    r.BandSplit = 24;
    // Without hooks the ruler has no timeline to ask; the event handlers below are installed
    // either way.
    if (withHooks) {
        // The handlers capture this, so a LoggedRuler must stay at its address while its ruler can
        // call them.
        r.OnGetParentParametr = [this](TORBTLIntParam code, int64_t value) {
            Log.push_back(Numbers("param", code, value));
            return int64_t{0};
        };
        r.OnGetParentColor = [this](TORBTLIntColorParam code, int64_t value) {
            Log.push_back(Numbers("color", code, value));
            return Platform::clGreen;
        };
        r.OnChangeArea = [this] { Log.emplace_back("area"); };
        r.OnChangeFullLine = [this] { Log.emplace_back("fullline"); };
        r.OnScrollingScale = [this] { Log.emplace_back("scrolling"); };
    }
    r.SetOnPosChange([this](QObject*) { Log.emplace_back("pos"); });
    r.SetOnPosChanging([this](QObject*, int64_t type, int64_t left, int64_t top) {
        Log.push_back("changing " + std::to_string(type) + " " + std::to_string(left) + " " +
                      std::to_string(top));
    });
    r.SetOnViewRangeChange([this](QObject*) { Log.emplace_back("view"); });
    r.SetOnSelectPosChanging([this](QObject*) { Log.emplace_back("selpos"); });
    r.SetOnMarkerPosChanging([this](QObject*, int index, int32_t& value) {
        Log.push_back(Numbers("markerchanging", index, value));
    });
    r.SetOnMarkerPosChange([this](QObject*, int x, int y) { Log.push_back(Numbers("markerchange", x, y)); });
    r.SetOnClick([this](QObject*) { Log.emplace_back("click"); });
    r.SetOnDblClick([this](QObject*) { Log.emplace_back("dblclick"); });
}

}  // namespace TestSupport
