// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/av/FileCache.h"
#include "platform/av/FrameReadAhead.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/LentFile.h"

// What one piece of a media source description shows and sounds like at a
// file time, read from files lent by a cache while the piece plays. Owned by
// the source; one thread at a time.
namespace AV::FFmpeg {

// The pictures of a piece's video track in a PictureFormat: the source
// fitted inside with black bars when their display aspects differ by more
// than 1 %, never stretched. The file is borrowed from the cache while the
// piece plays, decoding with the given threads (0: every core); so is the
// sound's.
class PieceVideo {
public:
    PieceVideo(std::shared_ptr<FileCache> files, std::string path, int32_t track, const VideoFormat& pictures,
               int32_t decoderThreads);

    // The picture of the last frame shown at or before the file time (the
    // first frame before it starts, the last one after it ends); null when
    // the file gives none. Reads on from the last call when the time lies
    // less than 2 s ahead, else seeks.
    std::shared_ptr<const Frame> PictureAt(double fileTime);
    // The same in the form's size and colour space, the aspect the
    // destination's: a new picture each call. A form at most half the
    // source's size each way is first shrunk by block means (ShrinkI420).
    std::shared_ptr<const Frame> PictureAt(double fileTime, const VideoFormat& form);
    // The file time of the track's key frame on that side of the file time,
    // as the file's index tells it; none when it cannot tell. The next
    // picture is sought.
    std::optional<double> KeyFrame(double fileTime, KeyFrameSide side);
    // Gives the file back.
    void Close();
    bool Failed() const { return fFile.Failed(); }

private:
    // Moves fShown to the frame shown at the file time; false when the file gives none.
    bool ShowAt(double fileTime);
    // The lent file, set up for the track.
    MediaFile* Lend();
    // The next picture is sought rather than read on.
    void ForgetReading();
    void Seek(MediaFile& file, double time);
    void ReadOn(MediaFile& file, double time);
    // The player's source (decoding on every core) has the machine to
    // itself: it scales its pictures on every core and decodes ahead. Each
    // run of a conversion has its share of the cores already.
    bool HasTheMachine() const { return fDecoderThreads == 0; }
    int32_t ScalerThreads() const { return HasTheMachine() ? 0 : 1; }
    std::shared_ptr<Frame> Fit(const Frame& frame, const VideoFormat& form, FrameTransform& transform,
                               bool shrink);

    LentFile fFile;
    int32_t fDecoderThreads;
    int32_t fTrack;
    VideoFormat fDestination;
    std::shared_ptr<Frame> fShown;
    std::shared_ptr<Frame> fNext;
    bool fEnded = false;
    std::shared_ptr<const Frame> fPicture;
    // The frame fPicture was fitted from, held so that no later frame can
    // come at its address and pass for it.
    std::shared_ptr<const Frame> fPictureOf;
    FrameTransform fTransform;
    // One for each other form asked for, so that each keeps its scaler.
    std::vector<std::pair<VideoFormat, std::unique_ptr<FrameTransform>>> fFormTransforms;
    // Reads the lent file while the player's source reads on; it goes
    // before the file is given back, and before fFile.
    std::unique_ptr<FrameReadAhead> fReadAhead;
};

// The sound of a piece's audio track as sample values in the destination
// format, silence where the file has none.
class PieceAudio {
public:
    PieceAudio(std::shared_ptr<FileCache> files, std::string path, int32_t videoTrack, int32_t audioTrack,
               const AudioFormat& destination, int32_t decoderThreads);

    // count sample frames from the file time into values (count × channels).
    // firstSample numbers the first on the output; a read that starts where
    // the last ended reads on, any other seeks.
    void Read(int64_t firstSample, double fileTime, int64_t count, double* values);
    void Close();
    bool Failed() const { return fFile.Failed(); }

private:
    LentFile fFile;
    int32_t fDecoderThreads;
    int32_t fVideoTrack;
    int32_t fAudioTrack;
    AudioFormat fDestination;
    int64_t fNextSample = -1;
    bool fEnded = false;
};

// The destination format as pictures come out: the BGRA form (the bitmap
// form or I420 when the destination asks for it), and an aspect
// (width:height when the destination gives none).
VideoFormat PictureFormat(const VideoFormat& destination);
// Whether a picture of the format can be made.
bool PictureFits(const VideoFormat& format);
// A black picture of the format's size.
std::shared_ptr<Frame> BlackPicture(const VideoFormat& format);

// Integer PCM of the sample size to and from sample values of the same range
// (8-bit samples, which are unsigned, centred on 0).
void PcmToValues(const uint8_t* pcm, int64_t samples, int32_t bits, double* values);
void ValuesToPcm(const double* values, int64_t samples, int32_t bits, uint8_t* pcm);

}  // namespace AV::FFmpeg
