// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "ProfileTarget.h"

#include <cstdio>

#include "platform/av/Result.h"
#include "support/DiscProject.h"

namespace Bench {

// Loads the named profile, lets it make the video and audio formats, and derives the DVD format
// from the two; a failure at any stage ends in the one error exit.
std::optional<ProfileTarget> WideProfileTarget(const std::string& profilesXml, const std::string& name) {
    const std::unique_ptr<QM3::AVProfile> profile = TestSupport::LoadProfile(profilesXml, name);
    ProfileTarget target;
    std::string why = "the profile file has no usable profile \"" + name + "\"";
    std::optional<AV::DvdFormat> dvd;
    if (profile && profile->MakeVideoTarget(&target.video, nullptr) == AV::S_OK &&
        profile->MakeAudioTarget(&target.audio, nullptr) == AV::S_OK) {
        // Set before DvdFormatOf reads the format, so that the DVD format is derived from 16:9
        // whatever the profile says.
        target.video->AspectRatioX = 16;
        target.video->AspectRatioY = 9;
        dvd = AV::DvdFormatOf(*target.video, *target.audio, why);
    }
    if (!dvd) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return std::nullopt;
    }
    target.dvd = *dvd;
    return target;
}

}  // namespace Bench
