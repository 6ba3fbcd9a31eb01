// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegMediaFile.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include "platform/av/Result.h"
#include "platform/av/ffmpeg/Log.h"
#include "platform/av/ffmpeg/Probe.h"

namespace AV::FFmpeg {
namespace {

// Seeks tried before a late first frame is accepted.
constexpr int kSeekAttempts = 4;
// Sound is read from this many milliseconds before where it is wanted: the
// first frame a decoder gives after a seek lacks the frame before it (AAC,
// MP3 and AC-3 frames overlap), and a file's first frame may come before
// its start (an AAC encoder's priming).
constexpr double kAudioPreroll = 100.0;
// Packets of other streams passed over while looking for a key frame's own.
constexpr int kKeyFramePackets = 256;

// FFmpeg 5.1's resampler takes every frame whose channel order is unknown (a
// plain WAVE header's) for a change of input and starts anew on each, which
// breaks the sound at every frame: such frames get the usual layout.
void SetUsualLayout(AVFrame& frame) {
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC && frame.ch_layout.nb_channels > 0)
        av_channel_layout_default(&frame.ch_layout, frame.ch_layout.nb_channels);
}

}  // namespace

FFmpegMediaFile::FFmpegMediaFile(std::string path, std::shared_ptr<const MediaInfo> info,
                                 FormatContextPtr context)
    : MediaFile(std::move(info)),
      fPath(std::move(path)),
      fContext(std::move(context)),
      fPacket(av_packet_alloc()),
      fDecoded(av_frame_alloc()),
      fAhead(av_frame_alloc()),
      fResampled(av_frame_alloc()) {
    Reset();
}

void FFmpegMediaFile::Reset() {
    selectVideoTrack(-1);
    selectAudioTrack(-1);
    ClearAudioOutput();
    setDecoderThreads(0);
    // The decoder's threads go with it: an idle file holds none.
    CloseDecoder();
    fSeekTarget = 0.0;
    fLastSeek = 0.0;
}

void FFmpegMediaFile::CloseDecoder() {
    fDecoder.reset();
    fDecoderStream = -1;
    fHasAhead = false;
    av_frame_unref(fAhead.get());
    fResampler.reset();
    fPcm.clear();
    fSilence = 0;
    fDrop = 0;
    fAudioEnded = false;
}

int32_t FFmpegMediaFile::seek(double milliseconds) {
    if (!std::isfinite(milliseconds)) return E_FAIL;
    fSeekTarget = milliseconds;
    fLastSeek = milliseconds;
    return S_OK;
}

std::optional<double> FFmpegMediaFile::videoKeyFrame(double milliseconds, KeyFrameSide side) {
    const VideoTrack* track = SelectedVideoTrack();
    if (track == nullptr || !std::isfinite(milliseconds)) return std::nullopt;
    AVStream& stream = *fContext->streams[track->stream];
    const int64_t wanted = StartTime(stream) + av_rescale_q(std::llrint(milliseconds * 1000.0),
                                                            AVRational{1, 1000000}, stream.time_base);
    // The index may hold decoding times, which come a little before the
    // times shown: found by those, then the key frame's own time is read.
    const int entry = av_index_search_timestamp(&stream, wanted,
                                                side == KeyFrameSide::AtOrBefore ? AVSEEK_FLAG_BACKWARD : 0);
    const AVIndexEntry* key = entry >= 0 ? avformat_index_get_entry(&stream, entry) : nullptr;
    if (key == nullptr) return std::nullopt;
    const int64_t entryTime = key->timestamp;
    // Whatever the reads did is to be done again from the last seek.
    if (fDecoder) Restart();
    fSeekTarget = fLastSeek;
    // Forwards: a demuxer that takes the time for one shown moves it back by
    // the decoding delay, which must not reach the key frame before.
    if (av_seek_frame(fContext.get(), track->stream, entryTime, 0) < 0) return std::nullopt;
    for (int read = 0; read < kKeyFramePackets && av_read_frame(fContext.get(), fPacket.get()) >= 0; ++read) {
        const AVPacket& packet = *fPacket;
        if (packet.stream_index != track->stream) {
            av_packet_unref(fPacket.get());
            continue;
        }
        std::optional<double> time;
        if ((packet.flags & AV_PKT_FLAG_KEY) != 0 && packet.pts != AV_NOPTS_VALUE)
            time = Milliseconds(packet.pts - StartTime(stream), stream.time_base);
        av_packet_unref(fPacket.get());
        return time;
    }
    return std::nullopt;
}

std::shared_ptr<Frame> FFmpegMediaFile::readVideoFrame() {
    const VideoTrack* track = SelectedVideoTrack();
    if (track == nullptr || !EnsureDecoder(track->stream)) return nullptr;
    if (fSeekTarget) {
        const double target = *fSeekTarget;
        fSeekTarget.reset();
        return ReadFrameAt(target);
    }
    if (fHasAhead) {
        fHasAhead = false;
        std::shared_ptr<Frame> frame = ToFrame(*fAhead);
        av_frame_unref(fAhead.get());
        return frame;
    }
    if (!DecodeNext()) return nullptr;
    std::shared_ptr<Frame> frame = ToFrame(*fDecoded);
    av_frame_unref(fDecoded.get());
    return frame;
}

bool FFmpegMediaFile::EnsureDecoder(int32_t streamIndex) {
    if (fDecoder && fDecoderStream == streamIndex) return true;

    CloseDecoder();
    const AVStream& stream = *fContext->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr) return false;
    CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0) return false;
    decoder->pkt_timebase = stream.time_base;
    // Unless told otherwise, as many threads as the machine has cores: a seek
    // decodes up to a whole group of pictures.
    decoder->thread_count = DecoderThreads();
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) return false;
    for (unsigned s = 0; s < fContext->nb_streams; ++s) {
        fContext->streams[s]->discard =
            static_cast<int32_t>(s) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    fDecoder = std::move(decoder);
    fDecoderStream = streamIndex;
    if (!fSeekTarget) fSeekTarget = fLastSeek;
    return true;
}

bool FFmpegMediaFile::SeekBefore(double milliseconds, double preroll) {
    // Some demuxers land after the key frame they were asked for (program
    // streams find key frames only by decoding): step back 1, 3, 7 s from the
    // target, and at last to the start of the file, until the first frame is
    // no later than the target.
    double from = milliseconds - preroll;
    for (int attempt = 1;; ++attempt) {
        const bool fromStart = attempt > 1 && from <= 0;
        if (!(fromStart ? SeekToStart() : SeekStream(from)) || !DecodeNext()) return false;
        if (TimeOf(*fDecoded) <= milliseconds || fromStart || attempt == kSeekAttempts) return true;
        av_frame_unref(fDecoded.get());
        from = std::max(0.0, milliseconds - preroll - 1000.0 * ((1 << attempt) - 1));
    }
}

std::shared_ptr<Frame> FFmpegMediaFile::ReadFrameAt(double milliseconds) {
    // A target before the first frame gets the first frame.
    if (!SeekBefore(std::max(milliseconds, 0.0))) return nullptr;
    const FramePtr shown(av_frame_alloc());
    av_frame_move_ref(shown.get(), fDecoded.get());
    if (TimeOf(*shown) <= milliseconds) {
        while (DecodeNext()) {
            if (TimeOf(*fDecoded) > milliseconds) {
                av_frame_move_ref(fAhead.get(), fDecoded.get());
                fHasAhead = true;
                return ToFrame(*shown);
            }
            av_frame_unref(shown.get());
            av_frame_move_ref(shown.get(), fDecoded.get());
        }
        // The stream ended: its last frame shows until its own end.
        if (milliseconds >= TimeOf(*shown) + DurationOf(*shown)) return nullptr;
    }
    return ToFrame(*shown);
}

bool FFmpegMediaFile::SeekStream(double milliseconds) {
    const AVStream& stream = *fContext->streams[fDecoderStream];
    // Before the start only by the sound's preroll.
    const double micro = std::clamp(milliseconds, -kAudioPreroll, 1e12) * 1000.0;
    const int64_t time =
        StartTime(stream) + av_rescale_q(std::llrint(micro), AVRational{1, 1000000}, stream.time_base);
    int result = avformat_seek_file(fContext.get(), fDecoderStream, INT64_MIN, time, time, 0);
    if (result < 0) result = av_seek_frame(fContext.get(), fDecoderStream, time, AVSEEK_FLAG_BACKWARD);
    // Without an index the file is read again from its start.
    if (result < 0) return SeekToStart();
    Restart();
    return true;
}

bool FFmpegMediaFile::SeekToStart() {
    const AVStream& stream = *fContext->streams[fDecoderStream];
    // MPEG program and transport streams are read again from their first
    // byte: a time stamp seek may land after their first key frame.
    int result = -1;
    if ((fContext->iformat->flags & AVFMT_TS_DISCONT) != 0)
        result = av_seek_frame(fContext.get(), -1, 0, AVSEEK_FLAG_BYTE);
    if (result < 0)
        result = av_seek_frame(fContext.get(), fDecoderStream, StartTime(stream), AVSEEK_FLAG_BACKWARD);
    if (result < 0) return false;
    Restart();
    return true;
}

void FFmpegMediaFile::Restart() {
    avcodec_flush_buffers(fDecoder.get());
    fInputDone = false;
    fHasAhead = false;
    av_frame_unref(fAhead.get());
    fNextTime = StartTime(*fContext->streams[fDecoderStream]);
}

std::shared_ptr<AudioBuffer> FFmpegMediaFile::readAudio(int32_t sampleFrames) {
    const Track* track = SelectedAudioTrack();
    const AudioFormat* output = AudioOutput();
    if (track == nullptr || output == nullptr || sampleFrames < 0 || !EnsureDecoder(track->stream))
        return nullptr;
    if (fSeekTarget) {
        const double target = *fSeekTarget;
        fSeekTarget.reset();
        StartAudioAt(target);
        fAudioStart = target;
        fAudioDelivered = 0;
    }
    const int32_t frameBytes = OutputFrameBytes();
    const auto available = [&] { return fSilence + static_cast<int64_t>(fPcm.size() / frameBytes); };
    while (available() < sampleFrames && !fAudioEnded) DecodeAudio();
    if (available() == 0 && fAudioEnded) return nullptr;

    const int64_t count = std::min<int64_t>(sampleFrames, available());
    auto audio = std::make_shared<AudioBuffer>();
    if (!audio->AllocatePcm(output->SampleRate, output->SampleSize, output->Channels, count)) return nullptr;
    uint8_t* out = audio->Buffer() + AudioBuffer::kHeaderSize;
    const int64_t silence = std::min(count, fSilence);
    // 8-bit PCM is unsigned: its silence is the middle value.
    if (output->SampleSize == 8) std::fill_n(out, silence * frameBytes, uint8_t{0x80});
    fSilence -= silence;
    const auto sound = static_cast<ptrdiff_t>((count - silence) * frameBytes);
    std::copy_n(fPcm.begin(), sound, out + silence * frameBytes);
    fPcm.erase(fPcm.begin(), fPcm.begin() + sound);
    fAudioDelivered += count;
    return audio;
}

double FFmpegMediaFile::audioCurrentTime() const {
    if (fSeekTarget) return *fSeekTarget;
    const AudioFormat* output = AudioOutput();
    if (output == nullptr) return fAudioStart;
    return fAudioStart + static_cast<double>(fAudioDelivered) * 1000.0 / output->SampleRate;
}

int32_t FFmpegMediaFile::OutputFrameBytes() const {
    return AudioOutput()->SampleSize / 8 * AudioOutput()->Channels;
}

void FFmpegMediaFile::StartAudioAt(double milliseconds) {
    fResampler.reset();
    fPcm.clear();
    fSilence = 0;
    fDrop = 0;
    fAudioEnded = !SeekBefore(std::max(milliseconds, 0.0), kAudioPreroll);
    if (fAudioEnded) return;
    const double rate = AudioOutput()->SampleRate;
    const auto lead = static_cast<int64_t>(std::llround((TimeOf(*fDecoded) - milliseconds) * rate / 1000.0));
    if (lead > 0) {
        fSilence = lead;
    } else {
        fDrop = -lead;
    }
    if (!Resample(fDecoded.get())) fAudioEnded = true;
    av_frame_unref(fDecoded.get());
}

void FFmpegMediaFile::DecodeAudio() {
    if (!DecodeNext()) {
        Resample(nullptr);
        fAudioEnded = true;
        return;
    }
    if (!Resample(fDecoded.get())) fAudioEnded = true;
    av_frame_unref(fDecoded.get());
}

bool FFmpegMediaFile::Resample(AVFrame* frame) {
    if (!fResampler && frame == nullptr) return true;
    if (frame != nullptr) SetUsualLayout(*frame);
    const AudioFormat& output = *AudioOutput();
    AVFrame& resampled = *fResampled;
    av_frame_unref(&resampled);
    // 24-bit samples come out as the top three bytes of 32-bit ones.
    resampled.format = output.SampleSize == 8    ? AV_SAMPLE_FMT_U8
                       : output.SampleSize == 16 ? AV_SAMPLE_FMT_S16
                                                 : AV_SAMPLE_FMT_S32;
    resampled.sample_rate = output.SampleRate;
    if (output.ChannelsMask != 0) {
        av_channel_layout_from_mask(&resampled.ch_layout, output.ChannelsMask);
    } else {
        av_channel_layout_default(&resampled.ch_layout, output.Channels);
    }
    if (!fResampler) fResampler.reset(swr_alloc());
    if (!fResampler) return false;
    int result = swr_convert_frame(fResampler.get(), &resampled, frame);
    if (result == AVERROR_INPUT_CHANGED) {
        // The stream changed its sample format, rate or layout midway: what
        // the resampler holds goes out first, then it starts anew.
        Resample(nullptr);
        fResampler.reset();
        return Resample(frame);
    }
    if (result < 0) return false;

    const int32_t frameBytes = OutputFrameBytes();
    const int64_t dropped = std::min<int64_t>(fDrop, resampled.nb_samples);
    fDrop -= dropped;
    const int64_t kept = resampled.nb_samples - dropped;
    const int32_t sampleBytes = output.SampleSize / 8;
    const int32_t producedBytes = av_get_bytes_per_sample(static_cast<AVSampleFormat>(resampled.format));
    const uint8_t* in = resampled.data[0] + dropped * output.Channels * producedBytes;
    const size_t at = fPcm.size();
    fPcm.resize(at + static_cast<size_t>(kept * frameBytes));
    uint8_t* out = fPcm.data() + at;
    if (sampleBytes == producedBytes) {
        std::copy_n(in, kept * frameBytes, out);
    } else {
        for (int64_t sample = 0; sample < kept * output.Channels; ++sample)
            std::copy_n(in + sample * producedBytes + (producedBytes - sampleBytes), sampleBytes,
                        out + sample * sampleBytes);
    }
    av_frame_unref(&resampled);
    return true;
}

bool FFmpegMediaFile::DecodeNext() {
    for (;;) {
        const int received = avcodec_receive_frame(fDecoder.get(), fDecoded.get());
        if (received == 0) {
            AVFrame& frame = *fDecoded;
            if (frame.best_effort_timestamp == AV_NOPTS_VALUE) frame.best_effort_timestamp = fNextTime;
            fNextTime = frame.best_effort_timestamp + std::max<int64_t>(frame.pkt_duration, 1);
            return true;
        }
        if (received != AVERROR(EAGAIN) || fInputDone) return false;
        if (av_read_frame(fContext.get(), fPacket.get()) < 0) {
            avcodec_send_packet(fDecoder.get(), nullptr);
            fInputDone = true;
            continue;
        }
        // A damaged packet is skipped; the decoder picks up at the next one it can use.
        if (fPacket->stream_index == fDecoderStream) avcodec_send_packet(fDecoder.get(), fPacket.get());
        av_packet_unref(fPacket.get());
    }
}

double FFmpegMediaFile::TimeOf(const AVFrame& frame) const {
    const AVStream& stream = *fContext->streams[fDecoderStream];
    return Milliseconds(frame.best_effort_timestamp - StartTime(stream), stream.time_base);
}

double FFmpegMediaFile::DurationOf(const AVFrame& frame) const {
    const AVStream& stream = *fContext->streams[fDecoderStream];
    if (frame.pkt_duration > 0) return Milliseconds(frame.pkt_duration, stream.time_base);
    const auto* format = dynamic_cast<const VideoFormat*>(SelectedVideoTrack()->format.get());
    return format && format->FrameRate > 0 ? 1000.0 / format->FrameRate : 0.0;
}

std::shared_ptr<Frame> FFmpegMediaFile::ToFrame(const AVFrame& decoded) {
    auto frame = std::make_shared<Frame>();
    frame->SetWidth(decoded.width);
    frame->SetHeight(decoded.height);
    int32_t aspectX = 0;
    int32_t aspectY = 0;
    DisplayAspect(decoded.width, decoded.height,
                  av_guess_sample_aspect_ratio(fContext.get(), fContext->streams[fDecoderStream],
                                               const_cast<AVFrame*>(&decoded)),
                  aspectX, aspectY);
    frame->SetAspectRatioX(aspectX);
    frame->SetAspectRatioY(aspectY);
    frame->SetColorSpace(ColorSpaceI420);
    frame->SetTimeStamp(TimeOf(decoded));
    frame->SetDuration(DurationOf(decoded));
    if (!frame->DerivePlanes() || !frame->AllocateUncleared(-1)) return nullptr;

    // Every other pixel format the decoder gives is converted to I420.
    const AVFrame* picture = decoded.format == AV_PIX_FMT_YUV420P
                                 ? &decoded
                                 : fScaler.Scale(decoded, AV_PIX_FMT_YUV420P, decoded.width, decoded.height);
    if (picture == nullptr || !PictureToFrame(*picture, *frame)) return nullptr;
    return frame;
}

std::shared_ptr<FFmpegMediaFile> OpenMediaFile(const std::string& path, int32_t& result) {
    RouteLog();
    FormatContextPtr context = OpenInput(path, result);
    if (!context) return nullptr;
    std::shared_ptr<const MediaInfo> info = Probe(
        *context, [](int32_t) { return true; }, result);
    if (!info) return nullptr;
    return std::make_shared<FFmpegMediaFile>(path, std::move(info), std::move(context));
}

}  // namespace AV::FFmpeg
