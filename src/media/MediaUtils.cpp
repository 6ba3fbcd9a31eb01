// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaUtils.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace QM3 {
namespace {

// Creates, converts, times and fills uncompressed frames and sound buffers, and estimates disc
// sizes and bitrates. Conversions end in TransformVideoData; VideoDataToBGRAVideoData calls it
// with the bitmap colour space and the frame's own size, and the byte-array reader and the colour
// fill start from its result. New objects are built in locals and handed over only once complete.
// The estimates come in pairs, size from bitrate and bitrate from size, so a change to one formula
// needs its inverse changed as well.
void PutLittleEndian(uint8_t*& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *out++ = static_cast<uint8_t>(value >> (8 * i));
}

// A bitrate as the estimates give it: truncated, 0 when it is not a number
// that fits.
int32_t TruncatedBitrate(double value) {
    const double truncated = std::trunc(value);
    // Written as a negated range test so that NaN, which fails every comparison, also gives 0. It
    // must precede the cast, which is undefined for values that do not fit.
    if (!(truncated >= std::numeric_limits<int32_t>::min() &&
          truncated <= std::numeric_limits<int32_t>::max())) {
        return 0;
    }
    return static_cast<int32_t>(truncated);
}

// Bytes per second of Blu-ray PCM audio in transport packets.
double BluRayAudioRate(int32_t bitsPerSample, int32_t channels, int32_t sampleRate) {
    // Samples of 20 bits are counted as taking up 24.
    const int64_t bits = bitsPerSample == 20 ? 24 : bitsPerSample;
    // Bytes per 1/200 s, in whole numbers; 64 bits so that 24-bit 6-channel 96 kHz fits.
    int64_t product = 0;
    if (__builtin_mul_overflow(bits * channels, int64_t{sampleRate} * 240, &product)) {
        // NaN passes through the sums that use it: the size estimate returns it, and the bitrate
        // estimate turns it into 0.
        return std::numeric_limits<double>::quiet_NaN();
    }
    // 16-bit stereo at 48000 Hz gives 368640000 / 8 / 48000 = 960 bytes, which the next line
    // raises to about 242922 bytes per second.
    const int64_t block = product / 8 / 48000;
    return ((static_cast<double>(block) + 20) / 184 + 1) * 192 * 200;
}

}  // namespace

bool CreateVideoData(int32_t width, int32_t height, int32_t aspectX, int32_t aspectY,
                     std::shared_ptr<AV::Frame>& frame) {
    auto created = std::make_shared<AV::Frame>();
    created->SetWidth(width);
    created->SetHeight(height);
    created->SetAspectRatioX(aspectX);
    created->SetAspectRatioY(aspectY);
    created->SetColorSpace(AV::ColorSpaceBitmap);
    // Comes after the setters, because the plane layout depends on the size and colour space, and
    // the allocation on the layout.
    if (!created->DerivePlanes() || !created->Allocate(-1)) return false;
    frame = std::move(created);
    return true;
}

bool CreateAudioData(int32_t sampleRate, int32_t bitsPerSample, int32_t channels, double durationMs,
                     std::shared_ptr<AV::AudioBuffer>& audio) {
    // The negated form also turns away NaN, which a plain test for below 0 would let through.
    if (!(durationMs >= 0)) return false;
    // Part samples are dropped: 25 ms at 44100 Hz is 1102.5 and gives 1102.
    const double samples = std::trunc(sampleRate * durationMs * 0.001);
    if (!(samples >= 0 && samples <= std::numeric_limits<int32_t>::max())) return false;

    auto created = std::make_shared<AV::AudioBuffer>();
    if (!created->AllocatePcm(sampleRate, bitsPerSample, channels, static_cast<int64_t>(samples)))
        return false;
    // Stores the duration asked for, not the slightly shorter one of the truncated sample count.
    created->SetDuration(durationMs);
    audio = std::move(created);
    return true;
}

bool SetTimeData(const std::shared_ptr<AV::MediaData>& data, double timeStamp, double duration) {
    if (!data) return false;
    data->SetTimeStamp(timeStamp);
    // A negative duration leaves the one already stored, so a caller can change the time stamp
    // alone.
    if (duration >= 0) data->SetDuration(duration);
    return true;
}

bool TransformVideoData(int32_t width, int32_t height, int32_t aspectX, int32_t aspectY, uint32_t colorSpace,
                        AV::FrameTransform* transform, const std::shared_ptr<AV::Frame>& frame,
                        std::shared_ptr<AV::Frame>& result) {
    if (transform == nullptr || !frame) return false;
    AV::VideoFormat target;
    target.Width = width;
    target.Height = height;
    target.AspectRatioX = aspectX;
    target.AspectRatioY = aspectY;
    target.ColorSpace = colorSpace;
    // Set on each call, so one transform can serve calls with different targets.
    transform->SetTargetFormat(target);
    std::shared_ptr<AV::Frame> converted = transform->Transform(*frame);
    if (!converted) return false;
    // Assigned only after the conversion has read its input, so frame and result may be the same
    // variable here.
    result = std::move(converted);
    return true;
}

bool VideoDataToBGRAVideoData(const std::shared_ptr<AV::Frame>& frame, std::shared_ptr<AV::Frame>& result) {
    // Cleared first, so a failure leaves null. For that reason the two arguments must not be the
    // same variable: the reset would empty the input before it is read.
    result.reset();
    if (!frame) return false;
    AV::FrameTransform transform;
    return TransformVideoData(frame->Width(), frame->Height(), frame->AspectRatioX(), frame->AspectRatioY(),
                              AV::ColorSpaceBitmap, &transform, frame, result);
}

bool VideoDataToByteArray(const std::shared_ptr<AV::Frame>& frame, std::shared_ptr<AV::Frame>& converted,
                          uint8_t*& pixels, int32_t& width, int32_t& height) {
    std::shared_ptr<AV::Frame> bgra;
    if (!VideoDataToBGRAVideoData(frame, bgra)) return false;
    const int64_t size = int64_t{bgra->Width()} * 4 * bgra->Height();
    // The caller gets a pointer and a size but no stride, so only rows packed without gaps,
    // filling the buffer exactly, are accepted. The colour space is compared without its top bit.
    if ((bgra->ColorSpace() & ~0x80000000u) != AV::ColorSpaceBGRA || bgra->Stride(0) != bgra->Width() * 4 ||
        bgra->Width() < 1 || bgra->Height() < 1 || size != bgra->BufferSize() || bgra->Buffer() == nullptr) {
        return false;
    }
    // Points into the converted frame's buffer, so it is valid only while the caller keeps that
    // frame.
    pixels = bgra->Buffer();
    width = bgra->Width();
    height = bgra->Height();
    converted = std::move(bgra);
    return true;
}

bool ByteArrayToVideoData(const uint8_t* pixels, int32_t width, int32_t height,
                          std::shared_ptr<AV::Frame>& frame, bool bitmapForm) {
    const int64_t stride = int64_t{width} * 4;
    const int64_t size = stride * height;
    // The buffer must stay within 31 bits: 20000 × 30000 pixels need 2400000000 bytes and are
    // refused.
    if (width < 1 || height < 1 || size > std::numeric_limits<int32_t>::max()) return false;
    auto created = std::make_shared<AV::Frame>();
    created->SetWidth(width);
    created->SetHeight(height);
    created->SetAspectRatioX(width);
    created->SetAspectRatioY(height);
    created->SetColorSpace(bitmapForm ? AV::ColorSpaceBitmap : AV::ColorSpaceBGRA);
    created->SetPlaneOffset(0, 0);
    created->SetStride(0, static_cast<int32_t>(stride));
    if (!created->Allocate(size) || created->BufferSize() != size) return false;
    // Without pixels the frame is still made, with its contents left as the allocation gave them.
    if (pixels != nullptr) std::memcpy(created->Buffer(), pixels, static_cast<size_t>(size));
    frame = std::move(created);
    return true;
}

bool FillMediaDataByColor(Platform::TColor color, const std::shared_ptr<AV::Frame>& frame,
                          std::shared_ptr<AV::Frame>& result) {
    std::shared_ptr<AV::Frame> converted;
    if (!VideoDataToBGRAVideoData(frame, converted)) return false;
    uint8_t* data = converted->PlaneData(0);
    if (data == nullptr) return false;
    const auto c = static_cast<uint32_t>(color);
    // B, G, R, A in memory: the colour with its red and blue bytes exchanged.
    const uint32_t pixel = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16) | (c & 0xFF000000);
    uint8_t bytes[4];
    uint8_t* out = bytes;
    PutLittleEndian(out, pixel, 4);
    const int64_t count = int64_t{converted->Width()} * converted->Height();
    for (int64_t i = 0; i < count; ++i) std::memcpy(data + i * 4, bytes, 4);
    result = std::move(converted);
    return true;
}

double EstimateDVDSize(int32_t videoBitrate, int32_t audioBitrate, double frameRate, double durationMs) {
    // Added in 64 bits, as two large bitrates could overflow 32.
    const auto bitrate = static_cast<double>(int64_t{videoBitrate} + audioBitrate);
    // 4838000 and 192000 bits per second make 5030000, or 640000 bytes after the 512 / 503 factor.
    // At 25 fps 3413.33 are added, so 60000 ms take 38604800 bytes.
    return 0.001 * durationMs * (bitrate * 512 / 503 * 0.125 + 2048 * frameRate / 15);
}

int32_t EstimateDVDVideoBitrate(double sizeBytes, double frameRate, double durationMs, int32_t audioBitrate) {
    // Undoes EstimateDVDSize step by step. A positive size with a duration of 0 becomes infinite
    // and gives 0, while a size too small for the audio gives a negative bitrate.
    return TruncatedBitrate(((1000 / durationMs) * sizeBytes - 2048 * frameRate / 15) * 8 * 503 / 512 -
                            audioBitrate);
}

double EstimateBluRaySize(int32_t videoBitrate, double frameRate, int32_t bitsPerSample, int32_t channels,
                          int32_t sampleRate, double durationMs) {
    const double audio = BluRayAudioRate(bitsPerSample, channels, sampleRate);
    // Worked out for one frame and then multiplied by the rate: 20000000 bits per second at 25 fps
    // are 100000 bytes a frame, about 104561 after the additions, and 2614017 a second.
    const double video = ((videoBitrate / frameRate * 0.125 + 20) / 184 + 1) * 192 * frameRate;
    // The last term adds 0.2 percent, which the inverse below takes out as the factor 1.002.
    return (audio + video + (audio + video) * 2 * 0.001) * durationMs * 0.001;
}

int32_t EstimateBluRayVideoBitrate(double sizeBytes, double durationMs, double frameRate,
                                   int32_t bitsPerSample, int32_t channels, int32_t sampleRate) {
    const double audio = BluRayAudioRate(bitsPerSample, channels, sampleRate);
    // Takes the size formula apart from the outside in: first the 1.002 and the audio, then 192
    // and the frame rate, then the 1, the 184 and the 20, and last bytes per frame back to bits
    // per second.
    return TruncatedBitrate(
        (((sizeBytes * 1000 / durationMs - 1.002 * audio) / 1.002 / 192 / frameRate - 1) * 184 - 20) *
        frameRate * 8);
}

}  // namespace QM3
