// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/RegistryStore.h"

namespace TestSupport {

// Settings held in memory only, recording every open with its access mask.
class MemoryRegistryStore : public Platform::RegistryStore {
public:
    struct OpenRecord {
        Platform::RegistryRoot root;
        std::string path;
        bool create;
        uint32_t access;
    };

    Platform::RegistryNode& Tree(Platform::RegistryRoot root) { return fRoots[static_cast<size_t>(root)]; }
    const std::vector<OpenRecord>& Opens() const { return fOpens; }

protected:
    Platform::RegistryNode& Root(Platform::RegistryRoot root) override { return Tree(root); }
    void Opened(Platform::RegistryRoot root, std::string_view path, bool create, uint32_t access) override {
        fOpens.push_back({root, std::string(path), create, access});
    }

private:
    std::array<Platform::RegistryNode, 2> fRoots;
    std::vector<OpenRecord> fOpens;
};

}  // namespace TestSupport
