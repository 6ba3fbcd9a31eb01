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
// that costs more than the whole budget is given but not kept.
//
// A user that goes over the same values again and again, such as a painter
// redrawing a page, works in rounds: see BeginRound. One thread at a time.
template <typename Key, typename Value>
class RecentlyUsedCache {
public:
    using Make = std::function<Value(const Key&)>;
    using Cost = int64_t (*)(const Key&, const Value&);

    RecentlyUsedCache(int64_t budget, Cost cost) : fBudget(budget), fCost(cost) {}

    // Starts a round of use by owner, a number naming who goes over the
    // values (what a painter draws into). Until the next round, the entries
    // found or put are the round's: none of them goes for room, and a value
    // that finds no room beside them is given but not kept. A round that
    // needs more than fits so keeps what fits, where dropping the least
    // recently used would drop, one by one, each value it needs next. For
    // room, the entries of the owner's last round go after all others, the
    // most recently used of them first, as the owner needs them again in the
    // order it used them. Before the first round the least recently used
    // simply go first.
    void BeginRound(uintptr_t owner) {
        ++fRound;
        fRoundSpent = 0;
        // An owner whose last round left no entry has nothing to keep.
        const uint64_t oldest = fOrder.empty() ? fRound : fOrder.back().round;
        std::erase_if(fOwnerRounds, [&](const auto& last) { return last.second < oldest; });
        const auto found = fOwnerRounds.find(owner);
        fOwnerLast = found != fOwnerRounds.end() ? found->second : 0;
        fOwnerRounds[owner] = fRound;
    }

    // The value kept for key, now the most recently used; null when none.
    Value* Find(const Key& key) {
        const auto found = fIndex.find(key);
        if (found == fIndex.end()) return nullptr;
        const auto node = found->second;
        if (fRound != 0 && node->round != fRound) {
            node->round = fRound;
            fRoundSpent += node->cost;
        }
        fOrder.splice(fOrder.begin(), fOrder, node);
        return &node->value;
    }

    // Keeps value for key, in place of one kept, as the most recently used,
    // dropping others for room; null when it costs more than the budget, or
    // than the room beside the entries of the round.
    Value* Put(const Key& key, Value value) {
        Erase(key);
        const int64_t cost = EntryCost(key, value);
        if (cost > fBudget - fRoundSpent) return nullptr;
        while (fSpent + cost > fBudget) Drop(Victim());
        const auto entry = fIndex.emplace(key, fOrder.end()).first;
        fOrder.push_front({std::move(value), cost, entry, fRound});
        entry->second = fOrder.begin();
        fSpent += cost;
        if (fRound != 0) fRoundSpent += cost;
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
        fRoundSpent = 0;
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
        // The round that used it last; 0 before the first.
        uint64_t round = 0;
    };

    bool InRound(const Node& node) const { return fRound != 0 && node.round == fRound; }

    // The entry to drop for room, outside the round. Rounds only grow toward
    // the front, so each round's entries lie together: the round's first,
    // then those of later rounds than the owner's last, then the owner's
    // last round's, then older ones.
    typename Order::iterator Victim() {
        const auto oldest = std::prev(fOrder.end());
        if (fOwnerLast == 0 || oldest->round != fOwnerLast) return oldest;
        auto node = oldest;
        while (node != fOrder.begin() && node->round == fOwnerLast) --node;
        if (node->round != fOwnerLast && !InRound(*node)) return node;
        // Only the round's and the owner's last round's are left.
        return node->round == fOwnerLast ? node : std::next(node);
    }

    void Drop(typename Order::iterator node) {
        fSpent -= node->cost;
        if (InRound(*node)) fRoundSpent -= node->cost;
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
    // The round now, and the costs of its entries.
    uint64_t fRound = 0;
    int64_t fRoundSpent = 0;
    // Each owner's last round while entries of it are left, and that of
    // the round's owner before this round.
    std::map<uintptr_t, uint64_t> fOwnerRounds;
    uint64_t fOwnerLast = 0;
};

}  // namespace Platform
