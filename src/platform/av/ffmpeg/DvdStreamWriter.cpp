// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/DvdStreamWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
}

#include "platform/av/ffmpeg/Log.h"
#include "platform/av/ffmpeg/Quantiser.h"
#include "platform/av/ffmpeg/ScalerPicture.h"
#include "platform/av/ffmpeg/SourcePieces.h"

namespace AV::FFmpeg {
namespace {

// Beyond any real picture difference: groups start only where asked or full.
constexpr int64_t kNoSceneChange = 1000000000;
// Longer than any group: the encoder starts none of its own.
constexpr int kUnboundedGroup = 600;
// Lets a picture's quantiser reach any code from the one before.
constexpr int kAnyQuantiserStride = 31;
constexpr int32_t kAc3FrameSize = 1536;
// libav gives a system error as its negative number; its own codes lie far beyond these.
constexpr int kHighestSystemError = 4095;

// What the 18-byte WAVE header in front of PCM says.
struct PcmForm {
    int32_t channels = 0;
    int32_t rate = 0;
    int32_t bits = 0;
};

// Little-endian, lowest byte first: the bytes 0x80 0xBB give 0xBB80, which is 48000. The count
// must be at most 4, as the shift has to stay below 32.
uint32_t ReadLittle(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int at = 0; at < count; ++at) value |= static_cast<uint32_t>(bytes[at]) << (8 * at);
    return value;
}

// Checks the size before it reads any field. Format tag 1 is integer PCM, the one kind accepted. A
// rate of 2^31 or more turns negative in the cast and is refused as 0 is. The form may be filled
// in even when the result is false.
bool ReadPcmForm(const AudioBuffer& sound, PcmForm& form) {
    const uint8_t* header = sound.Buffer();
    if (header == nullptr || sound.BufferSize() < AudioBuffer::kHeaderSize || ReadLittle(header, 2) != 1)
        return false;
    form.channels = static_cast<int32_t>(ReadLittle(header + 2, 2));
    form.rate = static_cast<int32_t>(ReadLittle(header + 4, 4));
    form.bits = static_cast<int32_t>(ReadLittle(header + 14, 2));
    return form.channels >= 1 && form.channels <= 8 && form.rate > 0 &&
           (form.bits == 8 || form.bits == 16 || form.bits == 24 || form.bits == 32);
}

AVChannelLayout LayoutOf(int32_t channels) {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    return layout;
}

}  // namespace

// EAGAIN means the encoder wants more input, AVERROR_EOF that it is flushed; both end the loop
// well. The packet is emptied after each sink call, also when the sink refuses it, so one packet
// serves every round.
bool Drain(AVCodecContext& encoder, AVPacket& packet, const PacketSink& sink) {
    for (;;) {
        const int received = avcodec_receive_packet(&encoder, &packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
        if (received < 0) return false;
        const bool taken = sink(packet);
        av_packet_unref(&packet);
        if (!taken) return false;
    }
}

DvdVideoEncoder::DvdVideoEncoder(const DvdFormat& format) : fFormat(format), fPacket(av_packet_alloc()) {
    RouteLog();
    VideoFormat i420;
    i420.Width = format.width;
    i420.Height = format.height;
    i420.ColorSpace = ColorSpaceI420;
    fToI420.SetTargetFormat(i420);
}

AVRational DvdVideoEncoder::TimeBase(const DvdFormat& format) {
    return {format.FrameRateDenominator(), format.FrameRateNumerator()};
}

// Settings go onto a local context first, as libavcodec reads them in avcodec_open2. It becomes
// fEncoder, and the picture counters go back to 0, only after that call has succeeded. The sample
// aspect of a 720x576 picture at 16:9, for example, is 9216:6480, reduced to 64:45.
bool DvdVideoEncoder::Open(int64_t firstFrame, const PictureControl& control) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG2VIDEO);
    if (codec == nullptr || !fPacket) return false;
    CodecContextPtr encoder(avcodec_alloc_context3(codec));
    if (!encoder) return false;
    encoder->width = fFormat.width;
    encoder->height = fFormat.height;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->time_base = TimeBase(fFormat);
    encoder->framerate = {fFormat.FrameRateNumerator(), fFormat.FrameRateDenominator()};
    // The sample aspect that shows the whole picture at 4:3 or 16:9.
    av_reduce(&encoder->sample_aspect_ratio.num, &encoder->sample_aspect_ratio.den,
              int64_t{fFormat.wide ? 16 : 4} * fFormat.height, int64_t{fFormat.wide ? 9 : 3} * fFormat.width,
              255);
    encoder->bit_rate = control.averageRate > 0 ? control.averageRate : fFormat.videoBitrate;
    encoder->rc_max_rate = fFormat.videoMaxBitrate;
    encoder->rc_min_rate = 0;
    encoder->rc_buffer_size = kDvdVbvBits;
    if (control.bufferLevel > 0)
        encoder->rc_initial_buffer_occupancy =
            static_cast<int>(std::min<int64_t>(control.bufferLevel, kDvdVbvBits));
    // An option libavcodec refuses would leave the encoder other than asked.
    if (control.nonLinear) {
        if (av_opt_set_int(encoder->priv_data, "non_linear_quant", 1, 0) < 0) return false;
        encoder->qmax = CoarsestCode(true);
    }
    // Comes after the non-linear choice because it copies the qmax set there. The lower limit
    // exists twice, as a quantiser in qmin and as a lambda in lmin, and both are raised.
    if (control.coarsest) {
        encoder->qmin = encoder->qmax;
        if (av_opt_set_int(encoder->priv_data, "lmin",
                           LambdaForStep(CoarsestStep(control.nonLinear), control.nonLinear), 0) < 0)
            return false;
    }
    if (control.oversized) {
        // The finest quantiser, and no coarser one even for a picture the buffer cannot take.
        encoder->qmax = encoder->qmin;
        // lmax is the same limit in lambda units: a qmin of 2 gives 2 * 118 = 236.
        if (av_opt_set_int(encoder->priv_data, "lmax", int64_t{encoder->qmin} * FF_QP2LAMBDA, 0) < 0)
            return false;
    }
    encoder->gop_size = kUnboundedGroup;
    encoder->max_b_frames = kDvdMaxBFrames;
    encoder->flags |= AV_CODEC_FLAG_CLOSED_GOP;
    // Runs are encoded in parallel, one thread each.
    encoder->thread_count = 1;
    if (av_opt_set_int(encoder->priv_data, "sc_threshold", kNoSceneChange, 0) < 0) return false;
    fQuantiserStride = 0;
    if (control.startStep > 0) {
        // Kept before StartAt widens max_qdiff, so that EncodePicture can put it back after the
        // first group's worth of pictures.
        fQuantiserStride = encoder->max_qdiff;
        if (!StartAt(*encoder, control)) return false;
    }
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0) return false;
    fEncoder = std::move(encoder);
    fFirst = firstFrame;
    fNext = 0;
    fInGroup = 0;
    return true;
}

// The override covers pictures 0 to GopSize() - 1, both included: 0 to 14 for a group of 15. It
// comes from av_mallocz because the context frees it with libav's own allocator. Must run before
// avcodec_open2.
bool DvdVideoEncoder::StartAt(AVCodecContext& encoder, const PictureControl& control) const {
    // libavcodec's rate control reads both while it encodes; the context frees the override.
    auto* held = static_cast<RcOverride*>(av_mallocz(sizeof(RcOverride)));
    if (held == nullptr) return false;
    held->start_frame = 0;
    held->end_frame = fFormat.GopSize() - 1;
    held->qscale = LambdaForStep(control.startStep, control.nonLinear);
    encoder.rc_override = held;
    encoder.rc_override_count = 1;
    encoder.max_qdiff = kAnyQuantiserStride;
    return true;
}

bool DvdVideoEncoder::Encode(const Frame& picture, bool startGroup, const PacketSink& sink) {
    // The buffer of the picture before is written over, unless the encoder
    // still holds it: then this picture gets a buffer of its own.
    AVFrame* const frame = fInput.get();
    if (frame == nullptr) return false;
    if (av_frame_is_writable(frame) == 0) av_frame_unref(frame);
    return ToPicture(picture, *frame) && EncodePicture(*frame, startGroup, sink);
}

// A picture already in I420 at the format's size goes straight to FrameToPicture. The converted
// frame is declared outside the branch because i420 points at it until that call returns.
bool DvdVideoEncoder::ToPicture(const Frame& picture, AVFrame& target) {
    std::shared_ptr<Frame> converted;
    const Frame* i420 = &picture;
    if (picture.ColorSpace() != ColorSpaceI420 || picture.Width() != fFormat.width ||
        picture.Height() != fFormat.height) {
        converted = fToI420.Transform(picture);
        if (!converted) return false;
        i420 = converted.get();
    }
    return FrameToPicture(*i420, target);
}

bool DvdVideoEncoder::EncodePicture(AVFrame& picture, bool startGroup, const PacketSink& sink) {
    if (!fEncoder) return false;
    // The pictures held to the starting step are coded: the quantiser moves on its usual stride.
    if (fQuantiserStride > 0 && fNext == fFormat.GopSize()) fEncoder->max_qdiff = fQuantiserStride;
    picture.pts = fNext++;
    // With a GOP size of 15, picture 0 sets fInGroup to 1 and picture 14 sets it to 15, so picture
    // 15 starts a group unasked. A group asked for at picture 7 restarts the count, and the next
    // unasked one is picture 22.
    const bool starts = startGroup || fInGroup == 0 || fInGroup == fFormat.GopSize();
    fInGroup = starts ? 1 : fInGroup + 1;
    picture.pict_type = starts ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    return avcodec_send_frame(fEncoder.get(), &picture) >= 0 && DrainRun(sink);
}

// The null picture puts the encoder into draining, so Drain runs on to AVERROR_EOF. No more
// pictures can be sent until Open makes a new encoder.
bool DvdVideoEncoder::Finish(const PacketSink& sink) {
    return fEncoder && avcodec_send_frame(fEncoder.get(), nullptr) >= 0 && DrainRun(sink);
}

bool DvdVideoEncoder::DrainRun(const PacketSink& sink) {
    // libavcodec's rate control takes the time before the first picture as
    // budget not yet spent, so the encoder counts from 0 and the packets get
    // the title's times.
    return Drain(*fEncoder, *fPacket, [&](AVPacket& packet) {
        packet.pts += fFirst;
        packet.dts += fFirst;
        return sink(packet);
    });
}

DvdAudioEncoder::DvdAudioEncoder(const DvdFormat& format)
    : fFormat(format), fPacket(av_packet_alloc()), fFrame(av_frame_alloc()) {
    RouteLog();
}

DvdAudioEncoder::~DvdAudioEncoder() {
    if (fQueue != nullptr) av_audio_fifo_free(fQueue);
}

bool DvdAudioEncoder::Open() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AC3);
    if (codec == nullptr || !fPacket || !fFrame) return false;
    CodecContextPtr encoder(avcodec_alloc_context3(codec));
    if (!encoder) return false;
    encoder->sample_rate = kDvdSampleRate;
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->ch_layout = LayoutOf(fFormat.audioChannels);
    encoder->bit_rate = fFormat.audioBitrate;
    encoder->time_base = TimeBase();
    if (avcodec_open2(encoder.get(), codec, nullptr) < 0) return false;
    fQueue = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, fFormat.audioChannels, kAc3FrameSize * 4);
    if (fQueue == nullptr) return false;
    // Set last, so a non-null fEncoder also tells Encode and Finish that the queue exists.
    fEncoder = std::move(encoder);
    return true;
}

bool DvdAudioEncoder::Encode(const AudioBuffer& sound, const PacketSink& sink) {
    PcmForm form;
    if (!fEncoder || !ReadPcmForm(sound, form)) return false;
    // Both divisions drop an incomplete tail: 1001 bytes of 16-bit stereo give 500 samples and 250
    // frames.
    const int64_t samples = (sound.BufferSize() - AudioBuffer::kHeaderSize) / (form.bits / 8);
    const int64_t frames = samples / form.channels;
    fValues.resize(static_cast<size_t>(frames * form.channels));
    PcmToValues(sound.Buffer() + AudioBuffer::kHeaderSize, frames * form.channels, form.bits, fValues.data());
    // Half the range of the sample size: 32768 for 16 bits, which takes -32768 to -1.0, the scale
    // the resampler expects of floating-point samples.
    const double full = std::ldexp(1.0, form.bits - 1);
    for (double& value : fValues) value /= full;
    return Resample(fValues.data(), static_cast<int32_t>(frames), form.rate, form.channels) &&
           EncodeQueued(false, sink);
}

// Converts through fResampler into fResampled and appends the result to fQueue. A null values
// pointer with 0 frames flushes what the resampler still holds. The flush on a change of form
// calls this method with the old rate and channels, which match, so it goes one level deep and
// ends there.
bool DvdAudioEncoder::Resample(const double* values, int32_t frames, int32_t rate, int32_t channels) {
    if (!fResampler || rate != fInputRate || channels != fInputChannels) {
        // Sound of another form: what the resampler holds goes out first.
        if (fResampler && !Resample(nullptr, 0, fInputRate, fInputChannels)) return false;
        AVChannelLayout in = LayoutOf(channels);
        AVChannelLayout out = LayoutOf(fFormat.audioChannels);
        SwrContext* resampler = nullptr;
        if (swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLTP, kDvdSampleRate, &in, AV_SAMPLE_FMT_DBL,
                                rate, 0, nullptr) < 0) {
            return false;
        }
        fResampler.reset(resampler);
        if (swr_init(resampler) < 0) return false;
        fInputRate = rate;
        fInputChannels = channels;
    }
    const int capacity = swr_get_out_samples(fResampler.get(), frames);
    if (capacity < 0) return false;
    fResampled.resize(static_cast<size_t>(fFormat.audioChannels));
    fPlanes.clear();
    for (std::vector<float>& plane : fResampled) {
        // One sample more than the capacity, so that data() is not null when the capacity is 0.
        plane.resize(static_cast<size_t>(capacity) + 1);
        fPlanes.push_back(reinterpret_cast<uint8_t*>(plane.data()));
    }
    const auto* in = reinterpret_cast<const uint8_t*>(values);
    const int got = swr_convert(fResampler.get(), fPlanes.data(), capacity, values ? &in : nullptr, frames);
    if (got < 0) return false;
    return av_audio_fifo_write(fQueue, reinterpret_cast<void**>(fPlanes.data()), got) == got;
}

// Without all, only full frames leave the queue and the rest waits for more sound: of 4000 samples
// per channel two frames go out and 928 stay. With all, those 928 become a last frame with 608 of
// silence.
bool DvdAudioEncoder::EncodeQueued(bool all, const PacketSink& sink) {
    while (av_audio_fifo_size(fQueue) >= kAc3FrameSize || (all && av_audio_fifo_size(fQueue) > 0)) {
        // The encoder may still hold a reference to the previous buffer, so each round lets go of
        // it and gets a new one. This also clears the fields, which is why they are set again.
        av_frame_unref(fFrame.get());
        fFrame->nb_samples = kAc3FrameSize;
        fFrame->format = AV_SAMPLE_FMT_FLTP;
        fFrame->sample_rate = kDvdSampleRate;
        fFrame->ch_layout = LayoutOf(fFormat.audioChannels);
        if (av_frame_get_buffer(fFrame.get(), 0) < 0) return false;
        const int read = av_audio_fifo_read(fQueue, reinterpret_cast<void**>(fFrame->data), kAc3FrameSize);
        if (read < 0) return false;
        // The last frame is filled up with silence.
        av_samples_set_silence(fFrame->data, read, kAc3FrameSize - read, fFormat.audioChannels,
                               AV_SAMPLE_FMT_FLTP);
        fFrame->pts = fNext;
        fNext += kAc3FrameSize;
        if (avcodec_send_frame(fEncoder.get(), fFrame.get()) < 0 || !Drain(*fEncoder, *fPacket, sink))
            return false;
    }
    return true;
}

// The order matters: the resampler's remainder goes into the queue, the queue into the encoder,
// and only then does the null frame flush it, as the encoder takes no sound afterwards.
bool DvdAudioEncoder::Finish(const PacketSink& sink) {
    if (!fEncoder) return false;
    if (fResampler && !Resample(nullptr, 0, fInputRate, fInputChannels)) return false;
    return EncodeQueued(true, sink) && avcodec_send_frame(fEncoder.get(), nullptr) >= 0 &&
           Drain(*fEncoder, *fPacket, sink);
}

DvdMuxer::DvdMuxer(const DvdFormat& format) : fFormat(format) {
    RouteLog();
}

// Closes the file without a trailer if Close was not called. avio_closep accepts the null pb that
// Close or a failed Open leaves.
DvdMuxer::~DvdMuxer() {
    if (fContext == nullptr) return;
    avio_closep(&fContext->pb);
    avformat_free_context(fContext);
}

// The streams are made in the order video, audio, so their indexes are the 0 and 1 that WriteVideo
// and WriteAudio pass. An object opens once: after a failure past the allocation fContext stays
// set for the destructor, and another call returns false.
bool DvdMuxer::Open(const std::string& path) {
    if (fContext != nullptr) return false;
    if (avformat_alloc_output_context2(&fContext, nullptr, "dvd", nullptr) < 0) return false;
    AVStream* video = avformat_new_stream(fContext, nullptr);
    AVStream* audio = avformat_new_stream(fContext, nullptr);
    if (video == nullptr || audio == nullptr) return false;
    AVCodecParameters& pictures = *video->codecpar;
    pictures.codec_type = AVMEDIA_TYPE_VIDEO;
    pictures.codec_id = AV_CODEC_ID_MPEG2VIDEO;
    pictures.width = fFormat.width;
    pictures.height = fFormat.height;
    pictures.bit_rate = fFormat.videoBitrate;
    video->time_base = DvdVideoEncoder::TimeBase(fFormat);
    AVCodecParameters& sound = *audio->codecpar;
    sound.codec_type = AVMEDIA_TYPE_AUDIO;
    sound.codec_id = AV_CODEC_ID_AC3;
    sound.sample_rate = kDvdSampleRate;
    sound.ch_layout = LayoutOf(fFormat.audioChannels);
    sound.bit_rate = fFormat.audioBitrate;
    sound.frame_size = kAc3FrameSize;
    audio->time_base = DvdAudioEncoder::TimeBase();
    fContext->packet_size = kDvdPackSize;
    av_opt_set_int(fContext->priv_data, "muxrate", kDvdMuxRate, 0);
    // The path names a local file, never a protocol.
    const int opened = avio_open(&fContext->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) return Failed(opened);
    const int header = avformat_write_header(fContext, nullptr);
    return header >= 0 || Failed(header);
}

bool DvdMuxer::WriteVideo(AVPacket& packet, AVRational timeBase) {
    return Write(packet, timeBase, 0);
}

bool DvdMuxer::WriteAudio(AVPacket& packet, AVRational timeBase) {
    return Write(packet, timeBase, 1);
}

bool DvdMuxer::Write(AVPacket& packet, AVRational timeBase, int stream) {
    if (fContext == nullptr || fContext->pb == nullptr) return false;
    packet.stream_index = stream;
    // avformat_write_header may replace the time base Open asked for, so the stream's present one
    // is used.
    av_packet_rescale_ts(&packet, timeBase, fContext->streams[stream]->time_base);
    const int written = av_interleaved_write_frame(fContext, &packet);
    return written >= 0 || Failed(written);
}

// The file is closed even when the trailer fails. Failed keeps the first error, so the trailer's
// wins over one from closing. avio_closep sets pb to null, after which Write and a second Close
// return false.
bool DvdMuxer::Close() {
    if (fContext == nullptr || fContext->pb == nullptr) return false;
    const int written = av_write_trailer(fContext);
    const int closed = avio_closep(&fContext->pb);
    return (written >= 0 || Failed(written)) && (closed >= 0 || Failed(closed));
}

// A result of -28 gives 28; a libav code such as AVERROR_INVALIDDATA, far below -4095, becomes
// EIO. The fixed false lets callers use it directly in their result expression.
bool DvdMuxer::Failed(int result) {
    if (fError == 0) fError = result < 0 && -result <= kHighestSystemError ? -result : EIO;
    return false;
}

}  // namespace AV::FFmpeg
