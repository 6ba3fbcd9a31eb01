// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/PacketSpool.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using AV::FFmpeg::PacketPtr;

// A packet of the size whose bytes and times say which it is.
PacketPtr Numbered(int number, int size) {
    PacketPtr packet(av_packet_alloc());
    EXPECT_EQ(av_new_packet(packet.get(), size), 0);
    for (int at = 0; at < size; ++at) packet->data[at] = static_cast<uint8_t>(number + at);
    packet->pts = number;
    packet->dts = number - 1;
    return packet;
}

std::vector<int> Numbers(const std::string& path) {
    AV::FFmpeg::PacketSpoolReader reader;
    EXPECT_TRUE(reader.Open(path));
    std::vector<int> numbers;
    const PacketPtr packet(av_packet_alloc());
    while (reader.Read(*packet)) {
        EXPECT_EQ(packet->dts, packet->pts - 1);
        for (int at = 0; at < packet->size; ++at)
            EXPECT_EQ(packet->data[at], static_cast<uint8_t>(packet->pts + at));
        numbers.push_back(static_cast<int>(packet->pts));
    }
    EXPECT_FALSE(reader.Failed());
    return numbers;
}

// Packets taken back come back whole and in order, and the spool goes on
// where they began, as though they had never been written.
TEST(PacketSpool, PacketsTakenBackLeaveTheSpoolAsBeforeThem) {
    const TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "run.spool").string();
    AV::FFmpeg::PacketSpoolWriter spool;
    ASSERT_TRUE(spool.Open(path));
    ASSERT_TRUE(spool.Write(*Numbered(1, 3000)));
    ASSERT_TRUE(spool.Write(*Numbered(2, 5)));
    const int64_t kept = spool.Position();
    for (const int number : {3, 4, 5}) ASSERT_TRUE(spool.Write(*Numbered(number, 100000 * number)));

    std::deque<PacketPtr> back;
    ASSERT_TRUE(spool.TakeBack(kept, back));
    ASSERT_EQ(back.size(), 3u);
    for (size_t at = 0; at < back.size(); ++at) {
        EXPECT_EQ(back[at]->pts, static_cast<int64_t>(at) + 3);
        EXPECT_EQ(back[at]->size, 100000 * (static_cast<int>(at) + 3));
    }
    EXPECT_EQ(spool.Position(), kept);
    ASSERT_TRUE(spool.Write(*Numbered(6, 70)));
    ASSERT_TRUE(spool.Close());
    EXPECT_EQ(Numbers(path), (std::vector<int>{1, 2, 6}));
}

}  // namespace
