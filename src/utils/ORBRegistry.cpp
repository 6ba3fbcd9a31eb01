// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ORBRegistry.h"

#include <cstring>
#include <utility>

#include "platform/FileRegistryStore.h"

using Platform::RegistryNode;
using Platform::RegistryValue;

namespace {

// Gives typed access to the values under one key: the read methods hand a lambda to Reading, the
// write and delete methods hand one to Changing, and these open the key in the current store and
// run the lambda on its node. If no key opens, the lambda is skipped and the result passed in
// stands. All instances share gStore, where null stands for the settings files; a replacement must
// be in place before the calls that should use it and must outlive them.
Platform::RegistryStore* gStore = nullptr;

// Tells three cases apart: a missing value gives null, so the caller picks its default; a stored
// type other than T throws; a match gives a pointer into the node. The read lambdas return copies
// because that pointer is meant for use while the key is open.
template <typename T>
const T* Typed(const RegistryNode& key, const std::string& name, const char* wanted) {
    const RegistryValue* value = key.FindValue(name);
    if (value == nullptr) return nullptr;
    const T* typed = std::get_if<T>(value);
    if (typed == nullptr) throw Platform::RegistryError("Value \"" + name + "\" is not " + wanted);
    return typed;
}

}  // namespace

ORBRegistry::ORBRegistry(Platform::RegistryRoot root, std::string keyPath)
    : fRoot(root), fKeyPath(std::move(keyPath)) {}

Platform::RegistryStore& ORBRegistry::Store() {
    // Checked first, so the file store is not built while a replacement is set; once built, it
    // lives until the program exits.
    if (gStore != nullptr) return *gStore;
    static Platform::FileRegistryStore files(Platform::FileRegistryStore::DefaultFolder());
    return files;
}

void ORBRegistry::SetStore(Platform::RegistryStore* store) {
    gStore = store;
}

template <typename Result, typename Read>
Result ORBRegistry::Reading(Result result, bool create, Read read) {
    // Puts the mask back on every way out, a RegistryError from the lambda included. Otherwise one
    // failed read would leave fAccess at KEY_READ for the writes that follow.
    struct Restore {
        uint32_t& access;
        uint32_t saved;
        ~Restore() { access = saved; }
    } restore{fAccess, fAccess};
    fAccess = Platform::KEY_READ;
    if (auto key = Store().Open(fRoot, fKeyPath, create, fAccess)) result = read(key->Node());
    return result;
}

template <typename Result, typename Change>
Result ORBRegistry::Changing(Result result, bool create, Change change) {
    if (auto key = Store().Open(fRoot, fKeyPath, create, fAccess)) {
        result = change(key->Node());
        // A delete that returns false changed nothing, so it is not reported; the write lambdas
        // return true for this reason.
        if (result) key->Changed();
    }
    return result;
}

std::string ORBRegistry::ReadString(const std::string& name, const std::string& defaultValue) {
    return Reading(defaultValue, false, [&](const RegistryNode& key) {
        const std::string* text = Typed<std::string>(key, name, "a string");
        return text != nullptr ? *text : defaultValue;
    });
}

int32_t ORBRegistry::ReadInteger(const std::string& name, int32_t defaultValue) {
    return Reading(defaultValue, false, [&](const RegistryNode& key) {
        const uint32_t* dword = Typed<uint32_t>(key, name, "a DWORD");
        // Undoes the cast in WriteInteger: -1 is stored as 4294967295 and comes back as -1.
        return dword != nullptr ? static_cast<int32_t>(*dword) : defaultValue;
    });
}

bool ORBRegistry::ReadBool(const std::string& name, bool defaultValue) {
    return Reading(defaultValue, false, [&](const RegistryNode& key) {
        const uint32_t* dword = Typed<uint32_t>(key, name, "a DWORD");
        return dword != nullptr ? *dword != 0 : defaultValue;
    });
}

double ORBRegistry::ReadFloat(const std::string& name, double defaultValue) {
    return Reading(defaultValue, false, [&](const RegistryNode& key) {
        const auto* bytes = Typed<std::vector<uint8_t>>(key, name, "8 binary bytes");
        if (bytes == nullptr) return defaultValue;
        double value = 0;
        // The copy below takes exactly eight bytes, so an array of another length must be stopped
        // here.
        if (bytes->size() != sizeof value)
            throw Platform::RegistryError("Value \"" + name + "\" is not 8 binary bytes");
        std::memcpy(&value, bytes->data(), sizeof value);
        return value;
    });
}

void ORBRegistry::ReadNames(std::vector<std::string>& names) {
    names =
        Reading(std::vector<std::string>(), false, [](const RegistryNode& key) { return key.ValueNames(); });
}

void ORBRegistry::ReadSubKeys(std::vector<std::string>& names) {
    names =
        Reading(std::vector<std::string>(), true, [](const RegistryNode& key) { return key.SubKeyNames(); });
}

bool ORBRegistry::ValueExists(const std::string& name) {
    return Reading(false, false, [&](const RegistryNode& key) { return key.FindValue(name) != nullptr; });
}

bool ORBRegistry::KeyExists(const std::string& subKey) {
    return Reading(false, false, [&](RegistryNode& key) { return key.Find(subKey) != nullptr; });
}

void ORBRegistry::WriteString(const std::string& name, const std::string& value) {
    Changing(false, true, [&](RegistryNode& key) {
        key.SetValue(name, value);
        return true;
    });
}

void ORBRegistry::WriteInteger(const std::string& name, int32_t value) {
    Changing(false, true, [&](RegistryNode& key) {
        key.SetValue(name, static_cast<uint32_t>(value));
        return true;
    });
}

void ORBRegistry::WriteBool(const std::string& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

void ORBRegistry::WriteFloat(const std::string& name, double value) {
    std::vector<uint8_t> bytes(sizeof value);
    // Copies the bytes in memory order, as ReadFloat does, so a double comes back bit for bit.
    std::memcpy(bytes.data(), &value, sizeof value);
    Changing(false, true, [&](RegistryNode& key) {
        key.SetValue(name, std::move(bytes));
        return true;
    });
}

bool ORBRegistry::DeleteValue(const std::string& name) {
    return Changing(false, false, [&](RegistryNode& key) { return key.DeleteValue(name); });
}

bool ORBRegistry::DeleteKey(const std::string& subKey) {
    return Changing(false, false, [&](RegistryNode& key) { return key.DeleteKey(subKey); });
}
