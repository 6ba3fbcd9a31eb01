// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <utility>

namespace Platform {

// Values made from keys, kept while the sum of their costs stays within a
// budget of bytes; the least recently used go first. An entry costs its
// bookkeeping plus what cost says its key and value hold besides their own
// size, so that entries of empty values are not kept without end. A value
// that costs more than the whole budget is given but not kept. One thread at
// a time.
template <typename Key, typename Value>
class RecentlyUsedCache {
public:
    using Make = std::function<Value(const Key&)>;
    using Cost = int64_t (*)(const Key&, const Value&);

    RecentlyUsedCache(int64_t budget, Cost cost) : fBudget(budget), fCost(cost) {}

    // The value kept for key, now the most recently used; null when none.
    Value* Find(const Key& key) {
        const auto found = fIndex.find(key);
        if (found == fIndex.end()) return nullptr;
        fOrder.splice(fOrder.begin(), fOrder, found->second);
        return &found->second->value;
    }

    // Keeps value for key, in place of one kept, as the most recently used,
    // dropping the least recently used for room; null when it costs more than
    // the budget.
    Value* Put(const Key& key, Value value) {
        Erase(key);
        const int64_t cost = EntryCost(key, value);
        if (cost > fBudget) return nullptr;
        while (fSpent + cost > fBudget) Drop(std::prev(fOrder.end()));
        const auto entry = fIndex.emplace(key, fOrder.end()).first;
        fOrder.push_front({std::move(value), cost, entry});
        entry->second = fOrder.begin();
        fSpent += cost;
        return &fOrder.front().value;
    }

    // The value kept for key, else the one make gives, then kept.
    Value Get(const Key& key, const Make& make) {
        if (const Value* kept = Find(key)) return *kept;
        Value value = make(key);
        Put(key, value);
        return value;
    }

    void Erase(const Key& key) {
        if (const auto found = fIndex.find(key); found != fIndex.end()) Drop(found->second);
    }

    void Clear() {
        fIndex.clear();
        fOrder.clear();
        fSpent = 0;
    }

    size_t Count() const { return fIndex.size(); }
    // The costs of the kept entries.
    int64_t Spent() const { return fSpent; }

    // What an entry of the key and value costs.
    int64_t EntryCost(const Key& key, const Value& value) const { return kEntryBytes + fCost(key, value); }

private:
    struct Node;
    using Order = std::list<Node>;
    using Index = std::map<Key, typename Order::iterator>;
    struct Node {
        Value value;
        int64_t cost = 0;
        typename Index::iterator entry;
    };

    void Drop(typename Order::iterator node) {
        fSpent -= node->cost;
        fIndex.erase(node->entry);
        fOrder.erase(node);
    }

    // The key and value themselves, and the list's and the index's links and
    // allocation headers.
    static constexpr int64_t kEntryBytes =
        int64_t{sizeof(Node) + sizeof(typename Index::value_type)} + 10 * int64_t{sizeof(void*)};

    const int64_t fBudget;
    const Cost fCost;
    Order fOrder;
    Index fIndex;
    int64_t fSpent = 0;
};

}  // namespace Platform
