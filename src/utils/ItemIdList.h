// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>

// Item id lists as bytes: each item starts with its 16-bit byte count (the
// count included), and a zero count ends the list. Lists are allocated with
// malloc and freed with DisposePIDL. Any thread.
namespace ZEZEVIVE {

using PidlAllocator = void* (*)(size_t);

// size bytes with the first four (all, when fewer) cleared; null when size < 1
// or memory runs out.
uint8_t* CreatePIDL(int size);
void DisposePIDL(uint8_t* list);
// The item after this one.
uint8_t* NextPIDL(uint8_t* item);
// Bytes of the list with its terminator; 0 for null.
int PIDLSize(const uint8_t* list);
uint8_t* CopyPIDL(const uint8_t* list);
// A one-item list holding a copy of the item, from the given allocator.
uint8_t* CopyITEMID(PidlAllocator allocate, const uint8_t* item);
// The last item of the list; the list itself when it is empty; null for null.
uint8_t* StripLastID(uint8_t* list);
// A new list: the items of first (which may be null) followed by second.
uint8_t* ConcatPIDLs(const uint8_t* first, const uint8_t* second);

}  // namespace ZEZEVIVE
