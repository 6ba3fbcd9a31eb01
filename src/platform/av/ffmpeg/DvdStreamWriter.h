// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/av/DvdFormat.h"
#include "platform/av/Frame.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/ffmpeg/Handles.h"

extern "C" {
#include <libavutil/audio_fifo.h>
}

// The one way DVD streams are written: pictures and sound are encoded
// separately, each into packets handed to a sink, and a muxer lays the
// packets of both into a DVD program stream. A title encodes runs of
// pictures on several threads and muxes them in order; a menu page feeds
// its frames and sound straight to the muxer. Each object belongs to one
// thread at a time.
namespace AV::FFmpeg {

// Takes one encoded packet; false fails the encoding.
using PacketSink = std::function<bool(AVPacket& packet)>;

// Hands every packet the encoder has ready to the sink.
bool Drain(AVCodecContext& encoder, AVPacket& packet, const PacketSink& sink);

// How an encoder's rate control starts.
struct PictureControl {
    // What the player's buffer holds before the first picture, in bits; 0:
    // libavcodec's own start (three quarters of the buffer).
    int64_t bufferLevel = 0;
    // The average rate the rate control aims at, in bits per second; 0: the format's.
    int64_t averageRate = 0;
    // The non-linear quantiser scale, whose coarsest step is 88 against the
    // linear scale's 62 (Quantiser.h), for pictures that even at 62 take
    // more than the average rate leaves them.
    bool nonLinear = false;
    // The quantiser step the first group's pictures are encoded at, where
    // an encoder opened again goes on from the pictures before it; 0:
    // libavcodec's own start, finer and climbing over the first pictures.
    int32_t startStep = 0;
    // Every picture at the scale's coarsest quantiser, for softened
    // pictures: softening is for pictures the coarsest cannot fit.
    bool coarsest = false;
    // Tests only: every picture at the finest quantiser whatever the
    // buffer, so that they come out oversized.
    bool oversized = false;
};

// Encodes pictures to DVD MPEG-2: the format's size, aspect, average and
// peak rate, a buffer of kDvdVbvBits, closed groups of pictures with two
// B-frames, no scene-change detection, one thread. A group starts
// where the caller asks and wherever it would otherwise grow beyond the
// format's GOP size; each starts with a sequence header. A run of pictures
// encoded by one encoder is a closed whole, so runs encoded apart can
// follow one another in a stream, the buffer included when the encoder is
// told what the buffer holds where its run starts. Packet times are
// picture numbers in the time base 1 / frame rate.
class DvdVideoEncoder {
public:
    explicit DvdVideoEncoder(const DvdFormat& format);

    // Ready for pictures numbered from firstFrame; false when libavcodec refuses.
    bool Open(int64_t firstFrame, const PictureControl& control = {});
    // One picture of the format's size in BGRA (stored row 0 the bottom
    // line) or I420; startGroup starts a group at it.
    bool Encode(const Frame& picture, bool startGroup, const PacketSink& sink);
    // The frame as the encoder takes it, I420 of the format's size, into the
    // target; a buffer of that form the target has already is written over.
    bool ToPicture(const Frame& picture, AVFrame& target);
    // A picture as ToPicture makes it; its time and type are set here. The
    // encoder keeps a reference to its buffer until it is done with it.
    bool EncodePicture(AVFrame& picture, bool startGroup, const PacketSink& sink);
    // Gives out the pictures the encoder still holds.
    bool Finish(const PacketSink& sink);
    static AVRational TimeBase(const DvdFormat& format);

private:
    // Starts the rate control at the control's step: a group's worth of
    // pictures, in coding order, are held to it while the rate control
    // learns them, and may move to it at once from libavcodec's own start.
    bool StartAt(AVCodecContext& encoder, const PictureControl& control) const;
    bool DrainRun(const PacketSink& sink);

    DvdFormat fFormat;
    CodecContextPtr fEncoder;
    PacketPtr fPacket;
    // The picture handed to the encoder, its buffer kept from one to the next.
    FramePtr fInput{av_frame_alloc()};
    FrameTransform fToI420;
    // The number of the run's first picture in the title, and of the next picture in the run.
    int64_t fFirst = 0;
    int64_t fNext = 0;
    // How far the quantiser may move from one picture to the next of its
    // type once the encoder has started; 0 when it was never widened.
    int fQuantiserStride = 0;
    // Pictures since the group began; 0 before the first.
    int32_t fInGroup = 0;
};

// Encodes sound to the format's AC-3: 48 kHz in its channel count at its
// rate. Takes PCM of any rate, sample size and channel count; packet times
// are sample frames at 48 kHz from 0.
class DvdAudioEncoder {
public:
    explicit DvdAudioEncoder(const DvdFormat& format);
    ~DvdAudioEncoder();
    DvdAudioEncoder(const DvdAudioEncoder&) = delete;
    DvdAudioEncoder& operator=(const DvdAudioEncoder&) = delete;

    bool Open();
    // PCM behind its WAVE header (AudioBuffer); false for a header that
    // does not describe integer PCM of 8 to 32 bits and 1 to 8 channels.
    bool Encode(const AudioBuffer& sound, const PacketSink& sink);
    // The last frame, filled up with silence, and what the encoder holds.
    bool Finish(const PacketSink& sink);
    static constexpr AVRational TimeBase() { return {1, kDvdSampleRate}; }

private:
    // Converts the values (rate, channels) into the queue of planar samples.
    bool Resample(const double* values, int32_t frames, int32_t rate, int32_t channels);
    bool EncodeQueued(bool all, const PacketSink& sink);

    DvdFormat fFormat;
    CodecContextPtr fEncoder;
    PacketPtr fPacket;
    FramePtr fFrame;
    ResamplerPtr fResampler;
    int32_t fInputRate = 0;
    int32_t fInputChannels = 0;
    AVAudioFifo* fQueue = nullptr;
    std::vector<double> fValues;
    std::vector<uint8_t*> fPlanes;
    std::vector<std::vector<float>> fResampled;
    int64_t fNext = 0;
};

// Lays encoded pictures and sound into a DVD program stream ("dvd" muxer,
// 2048-byte packs at 10.08 Mbit/s). Packets of each kind come in decoding
// order with the time base of their encoder; the muxer interleaves them.
class DvdMuxer {
public:
    explicit DvdMuxer(const DvdFormat& format);
    ~DvdMuxer();
    DvdMuxer(const DvdMuxer&) = delete;
    DvdMuxer& operator=(const DvdMuxer&) = delete;

    // Creates the file; false when it cannot be written.
    bool Open(const std::string& path);
    bool WriteVideo(AVPacket& packet, AVRational timeBase);
    bool WriteAudio(AVPacket& packet, AVRational timeBase);
    // Writes what is held and closes the file.
    bool Close();
    // The system's error number of the first failed open, write or close; 0 while none did.
    int Error() const { return fError; }

private:
    bool Write(AVPacket& packet, AVRational timeBase, int stream);
    // False; keeps the first failure's error number from a libav result.
    bool Failed(int result);

    DvdFormat fFormat;
    AVFormatContext* fContext = nullptr;
    int fError = 0;
};

}  // namespace AV::FFmpeg
