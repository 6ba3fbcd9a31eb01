// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/Probe.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

extern "C" {
#include <libavutil/rational.h>
}

#include "platform/RegularFile.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/Log.h"

namespace AV::FFmpeg {
namespace {

// Opens a media file with FFmpeg and describes its tracks. OpenInput gives the context that Probe
// takes; Probe turns each stream into a track with its format, start and duration, then ties audio
// and data tracks to the video tracks of the same program. Where the container's durations are
// only estimates, ScanDurations reads the whole file and replaces those of video and audio. Times
// are worked out in each stream's own time base and leave as milliseconds.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

std::string CodecShortName(AVCodecID id) {
    return id == AV_CODEC_ID_NONE ? std::string() : avcodec_get_name(id);
}

// NTSC rates come out of containers slightly off; they are meant exactly.
double FrameRateOf(const AVStream& stream) {
    AVRational rate = stream.avg_frame_rate;
    // The average rate comes first, then FFmpeg's guess at the base rate; 0 means that neither is
    // known.
    if (rate.num <= 0 || rate.den <= 0) rate = stream.r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) return 0;
    const double value = av_q2d(rate);
    for (const double exact : {30000.0 / 1001.0, 24000.0 / 1001.0}) {
        // 29.97 lies within 0.01 of 30000 / 1001 and becomes exactly that. A true 24 is 0.024 away
        // from 24000 / 1001 and stays 24.
        if (std::abs(value - exact) < 0.01) return exact;
    }
    return value;
}

int32_t MaxBitrateOf(const AVStream& stream) {
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_CPB_PROPERTIES, &size);
    // The size is checked before the bytes are read as a struct. 0 means that the stream states no
    // maximum.
    if (data == nullptr || size < sizeof(AVCPBProperties)) return 0;
    return ClampToInt32(reinterpret_cast<const AVCPBProperties*>(data)->max_bitrate);
}

std::shared_ptr<VideoFormat> VideoFormatOf(AVFormatContext& context, AVStream& stream) {
    const AVCodecParameters& codec = *stream.codecpar;
    auto format = std::make_shared<VideoFormat>();
    format->Codec = CodecShortName(codec.codec_id);
    format->CodecTag = codec.codec_tag;
    format->Width = codec.width;
    format->Height = codec.height;
    DisplayAspect(codec.width, codec.height, av_guess_sample_aspect_ratio(&context, &stream, nullptr),
                  format->AspectRatioX, format->AspectRatioY);
    format->FrameRate = FrameRateOf(stream);
    format->ColorSpace = ColorSpaceI420;
    format->Bitrate = ClampToInt32(codec.bit_rate);
    format->MaxBitrate = MaxBitrateOf(stream);
    return format;
}

std::shared_ptr<AudioFormat> AudioFormatOf(const AVStream& stream) {
    const AVCodecParameters& codec = *stream.codecpar;
    auto format = std::make_shared<AudioFormat>();
    format->Codec = CodecShortName(codec.codec_id);
    format->SampleRate = codec.sample_rate;
    format->Channels = codec.ch_layout.nb_channels;
    // The mask is valid only in native channel order; in the other orders the union holds
    // something else, so 0 is given.
    format->ChannelsMask =
        codec.ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? static_cast<uint32_t>(codec.ch_layout.u.mask) : 0;
    // Decoded audio is 16-bit except PCM, which keeps its own sample size.
    const int pcmBits = format->Codec.starts_with("pcm_") ? av_get_bits_per_sample(codec.codec_id) : 0;
    format->SampleSize = pcmBits > 0 ? pcmBits : 16;
    format->Bitrate = ClampToInt32(codec.bit_rate);
    return format;
}

// From the file's first frame to the stream's first; 0 when either is unknown.
double StartOffset(const AVFormatContext& context, const AVStream& stream) {
    if (stream.start_time == AV_NOPTS_VALUE || context.start_time == AV_NOPTS_VALUE) return 0;
    return Milliseconds(stream.start_time, stream.time_base) -
           Milliseconds(context.start_time, AV_TIME_BASE_Q);
}

// The container's own duration of a stream: the stream's, or the file's
// from the stream's first frame.
double ContainerDuration(const AVFormatContext& context, const AVStream& stream) {
    // A stream's own duration already counts from its first frame, so no offset is taken off. For
    // a file of 10000 ms whose stream starts 400 ms in, the fallback below gives 9600.
    if (stream.duration != AV_NOPTS_VALUE) return Milliseconds(stream.duration, stream.time_base);
    if (context.duration == AV_NOPTS_VALUE) return 0;
    return std::max(Milliseconds(context.duration, AV_TIME_BASE_Q) - StartOffset(context, stream), 0.0);
}

// Times of one stream's packets, summed over runs: a time stamp that goes
// back, or jumps ahead by more than a second, starts a new run.
class RunLength {
public:
    RunLength(const AVStream& stream, int64_t defaultDuration)
        : fTimeBase(stream.time_base), fDefaultDuration(defaultDuration) {}

    void Add(const AVPacket& packet) {
        // Decoding times come first because they rise from packet to packet, while presentation
        // times go back and forth where pictures are reordered and would break the runs.
        const int64_t time = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
        if (time == AV_NOPTS_VALUE) return;
        // The default fills in for packets without a duration; if it is 0 too, the last packet of
        // a run adds no length.
        const int64_t end = time + (packet.duration > 0 ? packet.duration : fDefaultDuration);
        // One second in the stream's ticks, 90000 for a time base of 1/90000.
        const int64_t jump = av_rescale_q(1, AVRational{1, 1}, fTimeBase);
        // With that time base and packets of 3600 ticks, times 0, 3600 and 7200 make a run of
        // 10800. A following 0 goes back, so the run is added to the total and a new one starts.
        if (!fStarted || time < fLast || time > fEnd + jump) {
            Close();
            fStarted = true;
            fStart = time;
            fEnd = end;
        } else {
            // A gap of up to a second stays inside the run and counts towards its length.
            fEnd = std::max(fEnd, end);
        }
        fLast = time;
    }

    double Milliseconds() {
        // The last run is still open here. Close clears fStarted, so asking twice does not count
        // it twice.
        Close();
        // The namespace is named because this method hides the free function.
        return FFmpeg::Milliseconds(fTotal, fTimeBase);
    }

private:
    void Close() {
        if (fStarted) fTotal += fEnd - fStart;
        fStarted = false;
    }

    AVRational fTimeBase;
    int64_t fDefaultDuration;
    bool fStarted = false;
    int64_t fStart = 0;
    int64_t fEnd = 0;
    int64_t fLast = 0;
    int64_t fTotal = 0;
};

// The length in ticks of one packet, for those that state none: one picture for video, one codec
// frame for audio, 0 when neither is known. At 1/90000, 25 pictures a second give 3600 and 1152
// samples at 48000 Hz give 2160.
int64_t DefaultPacketDuration(const AVStream& stream, const Track& track) {
    if (const auto* video = dynamic_cast<const VideoFormat*>(track.format.get());
        video && video->FrameRate > 0) {
        return av_rescale_q(1, av_d2q(1.0 / video->FrameRate, 1 << 20), stream.time_base);
    }
    const AVCodecParameters& codec = *stream.codecpar;
    if (codec.frame_size > 0 && codec.sample_rate > 0) {
        return av_rescale_q(codec.frame_size, AVRational{1, codec.sample_rate}, stream.time_base);
    }
    return 0;
}

// Reads every packet from the start to measure the tracks' durations.
int32_t ScanDurations(AVFormatContext& context, MediaInfo& info, const ScanProgress& progress) {
    // Keyed by stream index. The pointers lead into the track vectors of info, which must not grow
    // while the scan runs.
    std::map<int32_t, std::pair<Track*, RunLength>> runs;
    const auto measure = [&](auto& tracks) {
        for (Track& track : tracks) {
            const AVStream& stream = *context.streams[track.stream];
            runs.emplace(track.stream,
                         std::pair{&track, RunLength(stream, DefaultPacketDuration(stream, track))});
        }
    };
    measure(info.video);
    measure(info.audio);
    // Finding the stream information has already read into the file, so the scan goes back first:
    // by byte position, or by time where the format refuses that.
    if (av_seek_frame(&context, -1, 0, AVSEEK_FLAG_BYTE) < 0)
        av_seek_frame(&context, -1, 0, AVSEEK_FLAG_BACKWARD);

    // When the size is unknown, progress stays at 0 until the scan is done.
    const int64_t size = context.pb ? avio_size(context.pb) : 0;
    int32_t reported = -1;
    const PacketPtr packet(av_packet_alloc());
    while (av_read_frame(&context, packet.get()) >= 0) {
        if (const auto run = runs.find(packet->stream_index); run != runs.end())
            run->second.second.Add(*packet);
        av_packet_unref(packet.get());
        // Held at 99 while packets are still coming; 100 is reported only after the loop.
        const int32_t percent =
            size > 0 ? static_cast<int32_t>(std::min<int64_t>(avio_tell(context.pb) * 100 / size, 99)) : 0;
        // The callback runs only when the figure changes. Its false return cancels the scan.
        if (percent != reported) {
            reported = percent;
            if (progress && !progress(percent)) return E_CANCELLED;
        }
    }
    if (progress && !progress(100)) return E_CANCELLED;
    // Durations are replaced only after a full scan. A track without a single timed packet ends up
    // with 0.
    for (auto& [stream, run] : runs) run.first->durationMs = run.second.Milliseconds();
    return S_OK;
}

// The program that holds a stream, or null when the file has none that does.
const AVProgram* ProgramOf(const AVFormatContext& context, int32_t streamIndex) {
    for (unsigned p = 0; p < context.nb_programs; ++p) {
        const AVProgram* program = context.programs[p];
        for (unsigned s = 0; s < program->nb_stream_indexes; ++s) {
            // A stream listed in several programs counts for the first of them.
            if (static_cast<int32_t>(program->stream_index[s]) == streamIndex) return program;
        }
    }
    return nullptr;
}

// Gives positions in the tracks vector, not stream indexes: audio streams 1 and 2 of the program
// come back as 0 and 1. Without a program every track belongs.
std::vector<int32_t> TracksInProgram(const AVProgram* program, const std::vector<Track>& tracks) {
    std::vector<int32_t> result;
    for (size_t t = 0; t < tracks.size(); ++t) {
        const bool inside =
            program == nullptr ||
            std::find(program->stream_index, program->stream_index + program->nb_stream_indexes,
                      static_cast<unsigned>(tracks[t].stream)) !=
                program->stream_index + program->nb_stream_indexes;
        if (inside) result.push_back(static_cast<int32_t>(t));
    }
    return result;
}

}  // namespace

FormatContextPtr OpenInput(const std::string& path, int32_t& result) {
    RouteLog();
    // Failure is the answer until the end is reached, so the early returns need not set it.
    result = E_FAIL;
    Platform::RegularFile file(path);
    if (!file.IsOpen()) return nullptr;
    AVFormatContext* raw = avformat_alloc_context();
    if (raw == nullptr) return nullptr;
    raw->pb = OpenDescriptorReader(file.Release());
    if (raw->pb == nullptr) {
        avformat_free_context(raw);
        return nullptr;
    }
    // Kept apart because a failed open frees the context and sets raw to null, after which pb can
    // no longer be reached.
    AVIOContext* const reader = raw->pb;
    // A path names a local file, never a protocol ("http:", "concat:", …),
    // and a file may not lead FFmpeg to anything but local files. The name
    // still tells the format from its extension.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // As pb is already set, FFmpeg reads through it and marks the context with
    // AVFMT_FLAG_CUSTOM_IO, by which FormatContextCloser knows to close the reader as well.
    const int opened = avformat_open_input(&raw, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        // FFmpeg freed the context, but leaves a reader it was given.
        CloseDescriptorReader(reader);
        return nullptr;
    }
    FormatContextPtr context(raw);
    // From here on the handle closes both context and reader; result is still E_FAIL.
    if (avformat_find_stream_info(context.get(), nullptr) < 0) return nullptr;
    result = S_OK;
    return context;
}

void DisplayAspect(int width, int height, AVRational sampleAspect, int32_t& x, int32_t& y) {
    const bool known = sampleAspect.num > 0 && sampleAspect.den > 0;
    int reducedX = 0;
    int reducedY = 0;
    // 720 by 576 with samples of 16:15 gives 11520:8640, reduced to 4:3. An unknown sample aspect
    // counts as square. The products are 64-bit so that large sides do not overflow.
    av_reduce(&reducedX, &reducedY, int64_t{width} * (known ? sampleAspect.num : 1),
              int64_t{height} * (known ? sampleAspect.den : 1), INT_MAX);
    x = reducedX;
    y = reducedY;
}

double Milliseconds(int64_t value, AVRational timeBase) {
    // One rounding only, so that a whole number of milliseconds comes out whole.
    return static_cast<double>(value) * timeBase.num * 1000.0 / timeBase.den;
}

int64_t StartTime(const AVStream& stream) {
    return stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
}

// Returns null only when the scan was cancelled, with the reason in result. After a scan the
// context stands at the end of the file, so a caller that wants packets has to seek first.
std::shared_ptr<const MediaInfo> Probe(AVFormatContext& context, const ScanProgress& progress,
                                       int32_t& result) {
    auto info = std::make_shared<MediaInfo>();
    for (unsigned s = 0; s < context.nb_streams; ++s) {
        AVStream& stream = *context.streams[s];
        const int32_t index = static_cast<int32_t>(s);
        switch (stream.codecpar->codec_type) {
            case AVMEDIA_TYPE_VIDEO:
                // Cover art is a picture, not a video track.
                if ((stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
                    VideoTrack track;
                    track.stream = index;
                    track.durationMs = ContainerDuration(context, stream);
                    track.format = VideoFormatOf(context, stream);
                    info->video.push_back(std::move(track));
                }
                break;
            case AVMEDIA_TYPE_AUDIO:
                info->audio.push_back({index, ContainerDuration(context, stream), AudioFormatOf(stream)});
                break;
            case AVMEDIA_TYPE_SUBTITLE:
                // Subtitle streams become data tracks, with no format, and are neither given a
                // start nor measured by the scan.
                info->data.push_back({index, ContainerDuration(context, stream), nullptr});
                break;
            default:
                break;
        }
    }
    const auto setStart = [&](Track& track) {
        // A stream that starts before the file's stated start counts as starting with it.
        track.startMs = std::max(0.0, StartOffset(context, *context.streams[track.stream]));
    };
    std::for_each(info->video.begin(), info->video.end(), setStart);
    std::for_each(info->audio.begin(), info->audio.end(), setStart);
    // Done once all streams are listed, since a video's audio may come after it in the file.
    for (VideoTrack& track : info->video) {
        const AVProgram* program = ProgramOf(context, track.stream);
        track.audioTracks = TracksInProgram(program, info->audio);
        track.dataTracks = TracksInProgram(program, info->data);
    }
    info->seekable = context.pb != nullptr && (context.pb->seekable & AVIO_SEEKABLE_NORMAL) != 0;

    result = S_OK;
    // Any other method means that FFmpeg worked the duration out from time stamps or the bit rate.
    // The formats must be filled in by now, as the scan takes default packet lengths from their
    // frame rates.
    if (context.duration_estimation_method != AVFMT_DURATION_FROM_STREAM) {
        result = ScanDurations(context, *info, progress);
        if (result != S_OK) return nullptr;
    }
    return info;
}

}  // namespace AV::FFmpeg
