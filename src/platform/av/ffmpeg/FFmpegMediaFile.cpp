// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegMediaFile.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/imgutils.h>
}

#include "platform/av/Result.h"
#include "platform/av/ffmpeg/Probe.h"

namespace AV::FFmpeg {
namespace {

// Seeks tried before a late first frame is accepted.
constexpr int kSeekAttempts = 4;

}  // namespace

FFmpegMediaFile::FFmpegMediaFile(std::string path, std::shared_ptr<const MediaInfo> info,
                                 FormatContextPtr context)
    : MediaFile(std::move(info)),
      fPath(std::move(path)),
      fContext(std::move(context)),
      fPacket(av_packet_alloc()),
      fDecoded(av_frame_alloc()),
      fAhead(av_frame_alloc()) {
    Reset();
}

void FFmpegMediaFile::Reset() {
    selectVideoTrack(-1);
    selectAudioTrack(-1);
    // The decoder's threads go with it: an idle file holds none.
    CloseDecoder();
    fSeekTarget = 0.0;
}

void FFmpegMediaFile::CloseDecoder() {
    fDecoder.reset();
    fDecoderStream = -1;
    fHasAhead = false;
    av_frame_unref(fAhead.get());
}

int32_t FFmpegMediaFile::seek(double milliseconds) {
    if (!std::isfinite(milliseconds)) return E_FAIL;
    fSeekTarget = milliseconds;
    return S_OK;
}

std::shared_ptr<Frame> FFmpegMediaFile::readVideoFrame() {
    if (!EnsureDecoder()) return nullptr;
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

bool FFmpegMediaFile::EnsureDecoder() {
    const VideoTrack* track = SelectedVideoTrack();
    if (track == nullptr) return false;
    if (fDecoder && fDecoderStream == track->stream) return true;

    CloseDecoder();
    const AVStream& stream = *fContext->streams[track->stream];
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr) return false;
    CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0) return false;
    decoder->pkt_timebase = stream.time_base;
    // As many threads as the machine has cores: a seek decodes up to a whole group of pictures.
    decoder->thread_count = 0;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0) return false;
    for (unsigned s = 0; s < fContext->nb_streams; ++s) {
        fContext->streams[s]->discard =
            static_cast<int32_t>(s) == track->stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    fDecoder = std::move(decoder);
    fDecoderStream = track->stream;
    if (!fSeekTarget) fSeekTarget = 0.0;
    return true;
}

std::shared_ptr<Frame> FFmpegMediaFile::ReadFrameAt(double milliseconds) {
    // Some demuxers land after the key frame they were asked for (program
    // streams find key frames only by decoding): step back 1, 3, 7 s from the
    // target, and at last to the start of the file, until the first frame is
    // no later than the target.
    // A target before the first frame gets the first frame.
    const double target = std::max(milliseconds, 0.0);
    double from = target;
    for (int attempt = 1;; ++attempt) {
        const bool fromStart = attempt > 1 && from <= 0;
        if (!(fromStart ? SeekToStart() : SeekStream(from)) || !DecodeNext()) return nullptr;
        if (TimeOf(*fDecoded) <= target || fromStart || attempt == kSeekAttempts) break;
        av_frame_unref(fDecoded.get());
        from = std::max(0.0, target - 1000.0 * ((1 << attempt) - 1));
    }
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
    const double micro = std::clamp(milliseconds, 0.0, 1e12) * 1000.0;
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
    return static_cast<double>(frame.best_effort_timestamp - StartTime(stream)) * av_q2d(stream.time_base) *
           1000.0;
}

double FFmpegMediaFile::DurationOf(const AVFrame& frame) const {
    const AVStream& stream = *fContext->streams[fDecoderStream];
    if (frame.pkt_duration > 0)
        return static_cast<double>(frame.pkt_duration) * av_q2d(stream.time_base) * 1000.0;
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
    if (!frame->DerivePlanes() || !frame->Allocate(-1)) return nullptr;

    uint8_t* planes[4] = {frame->PlaneData(0), frame->PlaneData(1), frame->PlaneData(2), nullptr};
    int strides[4] = {frame->Stride(0), frame->Stride(1), frame->Stride(2), 0};
    if (decoded.format == AV_PIX_FMT_YUV420P) {
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? decoded.height : (decoded.height + 1) / 2;
            av_image_copy_plane(planes[plane], strides[plane], decoded.data[plane], decoded.linesize[plane],
                                strides[plane], rows);
        }
        return frame;
    }
    // Every other pixel format the decoder gives is converted to I420.
    fScaler.reset(sws_getCachedContext(fScaler.release(), decoded.width, decoded.height,
                                       static_cast<AVPixelFormat>(decoded.format), decoded.width,
                                       decoded.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND,
                                       nullptr, nullptr, nullptr));
    if (!fScaler || sws_scale(fScaler.get(), decoded.data, decoded.linesize, 0, decoded.height, planes,
                              strides) != decoded.height) {
        return nullptr;
    }
    return frame;
}

}  // namespace AV::FFmpeg
