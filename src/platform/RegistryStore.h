// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The program's settings as a tree of keys holding typed values, in place of
// a system registry.
namespace Platform {

enum class RegistryRoot { LocalMachine, CurrentUser };

// Access masks, recorded with each open.
constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

// A string, a 32-bit DWORD or binary bytes.
using RegistryValue = std::variant<std::string, uint32_t, std::vector<uint8_t>>;

// Keys lie at most this many levels below their root: a settings file with a
// deeper key is corrupt, and the store opens no deeper key.
constexpr size_t kMaxKeyDepth = 64;

// A value read as a type it does not have.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names match without regard to ASCII case.
struct CaseBlindLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// One key: its values and its sub-keys. A name keeps the spelling it was
// first made with. Paths separate levels with "\" and ignore empty levels.
// A tree of any depth is destroyed without recursion.
class RegistryNode {
public:
    RegistryNode() = default;
    RegistryNode(RegistryNode&&) = default;
    RegistryNode& operator=(RegistryNode&&) = default;
    ~RegistryNode();

    const RegistryValue* FindValue(std::string_view name) const;
    void SetValue(std::string_view name, RegistryValue value);
    bool DeleteValue(std::string_view name);

    // The key at path below this one; null when a level is missing.
    RegistryNode* Find(std::string_view path);
    // The same, making the missing levels.
    RegistryNode& Make(std::string_view path);
    // Removes the key at path with everything below it; false when it is missing.
    bool DeleteKey(std::string_view path);

    const std::map<std::string, RegistryValue, CaseBlindLess>& Values() const { return fValues; }
    const std::map<std::string, std::unique_ptr<RegistryNode>, CaseBlindLess>& SubKeys() const {
        return fSubKeys;
    }
    std::vector<std::string> ValueNames() const;
    std::vector<std::string> SubKeyNames() const;

private:
    std::map<std::string, RegistryValue, CaseBlindLess> fValues;
    std::map<std::string, std::unique_ptr<RegistryNode>, CaseBlindLess> fSubKeys;
};

// Where the settings live. Every access opens one key, works on it and closes
// it; the store is locked while a key is open, so threads take turns. A
// subclass supplies the trees of the two roots and may keep them somewhere.
class RegistryStore {
public:
    // An open key. Closing it (destruction) saves the root when the key was changed.
    class Key {
    public:
        Key(Key&& other) noexcept;
        Key& operator=(Key&&) = delete;
        ~Key();

        RegistryNode& Node() { return *fNode; }
        // Marks the root as changed, so that closing the key saves it.
        void Changed() { fChanged = true; }

    private:
        friend class RegistryStore;
        Key(RegistryStore& store, std::unique_lock<std::mutex> lock, RegistryRoot root, RegistryNode& node);

        RegistryStore* fStore;
        std::unique_lock<std::mutex> fLock;
        RegistryRoot fRoot;
        RegistryNode* fNode;
        bool fChanged = false;
    };

    virtual ~RegistryStore() = default;

    // Opens the key at path under root with the given access mask. With create
    // the missing levels are made; without, a missing key gives none. A path
    // deeper than kMaxKeyDepth gives none.
    std::optional<Key> Open(RegistryRoot root, std::string_view path, bool create, uint32_t access);

protected:
    // The current tree of root, loaded when the subclass keeps it elsewhere.
    virtual RegistryNode& Root(RegistryRoot root) = 0;
    // Every open, before the key is looked up.
    virtual void Opened(RegistryRoot, std::string_view /*path*/, bool /*create*/, uint32_t /*access*/) {}
    // Keeps the changed tree of root; a failure leaves it in memory only.
    virtual void Save(RegistryRoot) {}

private:
    std::mutex fMutex;
};

}  // namespace Platform
