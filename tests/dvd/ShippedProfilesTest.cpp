// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "dvd/DVDConstants.h"
#include "media/ProfileSet.h"

namespace {

// Minutes of video that fill the usable part of a single-layer disc: the
// bitrates with the DVD's packing overhead (2048 of every 2015 bytes), plus
// one 2048-byte pack a second.
long MinutesOnSingleLayer(int32_t videoBitrate, int32_t audioBitrate) {
    // The factor 0.125 turns bits per second into bytes. For 6000000 + 448000 bits the payload is
    // 806000 bytes, which packing makes 819200, and the extra pack brings it to 821248 bytes per
    // second.
    const double bytesPerSecond = (videoBitrate + audioBitrate) * (2048.0 / 2015.0) * 0.125 + 2048;
    return std::lround(TDVDOutputFormat[0].UsableBytes / bytesPerSecond / 60);
}

// Recomputes what the names and descriptions claim from the numbers beside them, so a bitrate
// edited without its text fails here.
TEST(ShippedProfiles, AreDvdLegalAndDescribedTruly) {
    QM3::ProfileSet<QM3::MPEG2Profile> set;
    ASSERT_TRUE(set.Load(TESSALY_PROFILES_XML));
    EXPECT_EQ(set.Version, 1);
    ASSERT_EQ(set.Profiles.Count(), 8);

    int perSystem[2] = {0, 0};
    std::set<std::string> names;
    for (int i = 0; i < set.Profiles.Count(); ++i) {
        const QM3::MPEG2Profile& profile = *set.Profiles.Get(i);
        SCOPED_TRACE(profile.Name());
        EXPECT_TRUE(names.insert(profile.Name()).second);

        EXPECT_EQ(profile.VideoHandler().Format()->Codec, "mpeg2video");
        const int system = FindDVDOutputSystem(profile.GetFrameRate());
        // Has to stop the test, because -1 would index the system table and perSystem below.
        ASSERT_NE(system, -1);
        EXPECT_EQ(profile.GetFrameRate(), TDVDOutputSystem[system].FrameRate);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(profile.Name().rfind(std::string(TDVDOutputSystem[system].Name) + " ", 0), 0u);
        EXPECT_TRUE(profile.GetWidth() == 720 || profile.GetWidth() == 352);
        EXPECT_EQ(profile.GetHeight(), system == 1 ? 576 : 480);
        // Cross-multiplied form of 4:3, which avoids a division: 4 * 3 equals 3 * 4.
        EXPECT_EQ(profile.GetAspectRatioX() * 3, profile.GetAspectRatioY() * 4);
        EXPECT_GT(profile.GetVideoBitrate(), 0);
        EXPECT_LE(profile.GetVideoBitrate(), 9800000);
        // A new user gets each system's first profile.
        if (perSystem[system]++ == 0) {
            // The counter is raised for later profiles too, but reads zero just once per system,
            // so the order in the XML decides which profile is held to this bitrate.
            EXPECT_EQ(profile.GetVideoBitrate(), 6000000);
        }

        EXPECT_EQ(profile.AudioHandler().Format()->Codec, "ac3");
        EXPECT_EQ(profile.GetSampleRate(), 48000);
        EXPECT_EQ(profile.GetSampleSize(), 16);
        EXPECT_EQ(profile.GetChannels(), 2);
        EXPECT_GE(profile.GetAudioBitrate(), 192000);
        EXPECT_LE(profile.GetAudioBitrate(), 448000);

        const std::string size =
            std::to_string(profile.GetWidth()) + "x" + std::to_string(profile.GetHeight());
        EXPECT_EQ(profile.Description().rfind(size + ", ", 0), 0u) << profile.Description();
        const std::string minutes =
            "about " +
            std::to_string(MinutesOnSingleLayer(profile.GetVideoBitrate(), profile.GetAudioBitrate())) +
            " minutes on a 4.7 GB disc";
        // The minutes are rounded to a whole number, so a small bitrate change may leave the text
        // valid while a larger one needs a new description.
        EXPECT_NE(profile.Description().find(minutes), std::string::npos) << profile.Description();
        EXPECT_TRUE(profile.AdditionalParam().empty());
    }
    EXPECT_GE(perSystem[0], 3);
    EXPECT_GE(perSystem[1], 3);
}

}  // namespace
