// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegAudioFileWriter.h"

#include <algorithm>
#include <array>

#include "platform/av/Result.h"
#include "platform/av/ffmpeg/DvdStreamWriter.h"
#include "platform/av/ffmpeg/Log.h"

namespace AV::FFmpeg {
namespace {

// Turns blocks of interleaved 16-bit PCM into an MP3 file. setFormat comes first, then createFile
// opens encoder and muxer; from there on a set fMuxer means that a file is open. write appends
// samples to fPending, EncodePending cuts them into encoder frames, EncodeFrame spreads each over
// planes, and DrainToMuxer carries the packets to the file. close sends the remainder down the
// same path before it writes the trailer.
constexpr int32_t kBitsPerSample = 16;

}  // namespace

FFmpegAudioFileWriter::FFmpegAudioFileWriter() : fPacket(av_packet_alloc()), fFrame(av_frame_alloc()) {
    RouteLog();
}

// The result of close is lost here; a caller that must know whether the file was finished calls
// close itself.
FFmpegAudioFileWriter::~FFmpegAudioFileWriter() {
    if (fMuxer) close();
}

int32_t FFmpegAudioFileWriter::setFormat(int32_t rate, int32_t kbps, int32_t channels) {
    if (fMuxer) return E_FAIL;
    if (rate <= 0 || kbps <= 0 || channels < 1 || channels > 2) return E_INVALIDARG;
    fFormat = PcmFormat{rate, kBitsPerSample, channels, 0};
    // A rate above 0 also marks the format as set: createFile refuses while this is 0.
    fKbps = kbps;
    return S_OK;
}

int32_t FFmpegAudioFileWriter::createFile(const std::filesystem::path& path, int32_t type) {
    if (type != kTypeMp3) return E_INVALIDARG;
    if (fMuxer || fKbps == 0 || !fPacket || !fFrame) return E_FAIL;
    fPending.clear();
    fNextPts = 0;
    // The encoder goes first, because OpenMuxer copies the stream's parameters from it.
    if (OpenEncoder() && OpenMuxer(path)) return S_OK;
    // A failed start must not leave fMuxer set, or write and close would take the file for open.
    fMuxer.reset();
    fEncoder.reset();
    return E_FAIL;
}

bool FFmpegAudioFileWriter::OpenEncoder() {
    const AVCodec* codec = avcodec_find_encoder_by_name("libmp3lame");
    if (codec == nullptr) return false;
    fEncoder.reset(avcodec_alloc_context3(codec));
    if (!fEncoder) return false;
    fEncoder->sample_rate = fFormat.sampleRate;
    // Planar samples, one plane for each channel, which is why EncodeFrame takes the interleaved
    // input apart.
    fEncoder->sample_fmt = AV_SAMPLE_FMT_S16P;
    av_channel_layout_default(&fEncoder->ch_layout, fFormat.channels);
    // A bit rate without a quality setting makes libmp3lame encode at a constant rate.
    fEncoder->bit_rate = int64_t{fKbps} * 1000;
    // One tick is one sample frame, so a frame's pts is the count of sample frames sent before it.
    fEncoder->time_base = {1, fFormat.sampleRate};
    return avcodec_open2(fEncoder.get(), codec, nullptr) >= 0;
}

bool FFmpegAudioFileWriter::OpenMuxer(const std::filesystem::path& path) {
    AVFormatContext* context = nullptr;
    if (avformat_alloc_output_context2(&context, nullptr, "mp3", nullptr) < 0) return false;
    fMuxer.reset(context);
    AVStream* stream = avformat_new_stream(context, nullptr);
    if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, fEncoder.get()) < 0)
        return false;
    stream->time_base = fEncoder->time_base;
    // The path names a local file, never a protocol.
    return avio_open(&context->pb, ("file:" + path.string()).c_str(), AVIO_FLAG_WRITE) >= 0 &&
           avformat_write_header(context, nullptr) >= 0;
}

int32_t FFmpegAudioFileWriter::write(const Platform::SafeArray& buffer) {
    if (!fMuxer) return E_FAIL;
    if (!HeaderMatches(buffer)) return E_INVALIDARG;
    const uint8_t* bytes = buffer.Data() + AudioBuffer::kHeaderSize;
    const size_t frameBytes = size_t{2} * fFormat.channels;
    // Counts single samples and drops an incomplete sample frame at the end: 10 bytes of stereo
    // give 10 / 4 * 2 = 4 samples.
    const size_t samples = (buffer.Size() - AudioBuffer::kHeaderSize) / frameBytes * fFormat.channels;
    // The low byte comes first whatever the machine's own order: 0x34 0x12 gives 0x1234.
    for (size_t i = 0; i < samples; ++i)
        fPending.push_back(static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return EncodePending(false) ? S_OK : E_FAIL;
}

// Builds the header that fFormat calls for and compares it byte by byte, so a block of another
// rate or channel count is refused before its samples are read.
bool FFmpegAudioFileWriter::HeaderMatches(const Platform::SafeArray& buffer) const {
    if (buffer.ElementSize() != 1 || buffer.Size() < AudioBuffer::kHeaderSize) return false;
    std::array<uint8_t, AudioBuffer::kHeaderSize> expected{};
    AudioBuffer::WritePcmHeader(expected, fFormat, AudioBuffer::HeaderForm::Plain);
    return std::equal(expected.begin(), expected.end(), buffer.Data());
}

// With an encoder frame of 1152 and 3000 sample frames pending, two frames are encoded and 696
// wait for the next write; with all set, those 696 go out as well.
bool FFmpegAudioFileWriter::EncodePending(bool all) {
    const int32_t frameSize = fEncoder->frame_size;
    for (;;) {
        const auto pending = static_cast<int32_t>(fPending.size() / fFormat.channels);
        if (pending == 0 || (pending < frameSize && !all)) return true;
        if (!EncodeFrame(std::min(pending, frameSize))) return false;
    }
}

bool FFmpegAudioFileWriter::EncodeFrame(int32_t sampleFrames) {
    AVFrame& frame = *fFrame;
    // Drops the last frame's buffers and resets its fields, so it has to come before the new ones
    // are set.
    av_frame_unref(&frame);
    // An encoder that takes no shorter last frame gets it filled up with silence.
    const bool shortAllowed = (fEncoder->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
    frame.nb_samples = shortAllowed ? sampleFrames : fEncoder->frame_size;
    frame.format = AV_SAMPLE_FMT_S16P;
    frame.sample_rate = fFormat.sampleRate;
    if (av_channel_layout_copy(&frame.ch_layout, &fEncoder->ch_layout) < 0 ||
        av_frame_get_buffer(&frame, 0) < 0)
        return false;
    // Covers the part past sampleFrames, which the copy below leaves untouched when the frame is
    // filled up.
    av_samples_set_silence(frame.data, 0, frame.nb_samples, fFormat.channels, AV_SAMPLE_FMT_S16P);
    for (int32_t channel = 0; channel < fFormat.channels; ++channel) {
        auto* plane = reinterpret_cast<int16_t*>(frame.data[channel]);
        // In stereo, sample 3 of the second channel is fPending[3 * 2 + 1], the eighth value.
        for (int32_t i = 0; i < sampleFrames; ++i) plane[i] = fPending[i * fFormat.channels + channel];
    }
    fPending.erase(fPending.begin(), fPending.begin() + int64_t{sampleFrames} * fFormat.channels);
    frame.pts = fNextPts;
    fNextPts += frame.nb_samples;
    return avcodec_send_frame(fEncoder.get(), &frame) >= 0 && DrainToMuxer();
}

bool FFmpegAudioFileWriter::DrainToMuxer() {
    return Drain(*fEncoder, *fPacket, [this](AVPacket& packet) {
        packet.stream_index = 0;
        // avformat_write_header may have replaced the time base asked for in OpenMuxer, so the
        // stream's present one is used.
        av_packet_rescale_ts(&packet, fEncoder->time_base, fMuxer->streams[0]->time_base);
        return av_interleaved_write_frame(fMuxer.get(), &packet) >= 0;
    });
}

int32_t FFmpegAudioFileWriter::close() {
    if (!fMuxer) return E_FAIL;
    // The null frame tells the encoder that no more input comes, which makes it give up the
    // packets it still holds. A failure skips the later steps here, but the file is closed all the
    // same.
    const bool encoded =
        EncodePending(true) && avcodec_send_frame(fEncoder.get(), nullptr) >= 0 && DrainToMuxer();
    const bool finished = encoded && av_write_trailer(fMuxer.get()) >= 0;
    // Comes after the trailer, which is still written through pb; a failure to write out the last
    // buffered bytes shows up here.
    const bool closed = avio_closep(&fMuxer->pb) >= 0;
    fMuxer.reset();
    fEncoder.reset();
    fPending.clear();
    return finished && closed ? S_OK : E_FAIL;
}

}  // namespace AV::FFmpeg
