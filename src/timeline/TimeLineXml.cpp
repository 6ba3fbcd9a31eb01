// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: the "TimeLine" document.
#include "timeline/TimeLine.h"

void TORBTimeLine2::GetXMLString(Dom::Node, const TORBBaseLine2*, bool) const {}
void TORBTimeLine2::SetXMLString(const Dom::Node&) {}
std::string TORBTimeLine2::GetXMLStrings() const {
    return {};
}
std::string TORBTimeLine2::GetFullXMLStrings() const {
    return {};
}
void TORBTimeLine2::SetXMLStrings(std::string_view) {}
bool TORBTimeLine2::Load(const std::filesystem::path&, bool) {
    return false;
}
bool TORBTimeLine2::Save(const std::filesystem::path&, const TORBBaseLine2*) const {
    return false;
}
