// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/qt/TextLayoutCache.h"

#include <algorithm>

namespace AV::QtGui {

// Looks a text up by its key and, on a miss, calls layOut and keeps the path, making room by
// dropping the least recently used ones.
QPainterPath TextLayoutCache::Get(const TextLayoutKey& key, const LayOut& layOut) {
    ++fUses;
    if (const auto found = fKept.find(key); found != fKept.end()) {
        found->second.lastUse = fUses;
        return found->second.glyphs;
    }
    QPainterPath glyphs = layOut(key);
    const qsizetype elements = glyphs.elementCount();
    // A path larger than the whole budget is returned but not kept, and evicts nothing.
    if (elements <= fBudget) {
        MakeRoom(elements);
        fKept.emplace(key, Kept{glyphs, fUses});
        fElements += elements;
    }
    return glyphs;
}

void TextLayoutCache::MakeRoom(qsizetype elements) {
    // With a budget of 100, 90 elements kept and 20 wanted, paths go until at most 80 remain.
    while (fElements + elements > fBudget && !fKept.empty()) {
        const auto oldest = std::min_element(fKept.begin(), fKept.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        fElements -= oldest->second.glyphs.elementCount();
        fKept.erase(oldest);
    }
}

}  // namespace AV::QtGui
