// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/ProfileSet.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

using DvdProfiles = QM3::ProfileSet<QM3::MPEG2Profile>;

// Joins the folder and the name without checking that the file exists, so the missing.xml case
// also gets a path, and the failure shows up in Load.
std::string DataFile(const std::string& name) {
    return std::string(TESSALY_TEST_DATA) + "/" + name;
}

// Keeps the set's order and repeats, so one comparison with a vector checks the count, the order
// and the names together. An empty set gives an empty vector, which is what the refused files are
// compared with.
std::vector<std::string> Names(const DvdProfiles& set) {
    std::vector<std::string> names;
    for (int i = 0; i < set.Profiles.Count(); ++i) names.push_back(set.Profiles.Get(i)->Name());
    return names;
}

// One valid profile, to put under roots of every kind.
constexpr const char* kOneProfile =
    "<profile name=\"P\"><videoinfo filetype=\"2\"><format type=\"video\" codec=\"mpeg2video\" width=\"720\" "
    "height=\"576\" aspectX=\"4\" aspectY=\"3\" frameRate=\"25\" bitrate=\"6000000\"/></videoinfo><audioinfo>"
    "<format type=\"audio\" codec=\"ac3\" sampleRate=\"48000\" sampleSize=\"16\" channels=\"2\" "
    "channelsMask=\"3\" bitrate=\"192000\"/></audioinfo></profile>";

TEST(ProfileSet, LoadsProfileElementsAndSkipsEverythingElse) {
    // The check member holds what a list of names cannot show. It is null for files that do not
    // load, since those have no profile to look at.
    const struct {
        const char* file;
        bool loaded;
        std::vector<std::string> names;
        std::function<void(const DvdProfiles&)> check;
    } cases[] = {
        {"profiles_root_profiles.xml", false, {}, nullptr},
        {"profiles_other_nodes.xml",
         true,
         {"First", "Second"},
         [](const DvdProfiles& set) {
             EXPECT_EQ(set.Version, 2);
             EXPECT_EQ(set.Profiles.Get(0)->Description(), "One");
             EXPECT_EQ(set.Profiles.Get(0)->Comment(), "A");
             // Children are found by name, in any order.
             EXPECT_EQ(set.Profiles.Get(1)->VideoHandler().Format()->Codec, "mpeg1video");
             EXPECT_EQ(set.Profiles.Get(1)->GetAudioBitrate(), 224000);
         }},
        {"profiles_no_attributes.xml",
         true,
         {""},
         [](const DvdProfiles& set) {
             // A missing name attribute loads as an empty name, not as the "New profile" that a
             // fresh MPEG2Profile starts with. The height 480, the rate 29.97 and the aspect 16
             // differ from the fresh profile's 576, 25 and 4, so they show that the file's formats
             // were taken.
             const QM3::MPEG2Profile& profile = *set.Profiles.Get(0);
             EXPECT_EQ(profile.Description(), "");
             EXPECT_EQ(profile.Comment(), "");
             EXPECT_EQ(profile.GetHeight(), 480);
             // EXPECT_EQ compares doubles exactly, so the rate has to be the same double as the
             // literal 29.97, not one close to it.
             EXPECT_EQ(profile.GetFrameRate(), 29.97);
             EXPECT_EQ(profile.GetAspectRatioX(), 16);
         }},
        {"profiles_h264_video.xml",
         true,
         {"H.264"},
         [](const DvdProfiles& set) {
             // The video stays the catalogue's; the audio is the file's.
             const QM3::MPEG2Profile& profile = *set.Profiles.Get(0);
             // Both sides are dereferenced, so this compares values, not pointers. The temporary
             // profile lives to the end of the statement, long enough for its format to be read.
             EXPECT_EQ(*profile.VideoHandler().Format(), *QM3::MPEG2Profile().VideoHandler().Format());
             EXPECT_EQ(profile.GetChannels(), 6);
             EXPECT_EQ(profile.GetAudioBitrate(), 448000);
         }},
        {"profiles_refused.xml", false, {}, nullptr},
        {"missing.xml", false, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new set for every file, so that profiles or a version from one case cannot make the
        // next one pass.
        DvdProfiles set;
        EXPECT_EQ(set.Load(DataFile(c.file)), c.loaded);
        EXPECT_EQ(Names(set), c.names);
        if (c.check) c.check(set);
    }
}

TEST(ProfileSet, ReadsTheVersionAsALeadingNumberAndKeepsItUnderAWrongRoot) {
    // The text is read as far as it makes a number: "3x" gives 3 and " 5" gives 5, while "x3" has
    // no leading digits and gives 0. 99999999999 is above the int32_t maximum of 2147483647 and
    // gives 0 as well, not the nearest value that fits.
    const struct {
        const char* attribute;
        int32_t version;
    } cases[] = {
        {"", 0},
        {" ver=\"3\"", 3},
        {" ver=\"x3\"", 0},
        {" ver=\" 5\"", 5},
        {" ver=\"3x\"", 3},
        {" ver=\"99999999999\"", 0},
    };
    TestSupport::TempFolder folder;
    for (const auto& c : cases) {
        DvdProfiles set;
        // Starts from a value that no case expects, so a 0 below must have been written by Load
        // and cannot be left over from construction.
        set.Version = 7;
        const std::string path = folder.WriteFile(
            "set.xml", std::string("<profileset") + c.attribute + ">" + kOneProfile + "</profileset>");
        EXPECT_TRUE(set.Load(path)) << c.attribute;
        EXPECT_EQ(set.Version, c.version) << c.attribute;
        EXPECT_EQ(set.Profiles.Count(), 1) << c.attribute;
    }

    // One set goes through all the loads below, and their order matters: what is expected after a
    // failed load is the version left by the last good one.
    DvdProfiles set;
    ASSERT_TRUE(set.Load(folder.WriteFile("three.xml", std::string("<profileset ver=\"3\">") + kOneProfile +
                                                           kOneProfile + kOneProfile + "</profileset>")));
    // Profiles of the same name are all kept; the three here are each called "P".
    EXPECT_EQ(set.Profiles.Count(), 3);
    EXPECT_FALSE(set.Load(DataFile("profiles_root_profiles.xml")));
    // A failed load empties the list of its three profiles but leaves the version at 3.
    EXPECT_EQ(set.Profiles.Count(), 0);
    EXPECT_EQ(set.Version, 3);
    ASSERT_TRUE(set.Load(
        folder.WriteFile("one.xml", std::string("<profileset ver=\"4\">") + kOneProfile + "</profileset>")));
    // The root is not closed, so the text is not well-formed XML. The version stays at the 4 of
    // the load before and does not become 5.
    EXPECT_FALSE(set.Load(folder.WriteFile("broken.xml", "<profileset ver=\"5\">")));
    EXPECT_EQ(set.Profiles.Count(), 0);
    EXPECT_EQ(set.Version, 4);
}

// Too large to read, the file counts as one that does not load.
TEST(ProfileSet, LeavesAFileLargerThanTheLimitUnread) {
    const TestSupport::TempFolder folder;
    // The start of the file is a complete document with version 5 and one profile. If Load read
    // just the beginning, the version and the count below would give it away.
    const std::string head = std::string("<profileset ver=\"5\">") + kOneProfile + "</profileset>";
    DvdProfiles set;
    set.Version = 4;
    // One byte above the limit, the smallest size that has to be refused.
    EXPECT_FALSE(set.Load(folder.WriteSparseFile("large.xml", head, Platform::kMaxReadFileSize + 1)));
    EXPECT_EQ(set.Profiles.Count(), 0);
    EXPECT_EQ(set.Version, 4);
}

TEST(CopyProfile, GivesIndependentProfilesWithTheSameValues) {
    DvdProfiles set;
    ASSERT_TRUE(set.Load(DataFile("profile_additional_param.xml")));
    // A reference to the profile inside the set, not a copy, so the set must stay loaded while
    // source is in use.
    const QM3::MPEG2Profile& source = *set.Profiles.Get(0);
    EXPECT_EQ(source.Name(), "Tom & Jerry <PAL>");
    // The additional parameter is kept as XML text with its own outer tag, attributes and nested
    // elements included.
    EXPECT_EQ(source.AdditionalParam(),
              "<AdditionalParam mode=\"two-pass\"><pass n=\"1\"><option>fast</option></pass><pass n=\"2\"/>"
              "</AdditionalParam>");

    QM3::MPEG2Profile first;
    QM3::MPEG2Profile second;
    ASSERT_TRUE(QM3::CopyProfile(first, &source));
    ASSERT_TRUE(QM3::CopyProfile(second, &source));
    for (const QM3::MPEG2Profile* copy : {&first, &second}) {
        EXPECT_EQ(copy->Name(), source.Name());
        EXPECT_EQ(copy->Description(), "Two \"passes\"");
        // The two bytes are the UTF-8 form of é, written as escapes so that the encoding of the
        // source text plays no part.
        EXPECT_EQ(copy->Comment(), "\xC3\xA9");
        EXPECT_EQ(copy->AdditionalParam(), source.AdditionalParam());
        EXPECT_EQ(*copy->VideoHandler().Format(), *source.VideoHandler().Format());
        EXPECT_EQ(*copy->AudioHandler().Format(), *source.AudioHandler().Format());
        // The formats are equal in value but must be different objects. With a shared pointer,
        // SetWidth on a copy would also change the source.
        EXPECT_NE(copy->VideoHandler().Format(), source.VideoHandler().Format());
        EXPECT_NE(copy->AudioHandler().Format(), source.AudioHandler().Format());
    }
    // Two copies of one source must not share a format with each other either.
    EXPECT_NE(first.VideoHandler().Format(), second.VideoHandler().Format());

    // Changes a format value of each kind and the name in one copy, then reads the source again to
    // see that none of it came through.
    first.SetWidth(352);
    first.SetAudioBitrate(384000);
    first.SetName("Changed");
    EXPECT_EQ(source.GetWidth(), 704);
    EXPECT_EQ(source.GetAudioBitrate(), 224000);
    EXPECT_EQ(set.Profiles.Get(0)->Name(), "Tom & Jerry <PAL>");

    // A null source is reported by the return value, and the destination keeps the name it was
    // made with.
    QM3::MPEG2Profile untouched;
    EXPECT_FALSE(QM3::CopyProfile(untouched, nullptr));
    EXPECT_EQ(untouched.Name(), "New profile");
}

TEST(CopyProfile, WritesVideoThenAudioThenTheAdditionalParameter) {
    DvdProfiles set;
    ASSERT_TRUE(set.Load(DataFile("profile_additional_param.xml")));
    std::string text;
    ASSERT_TRUE(QM3::ProfileToText(*set.Profiles.Get(0), text));

    XML::XMLDocumentWrapper document;
    ASSERT_TRUE(document.LoadXML(text));
    const XML::XMLNodeWrapper root = document.GetRoot();
    std::vector<std::string> children;
    // Walks the children by index, because their order is what is being tested; SelectNode would
    // find them in any order.
    for (int i = 0; i < root.GetChildCount(); ++i) {
        std::string name;
        ASSERT_TRUE(root.GetChild(i).GetName(name));
        children.push_back(name);
    }
    EXPECT_EQ(children, (std::vector<std::string>{"videoinfo", "audioinfo", "AdditionalParam"}));
    EXPECT_EQ(XML::GetAttributeInt(root.SelectNode("videoinfo"), "filetype", 0), 2);
    // The name holds an ampersand and angle brackets, so it comes back whole only if they were
    // escaped on writing and decoded on parsing.
    EXPECT_EQ(XML::GetAttributeText(root, "name", ""), "Tom & Jerry <PAL>");

    // What is not a "profile" element is neither read nor written.
    QM3::MPEG2Profile profile;
    // The first text is well-formed with the wrong root, the second cannot be parsed at all. Both
    // give false and leave the profile's name as it was.
    EXPECT_FALSE(QM3::ProfileFromText(profile, "<preset name=\"x\"/>"));
    EXPECT_FALSE(QM3::ProfileFromText(profile, "not xml"));
    EXPECT_EQ(profile.Name(), "New profile");
    XML::XMLDocumentWrapper other;
    EXPECT_FALSE(QM3::WriteProfile(profile, other.CreateRoot("preset")));
}

}  // namespace
