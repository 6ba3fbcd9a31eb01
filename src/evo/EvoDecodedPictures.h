// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/Types.h"

namespace Evo {

class TEvoBitmap;

// The decoded pixels of the pictures that documents keep as PNG, all bitmaps'
// together, held within a budget of bytes. Past it the least recently used
// are let go of, and their bitmaps decode them again when next needed; a
// reader that still holds an array keeps it alive. The most recently used is
// always held. Any thread.
class TEvoDecodedPictures {
public:
    // 1 GiB of pixels: sixteen pictures of 4096 × 4096.
    static constexpr int64_t kDefaultBudget = int64_t{1} << 30;

    // The one all bitmaps use.
    static TEvoDecodedPictures& Shared();

    explicit TEvoDecodedPictures(int64_t budget = kDefaultBudget) : fBudget(budget) {}
    TEvoDecodedPictures(const TEvoDecodedPictures&) = delete;
    TEvoDecodedPictures& operator=(const TEvoDecodedPictures&) = delete;

    int64_t Budget() const;
    // Lets go of the least recently used past the new budget.
    void SetBudget(int64_t bytes);
    // The bytes of the pixels held.
    int64_t Held() const;
    bool Holds(const TEvoBitmap* owner) const;

    // Holds the owner's pixels as the most recently used, then lets go of
    // others past the budget.
    void Hold(const TEvoBitmap* owner, std::shared_ptr<const Platform::SafeArray> pixels);
    // Lets go of the owner's pixels, if held.
    void Release(const TEvoBitmap* owner);

private:
    struct Entry {
        const TEvoBitmap* owner;
        std::shared_ptr<const Platform::SafeArray> pixels;
    };
    using Order = std::list<Entry>;

    void Erase(Order::iterator entry);
    void Trim();

    mutable std::mutex fMutex;
    // Most recently used first.
    Order fOrder;
    std::unordered_map<const TEvoBitmap*, Order::iterator> fEntries;
    int64_t fBudget;
    int64_t fHeld = 0;
};

}  // namespace Evo
