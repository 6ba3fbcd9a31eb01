// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/TimedSources.h"

#include <gtest/gtest.h>

#include "media/MediaTestSupport.h"
#include "platform/av/Result.h"
#include "support/MediaClips.h"

namespace {

using TimeLineEditing::AudioSource;
using TimeLineEditing::VideoSource;

// The code the video-files cache itself gives for the path.
int32_t CacheCode(const std::string& path) {
    // The lock is held from here to Unlock(), around all use of the cache. Lock() gives null when
    // the cache is unavailable, so this helper needs an Init with working components.
    const std::shared_ptr<AV::FileCache> cache = TimeLineEditing::VideoFilesCacheInstance->Lock();
    int32_t code = AV::S_OK;
    const std::shared_ptr<AV::MediaFile> file = cache->lockVideoFile(path, code);
    // A failed open gives no file, so there is nothing to hand back; the code is then the whole
    // answer.
    if (file) cache->unlockVideoFile(file);
    TimeLineEditing::VideoFilesCacheInstance->Unlock();
    return code;
}

class TimedSources : public MediaTest::RealMediaFixture {};

TEST_F(TimedSources, CreateFromFileTakesTheTracksTheFileHas) {
    const std::string missing = TestSupport::MediaClip("red.mkv") + ".missing";
    const int32_t missingCode = CacheCode(missing);
    // Both expectations of the missing row are built from this code, so it has to be a failure
    // before the table means anything.
    ASSERT_FALSE(AV::Succeeded(missingCode));
    const struct {
        const char* name;
        std::string path;
        int32_t videoResult;
        // The audio track a video source should select, -1 when the file has no sound. It is read
        // only when a video source was made, so the 0 in the other rows is not checked.
        int32_t audioOfVideo;
        int32_t audioResult;
    } cases[] = {
        {"sound and pictures", TestSupport::MediaClip("h264_aac.mp4"), AV::S_OK, 0, AV::S_OK},
        {"sound only", TestSupport::MediaClip("tone.wav"), AV::E_NO_VIDEO_TRACK, 0, AV::S_OK},
        {"pictures only", TestSupport::MediaClip("red.mkv"), AV::S_OK, -1, AV::E_NO_AUDIO_TRACK},
        {"missing", missing, missingCode, 0, missingCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t result = 1;
        const std::unique_ptr<VideoSource> video = VideoSource::CreateFromFile(c.path, result);
        EXPECT_EQ(result, c.videoResult);
        // A source comes back exactly when the code is S_OK; a file without the needed kind of
        // track gives null and a code of its own.
        EXPECT_EQ(video != nullptr, c.videoResult == AV::S_OK);
        if (video) {
            EXPECT_EQ(video->GetFilePath(), c.path);
            EXPECT_EQ(video->GetVideoTrack(), 0);
            EXPECT_EQ(video->GetAudioTrack(), c.audioOfVideo);
            EXPECT_EQ(video->GetSubpictureTrack(), -1);
            EXPECT_EQ(video->GetStartTime(), 0);
            // Only a lower bound, as the clip's exact length is not fixed here. The comparison
            // with GetDuration() is what shows that the range reaches the end.
            EXPECT_GT(video->GetEndTime(), 900);
            EXPECT_EQ(video->GetEndTime(), video->GetDuration()) << "the whole video";
        }
        // Reset so that the audio check cannot pass on the code left behind by the video call.
        result = 1;
        const std::unique_ptr<AudioSource> audio = AudioSource::CreateFromFile(c.path, result);
        EXPECT_EQ(result, c.audioResult);
        EXPECT_EQ(audio != nullptr, c.audioResult == AV::S_OK);
        if (audio) {
            EXPECT_EQ(audio->GetAudioTrack(), 0);
            EXPECT_GT(audio->GetEndTime(), 900);
            EXPECT_EQ(audio->GetEndTime(), audio->GetDuration()) << "the whole sound";
        }
    }
}

TEST_F(TimedSources, QuestionsGoToTheFile) {
    int32_t result = 1;
    const std::unique_ptr<VideoSource> source =
        VideoSource::CreateFromFile(TestSupport::MediaClip("h264_aac.mp4"), result);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetVideoTracksCount(), 1);
    EXPECT_EQ(source->GetAudioTracksCount(), 1);
    EXPECT_EQ(source->GetSubpictureTracksCount(), 0);
    EXPECT_TRUE(source->IsSeekable());
    std::shared_ptr<AV::VideoFormat> video;
    ASSERT_TRUE(source->GetVideoFormat(video));
    EXPECT_EQ(video->Width, 320);
    EXPECT_EQ(video->Height, 240);
    EXPECT_EQ(video->FrameRate, 25);
    std::shared_ptr<AV::AudioFormat> audio;
    ASSERT_TRUE(source->GetAudioFormat(audio));
    EXPECT_EQ(audio->SampleRate, 48000);
    EXPECT_EQ(audio->Channels, 2);

    // A track the file does not have gives nothing.
    source->SetVideoTrack(3);
    source->SetAudioTrack(3);
    // The pointer still holds the 320 by 240 format from above; a refused question must clear it,
    // not leave the old answer in place.
    EXPECT_FALSE(source->GetVideoFormat(video));
    EXPECT_EQ(video, nullptr);
    EXPECT_FALSE(source->GetAudioFormat(audio));
    // The duration depends on the selected tracks as well. Neither of them exists in the file now,
    // so it is 0.
    EXPECT_EQ(source->GetDuration(), 0);
}

TEST(TimedSourcesWithoutComponents, AnswerNothing) {
    // With a null backend the caches are unavailable, so opening by path fails with the general
    // E_FAIL.
    const TestSupport::ScopedBackend none(nullptr);
    const TimeLineEditing::Init init;
    const std::string path = TestSupport::MediaClip("h264_aac.mp4");
    int32_t result = 0;
    EXPECT_EQ(VideoSource::CreateFromFile(path, result), nullptr);
    EXPECT_EQ(result, AV::E_FAIL);
    result = 0;
    EXPECT_EQ(AudioSource::CreateFromFile(path, result), nullptr);
    EXPECT_EQ(result, AV::E_FAIL);

    // Create() takes the path and range as given and needs no cache, so it yields a source even
    // here. The questions put to that source are what fail.
    const std::unique_ptr<VideoSource> source = VideoSource::Create(path, 0, 2000);
    // Tracks are chosen first, so that the refusals below come from the unavailable cache and not
    // from an unselected track.
    source->SetVideoTrack(0);
    source->SetAudioTrack(0);
    std::shared_ptr<AV::VideoFormat> video;
    std::shared_ptr<AV::AudioFormat> audio;
    EXPECT_FALSE(source->GetVideoFormat(video));
    EXPECT_FALSE(source->GetAudioFormat(audio));
    EXPECT_EQ(video, nullptr);
    EXPECT_EQ(audio, nullptr);
    EXPECT_EQ(source->GetDuration(), 0);
    EXPECT_FALSE(source->IsSeekable());
    EXPECT_EQ(source->GetVideoTracksCount(), 0);
    EXPECT_EQ(source->GetAudioTracksCount(), 0);
    EXPECT_EQ(source->GetSubpictureTracksCount(), 0);

    // Sound has a video format of the defaults, asked of no one.
    const std::unique_ptr<AudioSource> sound = AudioSource::Create(path, 0, 2000);
    ASSERT_TRUE(sound->GetVideoFormat(video));
    EXPECT_EQ(*video, AV::VideoFormat());
}

class TimedSourcesOfFakeFiles : public MediaTest::FakeMediaFixture {};

TEST_F(TimedSourcesOfFakeFiles, TimesAreFlooredExceptAWholeFilesEnd) {
    const std::unique_ptr<VideoSource> made = VideoSource::Create("/a.mkv", 1234.9, 5000.4);
    EXPECT_EQ(made->GetStartTime(), 1234);
    EXPECT_EQ(made->GetEndTime(), 5000);
    // A negative time tells flooring from cutting off the fraction: -0.5 becomes -1, not 0.
    made->SetStartTime(-0.5);
    made->SetEndTime(99.99);
    EXPECT_EQ(made->GetStartTime(), -1);
    EXPECT_EQ(made->GetEndTime(), 99);
    EXPECT_EQ(AudioSource::Create("/a.mkv", 0.9, 1.9)->GetEndTime(), 1);

    // The end of a whole file is its own duration, fraction included. The same 5000.4 passed to
    // Create() above became 5000.
    cache().files["/a.mkv"] = TestSupport::FakeMediaInfo(1, 1, 5000.4);
    int32_t result = 1;
    EXPECT_EQ(VideoSource::CreateFromFile("/a.mkv", result)->GetEndTime(), 5000.4);
    EXPECT_EQ(AudioSource::CreateFromFile("/a.mkv", result)->GetEndTime(), 5000.4);
}

TEST_F(TimedSourcesOfFakeFiles, ClonesKeepPathRangeAndTracks) {
    const std::unique_ptr<VideoSource> video = VideoSource::Create("/a.mkv", 100, 900);
    // The three track numbers differ, so a clone that mixed them up would be caught.
    video->SetAudioTrack(1);
    video->SetVideoTrack(2);
    video->SetSubpictureTrack(3);
    const std::unique_ptr<AudioSource> copy = video->Clone();
    // Clone() returns the base type. The cast shows that the copy is still a video source and
    // gives access to its video and subpicture tracks.
    const auto* videoCopy = dynamic_cast<const VideoSource*>(copy.get());
    ASSERT_NE(videoCopy, nullptr) << "of the same class";
    EXPECT_EQ(videoCopy->GetFilePath(), "/a.mkv");
    EXPECT_EQ(videoCopy->GetStartTime(), 100);
    EXPECT_EQ(videoCopy->GetEndTime(), 900);
    EXPECT_EQ(videoCopy->GetAudioTrack(), 1);
    EXPECT_EQ(videoCopy->GetVideoTrack(), 2);
    EXPECT_EQ(videoCopy->GetSubpictureTrack(), 3);

    const std::unique_ptr<AudioSource> audio = AudioSource::Create("/b.wav", 5, 6);
    audio->SetAudioTrack(4);
    const std::unique_ptr<AudioSource> audioCopy = audio->Clone();
    // The other way round, the clone of an audio source must not turn into a video source.
    EXPECT_EQ(dynamic_cast<const VideoSource*>(audioCopy.get()), nullptr);
    EXPECT_EQ(audioCopy->GetFilePath(), "/b.wav");
    EXPECT_EQ(audioCopy->GetEndTime(), 6);
    EXPECT_EQ(audioCopy->GetAudioTrack(), 4);
}

// A video source asks about the sound and subtitles of its own video track's
// program; an audio source about all of them.
TEST_F(TimedSourcesOfFakeFiles, SoundAndSubtitlesAreThoseOfTheVideoTrack) {
    const std::shared_ptr<AV::MediaInfo> info = TestSupport::FakeMediaInfo(2, 3, 1000, 64, 48, 2);
    // Two programs share the file: the first video track has sound 0 and no subtitles, the second
    // has sounds 1 and 2 and subtitles 0 and 1.
    info->video[0].audioTracks = {0};
    info->video[0].dataTracks = {};
    info->video[1].audioTracks = {1, 2};
    info->video[1].dataTracks = {0, 1};
    // The format is copied before it is changed, so the new sample rate reaches the third sound
    // track alone, even if the tracks share one format object.
    auto longer =
        std::make_shared<AV::AudioFormat>(dynamic_cast<const AV::AudioFormat&>(*info->audio[2].format));
    longer->SampleRate = 44100;
    info->audio[2].format = longer;
    info->audio[2].durationMs = 800;
    cache().files["/two.ts"] = info;

    const std::unique_ptr<VideoSource> video = VideoSource::Create("/two.ts", 0, 1000);
    const struct {
        int32_t videoTrack, audioTracks, subpictureTracks;
    } programs[] = {{0, 1, 0}, {1, 2, 2}, {-1, 3, 2}};
    // Video track -1 selects no program, which lifts the restriction: all 3 sound and 2 subtitle
    // tracks count. The number of video tracks is 2 whichever one is selected.
    for (const auto& program : programs) {
        video->SetVideoTrack(program.videoTrack);
        EXPECT_EQ(video->GetAudioTracksCount(), program.audioTracks) << program.videoTrack;
        EXPECT_EQ(video->GetSubpictureTracksCount(), program.subpictureTracks) << program.videoTrack;
        EXPECT_EQ(video->GetVideoTracksCount(), 2);
    }
    video->SetVideoTrack(1);
    // The number counts within the program. Entry 1 of {1, 2} is the file's track 2, the one set
    // to 44100; counted over the file it would be track 1, whose rate was not changed.
    video->SetAudioTrack(1);
    std::shared_ptr<AV::AudioFormat> format;
    ASSERT_TRUE(video->GetAudioFormat(format));
    EXPECT_EQ(format->SampleRate, 44100) << "the program's second is the file's third";

    const std::unique_ptr<AudioSource> audio = AudioSource::Create("/two.ts", 0, 1000);
    // Here the number counts over the whole file, so 2 is the third sound track. The duration is
    // that track's 800, not the 1000 of the file.
    audio->SetAudioTrack(2);
    EXPECT_EQ(audio->GetAudioTracksCount(), 3);
    EXPECT_EQ(audio->GetDuration(), 800);
}

}  // namespace
