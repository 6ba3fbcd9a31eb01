// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <set>
#include <string>

#include "platform/FileOps.h"

namespace TestSupport {

// The real file system, except that removing the paths in failing fails, as
// a read-only file would for a user who is not root.
class FakeFileOps : public Platform::SystemFileOps {
public:
    std::set<std::string> failing;

    bool RemoveFile(const std::string& path) override {
        return !failing.contains(path) && SystemFileOps::RemoveFile(path);
    }
    bool RemoveFolder(const std::string& path) override {
        return !failing.contains(path) && SystemFileOps::RemoveFolder(path);
    }
};

}  // namespace TestSupport
