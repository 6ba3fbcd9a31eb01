// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include "support/MemoryRegistryStore.h"
#include "utils/ORBRegistry.h"

namespace TestSupport {

// The program's settings in memory for the life of the object, so that a test
// never reads or writes the user's. Header only: the utility library is linked
// by the test programs that use it.
class MemorySettings {
public:
    MemorySettings() { ORBRegistry::SetStore(&store); }
    ~MemorySettings() { ORBRegistry::SetStore(nullptr); }
    MemorySettings(const MemorySettings&) = delete;
    MemorySettings& operator=(const MemorySettings&) = delete;

    // Puts a value under the machine-wide key path.
    void SetMachineValue(const std::string& keyPath, const std::string& name, Platform::RegistryValue value) {
        store.Tree(Platform::RegistryRoot::LocalMachine).Make(keyPath).SetValue(name, std::move(value));
    }

    MemoryRegistryStore store;
};

}  // namespace TestSupport
