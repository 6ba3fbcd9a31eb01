// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "timeline/Line.h"

namespace {

// Checks the bytes a line without audio clips returns for a range: a wave format header followed
// by zeroed samples, or no buffer for a range it cannot serve. Each case sets the line's format,
// reads through ReadAudio or ReadAudioDouble, and takes the header apart with Little.
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

uint32_t Little(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    // The lowest byte comes first: 0x44, 0xAC gives 0xAC44 = 44100. The bytes are widened before
    // the shift, and count may be 4 at most, the width of the result.
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

TEST(LineAudio, WithoutAudioClipsALineGivesSilenceBehindTheHeaderOfItsFormat) {
    // A position is one sample of each channel: 100 positions of 2 channels take 100 × 2 × 2 = 400
    // bytes in 16 bits and 100 × 2 × 8 = 1600 as doubles. The header counts towards the limit too:
    // 2^31 - 4 bytes of samples would fit alone, but not with 18 more.
    const struct {
        const char* name;
        int32_t rate, bits, channels, mask;
        int64_t start, end;
        bool doubles;
        // -1: no buffer.
        int64_t headerSize, dataSize;
        uint32_t formatTag, blockAlign;
    } cases[] = {
        {"100 positions, 2 channels of 16 bits", 44100, 16, 2, 0x3, 0, 100, false, 18, 400, 1, 4},
        {"only the length of the range counts", 44100, 16, 2, 0x3, 1000, 1100, false, 18, 400, 1, 4},
        {"mono, 8 bits", 22050, 8, 1, 0x4, 7, 12, false, 18, 5, 1, 1},
        {"3 channels: the extensible header", 48000, 16, 3, 0x7, 0, 100, false, 40, 600, 0xFFFE, 6},
        {"doubles: 8 bytes a sample, the same header", 44100, 16, 2, 0x3, 0, 100, true, 18, 1600, 1, 4},
        {"doubles of 6 channels", 48000, 24, 6, 0x3F, 10, 20, true, 40, 480, 0xFFFE, 18},
        {"an empty range: the header alone", 44100, 16, 2, 0x3, 50, 50, false, 18, 0, 1, 4},
        {"an empty range of doubles", 48000, 16, 3, 0x7, 50, 50, true, 40, 0, 0xFFFE, 6},
        {"a range that ends before it starts", 44100, 16, 2, 0x3, 100, 99, false, -1, 0, 0, 0},
        {"the same in doubles", 44100, 16, 2, 0x3, 100, 99, true, -1, 0, 0, 0},
        {"more than 2^31 - 1 bytes", 44100, 16, 2, 0x3, 0, (int64_t{1} << 31) / 4, false, -1, 0, 0, 0},
        {"2^31 - 4 bytes of samples behind the header", 44100, 16, 2, 0x3, 0, (int64_t{1} << 29) - 1, false,
         -1, 0, 0, 0},
        {"more than 2^31 - 1 bytes of doubles", 44100, 16, 2, 0x3, 0, (int64_t{1} << 31) / 16, true, -1, 0, 0,
         0},
        {"a range wider than 64 bits", 44100, 16, 2, 0x3, -kLargest, kLargest, false, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TORBLine2 line;
        line.SetAudioRate(c.rate);
        line.SetAudioSampleSize(c.bits);
        line.SetAudioChannelCount(c.channels);
        line.SetAudioMask(c.mask);
        // What the caller held before is dropped in every case.
        auto buffer = Platform::SafeArray::Create(Platform::VT_I1, {{3, 0}});
        if (c.doubles)
            line.ReadAudioDouble(c.start, c.end, buffer, 0);
        else
            line.ReadAudio(c.start, c.end, buffer, 0);
        if (c.headerSize < 0) {
            EXPECT_EQ(buffer, nullptr);
            continue;
        }
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->ElementType(), Platform::VT_I1);
        ASSERT_EQ(buffer->Dimensions(), 1u);
        int32_t lower = -1;
        int32_t upper = -1;
        ASSERT_TRUE(buffer->GetLBound(1, lower));
        ASSERT_TRUE(buffer->GetUBound(1, upper));
        EXPECT_EQ(lower, 0);
        // Adds in 64 bits, since an upper bound of 2^31 - 1 would overflow an int32_t.
        ASSERT_EQ(upper + int64_t{1}, c.headerSize + c.dataSize);
        const uint8_t* header = buffer->Data();
        EXPECT_EQ(Little(header, 2), c.formatTag);
        EXPECT_EQ(Little(header + 2, 2), static_cast<uint32_t>(c.channels));
        EXPECT_EQ(Little(header + 4, 4), static_cast<uint32_t>(c.rate));
        // Bytes per second, here 4 × 44100 = 176400. In the doubles cases too, these fields
        // describe the line's own format and not the 8-byte samples.
        EXPECT_EQ(Little(header + 8, 4), c.blockAlign * static_cast<uint32_t>(c.rate));
        EXPECT_EQ(Little(header + 12, 2), c.blockAlign);
        EXPECT_EQ(Little(header + 14, 2), static_cast<uint32_t>(c.bits));
        // The size of what follows the first 18 bytes: the extensible header adds 22, which makes
        // 40.
        EXPECT_EQ(Little(header + 16, 2), c.headerSize == 40 ? 22u : 0u);
        if (c.headerSize == 40) {
            EXPECT_EQ(Little(header + 18, 2), 0u) << "valid bits";
            EXPECT_EQ(Little(header + 20, 4), static_cast<uint32_t>(c.mask));
            EXPECT_TRUE(std::all_of(header + 24, header + 40, [](uint8_t byte) { return byte == 0; }))
                << "sub-format";
        }
        // Zero bytes are 0.0 in doubles as well, so one check serves both readers. For an empty
        // range it has nothing to look at and passes.
        EXPECT_TRUE(std::all_of(header + c.headerSize, header + buffer->Size(),
                                [](uint8_t byte) { return byte == 0; }));
    }
}

}  // namespace
