// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoDecodedPictures.h"

#include <utility>

namespace Evo {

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

void TEvoDecodedPictures::Erase(Order::iterator entry) {
    fHeld -= static_cast<int64_t>(entry->pixels->Size());
    fEntries.erase(entry->owner);
    fOrder.erase(entry);
}

void TEvoDecodedPictures::Trim() {
    while (fHeld > fBudget && fOrder.size() > 1) Erase(std::prev(fOrder.end()));
}

}  // namespace Evo
