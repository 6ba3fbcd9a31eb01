// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RegistryStore.h"

// Reads and writes the settings under one key. Every call opens the key, does
// one thing and closes it again, so instances are cheap and short-lived. Reads
// never create the key and return the caller's default for a missing key or
// value; writes create the missing levels. A value of the wrong type raises
// Platform::RegistryError. One instance belongs to one thread.
class ORBRegistry {
public:
    ORBRegistry(Platform::RegistryRoot root, std::string keyPath);

    std::string ReadString(const std::string& name, const std::string& defaultValue);
    int32_t ReadInteger(const std::string& name, int32_t defaultValue);
    bool ReadBool(const std::string& name, bool defaultValue);
    double ReadFloat(const std::string& name, double defaultValue);
    void ReadNames(std::vector<std::string>& names);
    // Creates the key when it is missing.
    void ReadSubKeys(std::vector<std::string>& names);
    bool ValueExists(const std::string& name);
    bool KeyExists(const std::string& subKey);

    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int32_t value);
    void WriteBool(const std::string& name, bool value);
    void WriteFloat(const std::string& name, double value);
    bool DeleteValue(const std::string& name);
    // Deletes the sub-key with everything below it.
    bool DeleteKey(const std::string& subKey);

    // The store all instances use: the settings files in
    // Platform::FileRegistryStore::DefaultFolder(), unless SetStore put another
    // in place. SetStore(nullptr) goes back to the files; the caller keeps
    // ownership of a store it sets.
    static Platform::RegistryStore& Store();
    static void SetStore(Platform::RegistryStore* store);

private:
    // Runs a read: under KEY_READ, on the key opened without creating it (none
    // when it is missing), with the access mask put back afterwards.
    template <typename Result, typename Read>
    Result Reading(Result result, bool create, Read read);
    // Runs a write or delete on the key, under the access mask as it stands.
    template <typename Result, typename Change>
    Result Changing(Result result, bool create, Change change);

    Platform::RegistryRoot fRoot;
    uint32_t fAccess = Platform::KEY_ALL_ACCESS;
    std::string fKeyPath;
};
