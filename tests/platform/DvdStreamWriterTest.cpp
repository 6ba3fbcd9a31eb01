// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/DvdStreamWriter.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/Quantiser.h"
#include "support/Frames.h"
#include "support/TempFolder.h"

namespace {

using AV::FFmpeg::DvdAudioEncoder;
using AV::FFmpeg::DvdMuxer;
using AV::FFmpeg::DvdVideoEncoder;

// A BGRA picture, red above and blue below, stored bottom line first.
AV::Frame RedOverBlue(int width, int height) {
    AV::Frame picture;
    picture.SetWidth(width);
    picture.SetHeight(height);
    picture.SetColorSpace(AV::ColorSpaceBGRA);
    picture.DerivePlanes();
    picture.Allocate(-1);
    for (int row = 0; row < height; ++row) {
        const bool top = row >= height / 2;
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = picture.Buffer() + row * picture.Stride(0) + x * 4;
            pixel[0] = top ? 0 : 255;
            pixel[2] = top ? 255 : 0;
            pixel[3] = 255;
        }
    }
    return picture;
}

// A flat grey I420 picture of the format's size.
AV::Frame Grey(const AV::DvdFormat& format, uint8_t level) {
    AV::Frame picture;
    picture.SetWidth(format.width);
    picture.SetHeight(format.height);
    picture.SetColorSpace(AV::ColorSpaceI420);
    picture.DerivePlanes();
    picture.Allocate(-1);
    const int32_t lumaBytes = picture.Stride(0) * picture.Height();
    std::fill_n(picture.Buffer(), lumaBytes, level);
    std::fill(picture.Buffer() + lumaBytes, picture.Buffer() + picture.BufferSize(), uint8_t{128});
    return picture;
}

// A 440 Hz tone of 24-bit mono PCM at 44.1 kHz.
AV::AudioBuffer Tone(int64_t sampleFrames) {
    AV::AudioBuffer sound;
    sound.AllocatePcm(44100, 24, 1, sampleFrames);
    uint8_t* pcm = sound.Buffer() + AV::AudioBuffer::kHeaderSize;
    for (int64_t at = 0; at < sampleFrames; ++at) {
        const auto value = static_cast<int32_t>(std::lround(4000000 * std::sin(at * 2 * M_PI * 440 / 44100)));
        for (int byte = 0; byte < 3; ++byte) *pcm++ = static_cast<uint8_t>(value >> (8 * byte));
    }
    return sound;
}

TEST(DvdStreamWriter, MuxesPicturesAndSoundFedStraightIn) {
    // As a menu page feeds it: pictures one by one, sound in pieces of its own form.
    const TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "menu.mpg").string();
    AV::DvdFormat format;
    format.videoBitrate = 4000000;
    format.videoMaxBitrate = 8000000;
    format.audioBitrate = 192000;
    DvdVideoEncoder pictures(format);
    DvdAudioEncoder sound(format);
    DvdMuxer muxer(format);
    ASSERT_TRUE(pictures.Open(0));
    ASSERT_TRUE(sound.Open());
    ASSERT_TRUE(muxer.Open(path));
    const AVRational pictureTime = DvdVideoEncoder::TimeBase(format);
    const AV::FFmpeg::PacketSink toVideo = [&](AVPacket& packet) {
        return muxer.WriteVideo(packet, pictureTime);
    };
    const AV::FFmpeg::PacketSink toAudio = [&](AVPacket& packet) {
        return muxer.WriteAudio(packet, DvdAudioEncoder::TimeBase());
    };
    const AV::Frame picture = RedOverBlue(720, 576);
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_TRUE(pictures.Encode(picture, false, toVideo)) << frame;
        if (frame % 10 == 9) {
            ASSERT_TRUE(sound.Encode(Tone(17640), toAudio));
        }
    }
    ASSERT_TRUE(pictures.Finish(toVideo));
    ASSERT_TRUE(sound.Finish(toAudio));
    ASSERT_TRUE(muxer.Close());

    const ConversionTest::StreamFacts facts = ConversionTest::Probe(path);
    EXPECT_EQ(facts.videoCodec, "mpeg2video");
    EXPECT_EQ(facts.width, 720);
    EXPECT_EQ(facts.height, 576);
    EXPECT_EQ(av_cmp_q(facts.aspect, AVRational{4, 3}), 0);
    // Groups are closed off at the longest PAL length.
    EXPECT_EQ(facts.groupStarts, (std::vector<int>{0, 15, 30}));
    EXPECT_EQ(facts.audioCodec, "ac3");
    EXPECT_EQ(facts.sampleRate, 48000);
    EXPECT_EQ(facts.channels, 2);
    EXPECT_NEAR(facts.seconds, 1.6, 0.05);

    // The top of the picture stays on top.
    const std::shared_ptr<AV::FileCache> files = AV::MakeDefaultBackend()->CreateVideoFilesCache();
    int32_t result = 0;
    const std::shared_ptr<AV::MediaFile> file = files->lockVideoFile(path, result);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->selectVideoTrack(0), AV::S_OK);
    const std::shared_ptr<AV::Frame> decoded = file->readVideoFrame();
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->ColorSpace(), AV::ColorSpaceI420);
    const auto chroma = [&](int plane, int line) {
        return static_cast<int>(decoded->PlaneData(plane)[line / 2 * decoded->Stride(plane) + 180]);
    };
    // Red has much red difference (V, plane 2) and little blue difference (U, plane 1).
    EXPECT_GT(chroma(2, 100), 200);
    EXPECT_LT(chroma(1, 100), 128);
    EXPECT_GT(chroma(1, 476), 200);
    EXPECT_LT(chroma(2, 476), 128);
    files->unlockVideoFile(file);
}

TEST(DvdStreamWriter, EncodesEveryPictureAsItWasGiven) {
    // The encoder holds pictures back for its B-frames while the next are
    // given: each must come out with its own level, in the order given.
    AV::DvdFormat format;
    format.videoBitrate = 4000000;
    format.videoMaxBitrate = 8000000;
    DvdVideoEncoder encoder(format);
    ASSERT_TRUE(encoder.Open(0));
    std::vector<AV::FFmpeg::PacketPtr> packets;
    const AV::FFmpeg::PacketSink keep = [&](AVPacket& packet) {
        packets.emplace_back(av_packet_clone(&packet));
        return packets.back() != nullptr;
    };
    std::vector<int> given;
    for (int picture = 0; picture < 30; ++picture) {
        given.push_back(16 + 7 * picture);
        ASSERT_TRUE(encoder.Encode(Grey(format, static_cast<uint8_t>(given.back())), false, keep)) << picture;
    }
    ASSERT_TRUE(encoder.Finish(keep));

    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MPEG2VIDEO);
    const AV::FFmpeg::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    ASSERT_TRUE(decoder);
    ASSERT_EQ(avcodec_open2(decoder.get(), codec, nullptr), 0);
    const AV::FFmpeg::FramePtr decoded(av_frame_alloc());
    std::vector<int> levels;
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder.get(), decoded.get()) == 0) {
            levels.push_back(
                decoded->data[0][decoded->height / 2 * decoded->linesize[0] + decoded->width / 2]);
            av_frame_unref(decoded.get());
        }
    };
    for (const AV::FFmpeg::PacketPtr& packet : packets) {
        ASSERT_EQ(avcodec_send_packet(decoder.get(), packet.get()), 0);
        receive();
    }
    ASSERT_EQ(avcodec_send_packet(decoder.get(), nullptr), 0);
    receive();
    ASSERT_EQ(levels.size(), given.size());
    for (size_t picture = 0; picture < given.size(); ++picture)
        EXPECT_NEAR(levels[picture], given[picture], 3) << picture;
}

// What an encoder made of noisy pictures.
struct NoiseEncoding {
    // The bits of the pictures shown in the first second.
    int64_t firstSecondBits = 0;
    // The step of the last P picture.
    int32_t lastStep = 0;
};

NoiseEncoding EncodeNoise(const AV::DvdFormat& format, const AV::FFmpeg::PictureControl& control,
                          int pictures) {
    DvdVideoEncoder encoder(format);
    NoiseEncoding encoding;
    if (!encoder.Open(0, control)) return encoding;
    const int rate = format.FrameRateNumerator() / format.FrameRateDenominator();
    const AV::FFmpeg::PacketSink measure = [&](AVPacket& packet) {
        const AV::FFmpeg::EncodedPicture picture = AV::FFmpeg::ReadEncodedPicture(packet);
        if (packet.pts < rate) encoding.firstSecondBits += int64_t{packet.size} * 8;
        if (picture.type == AV_PICTURE_TYPE_P)
            encoding.lastStep = AV::FFmpeg::StepOfLambda(picture.lambda, control.nonLinear);
        return true;
    };
    std::mt19937 random(11);
    for (int at = 0; at < pictures; ++at)
        if (!encoder.Encode(*TestSupport::NoisyPicture(format.width, format.height, 48, random), at % 12 == 0,
                            measure))
            return {};
    if (!encoder.Finish(measure)) return {};
    return encoding;
}

// libavcodec's rate control, started afresh with a full buffer, spends far
// beyond the average on its first pictures. An encoder opened again where
// a run stood, told the step of the pictures before, goes on from there:
// its first second takes at most 1.2 times the average.
TEST(DvdStreamWriter, AnEncoderStartedWhereTheRunStoodOpensWithoutABurst) {
    AV::DvdFormat format;
    format.width = 704;
    format.wide = true;
    format.videoBitrate = 2500000;
    format.videoMaxBitrate = 9800000;
    AV::FFmpeg::PictureControl control;
    control.bufferLevel = AV::kDvdVbvBits;
    const NoiseEncoding fresh = EncodeNoise(format, control, 75);
    ASSERT_GT(fresh.lastStep, 0);
    EXPECT_GT(fresh.firstSecondBits, 1.2 * format.videoBitrate) << "the fresh start spends no burst";
    control.startStep = fresh.lastStep;
    const NoiseEncoding started = EncodeNoise(format, control, 25);
    EXPECT_LE(started.firstSecondBits, 1.2 * format.videoBitrate);
}

}  // namespace
