// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/DriveInfo.h"

namespace TestSupport {

// Drives described by tables: a path's root is the longest root in types that
// begins it (none when no root does). Counts the questions about links and
// write access.
class FakeDriveInfo : public Platform::DriveInfo {
public:
    std::map<std::string, Platform::DriveType> types;
    std::set<std::string> links;
    std::set<std::string> readOnly;
    mutable int attributeQuestions = 0;

    std::string DriveRoot(const std::string& path) const override {
        std::string best;
        for (const auto& [root, type] : types)
            if (path.rfind(root, 0) == 0 && root.size() > best.size()) best = root;
        return best;
    }
    Platform::DriveType TypeOf(const std::string& root) const override { return types.at(root); }
    bool IsLink(const std::string& path) const override {
        ++attributeQuestions;
        return links.contains(path);
    }
    bool IsReadOnly(const std::string& path) const override {
        ++attributeQuestions;
        return readOnly.contains(path);
    }
};

}  // namespace TestSupport
