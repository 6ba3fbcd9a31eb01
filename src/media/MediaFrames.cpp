// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/MediaFrames.h"

#include <algorithm>
#include <cstring>

#include "evo/EvoException.h"
#include "evo/EvoUtils.h"
#include "media/CacheAccess.h"
#include "media/MediaSources.h"
#include "media/MediaUtils.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/LentFile.h"
#include "platform/av/Result.h"

using namespace Evo;

namespace {

// The longer side of the frames that frame content shows.
constexpr int32_t kFrameBitmapSide = 300;

// Thumbnails try the frames at 0, 100, ... 400 ms and test 10 pixels of each.
constexpr int32_t kThumbnailTries = 5;
constexpr double kThumbnailStep = 100.0;
constexpr int32_t kThumbnailSamples = 10;
constexpr uint32_t kThumbnailSeed = 8543;
// The largest number the sampler returns, so a draw divided by it runs from 0 to 1 with both ends
// included.
constexpr int32_t kSamplerRange = 32767;

// More than 3 of the sampled pixels have a colour channel of 16 or more.
bool LooksNotBlack(const TEvoBitmap& candidate, TThumbnailSampler& sampler) {
    // Held for the whole function, so that the pixel buffer outlives the raw pointer taken from it
    // below.
    const std::shared_ptr<const Platform::SafeArray> held = candidate.Pixels();
    if (held == nullptr) return false;
    const double width = candidate.GetWidth();
    const double height = candidate.GetHeight();
    const auto lastPixel = static_cast<int64_t>(candidate.GetWidth()) * candidate.GetHeight() - 1;
    const uint8_t* const pixels = held->Data();
    int32_t lit = 0;
    // Stops at the fourth lit pixel, so a frame uses up between 4 and 10 draws. The sampler is the
    // caller's and is not restarted, so the next frame is tested with the draws that follow.
    for (int32_t sample = 0; sample < kThumbnailSamples && lit <= 3; ++sample) {
        // For 100 × 75 pixels a draw of 27936 picks pixel 6394. A draw of 32767 gives 7500, one
        // past the end, which the minimum below brings back to 7499.
        const double at = FloatTrunc(static_cast<double>(sampler.Next()) / kSamplerRange * width * height);
        const uint8_t* const pixel = pixels + std::min(static_cast<int64_t>(at), lastPixel) * 4;
        // The fourth byte is left out: it is alpha, which the thumbnail's conversion sets to 255,
        // and it would make every pixel count as lit.
        if ((pixel[0] | pixel[1] | pixel[2]) & 0xF0) ++lit;
    }
    return lit > 3;
}

}  // namespace

Ref<TEvoBitmap> FrameToEvoBitmap(const std::shared_ptr<AV::Frame>& frame, int32_t width, int32_t height,
                                 int32_t aspectX, int32_t aspectY, uint8_t alpha) {
    AV::FrameTransform transform;
    std::shared_ptr<AV::Frame> converted;
    EvoAssert(QM3::TransformVideoData(width, height, aspectX, aspectY, AV::ColorSpaceBitmap, &transform,
                                      frame, converted),
              "UncompFrame!=NULL", "FrameToEvoBitmap");
    // Sized from the converted frame and not from the arguments, since those may be 0 to keep the
    // frame's own size.
    Ref<TEvoBitmap> bitmap = MakeRef<TEvoBitmap>(converted->Width(), converted->Height());
    if (bitmap->fPixels && converted->Buffer() != nullptr) {
        uint8_t* const pixels = bitmap->fPixels->Data();
        // The smaller of the two sizes bounds both the copy and the alpha loop, so neither buffer
        // is overrun when they differ.
        const size_t size = std::min(static_cast<size_t>(converted->BufferSize()), bitmap->fPixels->Size());
        std::memcpy(pixels, converted->Buffer(), size);
        // Alpha is the last of each pixel's four bytes, at offsets 3, 7, 11 and so on; whatever
        // the conversion left there is replaced.
        for (size_t at = 3; at < size; at += 4) pixels[at] = alpha;
    }
    return bitmap;
}

Ref<TEvoBitmap> FrameToEvoBitmap(const std::shared_ptr<AV::Frame>& frame) {
    if (!frame) return {};
    return FrameToEvoBitmap(frame, frame->Width(), frame->Height(), frame->AspectRatioX(),
                            frame->AspectRatioY(), 255);
}

std::shared_ptr<AV::Frame> EvoBitmapToFrame(const TEvoBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0) return nullptr;
    const std::shared_ptr<const Platform::SafeArray> pixels = bitmap->Pixels();
    if (pixels == nullptr) return nullptr;
    std::shared_ptr<AV::Frame> frame;
    // The result needs no test here: on failure the call leaves the frame null, and that null is
    // returned.
    QM3::ByteArrayToVideoData(pixels->Data(), static_cast<int32_t>(bitmap->GetWidth()),
                              static_cast<int32_t>(bitmap->GetHeight()), frame, true);
    return frame;
}

Ref<TEvoBitmap> GetVideoFrameBitmap(const std::string& path, double time) {
    // Declared outside the block so that the frame survives it, while the lent file and the cache
    // lock are given up before the slower scaling starts.
    std::shared_ptr<AV::Frame> frame;
    {
        const TimeLineEditing::CacheLock lock(TimeLineEditing::VideoFiles());
        if (!lock.Files()) return {};
        AV::LentFile lent(lock.Files(), path);
        AV::MediaFile* file = lent.Get();
        if (file != nullptr && file->videoTracksCount() > 0) {
            file->selectVideoTrack(0);
            file->selectAudioTrack(-1);
            file->seek(0.0);
            file->seek(time);
            frame = file->readVideoFrame();
        }
    }
    if (!frame) return {};
    int32_t width = 0;
    int32_t height = 0;
    if (frame->Width() > 0 && frame->Height() > 0) {
        const double w = frame->Width();
        const double h = frame->Height();
        // The longer side becomes 300 and the other follows in proportion, truncated: 1920 × 1080
        // gives 300 × 168, from 168.75. Smaller frames are enlarged by the same rule.
        width = w >= h ? kFrameBitmapSide : TruncToInt32(w / h * kFrameBitmapSide);
        height = w >= h ? TruncToInt32(h / w * kFrameBitmapSide) : kFrameBitmapSide;
    }
    // A very narrow frame can truncate to 0, as 1000 × 2 gives a height of 0.6. Passing that 0 on
    // would mean "keep the frame's own", so such a frame is converted at its own size on both
    // sides.
    if (width > 0 && height > 0)
        return FrameToEvoBitmap(frame, width, height, frame->AspectRatioX(), frame->AspectRatioY(), 255);
    return FrameToEvoBitmap(frame);
}

Ref<TEvoBitmap> CreateThumbnail(TMediaFile* file, int32_t width, int32_t height, double* time,
                                int32_t aspectX, int32_t aspectY) {
    const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    Ref<TEvoBitmap> thumbnail;
    Ref<TEvoBitmap> firstFrame;
    // A file that probes but does not play gets the blank picture, as one without frames.
    if (AV::Succeeded(source->open(file->GetSourceXML()))) {
        TThumbnailSampler sampler(kThumbnailSeed);
        for (int32_t attempt = 0; attempt < kThumbnailTries && !thumbnail; ++attempt) {
            source->seek(attempt * kThumbnailStep);
            // After the read the clock names the next frame.
            const double shown = source->videoCurrentTime();
            const std::shared_ptr<AV::Frame> frame = source->readVideo();
            // A file shorter than the next try has no frame there, and later tries lie further on
            // still.
            if (!frame) break;
            Ref<TEvoBitmap> candidate = FrameToEvoBitmap(frame, width, height, aspectX, aspectY, 255);
            // Kept as the fallback before the test, because a black first frame is still preferred
            // to a blank picture.
            if (attempt == 0) firstFrame = candidate;
            if (!LooksNotBlack(*candidate, sampler)) continue;
            thumbnail = std::move(candidate);
            // Written only for a frame that passed the test; with either fallback the caller's
            // variable keeps its old value.
            if (time != nullptr) *time = shown;
        }
    }
    // Reached on every path, also when the source failed to open.
    source->close();
    if (thumbnail) return thumbnail;
    if (firstFrame) return firstFrame;
    return MakeRef<TEvoBitmap>(width, height);
}

int32_t TThumbnailSampler::Next() {
    // Unsigned arithmetic wraps, which supplies the modulo. Seed 8543 gives state 1830844070, and
    // its bits 16 to 30 are 27936, the first number drawn.
    fState = fState * 214013u + 2531011u;
    return static_cast<int32_t>((fState >> 16) & 0x7FFF);
}
