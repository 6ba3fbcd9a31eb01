// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/RegistryStore.h"

#include <algorithm>
#include <utility>

namespace Platform {
namespace {

// Walks and edits a tree of named nodes, and lends out one node at a time under the store's lock.
// Open takes the mutex, calls Opened, finds or makes the node in the tree that Root gives, and
// wraps it in a Key that carries the lock. An edit through the Key is saved only if Changed is
// called before the Key goes. Paths are split by Levels, so doubled or trailing separators make no
// difference.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The non-empty levels of a "\"-separated path.
std::vector<std::string_view> Levels(std::string_view path) {
    std::vector<std::string_view> levels;
    size_t start = 0;
    // A trailing separator leaves start equal to the size, and that pass adds nothing. Otherwise
    // the last level ends at the size, and start goes one past it, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) levels.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return levels;
}

template <typename Map>
std::vector<std::string> Names(const Map& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& entry : map) names.push_back(entry.first);
    return names;
}

}  // namespace

// Only A to Z are folded; other bytes, such as those of accented letters in UTF-8, must match
// exactly.
bool CaseBlindLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

RegistryNode::~RegistryNode() {
    // Each node hands its sub-keys to this list before it goes, so no destructor
    // reaches the next level and a deep tree cannot exhaust the stack.
    std::vector<std::unique_ptr<RegistryNode>> pending;
    const auto takeSubKeys = [&pending](RegistryNode& node) {
        for (auto& entry : node.fSubKeys) pending.push_back(std::move(entry.second));
        node.fSubKeys.clear();
    };
    takeSubKeys(*this);
    while (!pending.empty()) {
        // Moved out of the list first, as takeSubKeys adds to it. The node is then destroyed with
        // no sub-keys left, at the end of the pass.
        const std::unique_ptr<RegistryNode> node = std::move(pending.back());
        pending.pop_back();
        takeSubKeys(*node);
    }
}

const RegistryValue* RegistryNode::FindValue(std::string_view name) const {
    const auto it = fValues.find(name);
    return it == fValues.end() ? nullptr : &it->second;
}

void RegistryNode::SetValue(std::string_view name, RegistryValue value) {
    const auto it = fValues.find(name);
    if (it != fValues.end())
        it->second = std::move(value);
    else
        fValues.emplace(std::string(name), std::move(value));
}

bool RegistryNode::DeleteValue(std::string_view name) {
    const auto it = fValues.find(name);
    if (it == fValues.end()) return false;
    fValues.erase(it);
    return true;
}

// A path without levels gives this node itself.
RegistryNode* RegistryNode::Find(std::string_view path) {
    RegistryNode* node = this;
    for (std::string_view level : Levels(path)) {
        const auto it = node->fSubKeys.find(level);
        if (it == node->fSubKeys.end()) return nullptr;
        node = it->second.get();
    }
    return node;
}

RegistryNode& RegistryNode::Make(std::string_view path) {
    RegistryNode* node = this;
    for (std::string_view level : Levels(path)) {
        auto it = node->fSubKeys.find(level);
        if (it == node->fSubKeys.end())
            it = node->fSubKeys.emplace(std::string(level), std::make_unique<RegistryNode>()).first;
        node = it->second.get();
    }
    return *node;
}

bool RegistryNode::DeleteKey(std::string_view path) {
    const std::vector<std::string_view> levels = Levels(path);
    // No levels would mean this node, which cannot be removed from its own map.
    if (levels.empty()) return false;
    RegistryNode* parent = this;
    // Stops at the parent of the last level, since the entry to erase is in the parent's map. Each
    // step passes one level to Find.
    for (size_t i = 0; i + 1 < levels.size() && parent != nullptr; ++i) parent = parent->Find(levels[i]);
    if (parent == nullptr) return false;
    const auto it = parent->fSubKeys.find(levels.back());
    if (it == parent->fSubKeys.end()) return false;
    parent->fSubKeys.erase(it);
    return true;
}

std::vector<std::string> RegistryNode::ValueNames() const {
    return Names(fValues);
}
std::vector<std::string> RegistryNode::SubKeyNames() const {
    return Names(fSubKeys);
}

RegistryStore::Key::Key(RegistryStore& store, std::unique_lock<std::mutex> lock, RegistryRoot root,
                        RegistryNode& node)
    : fStore(&store), fLock(std::move(lock)), fRoot(root), fNode(&node) {}

// The other key is left without a store, so its destruction saves nothing.
RegistryStore::Key::Key(Key&& other) noexcept
    : fStore(std::exchange(other.fStore, nullptr)),
      fLock(std::move(other.fLock)),
      fRoot(other.fRoot),
      fNode(other.fNode),
      fChanged(std::exchange(other.fChanged, false)) {}

RegistryStore::Key::~Key() {
    // Runs before the members are destroyed, so fLock still holds the store's mutex during Save.
    if (fStore != nullptr && fChanged) fStore->Save(fRoot);
}

std::optional<RegistryStore::Key> RegistryStore::Open(RegistryRoot root, std::string_view path, bool create,
                                                      uint32_t access) {
    std::unique_lock<std::mutex> lock(fMutex);
    Opened(root, path, create, access);
    // Checked before Root is called, so a path that is too deep makes no levels.
    if (Levels(path).size() > kMaxKeyDepth) return std::nullopt;
    RegistryNode& tree = Root(root);
    RegistryNode* node = tree.Find(path);
    const bool made = node == nullptr && create;
    if (made) node = &tree.Make(path);
    if (node == nullptr) return std::nullopt;
    // The lock moves into the key and stays held until the key goes; the returns without a key
    // release it at once.
    Key key(*this, std::move(lock), root, *node);
    // Newly made levels count as a change, so they are saved even when the caller edits nothing.
    if (made) key.Changed();
    return key;
}

}  // namespace Platform
