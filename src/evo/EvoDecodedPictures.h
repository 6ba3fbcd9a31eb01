// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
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
// always held. It also keeps each bitmap's decoding state under its lock, so
// that threads may read one bitmap's pixels at once. Any thread.
class TEvoDecodedPictures {
public:
    // What a bitmap's PNG decoded to: the pixels while someone holds them,
    // and whether it failed. The bitmap keeps it; only this class touches
    // it, under its lock.
    struct Slot {
        std::weak_ptr<const Platform::SafeArray> pixels;
        bool undecodable = false;
    };
    using Decoder = std::function<std::unique_ptr<Platform::SafeArray>()>;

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

    // The owner's pixels, then held as the most recently used: those still
    // alive, else what decode gives. Null, without decoding again, once
    // decode gave none. decode runs outside the lock.
    std::shared_ptr<const Platform::SafeArray> Pixels(const TEvoBitmap* owner, Slot& slot,
                                                      const Decoder& decode);
    // What decode gives (the owner's PNG at another size), not held; null,
    // without decoding, once the PNG failed to decode.
    std::unique_ptr<Platform::SafeArray> DecodeOnce(Slot& slot, const Decoder& decode);
    // Lets go of the owner's pixels and forgets its state: the PNG changed.
    void Forget(const TEvoBitmap* owner, Slot& slot);
    // How many decodes Pixels and DecodeOnce have made.
    int64_t Decodes() const;

private:
    struct Entry {
        const TEvoBitmap* owner;
        std::shared_ptr<const Platform::SafeArray> pixels;
    };
    using Order = std::list<Entry>;

    void Erase(Order::iterator entry);
    void Trim();
    void HoldLocked(const TEvoBitmap* owner, std::shared_ptr<const Platform::SafeArray> pixels);

    mutable std::mutex fMutex;
    // Most recently used first.
    Order fOrder;
    std::unordered_map<const TEvoBitmap*, Order::iterator> fEntries;
    int64_t fBudget;
    int64_t fHeld = 0;
    int64_t fDecodes = 0;
};

}  // namespace Evo
