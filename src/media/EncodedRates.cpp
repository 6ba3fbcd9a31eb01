// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "media/EncodedRates.h"

#include <optional>
#include <string>

#include "platform/av/DvdFormat.h"

namespace QM3 {

// Starts from the profile's own rates and replaces them only when both formats exist and together
// make a DVD format; each early return leaves the peak at 0 and held false.
EncodedRates DvdEncodedRates(const AVProfile& profile) {
    EncodedRates rates;
    rates.video = profile.GetVideoBitrate();
    rates.audio = profile.GetAudioBitrate();
    const std::shared_ptr<AV::VideoFormat>& video = profile.VideoHandler().Format();
    const std::shared_ptr<AV::AudioFormat>& audio = profile.AudioHandler().Format();
    if (!video || !audio) return rates;
    std::string why;
    const std::optional<AV::DvdFormat> dvd = AV::DvdFormatOf(*video, *audio, why);
    if (!dvd) return rates;
    // Must come before the assignments below, while rates still has the profile's own values. A
    // MaxBitrate under the DVD peak does not count as held.
    rates.held = dvd->videoBitrate != rates.video || dvd->audioBitrate != rates.audio ||
                 video->MaxBitrate > dvd->videoMaxBitrate;
    rates.video = dvd->videoBitrate;
    rates.videoPeak = dvd->videoMaxBitrate;
    rates.audio = dvd->audioBitrate;
    return rates;
}

}  // namespace QM3
