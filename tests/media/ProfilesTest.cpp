// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/Profiles.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "media/FourCCCodecs.h"
#include "media/ProfileSet.h"
#include "platform/av/Result.h"
#include "support/FakeFileCache.h"

namespace {

// Bitrate and the other fields keep their defaults, so a test that compares with a format that has
// a bitrate must set it afterwards. The codec is MPEG-2 because the DVD profile refuses some
// others, such as h264.
AV::VideoFormat Video(int32_t width, int32_t height, double rate, int32_t aspectX, int32_t aspectY) {
    AV::VideoFormat video;
    video.Codec = "mpeg2video";
    video.Width = width;
    video.Height = height;
    video.FrameRate = rate;
    video.AspectRatioX = aspectX;
    video.AspectRatioY = aspectY;
    return video;
}

// ChannelsMask is left at its default; the catalogue test adds its mask of 3 by hand before
// comparing.
AV::AudioFormat Audio(const char* codec, int32_t rate, int32_t size, int32_t channels, int32_t bitrate) {
    AV::AudioFormat audio;
    audio.Codec = codec;
    audio.SampleRate = rate;
    audio.SampleSize = size;
    audio.Channels = channels;
    audio.Bitrate = bitrate;
    return audio;
}

// One row of a target table, for video or for audio. Zeros in profile are the values left open,
// source is what may fill them, and target is the whole expected result, so fields that should not
// change are checked too.
template <class Kind>
struct TargetCase {
    const char* what;
    Kind profile;
    // Empty means that no source is given, and ExpectTarget passes it on as a null pointer.
    std::optional<Kind> source;
    Kind target;
};

// Makes the target of a DVD profile that holds the case's format, and checks
// that the profile's own format stays as it was.
template <class Kind>
void ExpectTarget(const TargetCase<Kind>& c) {
    SCOPED_TRACE(c.what);
    QM3::MPEG2Profile profile;
    // The profile shares this object with the test, so comparing it with the case's format at the
    // end shows whether making a target wrote into it.
    const auto own = std::make_shared<Kind>(c.profile);
    const AV::MediaFormat* source = c.source ? &*c.source : nullptr;
    std::shared_ptr<Kind> target;
    // The branch for the other kind has to be dropped at compile time, because a pointer to an
    // audio format does not fit the video calls, nor the other way round.
    if constexpr (std::is_same_v<Kind, AV::VideoFormat>) {
        // Keep must be true here. With false the profile would copy its present settings into the
        // format, and the zeros under test would be gone.
        ASSERT_TRUE(profile.SetVideoFormat(own, true));
        ASSERT_EQ(profile.MakeVideoTarget(&target, source), AV::S_OK);
    } else {
        ASSERT_TRUE(profile.SetAudioFormat(own, true));
        ASSERT_EQ(profile.MakeAudioTarget(&target, source), AV::S_OK);
    }
    // Stops before the target is dereferenced if the call reported success without giving one.
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, c.target);
    EXPECT_EQ(*own, c.profile);
}

// Profiles made here get no formats: the media backend has no catalogue.
class WithoutFormatCatalog : public ::testing::Test {
protected:
    // The fake backend is a member, so it is already in place when this body runs. Creating the
    // informer's data again here makes it ask that backend, and profiles made in the test then
    // find no formats.
    WithoutFormatCatalog() { QM3::AVProfile::FormatInformer().Create(); }

private:
    TestSupport::ScopedBackend fBackend{std::make_shared<TestSupport::FakeBackend>()};
};

TEST(MPEG2Profile, StartsWithTheCatalogueFormatsOfTheDvdFileType) {
    const QM3::MPEG2Profile profile;
    EXPECT_EQ(profile.Name(), "New profile");
    EXPECT_EQ(profile.Description(), "");
    EXPECT_EQ(profile.Comment(), "");
    EXPECT_EQ(profile.GetExtension(), ".mpg");
    EXPECT_EQ(profile.GetFileType(), 2);

    // The helper sets no bitrate, so it is added before the whole format is compared.
    AV::VideoFormat video = Video(720, 576, 25.0, 4, 3);
    video.Bitrate = 6000000;
    ASSERT_TRUE(profile.VideoHandler().Format());
    EXPECT_EQ(*profile.VideoHandler().Format(), video);
    EXPECT_EQ(profile.VideoHandler().GetCodecName(), "MPEG-2 video");
    EXPECT_EQ(profile.VideoHandler().GetFourCC(), AV::MakeFourCC("MPG2"));
    // The same pair of "MPG2" and 21 stands in the table of the FourCCToInternalCodec test, so a
    // change to one has to be made in both.
    EXPECT_EQ(profile.VideoHandler().GetInternalCodecType(), 21);

    AV::AudioFormat audio = Audio("ac3", 48000, 16, 2, 192000);
    audio.ChannelsMask = 3;
    ASSERT_TRUE(profile.AudioHandler().Format());
    EXPECT_EQ(*profile.AudioHandler().Format(), audio);
    EXPECT_EQ(profile.AudioHandler().GetFormatTag(), 0x2000);

    // Each profile owns its formats: a setter on one leaves the next new one alone.
    QM3::MPEG2Profile changed;
    // The setters run on a second profile after the first was made. Comparing the pointers and
    // then making fresh profiles shows that neither the first profile nor the catalogue shares
    // these formats.
    changed.SetWidth(352);
    changed.SetSampleRate(44100);
    EXPECT_NE(changed.VideoHandler().Format(), profile.VideoHandler().Format());
    EXPECT_EQ(QM3::MPEG2Profile().GetWidth(), 720);
    EXPECT_EQ(QM3::MPEG2Profile().GetSampleRate(), 48000);
    // CreateNew gives a pointer to a base type, so the cast also checks that the new object is an
    // MPEG2Profile. The temporary that owns it lasts until the width has been read.
    EXPECT_EQ(dynamic_cast<QM3::MPEG2Profile*>(profile.CreateNew().get())->GetWidth(), 720);
}

TEST(MediaFormatInformer, GivesCopiesOfTheCatalogueAndNothingElse) {
    QM3::AVProfile::MediaFormatInformer informer;
    std::shared_ptr<AV::VideoFormat> first;
    std::shared_ptr<AV::VideoFormat> second;
    ASSERT_EQ(informer.CreateVideoFormat(2, 0, first), AV::S_OK);
    ASSERT_EQ(informer.CreateVideoFormat(2, 0, second), AV::S_OK);
    // Two requests for the same entry give equal values in separate objects, so a caller may
    // change its own.
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, *second);

    // File type 2 has a single entry of each kind, so index 1 is already past the end. The other
    // rows try a negative index and two file types that are not in the catalogue.
    const struct {
        int32_t fileType;
        int32_t index;
    } missing[] = {{2, 1}, {2, -1}, {3, 0}, {0, 0}};
    for (const auto& m : missing) {
        // Both pointers start out filled, so that finding them empty afterwards proves that a
        // failed call clears its output and does not merely leave it alone.
        std::shared_ptr<AV::VideoFormat> video = first;
        std::shared_ptr<AV::AudioFormat> audio = std::make_shared<AV::AudioFormat>();
        EXPECT_EQ(informer.CreateVideoFormat(m.fileType, m.index, video), AV::E_FAIL)
            << m.fileType << m.index;
        EXPECT_EQ(informer.CreateAudioFormat(m.fileType, m.index, audio), AV::E_FAIL)
            << m.fileType << m.index;
        EXPECT_FALSE(video);
        EXPECT_FALSE(audio);
    }
    EXPECT_FALSE(informer.SelectFileType(3));
    EXPECT_TRUE(informer.SelectFileType(2));
}

TEST_F(WithoutFormatCatalog, ProfilesHaveNoFormatsAndSayNoWhereFormatsAreNeeded) {
    QM3::MPEG2Profile profile;
    EXPECT_FALSE(profile.VideoHandler().Format());
    EXPECT_FALSE(profile.AudioHandler().Format());
    // Without a format a setter has nowhere to store its value. The calls do nothing, and the
    // getters answer 0.
    profile.SetWidth(720);
    profile.SetFrameRate(25.0);
    profile.SetSampleRate(48000);
    EXPECT_EQ(profile.GetWidth(), 0);
    EXPECT_EQ(profile.GetFrameRate(), 0.0);
    EXPECT_EQ(profile.GetSampleRate(), 0);
    EXPECT_EQ(profile.VideoHandler().GetCodecName(), "");
    EXPECT_EQ(profile.VideoHandler().GetFourCC(), 0u);
    EXPECT_EQ(profile.AudioHandler().GetFormatTag(), 0);

    // Filled beforehand, so the test can tell an output that was cleared from one that was not
    // touched.
    std::shared_ptr<AV::VideoFormat> video = std::make_shared<AV::VideoFormat>();
    std::shared_ptr<AV::AudioFormat> audio = std::make_shared<AV::AudioFormat>();
    EXPECT_EQ(profile.MakeVideoTarget(&video, nullptr), AV::E_FAIL);
    EXPECT_EQ(profile.MakeAudioTarget(&audio, nullptr), AV::E_FAIL);
    EXPECT_FALSE(video);
    EXPECT_FALSE(audio);

    // Still the file type, but no format to write.
    profile.SetName("Empty");
    XML::XMLDocumentWrapper document;
    const XML::XMLNodeWrapper root = document.CreateRoot("profile");
    // The return value is false, yet what could be written stays in the node: the name, a
    // videoinfo with just its file type, and an empty audioinfo. A caller that gets false must not
    // take the node for unchanged.
    EXPECT_FALSE(QM3::WriteProfile(profile, root));
    EXPECT_EQ(XML::GetAttributeText(root, "name", ""), "Empty");
    ASSERT_EQ(root.GetChildCount(), 2);
    const XML::XMLNodeWrapper videoInfo = root.SelectNode("videoinfo");
    EXPECT_EQ(XML::GetAttributeText(videoInfo, "filetype", ""), "2");
    EXPECT_EQ(videoInfo.GetChildCount(), 0);
    std::string audioInfo;
    ASSERT_TRUE(root.GetChild(1).GetXML(audioInfo));
    EXPECT_EQ(audioInfo, "<audioinfo/>");

    std::string text = "untouched";
    EXPECT_FALSE(QM3::ProfileToText(profile, text));
    // Unlike the node above, the text is left as it was when writing fails.
    EXPECT_EQ(text, "untouched");
    QM3::MPEG2Profile destination;
    destination.SetName("Destination");
    // A source without formats cannot be copied, and the destination keeps its own name.
    EXPECT_FALSE(QM3::CopyProfile(destination, &profile));
    EXPECT_EQ(destination.Name(), "Destination");
}

TEST(AVProfile, MakesVideoTargetsFromTheSourceWhereTheProfileLeavesValuesOpen) {
    // With an open size, the source is stretched to its aspect, never shrunk: 720x576 at 16:9
    // becomes 576*16/9 = 1024 wide. 1920x800 would come to 1422 wide, less than it has, so its
    // height grows to 1920*9/16 = 1080. Sizes are made even: a width of 720 at 16:9 gives 405,
    // then 404. An open aspect becomes the target's width and height. Without a source, 320x240 at
    // 25 fps fills in. The last case would overflow int32_t and stops at the largest even value.
    const TargetCase<AV::VideoFormat> cases[] = {
        {"16:9 source widened", Video(0, 0, 25, 0, 0), Video(720, 576, 25, 16, 9),
         Video(1024, 576, 25, 1024, 576)},
        {"4:3 source widened", Video(0, 0, 25, 0, 0), Video(720, 576, 25, 4, 3),
         Video(768, 576, 25, 768, 576)},
        {"wide source heightened", Video(0, 0, 25, 0, 0), Video(1920, 800, 25, 16, 9),
         Video(1920, 1080, 25, 1920, 1080)},
        {"no source: height set", Video(0, 480, 25, 0, 0), std::nullopt, Video(320, 480, 25, 320, 480)},
        {"no source: nothing set", Video(0, 0, 0, 0, 0), std::nullopt, Video(320, 240, 25, 320, 240)},
        {"odd source made even", Video(0, 0, 25, 0, 0), Video(721, 577, 25, 0, 0),
         Video(720, 576, 25, 720, 576)},
        {"height from width and aspect", Video(720, 0, 25, 0, 0), Video(1280, 720, 25, 16, 9),
         Video(720, 404, 25, 720, 404)},
        {"width from source without aspect", Video(0, 480, 25, 0, 0), Video(720, 576, 25, 0, 0),
         Video(720, 480, 25, 720, 480)},
        {"fixed size and rate pass", Video(720, 576, 25, 4, 3), Video(1920, 1080, 50, 16, 9),
         Video(720, 576, 25, 4, 3)},
        {"rate from the source", Video(720, 480, 0, 4, 3), Video(640, 480, 29.97, 4, 3),
         Video(720, 480, 29.97, 4, 3)},
        {"absurd aspect stops at the largest width", Video(0, 0, 25, 0, 0),
         Video(720, 576, 25, std::numeric_limits<int32_t>::max(), 1),
         Video(std::numeric_limits<int32_t>::max() - 1, 576, 25, std::numeric_limits<int32_t>::max() - 1,
               576)},
    };
    for (const auto& c : cases) ExpectTarget(c);

    // An audio format is no video source.
    QM3::MPEG2Profile profile;
    // Every value is open and keep is true, so whatever the target holds beyond the codec must
    // come from a source or from the defaults.
    ASSERT_TRUE(profile.SetVideoFormat(std::make_shared<AV::VideoFormat>(Video(0, 0, 0, 0, 0)), true));
    const AV::AudioFormat audio = Audio("ac3", 48000, 16, 2, 192000);
    std::shared_ptr<AV::VideoFormat> target;
    ASSERT_EQ(profile.MakeVideoTarget(&target, &audio), AV::S_OK);
    // The same result as the case with no source and nothing set: a format of the wrong kind is
    // passed over and is not an error.
    EXPECT_EQ(*target, Video(320, 240, 25, 320, 240));
    // A missing place for the result is an error of its own, E_POINTER, apart from the E_FAIL of a
    // profile without formats.
    EXPECT_EQ(profile.MakeVideoTarget(nullptr, nullptr), AV::E_POINTER);
}

TEST(AVProfile, MakesAudioTargetsFillingOnlyWhatIsZero) {
    // Sample rate, sample size and channels are filled one by one where they are 0, from the
    // source if there is one, else with 44100, 16 and 2. Codec and bitrate stay the profile's:
    // 192000 remains although the source has 64000. In the partly open case only the sample size
    // is 0, so only the 8 is taken.
    const TargetCase<AV::AudioFormat> cases[] = {
        {"no source", Audio("ac3", 0, 0, 0, 192000), std::nullopt, Audio("ac3", 44100, 16, 2, 192000)},
        {"from the source", Audio("ac3", 0, 0, 0, 192000), Audio("mp2", 22050, 8, 1, 64000),
         Audio("ac3", 22050, 8, 1, 192000)},
        {"partly open", Audio("ac3", 48000, 0, 6, 448000), Audio("mp2", 22050, 8, 1, 64000),
         Audio("ac3", 48000, 8, 6, 448000)},
        {"nothing open", Audio("ac3", 48000, 16, 2, 192000), Audio("mp2", 22050, 8, 1, 64000),
         Audio("ac3", 48000, 16, 2, 192000)},
    };
    for (const auto& c : cases) ExpectTarget(c);
    EXPECT_EQ(QM3::MPEG2Profile().MakeAudioTarget(nullptr, nullptr), AV::E_POINTER);
}

TEST(AVProfile, TakesNewFormatsWithOrWithoutItsSettings) {
    QM3::MPEG2Profile profile;
    // A copy by value, since the profile's format is about to be replaced.
    const AV::VideoFormat before = *profile.VideoHandler().Format();

    // Without keep, a new codec takes over the profile's settings.
    auto mpeg1 = std::make_shared<AV::VideoFormat>(Video(352, 288, 30, 1, 1));
    mpeg1->Codec = "mpeg1video";
    ASSERT_TRUE(profile.SetVideoFormat(mpeg1, false));
    // The profile keeps the very object it was given, not a copy. The settings are therefore
    // written into the caller's format, and mpeg1 goes from 352x288 to 720x576.
    EXPECT_EQ(profile.VideoHandler().Format(), mpeg1);
    AV::VideoFormat expected = before;
    expected.Codec = "mpeg1video";
    EXPECT_EQ(*mpeg1, expected);

    // The DVD profile refuses other codecs, and leaves the refused format as it was.
    for (const bool keep : {true, false}) {
        auto h264 = std::make_shared<AV::VideoFormat>(Video(1280, 720, 50, 16, 9));
        h264->Codec = "h264";
        // Saved before the call, because with keep false an accepted format would be overwritten.
        const AV::VideoFormat offered = *h264;
        EXPECT_FALSE(profile.SetVideoFormat(h264, keep));
        EXPECT_EQ(*h264, offered);
        EXPECT_EQ(profile.VideoHandler().Format(), mpeg1);
    }
    EXPECT_FALSE(profile.SetVideoFormat(nullptr, true));
    EXPECT_FALSE(profile.SetAudioFormat(nullptr, true));

    // Audio settings carry over, except into RealAudio, which has its own.
    auto mp2 = std::make_shared<AV::AudioFormat>(Audio("mp2", 0, 0, 0, 0));
    ASSERT_TRUE(profile.SetAudioFormat(mp2, false));
    EXPECT_EQ(*mp2, Audio("mp2", 48000, 16, 2, 192000));
    // This is the RealAudio codec. Its mono sound and 32000 differ from the profile's stereo and
    // 192000, so any setting carried over would show.
    auto cook = std::make_shared<AV::AudioFormat>(Audio("cook", 44100, 16, 1, 32000));
    ASSERT_TRUE(profile.SetAudioFormat(cook, false));
    EXPECT_EQ(*cook, Audio("cook", 44100, 16, 1, 32000));
    EXPECT_EQ(profile.GetAudioBitrate(), 32000);
}

TEST(FourCCToInternalCodec, MapsCodesWithoutRegardToCase) {
    // Some entries stand for families, and the table tries their edges: MTX1 and MTX9 map but MTX0
    // does not, IV30 and IV39 map but IV40 does not. A trailing space is part of the code, so "DVC
    // " is known and "DVC_" is not. Unknown codes give 0.
    const struct {
        const char* code;
        uint16_t type;
    } cases[] = {
        {"XVID", 1},   {"xvid", 1},   {"XvId", 1},   {"DVC ", 260}, {"dvc ", 260}, {"Dvc ", 260},
        {"MTX1", 261}, {"MTX5", 261}, {"mtx9", 261}, {"IV30", 268}, {"IV35", 268}, {"iv39", 268},
        {"MPG2", 21},  {"avc1", 257}, {"VP3 ", 298}, {"RV40", 312}, {"S263", 270}, {"WVC1", 277},
        {"XVIY", 0},   {"DVC_", 0},   {"MTX0", 0},   {"IV40", 0},   {"    ", 0},   {"\0\0\0\0", 0},
    };
    for (const auto& c : cases) {
        // Copied byte by byte, because a string copy would stop at the first zero of the last
        // entry. Every code in the table has four characters to read.
        char code[5] = {c.code[0], c.code[1], c.code[2], c.code[3], '\0'};
        EXPECT_EQ(QM3::FourCCToInternalCodec(AV::MakeFourCC(code)), c.type) << c.code;
    }
    // A byte with the top bit set is no letter to change.
    EXPECT_EQ(QM3::FourCCToInternalCodec(AV::MakeFourCC("XVID") | 0x80u), 0);
}

}  // namespace
