// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include "timeline/LineContainer.h"

TORBDrawItem2* TORBLineContainer2::GetObjectByCoordinate(int, int) const {
    return nullptr;
}
void TORBLineContainer2::GetOjectsListByCoordinate(int, int, std::vector<TORBTLObjectHit>&) const {}
void TORBLineContainer2::GetOjectsListByCoordinateInSelection(int, int, std::vector<TORBTLObjectHit>&,
                                                              TORBSelection2*) const {}
void TORBLineContainer2::GetXMLString(Dom::Node, const TORBBaseLine2*, bool) const {}
void TORBLineContainer2::SetXMLString(const Dom::Node&) {}
TORBLine2* TORBLineContainer2::InsertLineFromNode(const Dom::Node&, TORBLineGroup2* group, int indexInGroup,
                                                  bool) {
    return InsertLine(group, indexInGroup);
}
std::string TORBLineContainer2::GetXMLStrings() const {
    return {};
}
std::string TORBLineContainer2::GetFullXMLStrings() const {
    return {};
}
void TORBLineContainer2::SetXMLStrings(std::string_view) {}
bool TORBLineContainer2::Load(const std::filesystem::path&, bool) {
    return false;
}
bool TORBLineContainer2::Save(const std::filesystem::path&, const TORBBaseLine2*) const {
    return false;
}
