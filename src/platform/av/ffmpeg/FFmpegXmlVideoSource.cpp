// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegXmlVideoSource.h"

#include <algorithm>
#include <cmath>

#include "platform/av/Result.h"
#include "platform/av/ffmpeg/FFmpegFileCache.h"

namespace AV::FFmpeg {
namespace {

// Lays the picture over the frame with the weight, byte by byte.
void Blend(Frame& frame, const Frame& picture, double weight) {
    uint8_t* out = frame.Buffer();
    const uint8_t* in = picture.Buffer();
    // The sizes must match, as the loop runs over the size of frame alone. A weight from 0 to 1
    // keeps the result between the two bytes: 100 under 200 at 0.25 gives 125.
    for (int32_t at = 0; at < frame.BufferSize(); ++at)
        out[at] = static_cast<uint8_t>(std::lround(out[at] + (in[at] - out[at]) * weight));
}

// Sound is mixed in steps of this many sample frames, so that a long read
// needs no more memory than its own buffer.
constexpr int64_t kMixFrames = 1 << 16;

// The first sample frame at or after the time.
int64_t SampleAtOrAfter(double milliseconds, int32_t sampleRate) {
    // Negating both the time and the count turns the rounding around, so a time between two sample
    // frames gives the later one: 10.01 ms at 48000 Hz is 480.48 and gives 481.
    return -SampleFrames(0.0, -milliseconds, sampleRate);
}

}  // namespace

// A piece whose end lies before its start gets length 0; its begin and end are then equal and
// PlaysAt is false at any time.
FFmpegXmlVideoSource::Piece::Piece(const SourcePiece& piece, double begin, double fade,
                                   const std::shared_ptr<FileCache>& files, const VideoFormat& pictures,
                                   const AudioFormat& sound, int32_t decoderThreads)
    : start(piece.start),
      begin(begin),
      end(begin + std::max(piece.end - piece.start, 0.0)),
      fade(fade),
      hasVideo(piece.videoTrack >= 0),
      video(files, piece.path, piece.videoTrack, pictures, decoderThreads),
      audio(files, piece.path, piece.videoTrack, piece.audioTrack, sound, decoderThreads) {}

double FFmpegXmlVideoSource::Piece::Weight(double time) const {
    // Without a fade the piece has full weight, and the division by zero is avoided. With begin
    // 9000 and fade 1000, time 9250 weighs 0.25.
    return fade > 0 ? std::clamp((time - begin) / fade, 0.0, 1.0) : 1.0;
}

FFmpegXmlVideoSource::FFmpegXmlVideoSource(std::shared_ptr<FileCache> files, int32_t decoderThreads)
    : fFiles(files ? std::move(files) : std::make_shared<FFmpegFileCache>()),
      fDecoderThreads(decoderThreads) {}

FFmpegXmlVideoSource::~FFmpegXmlVideoSource() = default;

int32_t FFmpegXmlVideoSource::open(const std::string& text) {
    const std::optional<SourceDescription> description = ReadSourceDescription(text);
    return description ? Open(*description) : E_FAIL;
}

int32_t FFmpegXmlVideoSource::Open(const SourceDescription& description) {
    // Written as a negated comparison so that a frame rate that is not a number is refused too.
    if (description.pieces.empty() || !(description.video.FrameRate > 0) ||
        !IsPcmOutputFormat(description.audio))
        return E_FAIL;
    const VideoFormat pictures = PictureFormat(description.video);
    if (!PictureFits(pictures)) return E_FAIL;
    for (const SourcePiece& piece : description.pieces) {
        const std::shared_ptr<FileSetting> setting = fFiles->getFileSetting(piece.path);
        if (!setting || piece.videoTrack < -1 || piece.videoTrack >= setting->videoTracksCount())
            return E_FAIL;
        // The track is selected before the audio tracks are counted, so the count is the one that
        // goes with this piece's video track. In both track numbers -1 passes the check.
        setting->selectVideoTrack(piece.videoTrack);
        if (piece.audioTrack < -1 || piece.audioTrack >= setting->audioTracksCount()) return E_FAIL;
    }

    // Nothing below returns a failure, so the old pieces are dropped only once the new description
    // has passed all checks. This also puts both read positions back to the start.
    close();
    double end = 0;
    double previousLength = 0;
    for (const SourcePiece& piece : description.pieces) {
        const double length = std::max(piece.end - piece.start, 0.0);
        // A cross-fade is no longer than either piece it joins.
        const double fade =
            fPieces.empty() ? 0.0 : std::clamp(piece.fade, 0.0, std::min(previousLength, length));
        // The piece starts its fade before the end of the one before it, so a fade shortens the
        // whole. Lengths 10000 and 5000 with a fade of 1000 give [0, 10000) and [9000, 14000).
        fPieces.push_back(std::make_unique<Piece>(piece, end - fade, fade, fFiles, pictures,
                                                  description.audio, fDecoderThreads));
        end = fPieces.back()->end;
        previousLength = length;
    }
    fPictures = pictures;
    fSound = description.audio;
    fVideoFormat = std::make_shared<const VideoFormat>(description.video);
    fAudioFormat = std::make_shared<const AudioFormat>(description.audio);
    fDuration = end;
    return S_OK;
}

void FFmpegXmlVideoSource::close() {
    // An empty fPieces is what marks the source as closed. fPictures and fSound keep their old
    // values, and the reads give nothing until pieces exist again.
    fPieces.clear();
    fBlack.reset();
    fVideoFormat.reset();
    fAudioFormat.reset();
    fDuration = 0;
    fNextFrame = 0;
    fAudioTime = 0;
    fFailed = false;
}

int32_t FFmpegXmlVideoSource::seek(double milliseconds) {
    if (fPieces.empty() || !std::isfinite(milliseconds)) return E_FAIL;
    // Only the two positions change here; the pieces are given their file times by the next reads.
    // Pictures go by frame number and sound by time, and each moves on by its own reads.
    fNextFrame = FrameAtTime(milliseconds, fPictures.FrameRate);
    fAudioTime = std::max(milliseconds, 0.0);
    return S_OK;
}

double FFmpegXmlVideoSource::videoCurrentTime() const {
    return fPieces.empty() ? 0.0 : FrameTime(fNextFrame, fPictures.FrameRate);
}

std::shared_ptr<Frame> FFmpegXmlVideoSource::readVideo() {
    return ReadVideo(nullptr);
}

std::shared_ptr<Frame> FFmpegXmlVideoSource::readVideoAs(const VideoFormat& form) {
    VideoFormat pictures = fPictures;
    // The size is taken only when both sides are given, otherwise the destination's size stays.
    // The color space is always taken from the form, while the frame rate remains the source's
    // own, so the timing is the same in either form.
    if (form.Width > 0 && form.Height > 0) {
        pictures.Width = form.Width;
        pictures.Height = form.Height;
    }
    pictures.ColorSpace = form.ColorSpace;
    pictures = PictureFormat(pictures);
    return ReadVideo(&pictures);
}

std::shared_ptr<Frame> FFmpegXmlVideoSource::ReadVideo(const VideoFormat* form) {
    if (fPieces.empty()) return nullptr;
    const double time = FrameTime(fNextFrame, fPictures.FrameRate);
    if (!(time < fDuration)) return nullptr;
    // Black is made when a piece needs it: most titles show none, and each
    // run of a conversion reads a source of its own. The pictures' own black
    // is kept.
    std::shared_ptr<const Frame> black = form ? nullptr : fBlack;
    const auto blackPicture = [&] {
        if (!black) black = BlackPicture(form ? *form : fPictures);
        if (!form) fBlack = black;
        return black;
    };
    std::shared_ptr<Frame> frame;
    for (const std::unique_ptr<Piece>& piece : fPieces) {
        if (!piece->PlaysAt(time)) {
            // A piece that does not play at this time closes its reader, so that long titles do
            // not hold files and decoders for all their pieces at once.
            piece->video.Close();
            continue;
        }
        std::shared_ptr<const Frame> picture;
        if (piece->hasVideo) {
            const double fileTime = piece->FileTime(time);
            picture = form ? piece->video.PictureAt(fileTime, *form) : piece->video.PictureAt(fileTime);
        }
        // A failure is remembered until close(). The read itself goes on with black in place of
        // the missing picture, so callers learn of it from failed().
        fFailed = fFailed || piece->video.Failed();
        if (!picture) picture = blackPicture();
        // Returning before fNextFrame moves on leaves the position alone, and the next read tries
        // the same frame again.
        if (!picture) return nullptr;
        // The earliest piece that plays shows whole; each later one is laid over.
        if (frame) {
            Blend(*frame, *picture, piece->Weight(time));
        } else {
            // The result is a frame of its own because it is blended into and stamped below, while
            // picture may be fBlack, which later reads use again.
            frame = std::make_shared<Frame>(*picture);
        }
    }
    if (!frame) {
        const std::shared_ptr<const Frame> picture = blackPicture();
        if (!picture) return nullptr;
        frame = std::make_shared<Frame>(*picture);
    }
    ++fNextFrame;
    frame->SetTimeStamp(time);
    // Taken from the next frame's time, so that each frame ends where the following one starts,
    // even at rates whose frame times are not whole.
    frame->SetDuration(FrameTime(fNextFrame, fPictures.FrameRate) - time);
    return frame;
}

std::optional<double> FFmpegXmlVideoSource::KeyFrame(double milliseconds, KeyFrameSide side) {
    Piece* shown = nullptr;
    for (const std::unique_ptr<Piece>& piece : fPieces) {
        if (!piece->PlaysAt(milliseconds)) continue;
        // A second piece playing at this time means a fade, where no single file's key frame
        // describes the picture.
        if (shown != nullptr) return std::nullopt;
        shown = piece.get();
    }
    if (shown == nullptr || !shown->hasVideo) return std::nullopt;
    const std::optional<double> key = shown->video.KeyFrame(shown->FileTime(milliseconds), side);
    if (!key) return std::nullopt;
    // The reverse of FileTime. With start 5000 and begin 9000, a key frame at 5500 in the file
    // lies at 9500; one at 4800 would lie at 8800, before the piece, and is refused below.
    const double time = shown->begin + (*key - shown->start);
    if (!shown->PlaysAt(time)) return std::nullopt;
    return time;
}

int64_t FFmpegXmlVideoSource::FirstSample(const Piece& piece) const {
    // Begin and end are rounded the same way, so where two pieces meet without a fade, the end
    // sample of one is the first sample of the next: none is left out or played twice.
    return SampleAtOrAfter(piece.begin, fSound.SampleRate);
}

int64_t FFmpegXmlVideoSource::EndSample(const Piece& piece) const {
    return SampleAtOrAfter(piece.end, fSound.SampleRate);
}

double FFmpegXmlVideoSource::SampleTime(int64_t sample) const {
    return static_cast<double>(sample) * 1000.0 / fSound.SampleRate;
}

std::shared_ptr<AudioBuffer> FFmpegXmlVideoSource::readAudio(double milliseconds) {
    if (fPieces.empty() || !(milliseconds >= 0) || !std::isfinite(milliseconds)) return nullptr;
    const int32_t rate = fSound.SampleRate;
    const int64_t first = SampleFrames(0.0, fAudioTime, rate);
    const int64_t total = SampleFrames(0.0, fDuration, rate);
    if (first >= total) return nullptr;
    // The count depends on where the read starts as well as on its length, since 33 ms at 44100 Hz
    // is 1455.3 sample frames and no fixed count would stay in step. The last read is cut at the
    // end of the source.
    const int64_t count = std::min(SampleFrames(fAudioTime, milliseconds, rate), total - first);
    // Advances by the time asked for, not by the rounded count, so rounding does not add up over
    // many reads.
    fAudioTime += milliseconds;
    auto sound = std::make_shared<AudioBuffer>();
    if (!sound->AllocatePcm(rate, fSound.SampleSize, fSound.Channels, count)) return nullptr;
    const int32_t frameBytes = fSound.SampleSize / 8 * fSound.Channels;
    std::vector<double> mix;
    // 150000 sample frames are mixed as 65536, 65536 and 18928, with mix used again for each step.
    for (int64_t done = 0; done < count; done += kMixFrames) {
        const int64_t frames = std::min(kMixFrames, count - done);
        Mix(first + done, frames, mix);
        ValuesToPcm(mix.data(), frames * fSound.Channels, fSound.SampleSize,
                    sound->Buffer() + AudioBuffer::kHeaderSize + done * frameBytes);
    }
    // The stamp is the time of the first whole sample frame, which can differ slightly from the
    // time the read started at.
    sound->SetTimeStamp(SampleTime(first));
    sound->SetDuration(SampleTime(count));
    return sound;
}

void FFmpegXmlVideoSource::Mix(int64_t first, int64_t count, std::vector<double>& mix) {
    const int32_t channels = fSound.Channels;
    // Starting from zero leaves silence wherever no piece plays.
    mix.assign(static_cast<size_t>(count * channels), 0.0);
    // Kept for each sample frame, because a piece may begin or end in the middle of this step.
    std::vector<bool> covered(static_cast<size_t>(count), false);
    std::vector<double> values;
    for (const std::unique_ptr<Piece>& piece : fPieces) {
        const int64_t from = std::max(first, FirstSample(*piece));
        const int64_t to = std::min(first + count, EndSample(*piece));
        if (from >= to) {
            piece->audio.Close();
            continue;
        }
        values.resize(static_cast<size_t>((to - from) * channels));
        // The reader gets both the output sample number and the matching file time. Its values
        // start at from, not at first.
        piece->audio.Read(from, piece->FileTime(SampleTime(from)), to - from, values.data());
        fFailed = fFailed || piece->audio.Failed();
        for (int64_t sample = from; sample < to; ++sample) {
            const auto at = static_cast<size_t>(sample - first);
            // The earliest piece that plays sounds whole; each later one is laid over.
            const double weight = covered[at] ? piece->Weight(SampleTime(sample)) : 1.0;
            covered[at] = true;
            for (int32_t channel = 0; channel < channels; ++channel) {
                double& out = mix[at * channels + channel];
                // Moves the mix towards the new value by the weight: 0.5 under 0.1 at 0.25 gives
                // 0.4. With weight 1 the value replaces the silence.
                out += (values[static_cast<size_t>((sample - from) * channels + channel)] - out) * weight;
            }
        }
    }
}

}  // namespace AV::FFmpeg
