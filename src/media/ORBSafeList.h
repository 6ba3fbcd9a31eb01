// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <vector>

// A list that owns its elements: clearing it or destroying it deletes them.
// Not copyable. One thread at a time.
template <class T>
class ORBSafeList {
public:
    ORBSafeList() = default;
    ORBSafeList(const ORBSafeList&) = delete;
    ORBSafeList& operator=(const ORBSafeList&) = delete;

    void Clear() { fItems.clear(); }
    int Count() const { return static_cast<int>(fItems.size()); }
    // Null for an index outside the list.
    T* Get(int index) const {
        return index >= 0 && index < Count() ? fItems[static_cast<size_t>(index)].get() : nullptr;
    }
    void Add(std::unique_ptr<T> item) { fItems.push_back(std::move(item)); }

private:
    std::vector<std::unique_ptr<T>> fItems;
};
