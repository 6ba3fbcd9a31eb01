// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Probing checked against ffprobe on the same clips.
#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/av/Backend.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "support/MediaClips.h"
#include "support/Program.h"

namespace {

// Runs ffprobe on the test clips and compares its answers with what the file cache's settings and
// media files report. RunFFprobe sorts the streams of the JSON by type, and the helpers after it
// turn ffprobe's texts into numbers the tests can compare. Tracks are matched by their index, so
// both sides must list the streams of a type in the same order. The last test checks single clips
// mostly against fixed values instead.
struct ProbedByFFprobe {
    bool readable = false;
    QJsonArray video, audio, data;
    QJsonArray programs;
    double formatStart = 0;
    double formatDuration = 0;
};

ProbedByFFprobe RunFFprobe(const std::string& path) {
    const TestSupport::ProgramOutput output = TestSupport::RunProgram(
        {"ffprobe", "-v", "quiet", "-of", "json", "-show_format", "-show_streams", "-show_programs", path});
    ProbedByFFprobe probed;
    // When ffprobe fails, the lookups below find nothing and leave empty arrays and zeros, so
    // callers have to look at readable first.
    probed.readable = output.exitCode == 0;
    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(output.standardOutput)).object();
    for (const QJsonValue value : root["streams"].toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream["codec_type"].toString();
        // A cover picture comes as a video stream marked attached_pic. It is left out, so
        // cover.mp3 counts as having no video track.
        if (type == "video" && stream["disposition"].toObject()["attached_pic"].toInt() == 0)
            probed.video.append(stream);
        if (type == "audio") probed.audio.append(stream);
        if (type == "subtitle") probed.data.append(stream);
    }
    probed.programs = root["programs"].toArray();
    probed.formatStart = root["format"].toObject()["start_time"].toString().toDouble();
    probed.formatDuration = root["format"].toObject()["duration"].toString().toDouble();
    return probed;
}

// Takes both "30000/1001", which gives 29.97, and "16:9". A zero divisor, as in "0/0", or text
// that isn't two parts gives 0.
double Rational(const QString& text) {
    const QStringList parts = text.split(QChar(text.contains('/') ? '/' : ':'));
    return parts.size() == 2 && parts[1].toDouble() != 0 ? parts[0].toDouble() / parts[1].toDouble() : 0;
}

// The stream's duration in ms as ffprobe gives it, or the file's from the stream's start.
double DurationMs(const QJsonObject& stream, const ProbedByFFprobe& probed) {
    if (stream.contains("duration")) return stream["duration"].toString().toDouble() * 1000;
    // For example, a stream that starts 0.5 s after the start of a 10 s file is taken to last 9500
    // ms.
    return (probed.formatDuration - (stream["start_time"].toString().toDouble() - probed.formatStart)) * 1000;
}

// The two 5.1 layouts share their lowest four bits and differ in the pair for the surround
// speakers. A layout that is absent or not in the table gives 0, so a clip with another named
// layout needs an entry here.
uint32_t LayoutMask(const QString& layout) {
    static const std::map<QString, uint32_t> masks = {
        {"mono", 0x4}, {"stereo", 0x3}, {"5.1", 0x3F}, {"5.1(side)", 0x60F}};
    const auto found = masks.find(layout);
    return found == masks.end() ? 0 : found->second;
}

class MediaProbe : public ::testing::Test {
protected:
    std::shared_ptr<AV::FileCache> fCache = AV::MakeDefaultBackend()->CreateVideoFilesCache();
};

TEST_F(MediaProbe, AgreesWithFFprobe) {
    // Damaged files and one of random bytes are among the clips. Whether they should open is not
    // written down here but taken from ffprobe's exit code.
    for (const char* clip :
         {"h264_aac.mp4", "two_audio.mkv", "tone.wav", "cover.mp3", "pal_dvd.mpg", "ntsc.mp4",
          "two_programs.ts", "seek.mkv", "truncated.mp4", "truncated.mpg", "random.bin"}) {
        SCOPED_TRACE(clip);
        const std::string path = TestSupport::MediaClip(clip);
        const ProbedByFFprobe expected = RunFFprobe(path);
        int32_t result = 0;
        const std::shared_ptr<AV::MediaFile> file = fCache->lockVideoFile(path, result);
        const std::shared_ptr<AV::FileSetting> setting = fCache->getFileSetting(path);
        EXPECT_EQ(result, expected.readable ? AV::S_OK : AV::E_FAIL);
        ASSERT_EQ(setting != nullptr, expected.readable);
        ASSERT_EQ(file != nullptr, expected.readable);
        // An unreadable clip was given no file, as just checked, so there is nothing to compare or
        // unlock.
        if (!expected.readable) continue;

        EXPECT_TRUE(setting->SeekEnabled());
        // These counts stop the test when they differ, because the loops below use one index for
        // both sides.
        ASSERT_EQ(setting->videoTracksCount(), expected.video.size());
        ASSERT_EQ(setting->audioTracksCount(), expected.audio.size());
        EXPECT_EQ(setting->dataTracksCount(), expected.data.size());
        EXPECT_EQ(file->videoTracksCount(), expected.video.size());
        EXPECT_EQ(file->audioTracksCount(), expected.audio.size());

        // The tolerance for durations: one video frame, or 40 ms for a clip without video. The
        // video loop sets it, so it has to run before the audio loop, which uses the value of the
        // last video track.
        double frameMs = 40;
        for (int track = 0; track < setting->videoTracksCount(); ++track) {
            const QJsonObject stream = expected.video[track].toObject();
            const std::shared_ptr<AV::VideoFormat> format = setting->videoFormat(track);
            ASSERT_TRUE(format);
            EXPECT_EQ(format->Codec, stream["codec_name"].toString().toStdString());
            EXPECT_EQ(format->Width, stream["width"].toInt());
            EXPECT_EQ(format->Height, stream["height"].toInt());
            EXPECT_NEAR(format->FrameRate, Rational(stream["avg_frame_rate"].toString()), 1e-9);
            const QString aspect = stream["display_aspect_ratio"].toString();
            const int divisor = std::gcd(format->Width, format->Height);
            // Without a usable aspect from ffprobe the picture's own size counts, reduced to
            // lowest terms: 720 × 576 has the divisor 144 and gives 5:4.
            const QString sizeAspect =
                QString("%1:%2").arg(format->Width / divisor).arg(format->Height / divisor);
            EXPECT_EQ(QString("%1:%2").arg(format->AspectRatioX).arg(format->AspectRatioY),
                      aspect.isEmpty() || aspect == "0:1" ? sizeAspect : aspect);
            frameMs = 1000 / format->FrameRate;
            EXPECT_NEAR(setting->videoDuration(track), DurationMs(stream, expected), frameMs);
        }
        for (int track = 0; track < setting->audioTracksCount(); ++track) {
            const QJsonObject stream = expected.audio[track].toObject();
            const std::shared_ptr<AV::AudioFormat> format = setting->audioFormat(track);
            ASSERT_TRUE(format);
            EXPECT_EQ(format->Codec, stream["codec_name"].toString().toStdString());
            EXPECT_EQ(format->SampleRate, stream["sample_rate"].toString().toInt());
            EXPECT_EQ(format->Channels, stream["channels"].toInt());
            EXPECT_EQ(format->ChannelsMask, LayoutMask(stream["channel_layout"].toString()));
            EXPECT_NEAR(setting->audioDuration(track), DurationMs(stream, expected), frameMs);
        }
        // Gives the file back before the next clip is locked.
        fCache->unlockVideoFile(file);
    }
}

TEST_F(MediaProbe, ProgramsDecideWhichAudioTracksGoWithAVideoTrack) {
    const std::string path = TestSupport::MediaClip("two_programs.ts");
    const ProbedByFFprobe expected = RunFFprobe(path);
    const std::shared_ptr<AV::FileSetting> setting = fCache->getFileSetting(path);
    ASSERT_TRUE(setting);
    ASSERT_EQ(expected.programs.size(), 2);
    ASSERT_EQ(setting->videoTracksCount(), 2);
    int32_t result = 0;
    const std::shared_ptr<AV::MediaFile> file = fCache->lockVideoFile(path, result);
    ASSERT_TRUE(file);
    for (int video = 0; video < 2; ++video) {
        // ffprobe lists each program's streams, one video and its audio.
        const QJsonArray streams = expected.programs[video].toObject()["streams"].toArray();
        // Adds one for each stream whose type is audio, as a true comparison counts as 1.
        int audio = 0;
        for (const QJsonValue stream : streams)
            audio += stream.toObject()["codec_type"].toString() == "audio";
        // The setting and the file each keep their own selected video track, so both are told.
        setting->selectVideoTrack(video);
        EXPECT_EQ(setting->audioTracksCount(), audio) << video;
        ASSERT_EQ(file->selectVideoTrack(video), AV::S_OK);
        EXPECT_EQ(file->audioTracksCount(), audio) << video;
        // Audio tracks are numbered from 0 within the selected program, so its count is the first
        // number out of range and one less is its last track.
        EXPECT_EQ(file->selectAudioTrack(audio), AV::E_FAIL);
        EXPECT_EQ(file->selectAudioTrack(audio - 1), AV::S_OK);
        EXPECT_GT(file->audioDuration(), 900);
    }
    // Without a video track the programs no longer narrow the choice, and the audio tracks of both
    // are counted.
    setting->selectVideoTrack(-1);
    EXPECT_EQ(setting->audioTracksCount(), 3);
    fCache->unlockVideoFile(file);
}

TEST_F(MediaProbe, KnowsTheFormatsOfTheClips) {
    const auto setting = [&](const char* clip) {
        return fCache->getFileSetting(TestSupport::MediaClip(clip));
    };

    const auto dvd = setting("pal_dvd.mpg");
    ASSERT_TRUE(dvd);
    const auto dvdVideo = dvd->videoFormat(0);
    EXPECT_EQ(dvdVideo->AspectRatioX, 16);
    EXPECT_EQ(dvdVideo->AspectRatioY, 9);
    EXPECT_EQ(dvdVideo->fccHandler(), 0x3247504Du);
    EXPECT_TRUE(AV::IsMPEG2VideoFormat(dvdVideo.get()));
    EXPECT_EQ(dvdVideo->ColorSpace, AV::ColorSpaceI420);
    EXPECT_NEAR(dvd->videoDuration(0), 2000, 1);
    EXPECT_EQ(dvd->audioFormat(0)->FormatTag(), 0x2000);

    const auto wav = setting("tone.wav");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->audioFormat(0)->SampleSize, 24);
    EXPECT_EQ(wav->audioFormat(0)->FormatTag(), 1);
    // Exact, since 66150 frames at 44100 Hz are 1500 ms without rounding.
    EXPECT_EQ(wav->audioDuration(0), 1500);
    // A track number that doesn't exist gives a null format and a duration of 0, not a failure.
    EXPECT_EQ(wav->videoFormat(0), nullptr);
    EXPECT_EQ(wav->audioFormat(1), nullptr);
    EXPECT_EQ(wav->audioDuration(-1), 0);

    const auto mkv = setting("two_audio.mkv");
    ASSERT_TRUE(mkv);
    EXPECT_EQ(mkv->audioFormat(0)->SampleSize, 16);
    EXPECT_EQ(mkv->audioFormat(1)->ChannelsMask, 0x60Fu);

    // Compared exactly, so a rate rounded to 29.97 would not pass.
    EXPECT_EQ(setting("ntsc.mp4")->videoFormat(0)->FrameRate, 30000.0 / 1001.0);
    EXPECT_EQ(setting("cover.mp3")->videoTracksCount(), 0);
    EXPECT_EQ(setting("h264_aac.mp4")->videoFormat(0)->InternalCodecType(), 257);
    EXPECT_EQ(fCache->getFileSetting("/no/such/file.mp4"), nullptr);
    // Starts as success, so the refused lock has to write the failure.
    int32_t result = AV::S_OK;
    EXPECT_EQ(fCache->lockVideoFile("/no/such/file.mp4", result), nullptr);
    EXPECT_EQ(result, AV::E_FAIL);
    // Confirms that ffprobe refuses the missing path too.
    EXPECT_NE(TestSupport::RunProgram({"ffprobe", "-v", "quiet", "/no/such/file.mp4"}).exitCode, 0);
}

}  // namespace
