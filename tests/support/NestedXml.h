// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

namespace TestSupport {

// `depth` elements <name>, each inside the one before, the innermost holding inner.
inline std::string NestedXml(const std::string& name, int depth, const std::string& inner = "") {
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    std::string xml;
    xml.reserve((open.size() + close.size()) * static_cast<size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i) xml += open;
    xml += inner;
    for (int i = 0; i < depth; ++i) xml += close;
    return xml;
}

}  // namespace TestSupport
