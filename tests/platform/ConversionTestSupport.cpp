// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "ConversionTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/av/Result.h"
#include "platform/av/ffmpeg/Handles.h"
#include "support/MediaClips.h"

namespace ConversionTest {
namespace {

// Far beyond any conversion of the test clips, even under the sanitizers;
// only a converter that hangs meets it.
constexpr auto kPatience = std::chrono::minutes(10);

// The search resumes behind the text just put in, so a replacement that itself contains the
// placeholder is not expanded again and the loop ends.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

// Reads the whole task file, then fills in clip paths before the output folder. A file that is
// missing or empty shows up as a failed expectation with its name, not as an exception.
std::string TaskText(const std::string& file, const std::string& outputFolder) {
    std::ifstream in(std::string(TESSALY_TEST_DATA) + "/tasks/" + file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty()) << file;
    // The 6 is the length of "{clip:". For "{clip:a.mkv}" at 10, the closing brace is at 21, so
    // the name is the 21 - 10 - 6 = 5 characters from 16 on, and 12 characters are replaced.
    for (size_t at = text.find("{clip:"); at != std::string::npos; at = text.find("{clip:", at)) {
        const size_t end = text.find('}', at);
        const std::string clip = TestSupport::MediaClip(text.substr(at + 6, end - at - 6));
        text.replace(at, end + 1 - at, clip);
    }
    ReplaceAll(text, "{output}", outputFolder);
    return text;
}

// The handlers keep the address of this object, so it must stay where it is for as long as the
// converter may call them. Assigning them displaces handlers set earlier, which lets a test attach
// fresh Events to a converter it uses again.
Events::Events(AV::Converter& converter) {
    converter.onProcess = [this](int32_t value) {
        {
            // This lock has to end before Add, which takes the same mutex; std::mutex cannot be
            // locked twice by one thread.
            const std::lock_guard lock(fMutex);
            fProgress.push_back(value);
        }
        Add("process");
    };
    converter.onError = [this](int32_t code) {
        {
            // The code is stored before "error" enters the sequence, so whoever sees that event
            // also finds its code.
            const std::lock_guard lock(fMutex);
            fError = code;
        }
        Add("error");
    };
    converter.onStop = [this] { Add("stop"); };
}

// Both waiting methods sleep on fChanged, and this is the one place that wakes them. The value
// that belongs to an event must therefore be stored before this call.
void Events::Add(const std::string& event) {
    const std::lock_guard lock(fMutex);
    fSequence.push_back(event);
    fChanged.notify_all();
}

// Looks at the newest event alone, which relies on nothing following "stop". The predicate is
// tested before sleeping, so a stop that came earlier returns at once.
bool Events::WaitForStop() const {
    std::unique_lock lock(fMutex);
    return fChanged.wait_for(lock, kPatience,
                             [this] { return !fSequence.empty() && fSequence.back() == "stop"; });
}

bool Events::WaitForProgress() const {
    std::unique_lock lock(fMutex);
    // A stop also ends the wait, so a conversion that fails early does not hold the test until the
    // patience runs out.
    const bool ended = fChanged.wait_for(lock, kPatience, [this] {
        return (!fProgress.empty() && fProgress.back() > 0) ||
               (!fSequence.empty() && fSequence.back() == "stop");
    });
    return ended && fSequence.back() != "stop";
}

// Returns a copy made under the lock, so the caller can go through it while the converter goes on
// reporting.
std::vector<std::string> Events::Sequence() const {
    const std::lock_guard lock(fMutex);
    return fSequence;
}

std::vector<int32_t> Events::Progress() const {
    const std::lock_guard lock(fMutex);
    return fProgress;
}

int32_t Events::ErrorCode() const {
    const std::lock_guard lock(fMutex);
    return fError;
}

size_t Events::Count() const {
    const std::lock_guard lock(fMutex);
    return fSequence.size();
}

// Gathers the stream parameters first, then reads the file once to the end for group lengths and
// bit rate. A file that cannot be opened gives the default facts, with empty codec names and zero
// sizes.
StreamFacts Probe(const std::string& path) {
    StreamFacts facts;
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return facts;
    avformat_find_stream_info(context, nullptr);
    // Stays -1 without a video stream. No packet has that index, so no pictures are counted then.
    int video = -1;
    for (unsigned s = 0; s < context->nb_streams; ++s) {
        const AVStream& stream = *context->streams[s];
        const AVCodecParameters& codec = *stream.codecpar;
        if (codec.codec_type == AVMEDIA_TYPE_VIDEO) {
            video = static_cast<int>(s);
            facts.videoCodec = avcodec_get_name(codec.codec_id);
            facts.width = codec.width;
            facts.height = codec.height;
            // Display aspect is the picture size times the shape of a pixel. For 720 × 576 with
            // pixels of 64:45 that is 46080:25920, reduced to 16:9.
            av_reduce(&facts.aspect.num, &facts.aspect.den,
                      int64_t{codec.width} * codec.sample_aspect_ratio.num,
                      int64_t{codec.height} * codec.sample_aspect_ratio.den, 1000);
            facts.frameRate = stream.r_frame_rate;
        } else if (codec.codec_type == AVMEDIA_TYPE_AUDIO) {
            facts.audioCodec = avcodec_get_name(codec.codec_id);
            facts.sampleRate = codec.sample_rate;
            facts.channels = codec.ch_layout.nb_channels;
        }
    }
    std::vector<std::pair<double, int64_t>> packets;
    AVPacket* packet = av_packet_alloc();
    int pictures = 0;
    while (av_read_frame(context, packet) >= 0) {
        const AVStream& stream = *context->streams[packet->stream_index];
        // A packet without a decoding time cannot be placed in a second and is left out of the
        // peak, but it still counts as a picture below.
        if (packet->dts != AV_NOPTS_VALUE)
            packets.emplace_back(static_cast<double>(packet->dts) * av_q2d(stream.time_base),
                                 packet->size * 8);
        if (packet->stream_index == video) {
            // A closed group holds the same pictures in decoding order as in display
            // order, so counting packets numbers each group's first picture.
            if (packet->flags & AV_PKT_FLAG_KEY) facts.groupStarts.push_back(pictures);
            ++pictures;
        }
        // av_read_frame hands over a reference to the packet's data, which has to be given back
        // before the packet is filled again.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // libavformat gives the duration in units of 1/AV_TIME_BASE second. It has to be read here,
    // because the context is gone after avformat_close_input.
    facts.seconds = static_cast<double>(context->duration) / AV_TIME_BASE;
    for (size_t group = 0; group < facts.groupStarts.size(); ++group) {
        // A group ends where the next one starts, and the last one at the picture count. Starts 0,
        // 12 and 24 with 30 pictures give lengths 12, 12 and 6, so the longest is 12.
        const int end = group + 1 < facts.groupStarts.size() ? facts.groupStarts[group + 1] : pictures;
        facts.longestGroup = std::max(facts.longestGroup, end - facts.groupStarts[group]);
    }
    avformat_close_input(&context);
    // The window below needs ascending times, and the packets of different streams are interleaved
    // in file order.
    std::sort(packets.begin(), packets.end());
    int64_t bits = 0;
    // Slides a window of one second over the packets; bits is the sum from first up to but not
    // including last. With 4 bits at 0.0 s, 6 at 0.5 s and 8 at 1.0 s, the first window holds 10,
    // then the 4 leave and the 8 enter, which makes the peak 14.
    for (size_t first = 0, last = 0; first < packets.size(); bits -= packets[first++].second) {
        for (; last < packets.size() && packets[last].first < packets[first].first + 1.0; ++last)
            bits += packets[last].second;
        facts.peakBitsPerSecond = std::max(facts.peakBitsPerSecond, bits);
    }
    return facts;
}

// Finds the earliest picture time and the first loud sample in one pass over the file. Failing to
// open the file or set up the decoder gives NaN, the same answer as for sound that stays quiet.
double LoudSoundAfterFirstPicture(const std::string& path) {
    constexpr float kLoud = 0.5F;
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return NAN;
    // From here the handle owns the context, so the early return below closes the file too.
    const AV::FFmpeg::FormatContextPtr context(opened);
    avformat_find_stream_info(context.get(), nullptr);
    const int video = av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = nullptr;
    const int audio = av_find_best_stream(context.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    const AV::FFmpeg::CodecContextPtr decoder(codec != nullptr ? avcodec_alloc_context3(codec) : nullptr);
    const AV::FFmpeg::PacketPtr packet(av_packet_alloc());
    const AV::FFmpeg::FramePtr frame(av_frame_alloc());
    // The order matters: the stream index and the decoder are checked before the calls that use
    // them.
    if (video < 0 || audio < 0 || !decoder ||
        avcodec_parameters_to_context(decoder.get(), context->streams[audio]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        return NAN;
    }
    const double audioTime = av_q2d(context->streams[audio]->time_base);
    // Packets arrive in decoding order, so the first one read need not be the first shown; the
    // smallest presentation time is kept instead.
    double firstPicture = INFINITY;
    double loud = NAN;
    while (av_read_frame(context.get(), packet.get()) >= 0) {
        if (packet->stream_index == video && packet->pts != AV_NOPTS_VALUE)
            firstPicture = std::min(
                firstPicture, static_cast<double>(packet->pts) * av_q2d(context->streams[video]->time_base));
        // Decoding ends once a loud sample is found, but reading goes on to the end of the file
        // for the picture times.
        if (packet->stream_index == audio && std::isnan(loud) &&
            avcodec_send_packet(decoder.get(), packet.get()) >= 0) {
            while (std::isnan(loud) && avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
                // AC-3 decodes to planar floats; the first channel is enough.
                if (frame->format != AV_SAMPLE_FMT_FLTP) break;
                const auto* samples = reinterpret_cast<const float*>(frame->extended_data[0]);
                for (int at = 0; at < frame->nb_samples && std::isnan(loud); ++at) {
                    // Either sign counts as loud. The time is that of the frame plus the sample's
                    // place in it: sample 48 at 48000 Hz adds 0.001 s.
                    if (std::abs(samples[at]) > kLoud)
                        loud = static_cast<double>(frame->best_effort_timestamp) * audioTime +
                               static_cast<double>(at) / frame->sample_rate;
                }
            }
        }
        av_packet_unref(packet.get());
    }
    // NaN carries through the subtraction, so silence needs no branch of its own.
    return loud - firstPicture;
}

// Blocks until the converter stops. How many progress events come is not fixed, so they are
// dropped, and callers can compare with {"stop"} for success or {"error", "stop"} for failure.
std::vector<std::string> Convert(AV::Converter& converter, const std::string& task) {
    Events events(converter);
    EXPECT_EQ(converter.start(task), AV::S_OK) << converter.lastErrorText();
    EXPECT_TRUE(events.WaitForStop());
    std::vector<std::string> ending = events.Sequence();
    std::erase(ending, "process");
    return ending;
}

}  // namespace ConversionTest
