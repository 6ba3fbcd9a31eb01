// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/ItemIdList.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace ZEZEVIVE;

// The bytes of a list of items holding the given payloads.
std::vector<uint8_t> ListBytes(const std::vector<std::vector<uint8_t>>& items) {
    std::vector<uint8_t> bytes;
    for (const auto& payload : items) {
        // The count stored in front of an item includes its own two bytes, so the payload {1, 2,
        // 3} gets the count 5. It must fit in 16 bits, which limits a payload to 65533 bytes.
        const auto count = static_cast<uint16_t>(payload.size() + 2);
        bytes.push_back(static_cast<uint8_t>(count));
        bytes.push_back(static_cast<uint8_t>(count >> 8));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
    }
    // A count of zero ends the list, so no items at all still give two bytes.
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

uint8_t* MakeList(const std::vector<std::vector<uint8_t>>& items) {
    const std::vector<uint8_t> bytes = ListBytes(items);
    uint8_t* list = CreatePIDL(static_cast<int>(bytes.size()));
    std::memcpy(list, bytes.data(), bytes.size());
    return list;
}

// PIDLSize counts the closing zero too, so comparing these bytes also checks that a list is
// properly ended.
std::vector<uint8_t> Bytes(const uint8_t* list) {
    return {list, list + PIDLSize(list)};
}

TEST(ItemIdList, MeasuresCopiesAndJoinsLists) {
    uint8_t* list = MakeList({{1, 2, 3}, {4}});
    EXPECT_EQ(PIDLSize(list), 5 + 3 + 2);
    EXPECT_EQ(PIDLSize(nullptr), 0);
    EXPECT_EQ(NextPIDL(list), list + 5);
    // The join below still expects the item {4}, so StripLastID may only find the last item here
    // and must not cut it off.
    EXPECT_EQ(StripLastID(list), list + 5);

    uint8_t* copy = CopyPIDL(list);
    EXPECT_EQ(Bytes(copy), Bytes(list));

    uint8_t* tail = MakeList({{9, 9}});
    uint8_t* joined = ConcatPIDLs(list, tail);
    EXPECT_EQ(Bytes(joined), ListBytes({{1, 2, 3}, {4}, {9, 9}}));
    uint8_t* alone = ConcatPIDLs(nullptr, tail);
    EXPECT_EQ(Bytes(alone), Bytes(tail));
    uint8_t* headOnly = ConcatPIDLs(list, nullptr);
    EXPECT_EQ(Bytes(headOnly), Bytes(list));

    // The first item alone, ended although another item follows it.
    uint8_t* item = CopyITEMID(std::malloc, list);
    EXPECT_EQ(Bytes(item), ListBytes({{1, 2, 3}}));

    // Even a join with one side missing returns a list of its own, so each of the seven is freed
    // once.
    for (uint8_t* p : {list, copy, tail, joined, alone, headOnly, item}) DisposePIDL(p);
}

TEST(ItemIdList, EmptyAndMissingLists) {
    // Nothing is written into the two bytes, so they form an ended list only because CreatePIDL
    // hands them out zeroed.
    uint8_t* empty = CreatePIDL(2);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(PIDLSize(empty), 2);
    EXPECT_EQ(StripLastID(empty), empty);
    EXPECT_EQ(StripLastID(nullptr), nullptr);
    EXPECT_EQ(CreatePIDL(0), nullptr);
    EXPECT_EQ(CopyPIDL(nullptr), nullptr);
    DisposePIDL(empty);
    DisposePIDL(nullptr);
}

}  // namespace
