// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

#include <QtGlobal>

namespace AV::QtGui {

// Values made from keys, kept while the sum of their costs stays within a
// budget; the least recently used go first. A value that costs more than
// the whole budget is given but not kept. One thread at a time.
template <typename Key, typename Value>
class RecentlyUsedCache {
public:
    using Make = std::function<Value(const Key&)>;
    using Cost = qsizetype (*)(const Value&);

    RecentlyUsedCache(qsizetype budget, Cost cost) : fBudget(budget), fCost(cost) {}

    // The value kept for key, else the one make gives, then kept.
    Value Get(const Key& key, const Make& make) {
        ++fUses;
        if (const auto found = fKept.find(key); found != fKept.end()) {
            found->second.lastUse = fUses;
            return found->second.value;
        }
        Value value = make(key);
        const qsizetype cost = fCost(value);
        if (cost <= fBudget) {
            MakeRoom(cost);
            fKept.emplace(key, Kept{value, cost, fUses});
            fSpent += cost;
        }
        return value;
    }

private:
    struct Kept {
        Value value;
        qsizetype cost = 0;
        uint64_t lastUse = 0;
    };

    void MakeRoom(qsizetype cost) {
        while (fSpent + cost > fBudget && !fKept.empty()) {
            const auto oldest = std::min_element(
                fKept.begin(), fKept.end(),
                [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            fSpent -= oldest->second.cost;
            fKept.erase(oldest);
        }
    }

    const qsizetype fBudget;
    const Cost fCost;
    std::map<Key, Kept> fKept;
    qsizetype fSpent = 0;
    uint64_t fUses = 0;
};

}  // namespace AV::QtGui
