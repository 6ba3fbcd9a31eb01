// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ItemIdList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ZEZEVIVE {
namespace {

// Counts sit at any byte offset, so they are read and written bytewise.
uint16_t CountOf(const uint8_t* item) {
    uint16_t count = 0;
    std::memcpy(&count, item, sizeof count);
    return count;
}

void SetTerminator(uint8_t* at) {
    std::memset(at, 0, sizeof(uint16_t));
}

}  // namespace

uint8_t* CreatePIDL(int size) {
    if (size < 1) return nullptr;
    auto* list = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
    // The zero count makes the new block a valid empty list from 2 bytes up. Bytes after the
    // fourth are not initialised.
    if (list != nullptr) std::memset(list, 0, static_cast<size_t>(std::min(size, 4)));
    return list;
}

void DisposePIDL(uint8_t* list) {
    std::free(list);
}

uint8_t* NextPIDL(uint8_t* item) {
    // At the terminator the count is 0 and the same item comes back, so a loop has to test the
    // count before stepping.
    return item + CountOf(item);
}

int PIDLSize(const uint8_t* list) {
    if (list == nullptr) return 0;
    int size = sizeof(uint16_t);
    // Items of 5 and 3 bytes give 2 + 5 + 3 = 10. The walk relies on the zero count, as there is
    // no other bound.
    for (const uint8_t* item = list; CountOf(item) != 0; item += CountOf(item)) size += CountOf(item);
    return size;
}

uint8_t* CopyPIDL(const uint8_t* list) {
    // A null list has size 0, for which CreatePIDL gives null, so null copies to null.
    const int size = PIDLSize(list);
    uint8_t* copy = CreatePIDL(size);
    if (copy != nullptr) std::memcpy(copy, list, static_cast<size_t>(size));
    return copy;
}

uint8_t* CopyITEMID(PidlAllocator allocate, const uint8_t* item) {
    const uint16_t count = CountOf(item);
    // The copy has to be freed by whatever matches allocate, which need not be DisposePIDL.
    auto* copy = static_cast<uint8_t*>(allocate(count + sizeof(uint16_t)));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, item, count);
    SetTerminator(copy + count);
    return copy;
}

uint8_t* StripLastID(uint8_t* list) {
    if (list == nullptr) return nullptr;
    uint8_t* last = list;
    // last trails item by one step. The list is not changed, and the result points into it, so it
    // must not be freed.
    for (uint8_t* item = list; CountOf(item) != 0; item = NextPIDL(item)) last = item;
    return last;
}

uint8_t* ConcatPIDLs(const uint8_t* first, const uint8_t* second) {
    // The terminator of first is left out, since it would end the joined list too early. Lists of
    // 10 and 6 bytes give 8 + 6 = 14.
    const int firstItems = first != nullptr ? PIDLSize(first) - static_cast<int>(sizeof(uint16_t)) : 0;
    // A null second still needs room for the terminator written below.
    const int secondSize = std::max(PIDLSize(second), static_cast<int>(sizeof(uint16_t)));
    uint8_t* list = CreatePIDL(firstItems + secondSize);
    if (list == nullptr) return nullptr;
    if (first != nullptr) std::memcpy(list, first, static_cast<size_t>(firstItems));
    if (second != nullptr)
        std::memcpy(list + firstItems, second, static_cast<size_t>(secondSize));
    else
        SetTerminator(list + firstItems);
    return list;
}

}  // namespace ZEZEVIVE
