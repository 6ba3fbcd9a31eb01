// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// STUB: replaced by its real implementation.
#include "timeline/ImageSelection.h"
#include "timeline/Line.h"

void TORBBaseLine2::GetXMLString(Dom::Node, int, bool) const {}
void TORBBaseLine2::SetXMLString(const Dom::Node&, int) {}
void TORBLine2::GetXMLString(Dom::Node, int, bool) const {}
void TORBLine2::SetXMLString(const Dom::Node&, int) {}
TORBSelection2* TORBLine2::InsertSelection(int index, const std::string&) {
    return InsertSimpleSelection(index);
}
TORBSelection2* TORBLine2::ToSimpleSelection(TORBSelection2*) {
    return nullptr;
}
TORBImageSelection2* TORBLine2::ToImageSelection(TORBSelection2*) {
    return nullptr;
}
