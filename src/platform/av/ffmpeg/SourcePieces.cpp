// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/SourcePieces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/av/FrameShrink.h"
#include "platform/av/Result.h"

namespace AV::FFmpeg {
namespace {

// A later time within this reach is read on to rather than sought: cheaper
// than decoding from the key frame before it.
constexpr double kReadOnReach = 2000.0;
// Frames the player's source decodes ahead of the one it shows.
constexpr size_t kFramesAhead = 3;
// Time stamps and output times computed two ways may part by a rounding.
constexpr double kTimeSlack = 0.001;
// A source whose display aspect is this close to the picture's fills it.
constexpr double kAspectTolerance = 0.01;

double AspectOf(int32_t x, int32_t y, int32_t width, int32_t height) {
    return x > 0 && y > 0 ? static_cast<double>(x) / y : static_cast<double>(width) / height;
}

// A picture of the format without its pixels; false when it cannot have any.
bool Lay(Frame& picture, const VideoFormat& format) {
    picture.SetWidth(format.Width);
    picture.SetHeight(format.Height);
    picture.SetAspectRatioX(format.AspectRatioX);
    picture.SetAspectRatioY(format.AspectRatioY);
    picture.SetColorSpace(format.ColorSpace);
    return picture.DerivePlanes() && BufferSizeFits(picture.ImpliedSize());
}

}  // namespace

VideoFormat PictureFormat(const VideoFormat& destination) {
    VideoFormat format = destination;
    const bool kept = destination.ColorSpace == ColorSpaceBitmap || destination.ColorSpace == ColorSpaceI420;
    format.ColorSpace = kept ? destination.ColorSpace : ColorSpaceBGRA;
    if (format.AspectRatioX <= 0 || format.AspectRatioY <= 0) {
        format.AspectRatioX = format.Width;
        format.AspectRatioY = format.Height;
    }
    return format;
}

bool PictureFits(const VideoFormat& format) {
    Frame picture;
    return Lay(picture, format);
}

std::shared_ptr<Frame> BlackPicture(const VideoFormat& format) {
    auto picture = std::make_shared<Frame>();
    if (!Lay(*picture, format) || !picture->Allocate(-1)) return nullptr;
    uint8_t* pixels = picture->Buffer();
    if (format.ColorSpace == ColorSpaceI420) {
        // Black in video range: the least luma, no colour.
        const int32_t lumaBytes = picture->Stride(0) * format.Height;
        std::fill(pixels, pixels + lumaBytes, uint8_t{16});
        // Both chroma planes lie behind the luma in the one buffer, so a single fill to its end
        // covers them.
        std::fill(pixels + lumaBytes, pixels + picture->BufferSize(), uint8_t{128});
        return picture;
    }
    // Only the alpha byte of each four-byte pixel is written; the colour bytes stay as Allocate
    // left them, and black needs them zero.
    for (int32_t at = 3; at < picture->BufferSize(); at += 4) pixels[at] = 255;
    return picture;
}

PieceVideo::PieceVideo(std::shared_ptr<FileCache> files, std::string path, int32_t track,
                       const VideoFormat& pictures, int32_t decoderThreads)
    : fFile(std::move(files), std::move(path)),
      fDecoderThreads(decoderThreads),
      fTrack(track),
      fDestination(pictures) {
    fTransform.SetThreads(ScalerThreads());
}

// The read-ahead works on the lent file, so ForgetReading has to come before the file is given
// back.
void PieceVideo::Close() {
    ForgetReading();
    fFile.Close();
    fPicture.reset();
    fPictureOf.reset();
    fFormTransforms.clear();
}

MediaFile* PieceVideo::Lend() {
    return fFile.Get([this](MediaFile& lent) {
        lent.setDecoderThreads(fDecoderThreads);
        return lent.selectVideoTrack(fTrack) == S_OK;
    });
}

// Without fShown the next ShowAt cannot read on and has to seek. fReadAhead goes first, before
// anything else uses the file it reads. The fitted picture stays, with fPictureOf holding its own
// reference to the frame.
void PieceVideo::ForgetReading() {
    fReadAhead.reset();
    fShown.reset();
    fNext.reset();
    fEnded = false;
}

// The track's start is taken off on the way in and put back on the way out. With a start of 500, a
// file time of 2300 asks for 1800, and a key frame at 1600 comes back as 2100. Times before the
// start ask for 0.
std::optional<double> PieceVideo::KeyFrame(double fileTime, KeyFrameSide side) {
    MediaFile* file = Lend();
    if (file == nullptr) return std::nullopt;
    ForgetReading();
    const double start = file->videoStartTime();
    const std::optional<double> key = file->videoKeyFrame(std::max(fileTime - start, 0.0), side);
    if (!key) return std::nullopt;
    return *key + start;
}

std::shared_ptr<const Frame> PieceVideo::PictureAt(double fileTime) {
    if (!ShowAt(fileTime)) return nullptr;
    // A frame shown again returns the picture already fitted. A fit that failed is remembered too:
    // fPicture stays null until another frame shows.
    if (fShown != fPictureOf) {
        fPicture = Fit(*fShown, fDestination, fTransform, false);
        fPictureOf = fShown;
    }
    return fPicture;
}

std::shared_ptr<const Frame> PieceVideo::PictureAt(double fileTime, const VideoFormat& form) {
    if (!ShowAt(fileTime)) return nullptr;
    auto known = std::ranges::find(fFormTransforms, form, [](const auto& entry) { return entry.first; });
    if (known == fFormTransforms.end()) {
        known = fFormTransforms.emplace(fFormTransforms.end(), form, std::make_unique<FrameTransform>());
        known->second->SetThreads(ScalerThreads());
    }
    return Fit(*fShown, form, *known->second, true);
}

bool PieceVideo::ShowAt(double fileTime) {
    MediaFile* file = Lend();
    if (file == nullptr) return false;
    // Before the track's first frame that frame shows.
    const double time = std::max(fileTime - file->videoStartTime(), 0.0) + kTimeSlack;
    // With a frame at 4000 on show, a time of 5500 reads on, 6500 seeks, and so does 3900, as
    // frames are only read forwards. Once the track has ended, any later time keeps the last frame
    // without a seek.
    const bool readOn =
        fShown && time >= fShown->TimeStamp() && (fEnded || time < fShown->TimeStamp() + kReadOnReach);
    if (readOn) {
        // Moving on to the next frame, the player plays or searches: the
        // frames after it decode while it shows this one. A seek or a frame
        // shown again decodes none ahead.
        const bool movesOn = fNext && time >= fNext->TimeStamp();
        // The read-ahead starts behind fNext, which is already in hand, so no frame is lost:
        // ReadOn uses up fNext first and then draws on fReadAhead.
        if (!fReadAhead && movesOn && HasTheMachine())
            fReadAhead = std::make_unique<FrameReadAhead>(*file, kFramesAhead);
        ReadOn(*file, time);
    } else {
        Seek(*file, time);
    }
    return fShown != nullptr;
}

// The seek gives a frame to start from, and ReadOn moves on from it to the last one stamped at or
// before the time. If the second try near the end gives no frame either, fShown stays null and
// ShowAt returns false.
void PieceVideo::Seek(MediaFile& file, double time) {
    ForgetReading();
    file.seek(time);
    fShown = file.readVideoFrame();
    if (!fShown) {
        // Past the end of the track its last frame holds.
        file.seek(std::max(file.videoDuration() - 1.0, 0.0));
        fShown = file.readVideoFrame();
    }
    if (fShown) ReadOn(file, time);
}

// fNext holds the one frame read too far until its time comes. With frames at 0, 40 and 80 and a
// time of 50, the frame at 40 becomes fShown and the one at 80 waits in fNext. Moving out of fNext
// empties it, which makes the next round read.
void PieceVideo::ReadOn(MediaFile& file, double time) {
    while (!fEnded) {
        if (!fNext) fNext = fReadAhead ? fReadAhead->Next() : file.readVideoFrame();
        if (!fNext) {
            fEnded = true;
        } else if (fNext->TimeStamp() <= time) {
            fShown = std::move(fNext);
        } else {
            break;
        }
    }
}

// Display aspects are compared, not pixel counts. A 16:9 source in a 720 by 576 form of 4:3 keeps
// the width and gets 576 * 1.333 / 1.778 = 432 rows, with 72 black rows on either side. Null when
// the scaling or the black picture fails.
std::shared_ptr<Frame> PieceVideo::Fit(const Frame& frame, const VideoFormat& form, FrameTransform& transform,
                                       bool shrink) {
    const int32_t width = form.Width;
    const int32_t height = form.Height;
    const double target = AspectOf(form.AspectRatioX, form.AspectRatioY, width, height);
    const double source = AspectOf(frame.AspectRatioX(), frame.AspectRatioY(), frame.Width(), frame.Height());
    VideoFormat inner = form;
    if (std::abs(source / target - 1.0) > kAspectTolerance) {
        if (source > target) {
            inner.Height = std::max<int32_t>(1, static_cast<int32_t>(std::lround(height * target / source)));
        } else {
            inner.Width = std::max<int32_t>(1, static_cast<int32_t>(std::lround(width * source / target)));
        }
    }
    // Far cheaper than the filter, and what analysis wants of a small picture.
    std::shared_ptr<Frame> shrunk;
    // Both directions must at least halve: 1920 by 1080 into 320 by 180 does. When ShrinkI420
    // gives nothing, the transform below takes the full frame.
    if (shrink && inner.Width * 2 <= frame.Width() && inner.Height * 2 <= frame.Height())
        shrunk = ShrinkI420(frame, inner.Width, inner.Height);
    transform.SetTargetFormat(inner);
    std::shared_ptr<Frame> fitted = transform.Transform(shrunk ? *shrunk : frame);
    if (!fitted || (inner.Width == width && inner.Height == height)) return fitted;

    std::shared_ptr<Frame> picture = BlackPicture(form);
    if (!picture) return nullptr;
    // The bar before the picture is counted from the first stored row: the
    // bottom one in BGRA, the top one in I420. I420 keeps the picture on whole
    // chroma samples.
    const bool i420 = form.ColorSpace == ColorSpaceI420;
    // Masking to even offsets rounds down, and the spare row goes to the other bar: 142 spare rows
    // give 71, masked to 70, which is chroma row 35, with 72 left behind the picture.
    const int32_t even = i420 ? ~1 : ~0;
    const int32_t left = (width - inner.Width) / 2 & even;
    const int32_t bar = (height - inner.Height) / 2 & even;
    const int32_t pixelBytes = i420 ? 1 : 4;
    for (int plane = 0; plane < (i420 ? 3 : 1); ++plane) {
        const int shift = plane > 0 ? 1 : 0;
        const int32_t rows = (inner.Height + shift) >> shift;
        const auto bytes = static_cast<size_t>(((inner.Width + shift) >> shift) * pixelBytes);
        for (int32_t row = 0; row < rows; ++row) {
            std::memcpy(picture->PlaneData(plane) + ((bar >> shift) + row) * picture->Stride(plane) +
                            (left >> shift) * pixelBytes,
                        fitted->PlaneData(plane) + row * fitted->Stride(plane), bytes);
        }
    }
    return picture;
}

PieceAudio::PieceAudio(std::shared_ptr<FileCache> files, std::string path, int32_t videoTrack,
                       int32_t audioTrack, const AudioFormat& destination, int32_t decoderThreads)
    : fFile(std::move(files), std::move(path)),
      fDecoderThreads(decoderThreads),
      fVideoTrack(videoTrack),
      fAudioTrack(audioTrack),
      fDestination(destination) {}

void PieceAudio::Close() {
    fFile.Close();
    fNextSample = -1;
    fEnded = false;
}

// Every value up to count times channels is written, whatever fails: what the file does not give,
// the last line fills with silence. A negative audio track never borrows the file.
void PieceAudio::Read(int64_t firstSample, double fileTime, int64_t count, double* values) {
    const int32_t channels = fDestination.Channels;
    MediaFile* file = fAudioTrack < 0 ? nullptr : fFile.Get([this](MediaFile& lent) {
        lent.setDecoderThreads(fDecoderThreads);
        return lent.selectVideoTrack(fVideoTrack) == S_OK && lent.selectAudioTrack(fAudioTrack) == S_OK &&
               lent.setAudioOutput(fDestination) == S_OK;
    });
    int64_t done = 0;
    if (file != nullptr) {
        if (firstSample != fNextSample) {
            file->seek(fileTime - file->audioStartTime());
            fEnded = false;
        }
        // Counted as if the whole request had been read. After an early end the next adjoining
        // read matches, finds fEnded set and pads without asking the file again; only a seek or
        // Close clears it.
        fNextSample = firstSample + count;
        const int32_t frameBytes = fDestination.SampleSize / 8 * channels;
        while (done < count && !fEnded) {
            const auto asked =
                static_cast<int32_t>(std::min<int64_t>(count - done, std::numeric_limits<int32_t>::max()));
            const std::shared_ptr<AudioBuffer> sound = file->readAudio(asked);
            const int64_t got = sound ? (sound->BufferSize() - AudioBuffer::kHeaderSize) / frameBytes : 0;
            PcmToValues(sound ? sound->Buffer() + AudioBuffer::kHeaderSize : nullptr, got * channels,
                        fDestination.SampleSize, values + done * channels);
            done += got;
            // A file that ends early pads silence.
            fEnded = got < asked;
        }
    }
    std::fill(values + done * channels, values + count * channels, 0.0);
}

void PcmToValues(const uint8_t* pcm, int64_t samples, int32_t bits, double* values) {
    const int32_t bytes = bits / 8;
    for (int64_t sample = 0; sample < samples; ++sample, pcm += bytes) {
        if (bytes == 1) {
            values[sample] = pcm[0] - 128;
            continue;
        }
        // The bytes, lowest first, are laid in the top of the word, so the shift back down spreads
        // the sign. For 24 bits, FF FF FF becomes FFFFFF00 and then -1.
        uint32_t word = 0;
        for (int32_t at = 0; at < bytes; ++at)
            word |= static_cast<uint32_t>(pcm[at]) << (8 * (4 - bytes + at));
        // The sample in the top bytes of a 32-bit word keeps its sign.
        values[sample] = static_cast<double>(static_cast<int32_t>(word) >> (8 * (4 - bytes)));
    }
}

void ValuesToPcm(const double* values, int64_t samples, int32_t bits, uint8_t* pcm) {
    const int32_t bytes = bits / 8;
    const double highest = std::ldexp(1.0, bits - 1) - 1;
    for (int64_t sample = 0; sample < samples; ++sample, pcm += bytes) {
        const auto value =
            static_cast<int64_t>(std::clamp(std::round(values[sample]), -highest - 1, highest));
        // 8-bit samples are stored unsigned, so -128 becomes 0 and 127 becomes 255. The others go
        // out as two's complement, lowest byte first: -2 in 16 bits is FE FF.
        const auto word = static_cast<uint32_t>(bytes == 1 ? value + 128 : value);
        for (int32_t at = 0; at < bytes; ++at) pcm[at] = static_cast<uint8_t>(word >> (8 * at));
    }
}

}  // namespace AV::FFmpeg
