// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "timeline/AudioSelectionTestSupport.h"
#include "timeline/Line.h"

using namespace TestSupport;

namespace {

// Checks what an audio clip, and a line of clips, write into a buffer when a range of samples is
// read. A fake sound with known values is opened in a clip, envelopes or another channel choice
// are set where needed, and ReadAudio or ReadAudioDouble fills a byte array that starts with a
// format header. Helpers decode that array independently and build the expected values, including
// silence and the wrap at the file's end. Buffers are passed by reference, so the tests also pin
// down when one is created, kept or replaced. Mostly the clip covers samples 400 to 1200 over a
// file of 400.
constexpr const char* kPath = "/m/a.wav";
// Bytes before the first sample in the buffers that the clips here create. Both the stored samples
// and the doubles begin at this offset.
constexpr int64_t kHeader = 18;
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
// What a buffer made elsewhere holds before a read.
constexpr uint8_t kForeign = 0xEE;

using Buffer = std::unique_ptr<Platform::SafeArray>;

// Four samples of bits, some of which pass their range once scaled.
std::vector<int32_t> ScaledSamples(int32_t bits) {
    // The small values show the arithmetic, the large ones the limits. With a gain of 3, the 8-bit
    // 100 becomes 300 and the 16-bit 20000 becomes 60000, both out of range, while 4 and 100 still
    // fit.
    switch (bits) {
        case 8:
            return {100, -100, 4, -4};
        case 16:
            return {100, 20000, -20000, -32768};
        case 24:
            return {1000, 1 << 22, -(1 << 22), -(1 << 23)};
        default:
            return {1000, 1 << 30, -(1 << 30), kMin32};
    }
}
// A case without envelopes.
constexpr int kNone = -1;

// A clip over frames start to end showing sound, in its format, opened.
std::unique_ptr<TORBAudioSelection2> OpenedClip(AudioClips& clips, const FakeSound& sound, int64_t start = 10,
                                                int64_t end = 30) {
    // Registered before Open, which finds the sound by path; the clip's sample size and channel
    // count are taken from the sound so that the buffer has its format.
    clips.backend->sounds->files[kPath] = sound;
    auto clip = clips.MakeClip(start, end);
    clip->AudioSampleSize = sound.bits;
    clip->AudioChannelCount = static_cast<int32_t>(sound.channels.size());
    clips.Open(*clip, kPath);
    return clip;
}

FakeSound MonoSound(int32_t bits, std::vector<int32_t> samples) {
    return FakeSound{kSoundRate, bits, {std::move(samples)}};
}

// A stored sample, decoded here from the format: 8 bits as the unsigned
// byte, the others signed little-endian.
int64_t Stored(const uint8_t* at, int32_t bits) {
    switch (bits) {
        case 8:
            return at[0];
        case 16:
            // The cast to 16 bits brings the sign back, since the bytes are combined as a
            // non-negative int.
            return static_cast<int16_t>(at[0] | at[1] << 8);
        case 24: {
            const int32_t value = at[0] | at[1] << 8 | at[2] << 16;
            // Extends the sign from bit 23: the bytes FF FF FF give 16777215, less 2^24 is -1.
            return value >= (1 << 23) ? value - (1 << 24) : value;
        }
        default: {
            int32_t value = 0;
            // Copied rather than read through a pointer: behind an 18-byte header the sample need
            // not be aligned for an int32_t.
            std::memcpy(&value, at, 4);
            return value;
        }
    }
}

// count samples of bits from byte at of buffer.
std::vector<int64_t> Samples(const Platform::SafeArray& buffer, int64_t at, int32_t bits, int64_t count) {
    // The range is not checked here, so the caller must know that the buffer holds count samples
    // from at on.
    std::vector<int64_t> values;
    for (int64_t k = 0; k < count; ++k) values.push_back(Stored(buffer.Data() + at + k * (bits / 8), bits));
    return values;
}

std::vector<double> Doubles(const Platform::SafeArray& buffer, int64_t at, int64_t count) {
    std::vector<double> values(static_cast<size_t>(count));
    // The doubles start 18 bytes in, off their natural alignment, so they are copied out as bytes.
    std::memcpy(values.data(), buffer.Data() + at, static_cast<size_t>(count) * sizeof(double));
    return values;
}

// Stereo frames of RampSound(400, 2): file samples first … first + frames - 1
// (wrapping), zero frames before and after.
std::vector<int64_t> RampFrames(int64_t zerosBefore, int64_t first, int64_t frames, int64_t zerosAfter) {
    // Counts are in frames and each frame is two values, hence the factor 2 here and for the zeros
    // at the end.
    std::vector<int64_t> values(static_cast<size_t>(2 * zerosBefore), 0);
    for (int64_t k = 0; k < frames; ++k) {
        // Repeats the file: RampFrames(0, 300, 200, 0) gives file samples 300 to 399, then 0 to
        // 99.
        const int64_t i = (first + k) % 400;
        values.push_back(1000 + i);
        values.push_back(2000 + i);
    }
    values.insert(values.end(), static_cast<size_t>(2 * zerosAfter), 0);
    return values;
}

// An envelope with equal ends is a constant gain. The order matters to callers, as first gets
// index 0 and second index 1 on a clip that had none.
void AddGains(TORBAudioSelection2& clip, float first, float second) {
    clip.AddEnvelope(etConstant, first, first);
    clip.AddEnvelope(etConstant, second, second);
}

// The end of a range is exclusive: 400 to 1200 yields 800 frames. The result is 1 for a range
// before the clip and -1 for one after it. Ranges that only touch the clip, or run backwards,
// answer 0 but create no buffer, so 0 alone does not mean that something was read.
TEST(AudioSelectionRead, AnswersWhereTheRangeLiesAndFillsOnlyTheClipsPart) {
    // Frames 10 to 30: samples 400 to 1200 over a file of 400.
    const struct {
        const char* name;
        int64_t start, end;
        int result;
        bool buffer;
        // Where a buffer is made it spans the whole range asked for, not just the clip's part: 300
        // to 500 gives 100 silent frames, then file samples 0 to 99.
        std::vector<int64_t> frames;
    } cases[] = {
        {"entirely before", 0, 399, 1, false, {}},
        {"entirely after", 1201, 1300, -1, false, {}},
        {"ending where the clip starts", 300, 400, 0, false, {}},
        {"starting where the clip ends", 1200, 1300, 0, false, {}},
        {"ending before it starts", 600, 500, 0, false, {}},
        {"across the start", 300, 500, 0, true, RampFrames(100, 0, 100, 0)},
        {"inside", 500, 600, 0, true, RampFrames(0, 100, 100, 0)},
        {"across the end", 1100, 1300, 0, true, RampFrames(0, 300, 100, 100)},
        {"across a repetition boundary", 700, 900, 0, true, RampFrames(0, 300, 200, 0)},
        {"over the whole clip", 400, 1200, 0, true, RampFrames(0, 0, 800, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, RampSound(400, 2));
        Buffer buffer;
        EXPECT_EQ(clip->ReadAudio(c.start, c.end, buffer, 0), c.result);
        ASSERT_EQ(buffer != nullptr, c.buffer);
        // The rows without a buffer end here; the checks below dereference it.
        if (!c.buffer) continue;
        const auto values = static_cast<int64_t>(c.frames.size());
        // The values already count both channels, so each adds 2 bytes.
        ASSERT_EQ(static_cast<int64_t>(buffer->Size()), kHeader + 2 * values);
        EXPECT_EQ(buffer->ElementType(), Platform::VT_I1);
        // The editor's header: PCM, two channels.
        EXPECT_EQ(buffer->Data()[0], 1);
        EXPECT_EQ(buffer->Data()[2], 2);
        EXPECT_EQ(Samples(*buffer, kHeader, 16, values), c.frames);
    }
}

// The file sample is the distance from the origin, wrapped by 400. A start dragged to frame 7 is
// sample 280, 120 before the origin at 400, and so reads file sample 280. After the drag to 15 and
// the move to 50 the origin is 1800, and 2000 reads file sample 200.
TEST(AudioSelectionRead, ReadsFromTheAudioOrigin) {
    // Drags without a chamfer move the start and leave the origin.
    const struct {
        const char* name;
        int64_t dragTo, moveTo;
        int64_t start;
        int64_t firstFileSample;
    } cases[] = {
        {"the origin at the start", 0, 0, 400, 0},
        {"the origin before the start", 15, 0, 600, 200},
        {"the origin after the start", 7, 0, 280, 280},
        {"a moved clip", 0, 50, 2000, 0},
        {"a moved clip with the origin before its start", 15, 50, 2000, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, RampSound(400, 2));
        if (c.dragTo != 0) {
            clip->BeginExternChange(false);
            clip->SetStartPos(c.dragTo);
            clip->EndExternChange();
        }
        if (c.moveTo != 0) clip->Move(c.moveTo);
        // Confirms the placement first, so that a wrong start is not taken for a reading error.
        ASSERT_EQ(clip->SelectionStartSample(), c.start);
        Buffer buffer;
        EXPECT_EQ(clip->ReadAudio(c.start, c.start + 10, buffer, 0), 0);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(Samples(*buffer, kHeader, 16, 20), RampFrames(0, c.firstFileSample, 10, 0));
    }
}

// An argument of 0 asks for no particular channel and falls back on the shown one; 2 asks for the
// second. With all channels per line the argument has no effect.
TEST(AudioSelectionRead, ReadsAllChannelsOrOne) {
    const struct {
        const char* name;
        TORBTLOpenAudioType openType;
        int64_t shown;
        int argument;
        std::vector<int64_t> values;
    } cases[] = {
        {"all channels interleaved", oatAllChannelPerLine, 1, 0, {1000, 2000, 1001, 2001}},
        {"all channels whatever channel is asked", oatAllChannelPerLine, 1, 2, {1000, 2000, 1001, 2001}},
        {"one channel: the shown one", oatCustomChannelPerLine, 1, 0, {1000, 1001}},
        {"one channel: the shown second", oatCustomChannelPerLine, 2, 0, {2000, 2001}},
        {"one channel: the asked one wins", oatOneChannelPerLine, 1, 2, {2000, 2001}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, RampSound(400, 2));
        clip->SetOpenType(c.openType);
        clip->SetChannel(c.shown);
        Buffer buffer;
        clip->ReadAudio(400, 402, buffer, c.argument);
        ASSERT_NE(buffer, nullptr);
        const auto count = static_cast<int64_t>(c.values.size());
        ASSERT_EQ(static_cast<int64_t>(buffer->Size()), kHeader + 2 * count);
        // Two frames are read, so half the values is the number of channels the header must state:
        // 2 interleaved or 1 alone.
        EXPECT_EQ(buffer->Data()[2], count / 2);
        EXPECT_EQ(Samples(*buffer, kHeader, 16, count), c.values);
    }
}

// Limits apply to the final result, not between envelopes: the 8-bit 4 gives 4 · 3 · 0.5 = 6,
// stored as 134, and the 16-bit 20000 passes 60000 on its way to 30000. The product is 1.5 · x²,
// so -4 gives 24, stored as 152, and the sign is lost. The sum is 3.5 · x, so 100 gives 350 in 16
// bits.
TEST(AudioSelectionRead, AppliesTheEnvelopesAndHoldsTheSamplesToTheirRange) {
    // Two constant envelopes, 3 and 0.5. UseSelection 0: 3x, then half of
    // that; 1: 3x times x/2; 2: 3x plus x/2. 24-bit samples are worked on
    // as the top three bytes of 32 bits; 8-bit ones are stored unsigned.
    const struct {
        const char* name;
        int32_t bits;
        int useSelection;
        bool secondApplied;
        // Processed 16- and 32-bit samples stop at -32767 and -2147483647, while unprocessed ones
        // keep the lowest value. In 24 bits the limit is applied on the 32-bit scale, and the top
        // three bytes of -2147483647 are -8388608. That scale also explains the 24-bit product:
        // 1000 is worked on as 256000, whose square is far beyond the limit.
        std::vector<int64_t> stored;
    } cases[] = {
        {"8 bits without envelopes", 8, kNone, true, {228, 28, 132, 124}},
        {"8 bits one after the other, 128 added back", 8, 0, true, {255, 0, 134, 122}},
        {"8 bits multiplied", 8, 1, true, {255, 255, 152, 152}},
        {"8 bits added", 8, 2, true, {255, 0, 142, 114}},
        {"16 bits without envelopes", 16, kNone, true, {100, 20000, -20000, -32768}},
        {"16 bits one after the other", 16, 0, true, {150, 30000, -30000, -32767}},
        {"16 bits multiplied", 16, 1, true, {15000, 32767, 32767, 32767}},
        {"16 bits added", 16, 2, true, {350, 32767, -32767, -32767}},
        {"16 bits: one not applied counts for nothing", 16, 2, false, {300, 32767, -32767, -32767}},
        {"24 bits without envelopes", 24, kNone, true, {1000, 1 << 22, -(1 << 22), -(1 << 23)}},
        {"24 bits one after the other", 24, 0, true, {1500, 6291456, -6291456, -8388608}},
        {"24 bits multiplied", 24, 1, true, {8388607, 8388607, 8388607, 8388607}},
        {"24 bits added", 24, 2, true, {3500, 8388607, -8388608, -8388608}},
        {"32 bits without envelopes", 32, kNone, true, {1000, 1 << 30, -(1 << 30), kMin32}},
        // 3 · 2^30 passes 32 bits before it is halved.
        {"32 bits one after the other", 32, 0, true, {1500, 1610612736, -1610612736, -2147483647}},
        {"32 bits multiplied", 32, 1, true, {1500000, 2147483647, 2147483647, 2147483647}},
        // A 32-bit sum would wrap around to the other sign.
        {"32 bits added", 32, 2, true, {3500, 2147483647, -2147483647, -2147483647}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, MonoSound(c.bits, ScaledSamples(c.bits)));
        if (c.useSelection != kNone) {
            clip->UseSelection = static_cast<uint8_t>(c.useSelection);
            AddGains(*clip, 3.0f, 0.5f);
            // Affects only the second envelope; not applied, it leaves 3 · 100 = 300 instead of
            // 350.
            clip->GetEnvelope(1)->SetApplied(c.secondApplied);
        }
        Buffer buffer;
        EXPECT_EQ(clip->ReadAudio(400, 404, buffer, 0), 0);
        ASSERT_NE(buffer, nullptr);
        ASSERT_EQ(static_cast<int64_t>(buffer->Size()), kHeader + 4 * (c.bits / 8));
        EXPECT_EQ(Samples(*buffer, kHeader, c.bits, 4), c.stored);
        // A read must not leave an envelope in its reading state.
        for (int i = 0; i < clip->GetEnvelopeCount(); ++i) EXPECT_FALSE(clip->GetEnvelope(i)->Reading());
    }
}

// Doubles keep the processing scale and are not cut off: in 16 bits 1.5 · 20000² stays 6e8, and in
// 32 bits 3.5 · -2^31 stays -7516192768. For 24 bits the scale is that of 32, so 1000 reads as
// 256000, and 8-bit samples come without the 128 added. These values and the gains 3 and 0.5 are
// exact in binary, so the comparison needs no tolerance.
TEST(AudioSelectionRead, DoublesAreProcessedButNotHeld) {
    const struct {
        const char* name;
        int32_t bits;
        int useSelection;
        std::vector<double> values;
    } cases[] = {
        {"8 bits are signed", 8, kNone, {100, -100, 4, -4}},
        {"16 bits as they are", 16, kNone, {100, 20000, -20000, -32768}},
        {"24 bits on the scale of 32", 24, kNone, {256000, 1 << 30, -(1 << 30), kMin32}},
        {"16 bits multiplied, beyond 16 bits", 16, 1, {15000, 6e8, 6e8, 1610612736}},
        {"32 bits added, beyond 32 bits", 32, 2, {3500, 3758096384.0, -3758096384.0, -7516192768.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, MonoSound(c.bits, ScaledSamples(c.bits)));
        if (c.useSelection != kNone) {
            clip->UseSelection = static_cast<uint8_t>(c.useSelection);
            AddGains(*clip, 3.0f, 0.5f);
        }
        Buffer buffer;
        // Starting ten frames early shows that the silence before the clip is written as doubles
        // too.
        EXPECT_EQ(clip->ReadAudioDouble(390, 404, buffer, 0), 0);
        ASSERT_NE(buffer, nullptr);
        // Ten frames before the clip, then its four.
        ASSERT_EQ(static_cast<int64_t>(buffer->Size()), kHeader + 14 * 8);
        EXPECT_EQ(Doubles(*buffer, kHeader, 10), std::vector<double>(10, 0.0));
        EXPECT_EQ(Doubles(*buffer, kHeader + 10 * 8, 4), c.values);
    }
}

// The gain changes from frame to frame, not within one: samples 0 to 39 read 0 and sample 40 reads
// 64. The last sample, 639, lies in frame 15 and reads 960, so the full 1024 is not reached.
TEST(AudioSelectionRead, EnvelopesFollowTheClipsFrames) {
    // Frames 10 to 26 and a line from 0 at the start to 1 at the end; every
    // sample is 1024, so sample s of the clip (frame s / 40) reads
    // 1024 · (s / 40) / 16.
    AudioClips clips;
    auto clip = OpenedClip(clips, MonoSound(16, std::vector<int32_t>(400, 1024)), 10, 26);
    // The end at 1040 is far from the boundaries at 800 and 1200, so opening leaves the length at
    // 16 · 40.
    ASSERT_EQ(clip->SampleLength(), 640);
    clip->AddEnvelope(etLine, 0.0f, 1.0f);
    Buffer buffer;
    clip->ReadAudio(400, 1040, buffer, 0);
    ASSERT_NE(buffer, nullptr);
    const std::vector<int64_t> samples = Samples(*buffer, kHeader, 16, 640);
    // Pairs on both sides of a frame change. 399 and 400 also straddle the file's repetition,
    // where the envelope must run on (576, then 640) rather than start again.
    for (const int64_t s : {0, 39, 40, 399, 400, 639}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(samples[static_cast<size_t>(s)], 64 * (s / 40));
    }
}

// The room is counted in whole values, not whole frames: 6 bytes take three 16-bit values, and 20
// bytes take two doubles with 4 bytes left alone. From 300 on, the clip's part begins 100 frames
// or 400 bytes behind the header, beyond the 8 bytes of room, so nothing is written, not even
// silence.
TEST(AudioSelectionRead, ABufferOfAnotherClipIsNeverOverrun) {
    // Stereo 16-bit frames: 1000 + i, 2000 + i. The buffer another clip
    // made is too small; only its room is written, its header is kept.
    const struct {
        const char* name;
        int64_t size, start;
        bool doubles, envelope;
        std::vector<double> written;
    } cases[] = {
        {"room for two frames", kHeader + 8, 400, false, false, {1000, 2000, 1001, 2001}},
        {"room for a frame and a half", kHeader + 6, 400, false, false, {1000, 2000, 1001}},
        {"processed by an envelope", kHeader + 6, 400, false, true, {1000, 2000, 1001}},
        {"doubles", kHeader + 20, 400, true, false, {1000, 2000}},
        {"the clip's part lies beyond the buffer", kHeader + 8, 300, false, false, {}},
        {"a buffer shorter than the header", 10, 400, false, false, {}},
        {"an empty buffer", 0, 400, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, RampSound(400, 2));
        // A gain of 1 keeps the values but sends them through the envelope processing, which must
        // respect the same room.
        if (c.envelope) clip->AddEnvelope(etConstant, 1.0f, 1.0f);
        Buffer buffer = Platform::SafeArray::Create(Platform::VT_I1, {{static_cast<uint32_t>(c.size), 0}});
        std::fill_n(buffer->Data(), c.size, kForeign);
        // The address is kept to show that the buffer passed in is used as it is and not replaced
        // by a larger one.
        const Platform::SafeArray* before = buffer.get();
        const int result = c.doubles ? clip->ReadAudioDouble(c.start, 500, buffer, 0)
                                     : clip->ReadAudio(c.start, 500, buffer, 0);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(buffer.get(), before);
        ASSERT_EQ(static_cast<int64_t>(buffer->Size()), c.size);
        const auto count = static_cast<int64_t>(c.written.size());
        const int64_t bytes = count * (c.doubles ? 8 : 2);
        if (c.doubles) {
            EXPECT_EQ(Doubles(*buffer, kHeader, count), c.written);
        } else {
            const std::vector<int64_t> samples = Samples(*buffer, kHeader, 16, count);
            EXPECT_EQ(std::vector<double>(samples.begin(), samples.end()), c.written);
        }
        const uint8_t* data = buffer->Data();
        for (int64_t k = 0; k < c.size; ++k) {
            // Skips just the bytes expected to be written; the header and the rest must still hold
            // the filler.
            if (k >= kHeader && k < kHeader + bytes) continue;
            EXPECT_EQ(data[k], kForeign) << "byte " << k;
        }
    }
}

// A stereo frame takes 4 bytes, or 16 in doubles, so 2^30 frames and 2^28 frames of doubles both
// come to 2^32 bytes, which is 0 when cut to 32 bits. The widest range has a length that overflows
// int64_t when subtracted. The ranges overlap the clip, so it is their size that is refused: the
// result is 0 and no buffer appears.
TEST(AudioSelectionRead, RefusesBuffersBeyondWhatAnArrayHolds) {
    const struct {
        const char* name;
        int64_t start, end;
        bool doubles;
    } cases[] = {
        {"2^32 bytes of samples", 0, int64_t{1} << 30, false},
        {"2^31 bytes of samples behind the header", 400, 400 + (int64_t{1} << 29), false},
        {"2^32 bytes of doubles", 0, int64_t{1} << 28, true},
        {"a range wider than 64 bits", -kLargest, kLargest, false},
        {"the same in doubles", -kLargest, kLargest, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        auto clip = OpenedClip(clips, RampSound(400, 2));
        Buffer buffer;
        const int result = c.doubles ? clip->ReadAudioDouble(c.start, c.end, buffer, 0)
                                     : clip->ReadAudio(c.start, c.end, buffer, 0);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(buffer, nullptr);
    }
}

// The range 300 to 500 overlaps the clip, so a missing buffer change cannot be put down to its
// position.
TEST(AudioSelectionRead, NothingIsReadWithoutSamples) {
    const struct {
        const char* name;
        const char* path;
        bool dropSamples;
    } cases[] = {
        {"a file that could not be read", "/m/missing.wav", false},
        {"an editor that lost its samples", kPath, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClips clips;
        clips.backend->sounds->files[kPath] = RampSound(400, 2);
        auto clip = clips.MakeClip(10, 30);
        clips.Open(*clip, c.path);
        // Closing the editor after a successful open takes its samples away while the clip itself
        // remains.
        if (c.dropSamples) clip->Editor()->close();
        EXPECT_EQ(clip->SamplesCount(), 0);
        // Cleared after opening, so the empty log at the end shows that neither read reached the
        // editor.
        clips.log->clear();
        Buffer buffer = Platform::SafeArray::Create(Platform::VT_I1, {{4, 0}});
        const Platform::SafeArray* before = buffer.get();
        EXPECT_EQ(clip->ReadAudio(300, 500, buffer, 0), 0);
        EXPECT_EQ(clip->ReadAudioDouble(300, 500, buffer, 0), 0);
        EXPECT_EQ(buffer.get(), before);
        EXPECT_TRUE(clips.log->empty());
    }
}

TEST(AudioSelectionRead, ReadsThroughTheEditorAndKeepsItsListener) {
    AudioClips clips;
    auto clip = OpenedClip(clips, RampSound(400, 2));
    ASSERT_NE(clip->Sink(), nullptr);
    // The handler must be set before the read, or finding it afterwards would prove nothing.
    ASSERT_TRUE(static_cast<bool>(clip->Sink()->OnEndOperation));
    clips.log->clear();
    Buffer buffer;
    clip->ReadAudio(400, 410, buffer, 0);
    // Restored afterwards.
    EXPECT_TRUE(static_cast<bool>(clip->Sink()->OnEndOperation));
    // The clip's first sample, 400, is the file's sample 0, and the ten frames are fetched in a
    // single read.
    EXPECT_EQ(*clips.log, (std::vector<std::string>{"audio position 0", "audio read all 10"}));
}

// ---- A line of clips ----

// line on the audio timeline, in 16 bits at the sounds' rate.
void AudioLine(TORBLine2& line, int32_t channels) {
    // The line gets the timeline both in whole numbers and in floating point, and its format must
    // be set before InsertClip copies it.
    line.OnGetParentParametr = AudioTimeline;
    line.OnGetFloatParentParametr = AudioTimelineFloat;
    line.SetAudioRate(kSoundRate);
    line.SetAudioSampleSize(16);
    line.SetAudioChannelCount(channels);
}

// A clip inserted into line at index over frames start to end, in the
// line's format, showing path.
TORBAudioSelection2* InsertClip(AudioClips& clips, TORBLine2& line, int index, int64_t start, int64_t end,
                                const std::string& path) {
    // The line takes ownership, so the pointer returned is valid only while the line keeps the
    // clip. The cast is sound because the object inserted is of that type.
    auto* clip = static_cast<TORBAudioSelection2*>(
        line.InsertSelection(index, std::make_unique<TORBAudioSelection2>()));
    clip->AudioRate = line.AudioRate();
    clip->AudioSampleSize = line.AudioSampleSize();
    clip->AudioChannelCount = line.AudioChannelCount();
    clip->SetDrawRect({0, 0, 0, 40}, false);
    // The position is set before opening, since opening compares the sample end with the file's
    // boundaries.
    clip->SetPos(start, end);
    clips.Open(*clip, path);
    return clip;
}

// The range of 1400 frames splits into 100 silent, 400 of the first clip, 400 of gap, 400 of the
// second and 100 silent. The second sound starts at 5000 and 6000, so values from the wrong clip
// would show.
TEST(AudioSelectionRead, ALineFillsOneBufferFromItsClipsAndLeavesTheGapsSilent) {
    AudioClips clips;
    clips.backend->sounds->files["/m/a.wav"] = RampSound(400, 2);
    FakeSound other{kSoundRate, 16, {std::vector<int32_t>(400), std::vector<int32_t>(400)}};
    for (int32_t i = 0; i < 400; ++i) {
        other.channels[0][static_cast<size_t>(i)] = 5000 + i;
        other.channels[1][static_cast<size_t>(i)] = 6000 + i;
    }
    clips.backend->sounds->files["/m/b.wav"] = other;
    TORBLine2 line;
    AudioLine(line, 2);
    // Samples 400 to 800 and 1200 to 1600; a plain clip between them reads nothing.
    InsertClip(clips, line, 0, 10, 20, "/m/a.wav");
    line.InsertSelection(1, std::make_unique<TORBSelection2>());
    InsertClip(clips, line, 2, 30, 40, "/m/b.wav");
    std::vector<int64_t> expected = RampFrames(100, 0, 400, 400);
    for (int64_t i = 0; i < 400; ++i) {
        expected.push_back(5000 + i);
        expected.push_back(6000 + i);
    }
    // These are 200 values, which is 100 stereo frames, from 1600 to 1700.
    expected.insert(expected.end(), 200, 0);
    for (const bool doubles : {false, true}) {
        SCOPED_TRACE(doubles ? "doubles" : "samples");
        Buffer buffer;
        if (doubles)
            line.ReadAudioDouble(300, 1700, buffer, 0);
        else
            line.ReadAudio(300, 1700, buffer, 0);
        ASSERT_NE(buffer, nullptr);
        const int64_t valueBytes = doubles ? 8 : 2;
        ASSERT_EQ(static_cast<int64_t>(buffer->Size()), kHeader + 1400 * 2 * valueBytes);
        if (doubles) {
            // Without envelopes 16-bit samples have the same values as doubles, so one expected
            // list serves both reads.
            EXPECT_EQ(Doubles(*buffer, kHeader, 2800), std::vector<double>(expected.begin(), expected.end()));
        } else {
            EXPECT_EQ(Samples(*buffer, kHeader, 16, 2800), expected);
        }
    }
}

// No clip reaches samples 2000 to 2100, yet the caller gets a silent buffer of the full range.
// Unlike a clip, which keeps a buffer that is too small, the line replaces the 4-byte one passed
// in. Its format is the line's three channels, not the two of the sound.
TEST(AudioSelectionRead, ALineWhoseClipsLieElsewhereGivesItsSilentBuffer) {
    AudioClips clips;
    clips.backend->sounds->files["/m/a.wav"] = RampSound(400, 2);
    TORBLine2 line;
    AudioLine(line, 3);
    InsertClip(clips, line, 0, 10, 20, "/m/a.wav");
    Buffer buffer = Platform::SafeArray::Create(Platform::VT_I1, {{4, 0}});
    line.ReadAudio(2000, 2100, buffer, 0);
    ASSERT_NE(buffer, nullptr);
    // The line's own header: three channels need the extensible one.
    ASSERT_EQ(static_cast<int64_t>(buffer->Size()), 40 + 100 * 2 * 3);
    EXPECT_EQ(buffer->Data()[0], 0xFE);
    EXPECT_TRUE(
        std::all_of(buffer->Data() + 40, buffer->Data() + buffer->Size(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
