// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/FormatSerializer.h"

#include <clocale>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/XmlDom.h"
#include "platform/av/MediaFormat.h"

namespace {

// Checks how media formats are turned into XML elements and back, and how the format types
// themselves behave. Two sample formats with known fields go through ToXml and FromXml, and golden
// files from the test data pin the exact bytes. Further tests feed in broken text, elements of a
// parsed document and a locale with a decimal comma. The last ones work on the format types alone:
// copying, resetting and the values worked out from the codec name.
std::string ReadData(const std::string& name) {
    std::ifstream file(std::string(TESSALY_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

AV::VideoFormat SampleVideo() {
    AV::VideoFormat video;
    video.Codec = "h264";
    video.Width = 1280;
    video.Height = 720;
    video.AspectRatioX = 16;
    video.AspectRatioY = 9;
    // About 23.976, with no exact decimal form, so a round trip succeeds only if enough digits are
    // written to get the same double back.
    video.FrameRate = 24000.0 / 1001.0;
    video.ColorSpace = AV::ColorSpaceBitmap;
    video.Bitrate = 8000000;
    video.MaxBitrate = 12000000;
    return video;
}

AV::AudioFormat SampleAudio() {
    AV::AudioFormat audio;
    audio.Codec = "pcm_s16le";
    audio.SampleRate = 44100;
    audio.SampleSize = 16;
    audio.Channels = 2;
    audio.ChannelsMask = 3;
    // 44100 samples of 16 bits on 2 channels make 1411200 bits a second.
    audio.Bitrate = 1411200;
    return audio;
}

TEST(FormatSerializer, RoundTripsEachKindUnderEachElementName) {
    const AV::FormatSerializer serializer;
    for (const char* name : {"VideoFormat", "AudioFormat", "format"}) {
        const std::string videoXml = serializer.ToXml(SampleVideo(), name);
        // The element must start with this text, so the type attribute comes directly after the
        // name, whichever name the caller chose.
        EXPECT_EQ(videoXml.rfind(std::string("<") + name + " type=\"video\"", 0), 0u) << videoXml;
        // FromXml picks the class by the type attribute, not by the element name. The cast gives
        // null if it picked the other kind.
        const auto video = std::dynamic_pointer_cast<AV::VideoFormat>(serializer.FromXml(videoXml));
        ASSERT_TRUE(video) << videoXml;
        EXPECT_EQ(*video, SampleVideo());

        const std::string audioXml = serializer.ToXml(SampleAudio(), name);
        EXPECT_EQ(audioXml.rfind(std::string("<") + name + " type=\"audio\"", 0), 0u) << audioXml;
        const auto audio = std::dynamic_pointer_cast<AV::AudioFormat>(serializer.FromXml(audioXml));
        ASSERT_TRUE(audio) << audioXml;
        EXPECT_EQ(*audio, SampleAudio());
    }
}

TEST(FormatSerializer, ReadsAndWritesTheGoldenElementsByteForByte) {
    const AV::FormatSerializer serializer;
    const std::string videoXml = ReadData("video_format.xml");
    const auto video = std::dynamic_pointer_cast<AV::VideoFormat>(serializer.FromXml(videoXml));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->Codec, "mpeg2video");
    EXPECT_EQ(video->Width, 720);
    EXPECT_EQ(video->Height, 576);
    EXPECT_EQ(video->AspectRatioX, 16);
    EXPECT_EQ(video->AspectRatioY, 9);
    // Compared without tolerance: the digits in the file must give exactly this double.
    EXPECT_EQ(video->FrameRate, 30000.0 / 1001.0);
    EXPECT_EQ(video->ColorSpace, AV::ColorSpaceBitmap);
    EXPECT_EQ(video->Bitrate, 6000000);
    EXPECT_EQ(video->MaxBitrate, 9800000);
    // Comparing whole texts also pins the order of the attributes and the form of the numbers, so
    // a change in either would show here.
    EXPECT_EQ(serializer.ToXml(*video, "VideoFormat"), videoXml);

    const std::string audioXml = ReadData("audio_format.xml");
    const auto audio = std::dynamic_pointer_cast<AV::AudioFormat>(serializer.FromXml(audioXml));
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->Codec, "ac3");
    EXPECT_EQ(audio->SampleRate, 48000);
    EXPECT_EQ(audio->SampleSize, 16);
    EXPECT_EQ(audio->Channels, 6);
    // 0x60F has six bits set, one for each of the 6 channels.
    EXPECT_EQ(audio->ChannelsMask, 0x60Fu);
    EXPECT_EQ(audio->Bitrate, 448000);
    EXPECT_EQ(serializer.ToXml(*audio, "format"), audioXml);
}

TEST(FormatSerializer, RefusesWhatIsNotOneWholeFormatElement) {
    // Besides broken XML and a missing or unknown type, a number must fill its whole attribute:
    // "7x", " 7", "25,5" and "" all fail. "nan" is no usable rate, "-1" doesn't suit an unsigned
    // field, and 99999999999 is beyond 32 bits.
    const char* bad[] = {
        "",
        "not xml",
        "<format type=\"video\"/><format type=\"video\"/>",
        "<format/>",
        "<format type=\"picture\"/>",
        "<format type=\"video\" width=\"7x\"/>",
        "<format type=\"video\" frameRate=\"25,5\"/>",
        "<format type=\"video\" frameRate=\"nan\"/>",
        "<format type=\"video\" width=\" 7\"/>",
        "<format type=\"video\" colorSpace=\"-1\"/>",
        "<format type=\"audio\" channels=\"99999999999\"/>",
        "<format type=\"audio\" sampleRate=\"\"/>",
    };
    const AV::FormatSerializer serializer;
    for (const char* xml : bad) EXPECT_FALSE(serializer.FromXml(xml)) << xml;
}

TEST(FormatSerializer, ReadsTheElementsOfADocumentReadAlready) {
    const AV::FormatSerializer serializer;
    Dom::Document document;
    ASSERT_TRUE(document.LoadText("<Destination>" + serializer.ToXml(SampleVideo(), "VideoFormat") +
                                  serializer.ToXml(SampleAudio(), "AudioFormat") + "</Destination>"));
    const Dom::Node root = document.Root();
    const auto video = std::dynamic_pointer_cast<AV::VideoFormat>(
        serializer.FromElement(root.FirstChildElement("VideoFormat")));
    ASSERT_TRUE(video);
    EXPECT_EQ(*video, SampleVideo());
    const auto audio = std::dynamic_pointer_cast<AV::AudioFormat>(
        serializer.FromElement(root.FirstChildElement("AudioFormat")));
    ASSERT_TRUE(audio);
    EXPECT_EQ(*audio, SampleAudio());
    // An element without a type, an attribute, nothing.
    EXPECT_FALSE(serializer.FromElement(root));
    // A node of the document that is an attribute, not an element, gives no format, even though it
    // is the type attribute itself.
    EXPECT_FALSE(
        serializer.FromElement(root.FirstChildElement("VideoFormat").Attributes().NamedItem("type")));
    EXPECT_FALSE(serializer.FromElement(Dom::Node()));
    // What is no element name gives no element.
    EXPECT_EQ(serializer.ToXml(SampleVideo(), "no name"), "");
}

TEST(FormatSerializer, LeftOutAttributesKeepTheResetValueAndUnknownOnesAreIgnored) {
    // An XML declaration in front is accepted. The unknown attribute "volume" does no harm
    // although its value is no number; the same text in sampleRate would refuse the element.
    const auto audio = std::dynamic_pointer_cast<AV::AudioFormat>(AV::FormatSerializer().FromXml(
        "<?xml version=\"1.0\"?><f type=\"audio\" sampleRate=\"22050\" volume=\"x\"/>"));
    ASSERT_TRUE(audio);
    AV::AudioFormat expected;
    expected.SampleRate = 22050;
    EXPECT_EQ(*audio, expected);
}

TEST(FormatSerializer, WritesCNumbersUnderADecimalCommaLocale) {
    const AV::FormatSerializer serializer;
    const std::string before = serializer.ToXml(SampleVideo(), "format");
    // Copied, because a later setlocale call may overwrite the text that it returned.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "no German locale: scripts/install-deps installs locales-all";
    // Shows that the locale took effect. It is copied while that locale is active and checked only
    // after the old one is back.
    const std::string point = std::localeconv()->decimal_point;
    const std::string after = serializer.ToXml(SampleVideo(), "format");
    const auto read = serializer.FromXml(before);
    // Restored before any further check, since a failing ASSERT leaves the test at once and would
    // keep the German locale for the tests after it.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(point, ",");
    EXPECT_EQ(after, before);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::dynamic_pointer_cast<AV::VideoFormat>(read)->FrameRate, SampleVideo().FrameRate);
}

TEST(MediaFormat, DuplicatesAreIndependentAndResetClearsEverything) {
    const AV::VideoFormat original = SampleVideo();
    // Duplicate() returns the base type, so the cast also shows that the copy kept its real class.
    const auto copy = std::dynamic_pointer_cast<AV::VideoFormat>(original.Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, original);
    copy->Width = 1;
    copy->Codec = "mpeg1video";
    EXPECT_EQ(original.Width, 1280);
    EXPECT_EQ(original.Codec, "h264");

    copy->Reset();
    // After a reset a format equals one newly constructed, so no field may keep its old value.
    EXPECT_EQ(*copy, AV::VideoFormat());
    EXPECT_EQ(copy->Codec, "");
    EXPECT_EQ(copy->FrameRate, 0.0);

    AV::AudioFormat audio = SampleAudio();
    const auto audioCopy = audio.Duplicate();
    // The other direction: here the original is reset and the copy has to stay as it was.
    audio.Reset();
    EXPECT_EQ(dynamic_cast<const AV::AudioFormat&>(*audioCopy), SampleAudio());
    EXPECT_EQ(audio, AV::AudioFormat());
}

TEST(MediaFormat, ReadOnlyValuesFollowFromTheCodec) {
    // Stored with the low byte first, the bytes are 61 76 63 31, the letters "avc1".
    constexpr uint32_t kAvc1 = 0x31637661;
    const struct {
        const char* codec;
        uint32_t tag;
        const char* name;
        uint32_t fourCC;
        int32_t internal;
        bool mpeg2;
        bool mpegSystem;
    } video[] = {
        {"mpeg2video", 0, "MPEG-2 video", 0x3247504D, 21, true, false},
        {"mpeg1video", 0, "MPEG-1 video", 0x3147504D, 21, false, true},
        {"h264", kAvc1, "H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10", kAvc1, 257, false, false},
        {"", 0, "", 0, 0, false, false},
    };
    for (const auto& row : video) {
        AV::VideoFormat format;
        format.Codec = row.codec;
        // The first two rows have no tag but still expect a code, so it follows from the codec
        // there. For h264 the expected code is the tag itself.
        format.CodecTag = row.tag;
        EXPECT_EQ(format.CodecName(), row.name) << row.codec;
        EXPECT_EQ(format.fccHandler(), row.fourCC) << row.codec;
        EXPECT_EQ(format.InternalCodecType(), row.internal) << row.codec;
        // The two checks exclude each other: mpeg2video passes only the first, mpeg1video only the
        // second.
        EXPECT_EQ(AV::IsMPEG2VideoFormat(&format), row.mpeg2) << row.codec;
        EXPECT_EQ(AV::IsMPEGsVideoFormat(&format), row.mpegSystem) << row.codec;
        EXPECT_FALSE(AV::IsRMAudioFormat(&format));
    }

    const struct {
        // An empty codec gives the same tag as PCM, while aac and the RealAudio codecs give 0. A
        // tag of 0 therefore doesn't mark RealAudio; the codec name decides.
        const char* codec;
        int32_t tag;
        bool realAudio;
    } audio[] = {
        {"pcm_s16le", 1, false}, {"", 1, false},      {"mp2", 0x50, false},
        {"ac3", 0x2000, false},  {"aac", 0, false},   {"cook", 0, true},
        {"ra_144", 0, true},     {"ra_288", 0, true}, {"sipr", 0, true},
    };
    for (const auto& row : audio) {
        AV::AudioFormat format;
        format.Codec = row.codec;
        EXPECT_EQ(format.FormatTag(), row.tag) << row.codec;
        EXPECT_EQ(AV::IsRMAudioFormat(&format), row.realAudio) << row.codec;
        EXPECT_FALSE(AV::IsMPEG2VideoFormat(&format));
    }
    // Both checks take a null pointer and answer false, so callers need not test for a missing
    // format first.
    EXPECT_FALSE(AV::IsMPEG2VideoFormat(nullptr));
    EXPECT_FALSE(AV::IsRMAudioFormat(nullptr));
}

}  // namespace
