// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/VideoRate.h"

#include <algorithm>
#include <deque>

#include "platform/NumberText.h"
#include "platform/av/PlayerBuffer.h"

namespace AV {
namespace {

// MPEG-2 states rates in units of 400 bit/s and buffers in units of 16 Kibit.
constexpr int64_t kRateUnit = 400;
constexpr int64_t kBufferUnit = 16 * 1024;

// Reads bits most significant first, as MPEG headers store them. Past the end it yields zeros
// instead of reading beyond the data, so a header cut short gives smaller values, not a failure.
class BitReader {
public:
    BitReader(const uint8_t* bytes, size_t size) : fBytes(bytes), fSize(size) {}
    int64_t Read(int count) {
        int64_t value = 0;
        for (int bit = 0; bit < count; ++bit, ++fAt) {
            const size_t byte = fAt / 8;
            const int set = byte < fSize ? (fBytes[byte] >> (7 - fAt % 8)) & 1 : 0;
            value = (value << 1) | set;
        }
        return value;
    }

private:
    const uint8_t* fBytes;
    size_t fSize;
    size_t fAt = 0;
};

// Just past the start code, or null when there is none.
const uint8_t* FindStartCode(const uint8_t* from, const uint8_t* end, uint8_t code) {
    // The bound keeps all four compared bytes inside the range; a range shorter than four bytes
    // gives null.
    for (const uint8_t* at = from; at + 4 <= end; ++at)
        if (at[0] == 0 && at[1] == 0 && at[2] == 1 && at[3] == code) return at + 4;
    return nullptr;
}

// The maximum rate and buffer size of the sequence header (and its MPEG-2
// extension) in the bytes; false when they hold none.
bool ReadSequenceHeader(const uint8_t* data, size_t size, int64_t& rate, int64_t& buffer) {
    const uint8_t* end = data + size;
    const uint8_t* header = FindStartCode(data, end, 0xB3);
    if (header == nullptr) return false;
    BitReader sequence(header, static_cast<size_t>(end - header));
    sequence.Read(12 + 12 + 4 + 4);  // size, aspect, frame rate
    int64_t rateValue = sequence.Read(18);
    sequence.Read(1);
    int64_t bufferValue = sequence.Read(10);
    // MPEG-2 carries the high bits of both values in the sequence extension: 12 above the rate's
    // 18 and 8 above the buffer's 10. Without it the header's own values stand.
    if (const uint8_t* extension = FindStartCode(header, end, 0xB5)) {
        BitReader more(extension, static_cast<size_t>(end - extension));
        if (more.Read(4) == 1) {  // the sequence extension
            more.Read(8 + 1 + 2 + 2 + 2);
            rateValue |= more.Read(12) << 18;
            more.Read(1);
            bufferValue |= more.Read(8) << 10;
        }
    }
    // A rate value of 24500 gives 9,800,000 bit/s; a buffer value of 112 gives 1,835,008 bits,
    // which is 224 KiB.
    rate = rateValue * kRateUnit;
    buffer = bufferValue * kBufferUnit;
    return true;
}

}  // namespace

VideoRateMeter::VideoRateMeter(int64_t timeNum, int64_t timeDen, int64_t frameTicks)
    : fTimeNum(timeNum), fTimeDen(timeDen), fFrameTicks(frameTicks) {}

void VideoRateMeter::Add(int64_t decodeTime, const uint8_t* data, size_t size) {
    // Packets are searched until one holds a header; after that the declared values stay fixed.
    // Until then both are 0.
    if (!fHeaderRead) fHeaderRead = ReadSequenceHeader(data, size, fDeclaredRate, fDeclaredBuffer);
    fPictures.push_back({decodeTime, static_cast<int64_t>(size) * 8});
}

VideoRate VideoRateMeter::Measure() const {
    return MeasureAt(fDeclaredRate, fDeclaredBuffer);
}

VideoRate VideoRateMeter::MeasureAt(int64_t bitsPerSecond, int64_t bufferBits) const {
    VideoRate rate;
    rate.declaredMaxBitsPerSecond = fDeclaredRate;
    rate.declaredBufferBits = fDeclaredBuffer;
    // Returning here also keeps the average below from dividing by zero seconds.
    if (fPictures.empty()) return rate;
    rate.pictures = static_cast<int64_t>(fPictures.size());
    // The length comes from the picture count, not the decoding times, so gaps and restarts do not
    // stretch it: 50 pictures of 3600 ticks at 1/90000 s last 2 s.
    rate.seconds = Seconds(rate.pictures * fFrameTicks);
    int64_t bits = 0;
    for (const Picture& picture : fPictures) bits += picture.bits;
    rate.averageBitsPerSecond = static_cast<double>(bits) / rate.seconds;
    ModelBuffer(bitsPerSecond, bufferBits, rate);
    FindPeak(rate);
    return rate;
}

double VideoRateMeter::Seconds(int64_t ticks) const {
    return static_cast<double>(ticks) * static_cast<double>(fTimeNum) / static_cast<double>(fTimeDen);
}

void VideoRateMeter::ModelBuffer(int64_t bitsPerSecond, int64_t bufferBits, VideoRate& rate) const {
    const auto size = static_cast<double>(bufferBits);
    PlayerBuffer buffer(static_cast<double>(bitsPerSecond), size, size);
    double lowest = size;
    for (size_t at = 0; at < fPictures.size(); ++at) {
        const Picture& picture = fPictures[at];
        const int64_t step = at == 0 ? 0 : picture.decodeTime - fPictures[at - 1].decodeTime;
        // More than a second without a picture, or a step back, starts another stream.
        const bool restarts = at == 0 || step <= 0 || (step - fFrameTicks) * fTimeNum > fTimeDen;
        // At 1/90000 s a tick and 3600 ticks a picture, a step of 93,600 still continues the
        // stream and 93,601 restarts it. A restart skips Fill because its buffer begins full.
        if (restarts) {
            buffer = PlayerBuffer(static_cast<double>(bitsPerSecond), size, size);
            ++rate.streams;
        } else {
            buffer.Fill(Seconds(step));
        }
        const double missing = buffer.Take(picture.bits);
        // The post-increment counts every late picture but lets only the first record its time and
        // shortfall.
        if (missing > 0 && rate.underflows++ == 0) {
            rate.firstUnderflowSeconds = Seconds(picture.decodeTime);
            rate.firstShortfallBits = static_cast<int64_t>(missing);
        }
        lowest = std::min(lowest, buffer.Level());
    }
    rate.lowestBufferBits = static_cast<int64_t>(lowest);
}

// Slides a window over the pictures with a running sum, so each picture is added once and removed
// at most once.
void VideoRateMeter::FindPeak(VideoRate& rate) const {
    int64_t inWindow = 0;
    std::deque<Picture> window;
    for (const Picture& picture : fPictures) {
        window.push_back(picture);
        inWindow += picture.bits;
        // The window spans less than a second: at 25 pictures a second, the picture at 1 s pushes
        // out the one at 0 s, leaving 25. The first test drops pictures with later times, left
        // from before the times jumped back. The picture just added is at distance 0, so the
        // window never runs empty.
        while (window.front().decodeTime > picture.decodeTime ||
               (picture.decodeTime - window.front().decodeTime) * fTimeNum >= fTimeDen) {
            inWindow -= window.front().bits;
            window.pop_front();
        }
        // Strictly greater, so of equal peaks the earliest is reported.
        if (inWindow > rate.peakBitsInOneSecond) {
            rate.peakBitsInOneSecond = inWindow;
            rate.peakEndSeconds = Seconds(picture.decodeTime);
        }
    }
}

// The checks run in order and the first breach found is the one returned; later ones go
// unmentioned.
std::string DvdRateBreach(const VideoRate& rate) {
    if (rate.pictures == 0) return "it holds no pictures";
    // A stream in which no sequence header was found declares 0 for both and is refused here.
    if (rate.declaredMaxBitsPerSecond <= 0 || rate.declaredMaxBitsPerSecond > kDvdPeakBitsPerSecond ||
        rate.declaredBufferBits <= 0 || rate.declaredBufferBits > kDvdVbvBits) {
        return "it declares " + Platform::FixedText(rate.declaredMaxBitsPerSecond / 1e6, 3) +
               " Mbit/s and a buffer of " + Platform::FixedText(rate.declaredBufferBits / 8192.0, 0) +
               " KiB, beyond 9.8 Mbit/s and 224 KiB";
    }
    if (rate.underflows > 0) {
        return "at " + Platform::FixedText(rate.firstUnderflowSeconds, 2) + " s the video buffer runs " +
               Platform::FixedText(rate.firstShortfallBits / 8192.0, 1) + " KiB short" +
               (rate.underflows > 1 ? " (" + std::to_string(rate.underflows) + " pictures late in all)" : "");
    }
    if (rate.peakBitsInOneSecond > kDvdPeakBitsPerSecond) {
        return "the second up to " + Platform::FixedText(rate.peakEndSeconds, 2) + " s carries " +
               Platform::FixedText(rate.peakBitsInOneSecond / 1e6, 2) + " Mbit of video, more than 9.8";
    }
    return {};
}

}  // namespace AV
