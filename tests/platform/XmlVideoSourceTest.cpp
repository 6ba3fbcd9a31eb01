// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/XmlVideoSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/av/Backend.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/ffmpeg/FFmpegXmlVideoSource.h"
#include "platform/av/ffmpeg/SourceDescription.h"
#include "support/ComparedFrames.h"
#include "support/FakeFileCache.h"
#include "support/MediaClips.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {

using TestSupport::MediaClip;

// Descriptions are written here by hand in the form their writers give them.
std::string Source(const std::string& path, const std::string& start, const std::string& end,
                   const std::string& video = "0", const std::string& audio = "-1") {
    // The uneven blanks around the equals signs belong to the form being read. By default a source
    // has its first video track and no sound. The path goes in as it is, so a caller whose path
    // holds an ampersand has to escape it first.
    return "<VideoSource FilePath =\"" + path + "\" AudioTrack =\"" + audio + "\" StartTime =\"" + start +
           "\" EndTime = \"" + end + "\" VideoTrack = \"" + video +
           "\" SPTrack = \"-1\" ><VideoTransforms /><AudioTransforms /></VideoSource>";
}

// A transition stands between two sources and overlaps them by its length in milliseconds. The
// effect numbers 1 and 2 are the pair that opens; the refusal test swaps each for another.
std::string Fade(const std::string& length) {
    return "<VideoCompose Time = \"" + length +
           "\" effectid =\"1\" AudioEffectID = \"2\" >\r\n</VideoCompose>";
}

// The fields are text so that a test can also write values that are malformed or out of range,
// naming just the field it changes. The defaults give a frame every 40 ms, and sound of 48 sample
// frames per millisecond with 4 bytes each.
struct Destination {
    std::string width = "64";
    std::string height = "48";
    std::string aspectX = "4";
    std::string aspectY = "3";
    std::string frameRate = "25";
    std::string colorSpace = "64";
    std::string sampleRate = "48000";
    std::string sampleSize = "16";
    std::string channels = "2";
    std::string channelsMask = "0";
};

// The sources are joined in unchanged, so a test can pass several with transitions between them,
// or none.
std::string Description(const std::string& sources, const Destination& to = {}) {
    return "<MultiSource><SingleSource><VideoSources>" + sources +
           "</VideoSources><DestinationFormat><VideoFormat type=\"video\" codec=\"\" width=\"" + to.width +
           "\" height=\"" + to.height + "\" aspectX=\"" + to.aspectX + "\" aspectY=\"" + to.aspectY +
           "\" frameRate=\"" + to.frameRate + "\" colorSpace=\"" + to.colorSpace +
           "\" bitrate=\"0\" maxBitrate=\"0\"/><AudioFormat type=\"audio\" codec=\"\" sampleRate=\"" +
           to.sampleRate + "\" sampleSize=\"" + to.sampleSize + "\" channels=\"" + to.channels +
           "\" channelsMask=\"" + to.channelsMask +
           "\" bitrate=\"0\"/></DestinationFormat><VideoTransforms /><AudioTransforms "
           "/></SingleSource></MultiSource>";
}

// A failed open is recorded as a test failure, but the source is still returned, as a function
// with a result cannot use ASSERT. The source gets no file cache from the caller.
std::shared_ptr<AV::XmlVideoSource> Open(const std::string& description) {
    std::shared_ptr<AV::XmlVideoSource> source = AV::MakeDefaultBackend()->CreateXmlVideoSource(nullptr);
    EXPECT_EQ(source->open(description), AV::S_OK);
    return source;
}

// The channels are ints so that differences between them can be negative, and they stand in the
// order of the bytes in a BGRA frame.
struct Pixel {
    int b, g, r, a;
    bool operator==(const Pixel&) const = default;
};

// With this operator GoogleTest prints the channel values of a pixel when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(b " << p.b << ", g " << p.g << ", r " << p.r << ", a " << p.a << ")";
}

// The pixel at x of the picture line `line` counted from the top.
Pixel At(const AV::Frame& frame, int x, int line) {
    const uint8_t* p = frame.Buffer() + (frame.Height() - 1 - line) * frame.Stride(0) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

Pixel Centre(const AV::Frame& frame) {
    return At(frame, frame.Width() / 2, frame.Height() / 2);
}

constexpr Pixel kBlack{0, 0, 0, 255};

// The ramp clips: frame k is grey of level 4k (±2 after coding).
int RampFrame(const AV::Frame& frame) {
    // Rounding takes up small coding errors: levels 47 and 49 give 11.75 and 12.25, both frame 12.
    return static_cast<int>(std::lround(Centre(frame).g / 4.0));
}

bool SamePixels(const AV::Frame& a, const AV::Frame& b) {
    // The sizes are compared first because memcmp reads that many bytes from both buffers.
    return a.BufferSize() == b.BufferSize() && std::memcmp(a.Buffer(), b.Buffer(), a.BufferSize()) == 0;
}

std::vector<std::shared_ptr<AV::Frame>> ReadAll(AV::XmlVideoSource& source) {
    // readVideo answers null at the end of the description, which ends the loop. The picture
    // position then stays at the end, so a further read needs a seek.
    std::vector<std::shared_ptr<AV::Frame>> frames;
    while (std::shared_ptr<AV::Frame> frame = source.readVideo()) frames.push_back(frame);
    return frames;
}

TEST(XmlVideoSource, CrossFadesTwoClips) {
    TestSupport::ComparedFrames compared;
    const std::shared_ptr<AV::XmlVideoSource> source =
        Open(Description(Source(MediaClip("red.mkv"), "0", "1000") + Fade("100") +
                         Source(MediaClip("blue.mkv"), "0", "1000")));
    // The transition overlaps the two pieces, so 1000 + 1000 - 100 leaves 1900 ms, for pictures
    // and sound alike.
    EXPECT_EQ(source->videoDuration(), 1900);
    EXPECT_EQ(source->audioDuration(), 1900);
    const std::vector<std::shared_ptr<AV::Frame>> frames = ReadAll(*source);
    // 1900 / 40 is 47.5, and the begun frame counts, so there are 48. The last starts at 1880 ms
    // and the clock ends at 1920, beyond the duration.
    ASSERT_EQ(frames.size(), 48u);
    EXPECT_EQ(source->videoCurrentTime(), 1920);
    for (size_t k = 0; k < frames.size(); ++k) {
        compared.Add("frame" + std::to_string(k), frames[k]);
        EXPECT_EQ(frames[k]->Width(), 64);
        EXPECT_EQ(frames[k]->Height(), 48);
        EXPECT_EQ(frames[k]->ColorSpace(), AV::ColorSpaceBGRA);
        EXPECT_EQ(frames[k]->TimeStamp(), k * 40.0);
        EXPECT_EQ(frames[k]->Duration(), 40.0);
    }
    const Pixel red = Centre(*frames.front());
    const Pixel blue = Centre(*frames.back());
    // The limits leave room for what coding does to pure colours.
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.b, 16);
    EXPECT_GT(blue.b, 240);
    EXPECT_LT(blue.r, 16);
    // Red alone up to the frame at 880 ms, blue alone from 1000 ms; between,
    // the frames at 920 and 960 ms are blue laid over red with 0.2 and 0.6.
    for (size_t k = 0; k <= 22; ++k) EXPECT_TRUE(SamePixels(*frames[k], *frames[0])) << k;
    for (size_t k = 25; k < frames.size(); ++k) EXPECT_TRUE(SamePixels(*frames[k], *frames.back())) << k;
    // The fade runs from 900 to 1000 ms. Frame 23 is at 920 ms, so its weight is 20 / 100 = 0.2;
    // frame 24 at 960 ms gets 0.6.
    for (const auto& [k, weight] : std::map<size_t, double>{{23, 0.2}, {24, 0.6}}) {
        const Pixel mixed = Centre(*frames[k]);
        // The expected mix is worked out from the decoded red and blue, not from ideal colours, so
        // coding loss cancels out and the match can be exact.
        EXPECT_EQ(mixed.r, std::lround(red.r + (blue.r - red.r) * weight)) << k;
        EXPECT_EQ(mixed.b, std::lround(red.b + (blue.b - red.b) * weight)) << k;
        EXPECT_EQ(mixed.a, 255);
    }
}

// Every sample of the buffer, 16-bit PCM behind the header.
std::vector<int16_t> Samples(const AV::AudioBuffer& sound) {
    // The channels stay interleaved, so a stereo buffer gives two entries for each sample frame.
    std::vector<int16_t> samples((sound.BufferSize() - AV::AudioBuffer::kHeaderSize) / 2);
    std::memcpy(samples.data(), sound.Buffer() + AV::AudioBuffer::kHeaderSize, samples.size() * 2);
    return samples;
}

// All the sound from the source's audio position on, read in steps of 40 ms.
std::vector<int16_t> ReadAllSound(AV::XmlVideoSource& source) {
    std::vector<int16_t> all;
    // A null buffer marks the end. The last buffer may be shorter than 40 ms, and its samples are
    // added like the rest.
    while (std::shared_ptr<AV::AudioBuffer> sound = source.readAudio(40)) {
        const std::vector<int16_t> samples = Samples(*sound);
        all.insert(all.end(), samples.begin(), samples.end());
    }
    return all;
}

TEST(XmlVideoSource, LoopsAClipThatCrossFadesIntoItself) {
    // A 2 s clip with a 400 ms fade looped over 5 s: 400-2000, 0-2000, 0-2000
    // and the closing 0-400, each after a 400 ms transition.
    const std::string clip = MediaClip("ramp30.mkv");
    const std::shared_ptr<AV::XmlVideoSource> source =
        Open(Description(Source(clip, "400", "2000") + Fade("400") + Source(clip, "0", "2000") + Fade("400") +
                         Source(clip, "0", "2000") + Fade("400") + Source(clip, "0", "400")));
    // The pieces last 1600, 2000, 2000 and 400 ms, together 6000, and the three fades take 400 ms
    // each: 4800, which makes 120 frames.
    EXPECT_EQ(source->videoDuration(), 4800);
    TestSupport::ComparedFrames compared;
    const std::vector<std::shared_ptr<AV::Frame>> frames = ReadAll(*source);
    ASSERT_EQ(frames.size(), 120u);
    // At 1320 ms the second piece (from 1200 ms) has weight 0.3: its frame at
    // 120 ms (level 4 × 3) over the first piece's at 1720 ms (level 4 × 51).
    const Pixel mixed = Centre(*compared.Add("1320ms", frames[33]));
    EXPECT_NEAR(mixed.g, 4 * 51 + (4 * 3 - 4 * 51) * 0.3, 2);
    // At 4640 ms the closing piece, 240 ms into the clip, has weight 0.6 over
    // the third piece at 1840 ms.
    EXPECT_NEAR(Centre(*compared.Add("4640ms", frames[116])).g, 4 * 55 + (4 * 7 - 4 * 55) * 0.6, 2);
    ASSERT_EQ(source->seek(0), AV::S_OK);
    // 4800 ms of 48 sample frames in two channels: the overlaps shorten the sound exactly as they
    // do the pictures.
    EXPECT_EQ(ReadAllSound(*source).size(), 4800u * 48 * 2);
}

TEST(XmlVideoSource, PlaysADescriptionReadBeforeAsItsText) {
    const std::string clip = MediaClip("h264_aac.mp4");
    const std::string text = Description(Source(clip, "400", "1200", "0", "0") + Fade("400") +
                                         Source(clip, "0", "1000", "0", "0"));
    // The count runs on across tests, so its value is noted here and the difference is checked
    // below.
    const int64_t parsed = AV::FFmpeg::DescriptionTextsParsed();
    const std::optional<AV::FFmpeg::SourceDescription> read = AV::FFmpeg::ReadSourceDescription(text);
    ASSERT_TRUE(read);
    AV::FFmpeg::FFmpegXmlVideoSource fromText(nullptr);
    AV::FFmpeg::FFmpegXmlVideoSource fromValues(nullptr);
    ASSERT_EQ(fromText.open(text), AV::S_OK);
    // This takes the description already read above. Reading that one and opening from the text
    // make the two parses expected.
    ASSERT_EQ(fromValues.Open(*read), AV::S_OK);
    // The text form reads its text once; what was read already is not read again.
    EXPECT_EQ(AV::FFmpeg::DescriptionTextsParsed() - parsed, 2);
    // 800 ms and 1000 ms less the fade of 400 ms.
    EXPECT_EQ(fromValues.videoDuration(), 1400);
    EXPECT_EQ(fromValues.audioDuration(), fromText.audioDuration());
    const std::vector<std::shared_ptr<AV::Frame>> expected = ReadAll(fromText);
    const std::vector<std::shared_ptr<AV::Frame>> frames = ReadAll(fromValues);
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t k = 0; k < frames.size(); ++k) EXPECT_TRUE(SamePixels(*frames[k], *expected[k])) << k;
    // Both sources go back to the start, so that their sound is compared from the same position.
    ASSERT_EQ(fromText.seek(0), AV::S_OK);
    ASSERT_EQ(fromValues.seek(0), AV::S_OK);
    EXPECT_EQ(ReadAllSound(fromValues), ReadAllSound(fromText));

    // A description of nothing is refused and leaves the source as it was.
    AV::FFmpeg::SourceDescription nothing = *read;
    // A description without pieces is refused; the source keeps the one it had, as its duration
    // shows.
    nothing.pieces.clear();
    EXPECT_EQ(fromValues.Open(nothing), AV::E_FAIL);
    EXPECT_EQ(fromValues.videoDuration(), 1400);
}

TEST(XmlVideoSource, ShowsTheLastFrameShownAtEachOutputTime) {
    // 30 fps into 25 fps: frame k shows source frame floor(1.2 k); the piece
    // outlasts its 2 s file, whose last frame then holds.
    const std::shared_ptr<AV::XmlVideoSource> source =
        Open(Description(Source(MediaClip("ramp30.mkv"), "0", "3000")));
    TestSupport::ComparedFrames compared;
    const std::vector<std::shared_ptr<AV::Frame>> frames = ReadAll(*source);
    // The 3000 ms asked for decide the count, 75 frames, not the 2000 ms the file has.
    ASSERT_EQ(frames.size(), 75u);
    for (size_t k = 0; k < frames.size(); ++k) {
        compared.Add(std::to_string(k), frames[k]);
        // Whole-number division does the rounding down: k = 4 gives 24 / 5 = 4. From k = 50 the
        // file has run out and its last frame, 59, is expected.
        EXPECT_EQ(RampFrame(*frames[k]), std::min<int>(k * 6 / 5, 59)) << "frame " << k;
    }
    // Past the end of the file nothing but the last frame: no black, no seek back.
    EXPECT_TRUE(SamePixels(*frames[50], *frames[74]));
    // This time lies behind the end of the file, so the seek has to find the last frame again
    // without having read up to it.
    ASSERT_EQ(source->seek(2500), AV::S_OK);
    EXPECT_TRUE(SamePixels(*compared.Add("after seek", source->readVideo()), *frames[74]));
}

TEST(XmlVideoSource, ShowsEachNewFrameOfAFileThatRecyclesItsFrames) {
    // 25 fps into 10 fps: output frame k shows file frame floor(2.5 k). Each
    // step reads on over two or three frames; the file hands the frame shown
    // before out again, now holding a later picture, once the piece lets go of it.
    const auto cache =
        std::make_shared<TestSupport::FakeFileCache>("video", std::make_shared<std::vector<std::string>>());
    cache->recyclingFiles = true;
    cache->files = {{"/ramp.mkv", TestSupport::FakeMediaInfo(1, 0, 2000)}};
    Destination tenFps;
    tenFps.frameRate = "10";
    const std::shared_ptr<AV::XmlVideoSource> source = AV::MakeDefaultBackend()->CreateXmlVideoSource(cache);
    ASSERT_EQ(source->open(Description(Source("/ramp.mkv", "0", "2000"), tenFps)), AV::S_OK);
    const std::vector<std::shared_ptr<AV::Frame>> frames = ReadAll(*source);
    ASSERT_EQ(frames.size(), 20u);
    // k = 3 gives 15 / 2 = 7. A frame that was still being shown after the file had filled it anew
    // would have the level of a later frame and fail here.
    for (size_t k = 0; k < frames.size(); ++k) EXPECT_EQ(RampFrame(*frames[k]), k * 5 / 2) << "frame " << k;
}

TEST(XmlVideoSource, TrackNoneGivesBlackOrSilence) {
    const std::string clip = MediaClip("h264_aac.mp4");
    const struct {
        const char* video;
        const char* audio;
        bool black;
        bool silent;
    } cases[] = {
        {"0", "0", false, false},
        {"-1", "0", true, false},
        {"0", "-1", false, true},
        {"-1", "-1", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("video ") + c.video + ", audio " + c.audio);
        const std::shared_ptr<AV::XmlVideoSource> source =
            Open(Description(Source(clip, "0", "1000", c.video, c.audio)));
        TestSupport::ComparedFrames compared;
        const std::vector<std::shared_ptr<AV::Frame>> frames = ReadAll(*source);
        ASSERT_EQ(frames.size(), 25u);
        // The first and last frame stand for the whole second, each tested in its centre and in a
        // corner.
        for (const std::shared_ptr<AV::Frame>& frame : {frames[0], frames[24]}) {
            compared.Add(std::to_string(frame->TimeStamp()), frame);
            EXPECT_EQ(Centre(*frame) == kBlack && At(*frame, 0, 0) == kBlack, c.black);
        }
        // Pictures and sound have separate positions, so after all frames were read the sound
        // still comes from the beginning, without a seek.
        const std::vector<int16_t> sound = ReadAllSound(*source);
        EXPECT_EQ(sound.size(), 48000u * 2);
        EXPECT_EQ(std::all_of(sound.begin(), sound.end(), [](int16_t s) { return s == 0; }), c.silent);
    }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Just the first occurrence is replaced. A text that does not contain it fails the test, since
    // the unchanged description would otherwise be tested as if it had been altered.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(XmlVideoSource, RefusesDescriptionsItCannotPlayAndStaysAsItWas) {
    const std::string ramp = MediaClip("ramp.mkv");
    const std::string good = Description(Source(ramp, "0", "1000"));
    const std::string two = Source(ramp, "0", "1000") + Fade("100") + Source(ramp, "0", "1000");
    // Each row is a description that must not open, most of them a playable one with one thing
    // spoilt. The clip ramp.mkv has no sound, so its audio track 0 does not exist. A comma alone
    // is a decimal separator, but a comma together with a point is refused.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not XML", "<MultiSource><SingleSource>"},
        {"another root",
         Replaced(Replaced(good, "<MultiSource>", "<Source>"), "</MultiSource>", "</Source>")},
        {"two single sources", Replaced(good, "</SingleSource>", "</SingleSource><SingleSource/>")},
        {"no video source", Description("")},
        {"no end time", Replaced(good, "EndTime", "Ending")},
        {"a number with a unit", Description(Source(ramp, "0", "1000ms"))},
        {"a number with two separators", Description(Source(ramp, "0", "1,000.5"))},
        {"a track that is no whole number", Description(Source(ramp, "0", "1000", "0.5"))},
        {"a transition first", Description(Fade("100") + Source(ramp, "0", "1000"))},
        {"a transition last", Description(Source(ramp, "0", "1000") + Fade("100"))},
        {"two transitions in a row", Description(Replaced(two, Fade("100"), Fade("100") + Fade("100")))},
        {"another video effect", Description(Replaced(two, "effectid =\"1\"", "effectid =\"3\""))},
        {"another audio effect",
         Description(Replaced(two, "AudioEffectID = \"2\"", "AudioEffectID = \"1\""))},
        {"a missing file", Description(Source(ramp + ".missing", "0", "1000"))},
        {"a file that is not media", Description(Source(MediaClip("random.bin"), "0", "1000"))},
        {"a protocol instead of a file", Description(Source("concat:" + ramp + "|" + ramp, "0", "1000"))},
        {"a video track the file lacks", Description(Source(ramp, "0", "1000", "1"))},
        {"a video track below none", Description(Source(ramp, "0", "1000", "-2"))},
        {"an audio track the file lacks", Description(Source(ramp, "0", "1000", "0", "0"))},
        {"an audio track of another program",
         Description(Source(MediaClip("h264_aac.mp4"), "0", "1000", "0", "1"))},
        {"no width", Description(Source(ramp, "0", "1000"), {.width = "0"})},
        {"a negative height", Description(Source(ramp, "0", "1000"), {.height = "-1"})},
        {"a size no frame holds",
         Description(Source(ramp, "0", "1000"), {.width = "100000", .height = "100000"})},
        {"no frame rate", Description(Source(ramp, "0", "1000"), {.frameRate = "0"})},
        {"no sample rate", Description(Source(ramp, "0", "1000"), {.sampleRate = "0"})},
        {"12-bit samples", Description(Source(ramp, "0", "1000"), {.sampleSize = "12"})},
        {"no channels", Description(Source(ramp, "0", "1000"), {.channels = "0"})},
        {"a mask of three channels for two", Description(Source(ramp, "0", "1000"), {.channelsMask = "7"})},
        {"no audio format",
         Replaced(good,
                  good.substr(good.find("<AudioFormat"),
                              good.find("</DestinationFormat>") - good.find("<AudioFormat")),
                  "")},
    };
    const std::shared_ptr<AV::XmlVideoSource> fresh = AV::MakeDefaultBackend()->CreateXmlVideoSource(nullptr);
    const std::shared_ptr<AV::XmlVideoSource> playing = Open(good);
    // One frame is read first, so the clock stands at 40 ms and a refusal that rewound the source
    // would show.
    ASSERT_TRUE(playing->readVideo());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A source that has not been opened must still look closed after the refusal: no duration,
        // no pictures, no sound, and no seeking.
        EXPECT_EQ(fresh->open(c.text), AV::E_FAIL);
        EXPECT_EQ(fresh->videoDuration(), 0);
        EXPECT_EQ(fresh->readVideo(), nullptr);
        EXPECT_EQ(fresh->readAudio(40), nullptr);
        EXPECT_EQ(fresh->seek(0), AV::E_FAIL);
        // The same text must not disturb a source that is playing: its duration and its clock stay
        // as they were.
        EXPECT_EQ(playing->open(c.text), AV::E_FAIL);
        EXPECT_EQ(playing->videoDuration(), 1000);
        EXPECT_EQ(playing->videoCurrentTime(), 40);
    }
    const std::shared_ptr<AV::Frame> second = playing->readVideo();
    ASSERT_TRUE(second);
    // After all the refusals the next picture is frame 1, so playing went on exactly where it was.
    EXPECT_EQ(RampFrame(*second), 1);
    // Closing, unlike a refused open, takes the description away: the duration is 0 again and
    // reading gives null.
    playing->close();
    EXPECT_EQ(playing->videoDuration(), 0);
    EXPECT_EQ(playing->readVideo(), nullptr);
}

TEST(XmlVideoSource, TellsItsDestinationFormatsWhileOpen) {
    const std::string ramp = MediaClip("ramp.mkv");
    const std::shared_ptr<AV::XmlVideoSource> source =
        AV::MakeDefaultBackend()->CreateXmlVideoSource(nullptr);
    EXPECT_EQ(source->videoFormat(), nullptr);
    EXPECT_EQ(source->audioFormat(), nullptr);
    // These values differ from the defaults of Destination, so a format that ignored the
    // description would be noticed.
    ASSERT_EQ(source->open(Description(Source(ramp, "0", "1000"), {.frameRate = "29.97",
                                                                   .colorSpace = "12",
                                                                   .sampleRate = "44100",
                                                                   .sampleSize = "24",
                                                                   .channels = "1"})),
              AV::S_OK);
    const std::shared_ptr<const AV::VideoFormat> video = source->videoFormat();
    const std::shared_ptr<const AV::AudioFormat> audio = source->audioFormat();
    ASSERT_TRUE(video && audio);
    // The frame rate is compared exactly: the text 29.97 must be read as the same double as the
    // literal.
    EXPECT_EQ(std::tuple(video->Width, video->Height, video->AspectRatioX, video->AspectRatioY,
                         video->FrameRate, video->ColorSpace),
              std::tuple(64, 48, 4, 3, 29.97, AV::ColorSpaceI420));
    EXPECT_EQ(std::tuple(audio->SampleRate, audio->SampleSize, audio->Channels), std::tuple(44100, 24, 1));
    // A refused description leaves them as they were; close takes them away.
    EXPECT_EQ(source->open(Description(Source(ramp, "0", "1000"), {.frameRate = "0"})), AV::E_FAIL);
    // The formats are compared by value, so a new object with the same content would pass as well.
    EXPECT_EQ(*source->videoFormat(), *video);
    source->close();
    EXPECT_EQ(source->videoFormat(), nullptr);
    EXPECT_EQ(source->audioFormat(), nullptr);
}

TEST(XmlVideoSource, ReadsTheTextAsItsWritersWriteIt) {
    const std::string ramp = MediaClip("ramp.mkv");
    TestSupport::TempFolder folder;
    // The name holds an ampersand, a blank and non-ASCII characters in UTF-8. In the description
    // the ampersand has to be written as an entity, and the source must turn it back to find the
    // file.
    const std::filesystem::path named = folder.Path() / "a&b \xC3\xBC\xE6\x97\xA5.mkv";
    std::filesystem::copy_file(MediaClip("red.mkv"), named);
    const std::string escaped = (folder.Path() / "a&amp;b \xC3\xBC\xE6\x97\xA5.mkv").string();
    const struct {
        const char* what;
        std::string sources;
        double duration;
    } cases[] = {
        {"a decimal comma", Source(ramp, "0", "999,5"), 999.5},
        {"a decimal point", Source(ramp, "0,5", "999.5"), 999},
        {"an escaped non-Latin path", Source(escaped, "0", "1000"), 1000},
        {"a subpicture track", Replaced(Source(ramp, "0", "1000"), "SPTrack = \"-1\"", "SPTrack = \"3\""),
         1000},
        {"a fade longer than a piece", Source(ramp, "0", "1000") + Fade("5000") + Source(ramp, "0", "500"),
         1000},
        {"a negative fade", Source(ramp, "0", "1000") + Fade("-100") + Source(ramp, "0", "1000"), 2000},
        {"an end before the start", Source(ramp, "500", "100") + Fade("100") + Source(ramp, "0", "1000"),
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<AV::XmlVideoSource> source = Open(Description(c.sources));
        EXPECT_EQ(source->videoDuration(), c.duration);
        // A begun frame is still shown: 999.5 / 40 is just under 25 and gives 25 frames.
        EXPECT_EQ(ReadAll(*source).size(), static_cast<size_t>(std::ceil(c.duration / 40)));
    }
}

// Frame counts of the first video stream, as ffprobe counts them by decoding.
int64_t ProbedFrameCount(const std::string& path) {
    const TestSupport::ProgramOutput output =
        TestSupport::RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                                 "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", path});
    EXPECT_EQ(output.exitCode, 0);
    // stoll stops at the line end behind the number and throws if ffprobe printed no number.
    return std::stoll(output.standardOutput);
}

std::string NumberText(double value) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same double, with a point in any
    // locale, so a duration passes through the description unchanged. 32 characters are enough for
    // any double in this form.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

TEST(XmlVideoSource, SeeksToTheExactFrameOfLongGroupsAndLateStarts) {
    for (const char* clip : {"ramp.mkv", "ramp_dvd.mpg"}) {
        SCOPED_TRACE(clip);
        const std::string path = MediaClip(clip);
        // The cache is asked for the clip's duration, so that the description can cover the whole
        // file, and the source then plays through the same cache.
        const std::shared_ptr<AV::FileCache> cache = AV::MakeDefaultBackend()->CreateVideoFilesCache();
        const std::shared_ptr<AV::FileSetting> setting = cache->getFileSetting(path);
        ASSERT_TRUE(setting);
        const std::shared_ptr<AV::XmlVideoSource> source =
            AV::MakeDefaultBackend()->CreateXmlVideoSource(cache);
        ASSERT_EQ(source->open(Description(Source(path, "0", NumberText(setting->videoDuration(0))))),
                  AV::S_OK);

        TestSupport::ComparedFrames compared;
        const std::vector<std::shared_ptr<AV::Frame>> frames = ReadAll(*source);
        const auto count = static_cast<int64_t>(frames.size());
        // The frames read come from the duration the cache tells, ffprobe's from decoding; they
        // may differ by one.
        EXPECT_NEAR(count, ProbedFrameCount(path), 1);
        EXPECT_NEAR(source->videoDuration(), ProbedFrameCount(path) * 40.0, 40);
        // This unbroken read is checked against the ramp's own levels first, because it is the
        // reference for all the seeks that follow.
        for (int64_t k = 0; k < count; ++k) EXPECT_EQ(RampFrame(*frames[k]), k) << "frame " << k;

        // A time belongs to the frame whose span holds it, so 39.9 is still frame 0 and 1010 is
        // frame 25. A time within a hair of the next frame, 39.9999995, counts as that frame,
        // which absorbs rounding in a caller's sums. Negative times go to 0. Times past the end
        // are kept and not pulled back: 1e9 / 40 is 25000000. The order mixes steps forward and
        // back.
        const struct {
            double time;
            int64_t frame;
        } seeks[] = {
            {0, 0},
            {39.9, 0},
            {40, 1},
            {1500, 37},
            {39.9999995, 1},
            {-5, 0},
            {1010, 25},
            {AV::FrameTime(count - 1, 25), count - 1},
            {AV::FrameTime(count, 25) - 1, count - 1},
            {960, 24},
            {AV::FrameTime(count, 25), count},
            {1e9, 25000000},
        };
        for (const auto& seek : seeks) {
            SCOPED_TRACE(seek.time);
            ASSERT_EQ(source->seek(seek.time), AV::S_OK);
            // The clock tells the start of the frame, not the time asked for: after a seek to 1500
            // it is at frame 37, which is 1480 ms.
            EXPECT_EQ(source->videoCurrentTime(), AV::FrameTime(seek.frame, 25));
            const std::shared_ptr<AV::Frame> frame = source->readVideo();
            // Behind the end a seek succeeds, but reading gives null and must not move the clock.
            if (seek.frame >= count) {
                EXPECT_EQ(frame, nullptr);
                EXPECT_EQ(source->videoCurrentTime(), AV::FrameTime(seek.frame, 25));
                continue;
            }
            ASSERT_TRUE(frame);
            compared.Add(NumberText(seek.time) + "-read", frame);
            compared.Add(NumberText(seek.time) + "-unbroken", frames[seek.frame]);
            EXPECT_TRUE(SamePixels(*frame, *frames[seek.frame]));
            // A read that gives a frame moves the clock on by exactly one frame.
            EXPECT_EQ(source->videoCurrentTime(), AV::FrameTime(seek.frame + 1, 25));
        }
        // A caller that seeks to every frame, as one stepping at its own rate does.
        for (int64_t k = 0; k < count; ++k) {
            ASSERT_EQ(source->seek(AV::FrameTime(k, 25)), AV::S_OK);
            const std::shared_ptr<AV::Frame> frame = source->readVideo();
            ASSERT_TRUE(frame);
            EXPECT_TRUE(SamePixels(*frame, *frames[k])) << "frame " << k;
        }
        // Not-a-number and infinity belong to no frame and are refused.
        EXPECT_EQ(source->seek(std::nan("")), AV::E_FAIL);
        EXPECT_EQ(source->seek(HUGE_VAL), AV::E_FAIL);
    }
}

TEST(XmlVideoSource, ResamplesSoundWithoutDrift) {
    const std::string tone = MediaClip("tone.wav");
    const std::shared_ptr<AV::XmlVideoSource> source =
        Open(Description(Source(tone, "0", "1500", "-1", "0")));
    const std::shared_ptr<AV::AudioBuffer> first = source->readAudio(1000);
    ASSERT_TRUE(first);
    // One second is 48000 sample frames of 4 bytes, 192000, and the header of 18 bytes comes on
    // top.
    ASSERT_EQ(first->BufferSize(), 192018);
    const uint8_t header[18] = {1, 0, 2, 0, 0x80, 0xBB, 0, 0, 0, 0xEE, 2, 0, 4, 0, 16, 0, 0, 0};
    // The header is compared byte for byte, since the code that takes samples out of a buffer just
    // skips it.
    EXPECT_EQ(std::memcmp(first->Buffer(), header, sizeof header), 0);
    const std::vector<int16_t> samples = Samples(*first);
    int crossings = 0;
    int peak = 0;
    // The step of 2 goes from one left sample to the next, and the bound keeps the sample after it
    // within the buffer.
    for (size_t at = 0; at + 2 < samples.size(); at += 2) {
        EXPECT_EQ(samples[at], samples[at + 1]);
        // Each rise from below zero to zero or above counts once per cycle, so a second of the 440
        // Hz tone gives about 440 of them.
        crossings += samples[at] < 0 && samples[at + 2] >= 0;
        peak = std::max<int>(peak, std::abs(samples[at]));
    }
    EXPECT_NEAR(crossings, 440, 1);
    // The mono tone at 1/8 of full scale, 3 dB down in each of two channels.
    EXPECT_NEAR(peak, 4096 / std::sqrt(2.0), 50);
    const std::shared_ptr<AV::AudioBuffer> rest = source->readAudio(1000);
    ASSERT_TRUE(rest);
    // Of the 1000 ms asked for, 500 are left, so the buffer is shorter; the call after it gives
    // null.
    EXPECT_EQ(rest->BufferSize(), 24000 * 4 + 18);
    EXPECT_EQ(source->readAudio(1000), nullptr);
    // Sound from a seek is the sound of an unbroken read, but for the
    // resampler's phase: within half a sample of the tone's steepest slope.
    ASSERT_EQ(source->seek(500.5), AV::S_OK);
    const std::vector<int16_t> sought = Samples(*source->readAudio(100));
    ASSERT_EQ(sought.size(), 4800u * 2);
    // A sine's steepest change per sample is its peak times 2 pi times 440 / 48000. With a peak of
    // about 2896 that is near 167, and half of it, about 83, is the difference allowed.
    const double halfSample = peak * 2 * M_PI * 440 / 48000 / 2;
    for (size_t at = 0; at < sought.size(); ++at)
        ASSERT_NEAR(sought[at], samples[24024 * 2 + at], halfSample) << at;

    // Calls of a frame at 29.97 fps add up to the exact count of samples.
    const std::shared_ptr<AV::XmlVideoSource> longer =
        Open(Description(Source(tone, "0", "40000", "-1", "0")));
    int64_t total = 0;
    double t = 0;
    for (int call = 0; call < 1000; ++call) {
        const std::shared_ptr<AV::AudioBuffer> sound = longer->readAudio(1000 / 29.97);
        ASSERT_TRUE(sound);
        const int64_t frames = (sound->BufferSize() - 18) / 4;
        // A call covers about 1601.6 sample frames, so the count depends on where the call starts,
        // and SampleFrames is therefore given the time as well as the length.
        EXPECT_EQ(frames, AV::SampleFrames(t, 1000 / 29.97, 48000));
        t += 1000 / 29.97;
        total += frames;
    }
    // 1000 calls cover about 33366.7 ms, which is 1601601.6 sample frames, rounded down. Giving
    // the same whole number on every call would miss this by hundreds: 1601 each makes 1601000,
    // and 1602 each makes 1602000.
    EXPECT_EQ(total, 1601601);
}

TEST(XmlVideoSource, CrossFadesSoundIntoSilence) {
    const std::string tone = MediaClip("tone.wav");
    // The second piece has neither a video nor an audio track, so what the tone fades into is
    // silence. The fade covers 500 to 1000 ms of the 1500 in all.
    const std::shared_ptr<AV::XmlVideoSource> source = Open(Description(
        Source(tone, "0", "1000", "-1", "0") + Fade("500") + Source(tone, "0", "1000", "-1", "-1")));
    const std::vector<int16_t> sound = ReadAllSound(*source);
    ASSERT_EQ(sound.size(), 1500u * 48 * 2);
    // Peaks of 10 ms blocks: the tone's own up to 500 ms, then falling in a
    // line to silence at 1000 ms.
    const auto peakOf = [&](int block) {
        int peak = 0;
        // 10 ms are 480 sample frames, which with two channels are 960 entries.
        for (int at = block * 960; at < (block + 1) * 960; ++at)
            peak = std::max<int>(peak, std::abs(sound[at]));
        return peak;
    };
    // The first block, well before the fade, gives the full level that the others are measured
    // against.
    const int full = peakOf(0);
    for (int block = 0; block < 150; ++block) {
        const double start = block * 10.0;
        // The weight is taken at the start of the block, where a falling tone is loudest: at 750
        // ms it is 0.5 and half the peak is expected. The clamp keeps it at 0 before the fade and
        // at 1 after it.
        const double weight = std::clamp((start - 500) / 500, 0.0, 1.0);
        EXPECT_NEAR(peakOf(block), full * (1 - weight), full * 0.03) << start << " ms";
        if (start >= 1000) {
            // After the fade the samples must be exactly zero, which the tolerance above would not
            // insist on.
            EXPECT_EQ(peakOf(block), 0) << start << " ms";
        }
    }
}

TEST(XmlVideoSource, FitsPicturesInsideWithBlackBarsKeepingTheirTop) {
    const struct {
        const char* what;
        const char* clip;
        Destination to;
        struct Probe {
            int x, line;
            const char* colour;
        };
        std::vector<Probe> probes;
    } cases[] = {
        {"the same aspect",
         "pixels.mkv",
         {},
         {{0, 0, "red"},
          {5, 5, "red"},
          {0, 47, "blue"},
          {63, 47, "blue"},
          {32, 24, "grey"},
          {63, 0, "grey"}}},
        {"4:3 into 16:9",
         "pixels.mkv",
         {.width = "720", .height = "576", .aspectX = "16", .aspectY = "9"},
         {{0, 0, "black"},
          {89, 288, "black"},
          {90, 0, "red"},
          {90, 288, "grey"},
          {90, 575, "blue"},
          {629, 288, "grey"},
          {630, 288, "black"},
          {719, 575, "black"}}},
        {"16:9 into 4:3",
         "wide.mkv",
         {.width = "720", .height = "576", .aspectX = "4", .aspectY = "3"},
         {{360, 0, "black"},
          {0, 71, "black"},
          {0, 72, "white"},
          {719, 503, "white"},
          {360, 504, "black"},
          {360, 575, "black"}}},
        {"16:9 without an aspect, as a bitmap",
         "wide.mkv",
         {.width = "64", .height = "36", .aspectX = "0", .aspectY = "0", .colorSpace = "2147483712"},
         {{0, 0, "white"}, {63, 35, "white"}}},
    };
    // Decoded colours are matched within ranges, because coding shifts them a little. The bars are
    // not decoded from a file, so black has to match exactly, alpha included.
    const std::map<std::string, bool (*)(const Pixel&)> colours = {
        {"black", [](const Pixel& p) { return p == kBlack; }},
        {"white", [](const Pixel& p) { return p.r > 240 && p.g > 240 && p.b > 240; }},
        {"grey", [](const Pixel& p) { return std::abs(p.r - 128) < 16 && std::abs(p.g - p.r) < 8; }},
        {"red", [](const Pixel& p) { return p.r > 200 && p.g < 60 && p.b < 60; }},
        {"blue", [](const Pixel& p) { return p.b > 200 && p.r < 60 && p.g < 60; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<AV::XmlVideoSource> source =
            Open(Description(Source(MediaClip(c.clip), "0", "200"), c.to));
        TestSupport::ComparedFrames compared;
        const std::shared_ptr<const AV::Frame> frame = compared.Add(c.what, source->readVideo());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Width(), std::stoi(c.to.width));
        EXPECT_EQ(frame->Height(), std::stoi(c.to.height));
        // The bitmap row's value is too large for a signed 32-bit int, so it is read with stoul.
        EXPECT_EQ(frame->ColorSpace(), std::stoul(c.to.colorSpace));
        for (const auto& probe : c.probes) {
            const Pixel pixel = At(*frame, probe.x, probe.line);
            EXPECT_TRUE(colours.at(probe.colour)(pixel))
                << "(" << probe.x << ", " << probe.line << ") is " << pixel << ", not " << probe.colour;
        }
    }
    // The top line is the last one stored.
    const std::shared_ptr<AV::XmlVideoSource> source =
        Open(Description(Source(MediaClip("pixels.mkv"), "0", "200")));
    const std::shared_ptr<AV::Frame> frame = source->readVideo();
    ASSERT_TRUE(frame);
    // The stored rows are looked at directly here, without At, whose flipping is itself an
    // assumption about the order. Of 48 rows the last, 47, must hold the red top left corner of
    // the picture.
    const uint8_t* topLeft = frame->Buffer() + 47 * frame->Stride(0);
    EXPECT_GT(topLeft[2], 200);
    EXPECT_LT(topLeft[0], 60);
}

TEST(XmlVideoSource, GivesI420WhenTheDestinationAsksForIt) {
    // White 16:9 into 4:3: black bars of 72 lines above and below, in video-range YUV.
    const std::shared_ptr<AV::XmlVideoSource> source = Open(
        Description(Source(MediaClip("wide.mkv"), "0", "200"),
                    {.width = "720", .height = "576", .aspectX = "4", .aspectY = "3", .colorSpace = "12"}));
    const std::shared_ptr<AV::Frame> frame = source->readVideo();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->ColorSpace(), AV::ColorSpaceI420);
    EXPECT_EQ(frame->Width(), 720);
    EXPECT_EQ(frame->Height(), 576);
    // Rows run from the top down; each chroma sample covers 2 × 2 pixels.
    const auto sample = [&](int plane, int x, int line) {
        return static_cast<int>(frame->PlaneData(plane)[line * frame->Stride(plane) + x]);
    };
    // In video range black has luma 16 and white 235. The pairs 71 and 72, and 503 and 504, lie on
    // both sides of the edges of the bars.
    const struct {
        int x, line, luma;
    } probes[] = {{360, 0, 16}, {0, 71, 16}, {0, 72, 235}, {719, 503, 235}, {360, 504, 16}, {360, 575, 16}};
    for (const auto& probe : probes) {
        EXPECT_NEAR(sample(0, probe.x, probe.line), probe.luma, 3) << probe.x << ", " << probe.line;
        // Black and white both have neutral chroma, 128. Halving the position finds the chroma
        // sample that covers the pixel.
        for (int plane = 1; plane < 3; ++plane)
            EXPECT_NEAR(sample(plane, probe.x / 2, probe.line / 2), 128, 3) << probe.x << ", " << probe.line;
    }
}

TEST(XmlVideoSource, ReadsTheSameFrameInAnotherFormFittedAlike) {
    // Just the size and colour space are filled in; the other fields keep their defaults.
    const auto form = [](int32_t width, int32_t height, uint32_t colorSpace) {
        AV::VideoFormat format;
        format.Width = width;
        format.Height = height;
        format.ColorSpace = colorSpace;
        return format;
    };
    // The picture is fitted to the form asked for, not cut out of the destination's frame. White
    // 16:9 in 64 by 48 is 36 lines high, which leaves bars of 6. A 5:4 picture 48 lines high is 60
    // columns wide, which leaves 2 on each side. A form of size 0 by 0 takes the destination's 720
    // by 576.
    const struct {
        const char* what;
        const char* clip;
        AV::VideoFormat form;
        int32_t width, height;
        struct Probe {
            int x, line;
            Pixel colour;
        };
        // BGRA pixels; for I420 the luma of the grey they stand for.
        std::vector<Probe> probes;
        const char* video = "0";
    } cases[] = {
        {"16:9 white in a 4:3 thumbnail, bars of 6 lines",
         "wide.mkv",
         form(64, 48, AV::ColorSpaceBGRA),
         64,
         48,
         {{32, 0, kBlack},
          {32, 5, kBlack},
          {32, 6, {255, 255, 255, 255}},
          {0, 41, {255, 255, 255, 255}},
          {32, 42, kBlack}}},
        {"5:4 colour bars shrunk into a 4:3 thumbnail, bars of 2 columns",
         "bars.mkv",
         form(64, 48, AV::ColorSpaceBGRA),
         64,
         48,
         {{1, 24, kBlack}, {5, 24, {255, 255, 255, 255}}, {50, 24, {191, 0, 0, 255}}, {62, 24, kBlack}}},
        {"16:9 white in I420 of the destination's size",
         "wide.mkv",
         form(0, 0, AV::ColorSpaceI420),
         720,
         576,
         {{360, 71, {16, 16, 16, 16}}, {360, 72, {235, 235, 235, 235}}, {360, 504, {16, 16, 16, 16}}}},
        {"a piece without video: black in the thumbnail",
         "wide.mkv",
         form(64, 48, AV::ColorSpaceBGRA),
         64,
         48,
         {{0, 0, kBlack}, {32, 24, kBlack}, {63, 47, kBlack}},
         "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<AV::XmlVideoSource> source = Open(
            Description(Source(MediaClip(c.clip), "0", "200", c.video), {.width = "720", .height = "576"}));
        // The source is open in its destination format, and the other form applies to this read.
        // It must move the clock by one frame, as readVideo does.
        const std::shared_ptr<AV::Frame> frame = source->readVideoAs(c.form);
        ASSERT_TRUE(frame);
        EXPECT_EQ(source->videoCurrentTime(), 40);
        EXPECT_EQ(frame->TimeStamp(), 0);
        EXPECT_EQ(frame->Width(), c.width);
        EXPECT_EQ(frame->Height(), c.height);
        EXPECT_EQ(frame->ColorSpace(), c.form.ColorSpace);
        for (const auto& probe : c.probes) {
            if (c.form.ColorSpace == AV::ColorSpaceI420) {
                // I420 lines run from the top, so the line indexes the plane directly, and any
                // channel of the grey probe gives the luma expected.
                EXPECT_NEAR(frame->PlaneData(0)[probe.line * frame->Stride(0) + probe.x], probe.colour.g, 3)
                    << probe.x << ", " << probe.line;
                continue;
            }
            const Pixel pixel = At(*frame, probe.x, probe.line);
            // Scaling and colour conversion may shift a channel by up to 8, but alpha has to be
            // exactly 255.
            EXPECT_TRUE(std::abs(pixel.b - probe.colour.b) <= 8 && std::abs(pixel.g - probe.colour.g) <= 8 &&
                        std::abs(pixel.r - probe.colour.r) <= 8 && pixel.a == 255)
                << "(" << probe.x << ", " << probe.line << ") is " << pixel << ", not " << probe.colour;
        }
    }
}

TEST(XmlVideoSource, TellsWhenAFileWentAwayAfterOpen) {
    const TestSupport::TempFolder folder;
    const std::filesystem::path second = folder.Path() / "second.mkv";
    std::filesystem::copy_file(MediaClip("blue.mkv"), second);
    const std::shared_ptr<AV::XmlVideoSource> source =
        Open(Description(Source(MediaClip("red.mkv"), "0", "1000") + Source(second.string(), "0", "1000")));
    // The file has to exist while the description is opened, since a missing one is refused there,
    // and goes away before its piece is played.
    std::filesystem::remove(second);
    ASSERT_TRUE(source->readVideo());
    // The first piece still plays from its own file, so nothing has failed yet.
    EXPECT_FALSE(source->failed());
    // Without a transition the second piece starts at 1000 ms, so this time lies in the file that
    // is gone.
    ASSERT_EQ(source->seek(1500), AV::S_OK);
    const std::shared_ptr<AV::Frame> frame = source->readVideo();
    ASSERT_TRUE(frame);
    // The lost file does not end playing: a black picture comes in its place, and failed is what
    // tells a caller the difference.
    EXPECT_EQ(Centre(*frame), kBlack);
    EXPECT_TRUE(source->failed());
    source->close();
    // Closing also clears the failure.
    EXPECT_FALSE(source->failed());
}

TEST(XmlVideoSource, BorrowsFilesFromItsCacheOnlyWhilePiecesPlay) {
    // Files the cache knows but cannot decode: black pictures and silence.
    auto info = std::make_shared<AV::MediaInfo>();
    info->video.resize(1);
    info->video[0].format = std::make_shared<AV::VideoFormat>();
    info->video[0].audioTracks = {0};
    info->audio.resize(1);
    info->audio[0].format = std::make_shared<AV::AudioFormat>();
    const auto cache =
        std::make_shared<TestSupport::FakeFileCache>("video", std::make_shared<std::vector<std::string>>());
    cache->files = {{"/a.mkv", info}, {"/b.mkv", info}};
    const std::shared_ptr<AV::XmlVideoSource> source = AV::MakeDefaultBackend()->CreateXmlVideoSource(cache);
    ASSERT_EQ(source->open(Description(Source("/a.mkv", "0", "1000", "0", "0") + Fade("200") +
                                       Source("/b.mkv", "0", "1000", "0", "0"))),
              AV::S_OK);
    // Opening the description looks at the files but must not keep any on loan.
    EXPECT_EQ(cache->lentCount, 0);
    // Each piece that plays holds a file for its pictures and one for its sound.
    const struct {
        double time;
        // The first piece plays from 0 to 1000 ms and the second from 800 to 1800. At 800 both
        // play, with two files each, so four are lent. At 1000 the first has given its two back,
        // and going back to 0 swaps the loans again.
        int32_t lent;
    } steps[] = {{0, 2}, {800, 4}, {1000, 2}, {1760, 2}, {0, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        ASSERT_EQ(source->seek(step.time), AV::S_OK);
        const std::shared_ptr<AV::Frame> frame = source->readVideo();
        ASSERT_TRUE(frame);
        EXPECT_EQ(Centre(*frame), kBlack);
        // The sound is read at the same time as the picture, because each borrows a file of its
        // own and the count below expects both.
        const std::shared_ptr<AV::AudioBuffer> sound = source->readAudio(40);
        ASSERT_TRUE(sound);
        const std::vector<int16_t> samples = Samples(*sound);
        // 40 ms are 1920 sample frames in two channels.
        EXPECT_EQ(samples, std::vector<int16_t>(1920 * 2, 0));
        EXPECT_EQ(cache->lentCount, step.lent);
    }
    source->close();
    EXPECT_EQ(cache->lentCount, 0);
}

TEST(XmlVideoSource, FakeSourceKeepsTheClockOfTheRealOne) {
    const std::string description = Description(Source(MediaClip("ramp.mkv"), "0", "1000"));
    auto backend = std::make_shared<TestSupport::FakeBackend>();
    // The fake does not play the clip, so it is told a duration that matches the description's
    // 1000 ms.
    backend->sourcePlay.duration = 1000;
    const TestSupport::ScopedBackend scoped(backend);
    const std::shared_ptr<AV::FileCache> cache = AV::CurrentBackend()->CreateVideoFilesCache();
    const std::shared_ptr<AV::XmlVideoSource> fake = AV::CurrentBackend()->CreateXmlVideoSource(cache);
    ASSERT_EQ(backend->source.lock(), fake);
    EXPECT_EQ(backend->source.lock()->files, cache);
    // Open asks for the default backend itself, so this source is a real one even while the fake
    // backend is the current one.
    const std::shared_ptr<AV::XmlVideoSource> real = Open(description);
    ASSERT_EQ(fake->open(description), AV::S_OK);
    EXPECT_EQ(backend->source.lock()->descriptions, std::vector<std::string>{description});
    EXPECT_EQ(fake->videoFormat()->FrameRate, real->videoFormat()->FrameRate);
    EXPECT_EQ(*fake->audioFormat(), *real->audioFormat());

    // The letter picks the call: v reads a picture, s seeks and a reads sound; the value is the
    // time or length and is not used by v. The steps cover a seek into the middle of a frame,
    // reading past the last picture, a negative seek, a sound read of length 0, and a read of 40
    // ms with just 10 left, followed by one at the end.
    const struct {
        char call;
        double value;
    } steps[] = {
        {'v', 0},  {'v', 0},  {'s', 39.9},    {'v', 0},       {'s', 960}, {'v', 0},
        {'v', 0},  {'s', -3}, {'a', 33.3667}, {'a', 33.3667}, {'a', 0},   {'s', 990},
        {'a', 40}, {'a', 40}, {'s', 12.5},    {'v', 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(1, step.call) + " " + NumberText(step.value));
        switch (step.call) {
            case 's':
                EXPECT_EQ(fake->seek(step.value), real->seek(step.value));
                break;
            case 'v':
                // What is compared is whether there is a picture at all, not what it shows.
                EXPECT_EQ(fake->readVideo() == nullptr, real->readVideo() == nullptr);
                break;
            case 'a': {
                const std::shared_ptr<AV::AudioBuffer> a = fake->readAudio(step.value);
                const std::shared_ptr<AV::AudioBuffer> b = real->readAudio(step.value);
                ASSERT_EQ(a == nullptr, b == nullptr);
                if (a) {
                    // Equal sizes mean the same number of samples, including the short buffer near
                    // the end.
                    EXPECT_EQ(a->BufferSize(), b->BufferSize());
                }
                break;
            }
        }
        // Both clocks are compared after every step, so a difference is reported at the call that
        // caused it.
        EXPECT_EQ(fake->videoCurrentTime(), real->videoCurrentTime());
        EXPECT_EQ(fake->videoDuration(), real->videoDuration());
    }
    fake->close();
    // Just the start of the log is spelt out. The read after the seek to 39.9 is logged at 0, the
    // start of the frame that holds that time.
    const std::vector<std::string> expected = {
        "video cache made",     "source made",      "source open",         "source read video 0",
        "source read video 40", "source seek 39.9", "source read video 0", "source seek 960",
    };
    // The range taken from the log below would run past its end if the log were shorter, so the
    // test stops here in that case.
    ASSERT_GE(backend->log->size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(backend->log->begin(), backend->log->begin() + expected.size()),
              expected);
    EXPECT_EQ(backend->log->back(), "source close");
}

}  // namespace
