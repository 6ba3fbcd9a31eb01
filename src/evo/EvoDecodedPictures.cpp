// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoDecodedPictures.h"

#include <utility>

namespace Evo {

// Shares decoded picture arrays among bitmaps and limits the bytes it keeps alive. A list in order
// of use owns the arrays, a map finds a bitmap's list entry, and fHeld is the sum of the sizes;
// the three change together under fMutex. Pixels looks for a live array in the bitmap's slot,
// decodes without the lock if there is none, then holds the result and trims. HoldLocked, Erase
// and Trim expect the caller to have the lock, since the mutex is not recursive.
TEvoDecodedPictures& TEvoDecodedPictures::Shared() {
    static TEvoDecodedPictures pictures;
    return pictures;
}

int64_t TEvoDecodedPictures::Budget() const {
    const std::lock_guard guard(fMutex);
    return fBudget;
}

void TEvoDecodedPictures::SetBudget(int64_t bytes) {
    const std::lock_guard guard(fMutex);
    fBudget = bytes;
    Trim();
}

int64_t TEvoDecodedPictures::Held() const {
    const std::lock_guard guard(fMutex);
    return fHeld;
}

bool TEvoDecodedPictures::Holds(const TEvoBitmap* owner) const {
    const std::lock_guard guard(fMutex);
    return fEntries.contains(owner);
}

void TEvoDecodedPictures::Hold(const TEvoBitmap* owner, std::shared_ptr<const Platform::SafeArray> pixels) {
    const std::lock_guard guard(fMutex);
    HoldLocked(owner, std::move(pixels));
}

void TEvoDecodedPictures::HoldLocked(const TEvoBitmap* owner,
                                     std::shared_ptr<const Platform::SafeArray> pixels) {
    // An entry already held is removed first, so its bytes are not counted twice: 40 bytes held
    // again stay 40. The pixels must not be null.
    if (const auto found = fEntries.find(owner); found != fEntries.end()) Erase(found->second);
    fHeld += static_cast<int64_t>(pixels->Size());
    fOrder.push_front({owner, std::move(pixels)});
    fEntries[owner] = fOrder.begin();
    Trim();
}

void TEvoDecodedPictures::Release(const TEvoBitmap* owner) {
    const std::lock_guard guard(fMutex);
    if (const auto found = fEntries.find(owner); found != fEntries.end()) Erase(found->second);
}

std::shared_ptr<const Platform::SafeArray> TEvoDecodedPictures::Pixels(const TEvoBitmap* owner, Slot& slot,
                                                                       const Decoder& decode) {
    {
        const std::lock_guard guard(fMutex);
        // The weak pointer also finds an array that was trimmed but is still in use by a reader,
        // which saves a decode.
        if (std::shared_ptr<const Platform::SafeArray> alive = slot.pixels.lock()) {
            HoldLocked(owner, alive);
            return alive;
        }
    }
    std::shared_ptr<const Platform::SafeArray> decoded = DecodeOnce(slot, decode);
    const std::lock_guard guard(fMutex);
    // Another thread may have decoded it meanwhile: all readers share one array.
    if (std::shared_ptr<const Platform::SafeArray> alive = slot.pixels.lock()) decoded = std::move(alive);
    if (decoded == nullptr) return nullptr;
    slot.pixels = decoded;
    HoldLocked(owner, decoded);
    return decoded;
}

std::unique_ptr<Platform::SafeArray> TEvoDecodedPictures::DecodeOnce(Slot& slot, const Decoder& decode) {
    {
        const std::lock_guard guard(fMutex);
        if (slot.undecodable) return nullptr;
        ++fDecodes;
    }
    std::unique_ptr<Platform::SafeArray> decoded = decode();
    if (decoded == nullptr) {
        const std::lock_guard guard(fMutex);
        // Pixels and DecodeOnce share this flag, so a failure at one size stops later decodes at
        // every size until Forget resets the slot.
        slot.undecodable = true;
    }
    return decoded;
}

void TEvoDecodedPictures::Forget(const TEvoBitmap* owner, Slot& slot) {
    const std::lock_guard guard(fMutex);
    if (const auto found = fEntries.find(owner); found != fEntries.end()) Erase(found->second);
    // A reader may still hold the old array; without clearing the weak pointer, Pixels would
    // return it for the new PNG.
    slot = {};
}

int64_t TEvoDecodedPictures::Decodes() const {
    const std::lock_guard guard(fMutex);
    return fDecodes;
}

void TEvoDecodedPictures::Erase(Order::iterator entry) {
    fHeld -= static_cast<int64_t>(entry->pixels->Size());
    // The list node goes last, because the map's key is read from it.
    fEntries.erase(entry->owner);
    fOrder.erase(entry);
}

// With a budget of 100, holding 60 and then another 60 makes 120, so the older entry goes. A
// single entry of 150 stays.
void TEvoDecodedPictures::Trim() {
    while (fHeld > fBudget && fOrder.size() > 1) Erase(std::prev(fOrder.end()));
}

}  // namespace Evo
