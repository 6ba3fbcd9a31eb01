// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "DvdReference.h"

#include <utility>

namespace Bench {

std::vector<std::string> DvdReferenceOptions(const AV::DvdFormat& format) {
    std::vector<std::string> options;
    const auto set = [&options](const char* option, std::string value) {
        options.push_back(option);
        options.push_back(std::move(value));
    };
    set("-target", format.ntsc ? "ntsc-dvd" : "pal-dvd");
    set("-s", std::to_string(format.width) + "x" + std::to_string(format.height));
    set("-aspect", format.wide ? "16:9" : "4:3");
    set("-b:v", std::to_string(format.videoBitrate));
    // The target sets these for the video stream, which outranks an option for all streams.
    set("-maxrate:v", std::to_string(format.videoMaxBitrate));
    set("-bufsize:v", std::to_string(AV::kDvdVbvBits));
    set("-g", std::to_string(format.GopSize()));
    set("-bf", std::to_string(AV::kDvdMaxBFrames));
    set("-flags", "+cgop");
    // The encoder makes closed groups only without scene-change detection.
    set("-sc_threshold", "1000000000");
    set("-ac", std::to_string(format.audioChannels));
    set("-b:a", std::to_string(format.audioBitrate));
    return options;
}

}  // namespace Bench
