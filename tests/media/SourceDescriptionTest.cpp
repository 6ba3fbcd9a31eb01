// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evo/EvoNumberText.h"
#include "media/ClipParams.h"
#include "media/MediaSources.h"
#include "media/MediaTestSupport.h"
#include "media/MediaUtilsEx.h"
#include "platform/av/Result.h"
#include "support/MediaClips.h"

namespace {

using namespace Evo;
using EvoTest::FailsCheck;
using EvoTest::ReadData;

// The file the fake cache knows: 320 × 240 shown 16:9 at 29.97 fps, coded
// H.264 at 1 Mbit/s, with stereo sound of mask 3 and a subtitle track.
std::shared_ptr<AV::MediaInfo> TitleFile() {
    // The fake file's formats are copied, changed and put back as new objects. The casts are to
    // references, so a format of another kind would throw std::bad_cast and not pass unnoticed.
    std::shared_ptr<AV::MediaInfo> info = TestSupport::FakeMediaInfo(1, 1, 5000.4, 320, 240, 1);
    auto video =
        std::make_shared<AV::VideoFormat>(dynamic_cast<const AV::VideoFormat&>(*info->video[0].format));
    video->AspectRatioX = 16;
    video->AspectRatioY = 9;
    video->FrameRate = 29.97;
    video->Codec = "h264";
    video->Bitrate = 1000000;
    info->video[0].format = video;
    auto audio =
        std::make_shared<AV::AudioFormat>(dynamic_cast<const AV::AudioFormat&>(*info->audio[0].format));
    audio->ChannelsMask = 3;
    audio->Codec = "aac";
    info->audio[0].format = audio;
    return info;
}

// The start and end times of each source of a description, in order.
std::vector<std::pair<std::string, std::string>> Pieces(const std::string& description) {
    // The uneven spaces around the equals signs are those that VideoSourceToXML writes, and the
    // pattern has to follow them exactly or it finds nothing. It is static because the iterators
    // keep a pointer to it, and so that it is compiled once.
    static const std::regex piece("StartTime =\"([^\"]*)\" EndTime = \"([^\"]*)\"");
    std::vector<std::pair<std::string, std::string>> pieces;
    for (auto it = std::sregex_iterator(description.begin(), description.end(), piece);
         it != std::sregex_iterator(); ++it) {
        pieces.emplace_back((*it)[1], (*it)[2]);
    }
    return pieces;
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class SourceDescription : public MediaTest::FakeMediaFixture {
protected:
    void TearDown() override {
        // The separator is a global that one of the tests sets to a comma. It is put back here so
        // that later tests write their numbers with a point, even after a failure.
        DecimalSeparator = '.';
        FakeMediaFixture::TearDown();
    }

    // Leaves the audio track at the default of TClipParams, so a test that wants sound sets it.
    // The path is fixed, and a test that needs the file's own formats has to put an entry under
    // the same path in the cache.
    Ref<TClipParams> Clip(double start, double duration, double fade) {
        Ref<TClipParams> clip = MakeRef<TClipParams>();
        clip->fFilePath = "/clips/loop.mkv";
        clip->fStartTime = start;
        clip->fClipDuration = duration;
        clip->fFadeSize = fade;
        clip->fVideoTrack = 0;
        return clip;
    }
};

TEST_F(SourceDescription, VideoSourceElementsEscapeThePathAndWriteTheTimes) {
    const struct {
        const char* name;
        std::string path;
        int32_t audio, video, subpicture;
        double start, end;
        char separator;
        std::string element;
    } cases[] = {
        {"the example", "C:\\a&b.avi", 0, 0, -1, 0, 5000, '.',
         "<VideoSource FilePath =\"C:\\a&amp;b.avi\" AudioTrack =\"0\" StartTime =\"0\" EndTime = \"5000\" "
         "VideoTrack = \"0\" SPTrack = \"-1\" ><VideoTransforms /><AudioTransforms /></VideoSource>"},
        {"not Latin, every character to escape", "/видео/l'été \"2\" & <1>.mkv", -1, 1, 2, 40, 80, '.',
         "<VideoSource FilePath =\"/видео/l&apos;été &quot;2&quot; &amp; &lt;1&gt;.mkv\" AudioTrack =\"-1\" "
         "StartTime =\"40\" EndTime = \"80\" VideoTrack = \"1\" SPTrack = \"2\" ><VideoTransforms "
         "/><AudioTransforms /></VideoSource>"},
        {"a fraction under a decimal comma", "/a.mkv", 1, 0, -1, 0, 12345.5, ',',
         "<VideoSource FilePath =\"/a.mkv\" AudioTrack =\"1\" StartTime =\"0\" EndTime = \"12345,5\" "
         "VideoTrack = \"0\" SPTrack = \"-1\" ><VideoTransforms /><AudioTransforms /></VideoSource>"},
    };
    for (const auto& c : cases) {
        // Must be set before the element is written. With a comma, 12345.5 comes out as "12345,5".
        DecimalSeparator = c.separator;
        // Through a file's own source, whose end may keep a fraction.
        cache().files[c.path] = TestSupport::FakeMediaInfo(2, 2, c.end, 64, 48, 3);
        int32_t result = 0;
        std::unique_ptr<TimeLineEditing::VideoSource> source =
            TimeLineEditing::VideoSource::CreateFromFile(c.path, result);
        ASSERT_TRUE(source) << c.name;
        // The start and the tracks are set by hand, but not the end: the EndTime in the element is
        // what the source took from the file.
        source->SetStartTime(c.start);
        source->SetAudioTrack(c.audio);
        source->SetVideoTrack(c.video);
        source->SetSubpictureTrack(c.subpicture);
        EXPECT_EQ(VideoSourceToXML(*source), c.element) << c.name;
    }
    EXPECT_EQ(VideoComposeXML(100),
              "<VideoCompose Time = \"100\" effectid =\"1\" AudioEffectID = \"2\" >\r\n"
              "</VideoCompose>");
}

TEST_F(SourceDescription, ClipLoopsCrossFadeIntoThemselves) {
    // The whole text is compared once here; the table below looks only at the times and the number
    // of transitions.
    EXPECT_EQ(MakeClipSourceXML(*Clip(0, 10000, 1000), 20000, nullptr, nullptr),
              ReadData("clip_loop_source.xml"));

    using Times = std::vector<std::pair<std::string, std::string>>;
    // The first piece starts after the fade, full clips follow, then the rest, then a last piece
    // as long as the fade. In the first case each round adds 10000-1000 = 9000, so two rounds
    // leave 20000-18000 = 2000, hence 500 to 2500, and the fade piece is 500 to 1500. In the
    // fourth, 9500-9000 = 500 is no longer than the fade, and the rest is dropped. With fractions,
    // 10000-3*2500.75 = 2497.75 is left; added to the start of 0.5 that is 2498.25, floored to
    // 2498 only when written.
    const struct {
        const char* name;
        double start, duration, fade, total;
        Times pieces;
        size_t transitions;
    } cases[] = {
        {"the example, later in the file", 500, 10000, 1000, 20000,
         Times{{"1500", "10500"}, {"500", "10500"}, {"500", "2500"}, {"500", "1500"}}, 3},
        {"no fade: no transition, no fade piece", 0, 10000, 0, 25000,
         Times{{"0", "10000"}, {"0", "10000"}, {"0", "5000"}}, 0},
        {"a total below the clip", 0, 10000, 1000, 4000, Times{{"1000", "10000"}, {"0", "1000"}}, 1},
        {"a rest no longer than the fade", 0, 10000, 1000, 9500, Times{{"1000", "10000"}, {"0", "1000"}}, 1},
        {"fractions floored", 0.5, 3000.75, 500, 10000,
         Times{{"500", "3001"}, {"0", "3001"}, {"0", "3001"}, {"0", "2498"}, {"0", "500"}}, 4},
        {"pieces of 50 ms", 0, 1050, 1000, 20000, Times{}, 0},
        {"a total of 99 ms", 0, 10000, 1000, 99, Times{}, 0},
        {"an endless total", 0, 10000, 1000, std::numeric_limits<double>::infinity(), Times{}, 0},
        {"a total that is not a number", 0, 10000, 1000, std::nan(""), Times{}, 0},
    };
    for (const auto& c : cases) {
        const std::string description =
            MakeClipSourceXML(*Clip(c.start, c.duration, c.fade), c.total, nullptr, nullptr);
        EXPECT_EQ(Pieces(description), c.pieces) << c.name;
        EXPECT_EQ(Count(description, "<VideoCompose"), c.transitions) << c.name;
        // Where no loop can be made, the result is an empty string, not a description without
        // sources.
        EXPECT_EQ(description.empty(), c.pieces.empty()) << c.name;
    }
}

TEST_F(SourceDescription, ClipLoopsTakeGivenFormatsElseTheFilesOwn) {
    cache().files["/clips/loop.mkv"] = TitleFile();
    // The clip names the file just put into the cache, which is how its own formats can be found
    // when none are given.
    const Ref<TClipParams> clip = Clip(0, 2000, 400);
    clip->fAudioTrack = 0;
    const std::string own = MakeClipSourceXML(*clip, 5000, nullptr, nullptr);
    // The expected format is built from size, aspect and rate alone. The file's h264 codec and its
    // bitrate of 1000000 must therefore not appear in the description.
    EXPECT_NE(own.find(MediaFormatToXML(*MakeVideoFormat(320, 240, 16, 9, 29.97), "VideoFormat")),
              std::string::npos)
        << own;
    EXPECT_NE(own.find(MediaFormatToXML(*MakeAudioFormat(48000, 16, 2, 3), "AudioFormat")),
              std::string::npos);

    AV::VideoFormat video;
    video.Width = 720;
    video.Height = 576;
    video.Codec = "mpeg2video";
    video.Bitrate = 6000000;
    AV::AudioFormat audio;
    audio.SampleRate = 48000;
    audio.Codec = "ac3";
    const std::string given = MakeClipSourceXML(*clip, 5000, &video, &audio);
    // Searching for the two elements joined together also checks that the video format comes
    // directly before the audio format.
    EXPECT_NE(given.find(MediaFormatToXML(video, "VideoFormat") + MediaFormatToXML(audio, "AudioFormat")),
              std::string::npos)
        << "as they are, codecs included";
}

TEST_F(SourceDescription, MediaFilesAndListsDescribeTheirSources) {
    cache().files["/media/title.mkv"] = TitleFile();
    int32_t result = -1;
    const Ref<TMediaFile> title = TMediaFile::CreateFromFile("/media/title.mkv", false, &result);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetSourceXML(), ReadData("media_file_source.xml")) << "copies of its own formats";

    // A file the cache does not know has no formats of its own.
    const Ref<TMediaFileComposite> list = MakeRef<TMediaFileComposite>();
    ASSERT_TRUE(list->SetXML(ReadData("media_file_list.xml")));
    // The second file of the list is one that the cache does not know, so its description has to
    // use fallback formats.
    TMediaFile* gone = list->GetFile(1);
    EXPECT_EQ(gone->GetSourceXML(), ReadData("media_file_fallback_source.xml"));

    // Compared before a format is set on the list, because SetVideoFormat changes what the
    // description holds.
    EXPECT_EQ(list->GetSourceXML(), ReadData("composite_source.xml"));
    AV::VideoFormat video;
    video.Width = 352;
    video.Codec = "mpeg2video";
    list->SetVideoFormat(&video);
    // The given format appears as it is, with the codec that a file's own format would lose.
    EXPECT_NE(list->GetSourceXML().find(MediaFormatToXML(video, "VideoFormat")), std::string::npos);
}

TEST_F(SourceDescription, FormatsAreMadeCopiedAndCloned) {
    const std::shared_ptr<AV::VideoFormat> made = MakeVideoFormat(720, 576, 16, 9, 25);
    EXPECT_EQ(
        MediaFormatToXML(*made, "VideoFormat"),
        "<VideoFormat type=\"video\" codec=\"\" width=\"720\" height=\"576\" aspectX=\"16\" aspectY=\"9\" "
        "frameRate=\"25\" colorSpace=\"64\" bitrate=\"0\" maxBitrate=\"0\"/>");
    // The element takes whatever name is passed, and the channel mask is written in decimal: 0x3F
    // becomes 63.
    EXPECT_EQ(MediaFormatToXML(*MakeAudioFormat(44100, 24, 6, 0x3F), "a"),
              "<a type=\"audio\" codec=\"\" sampleRate=\"44100\" sampleSize=\"24\" channels=\"6\" "
              "channelsMask=\"63\" bitrate=\"0\"/>");

    // Starts from the plain format and changes just the fields that a copy should drop, so a
    // correct copy equals the plain format again.
    AV::VideoFormat coded = *made;
    coded.Codec = "mpeg2video";
    coded.Bitrate = 8000000;
    coded.ColorSpace = AV::ColorSpaceI420;
    EXPECT_EQ(*CopyVideoFormat(&coded), *made) << "no codec, bitrate or colour space";
    // The clone comes back as a pointer to the base type. The cast result is read within the same
    // statement, while the temporary still owns it.
    EXPECT_EQ(*dynamic_cast<AV::VideoFormat*>(CloneMediaFormat(&coded).get()), coded) << "everything";
    const std::shared_ptr<AV::AudioFormat> sound = MakeAudioFormat(48000, 16, 2, 3);
    AV::AudioFormat codedSound = *sound;
    codedSound.Codec = "ac3";
    EXPECT_EQ(*CopyAudioFormat(&codedSound), *sound);

    // A format of the other kind gives null, the same answer as no format at all, so callers have
    // one case to test for.
    EXPECT_EQ(CopyVideoFormat(sound.get()), nullptr);
    EXPECT_EQ(CopyAudioFormat(made.get()), nullptr);
    EXPECT_EQ(CopyVideoFormat(nullptr), nullptr);
    EXPECT_EQ(CloneMediaFormat(nullptr), nullptr);
}

TEST(SourceDescriptionSource, ReadsThroughTheVideoFilesCache) {
    const auto backend = std::make_shared<TestSupport::FakeBackend>();
    const TestSupport::ScopedBackend scope(backend);
    // The source has to be held here, because the backend keeps a weak reference and lock() would
    // give null once the last owner is gone.
    const std::shared_ptr<AV::XmlVideoSource> early = CreateMediaSource();
    ASSERT_TRUE(early);
    EXPECT_EQ(backend->source.lock()->files, nullptr) << "before the services start: a cache of its own";
    {
        // The services live as long as this object, so the block sets how long they run. They end
        // before the backend is told to offer no video files.
        const TimeLineEditing::Init init;
        const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
        ASSERT_TRUE(source);
        EXPECT_EQ(backend->source.lock(), source);
        // The source must use the very cache that the services hold, not a second one beside it.
        EXPECT_EQ(backend->source.lock()->files, backend->video.lock());
    }
    // Set between the two blocks, so that the services started next find no cache of video files.
    // A source is still made, and it has no shared cache.
    backend->videoAvailable = false;
    {
        const TimeLineEditing::Init init;
        const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
        ASSERT_TRUE(source);
        EXPECT_EQ(backend->source.lock()->files, nullptr);
    }
    // Replaces the backend with none, which makes creating the source fail. The check must report
    // the exact text of the failed expression and the name of the function.
    const TestSupport::ScopedBackend none(nullptr);
    EXPECT_TRUE(FailsCheck([] { CreateMediaSource(); },
                           "SUCCEEDED( CoCreateInstance( CLSID_CORBXMLMultiVideoSource, NULL, CLSCTX_ALL, "
                           "IID_IORBXMLVideoSource, (void**)(&VideoSource) ))",
                           "CreateMediaSource"));
}

// The texts written here play as they say: a looped clip lasts what its
// pieces add up to, less the cross-fades.
TEST(SourceDescriptionPlayback, ClipLoopPlaysForItsLength) {
    // Declared first and so destroyed last: the source and the clip are gone before the services
    // stop.
    const TimeLineEditing::Init init;
    const Ref<TClipParams> clip = MakeRef<TClipParams>();
    clip->fFilePath = TestSupport::MediaClip("red.mkv");
    clip->fClipDuration = 2000;
    clip->fFadeSize = 400;
    clip->fVideoTrack = 0;
    // No audio track, so the description is for the picture alone.
    clip->fAudioTrack = -1;
    const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    // The text is opened by the real source and not compared, which shows that it can be played as
    // written.
    ASSERT_EQ(source->open(MakeClipSourceXML(*clip, 5000, nullptr, nullptr)), AV::S_OK);
    // Each round adds 2000-400 = 1600, and three rounds make 4800. The 200 left of the 5000 is no
    // longer than the fade and is dropped. The pieces agree: 1600+2000+2000+400 = 6000, less three
    // cross-fades of 400.
    EXPECT_EQ(source->videoDuration(), 4800);
    int32_t frames = 0;
    while (source->readVideo()) ++frames;
    // 4800 ms in 120 frames is 40 ms a frame, or 25 fps. Reading to the end shows that the source
    // delivers the length it states.
    EXPECT_EQ(frames, 120);
}

}  // namespace
