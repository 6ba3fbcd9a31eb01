// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/av/DvdFormat.h"
#include "platform/av/MediaFormat.h"

// What a title of a 16:9 project is converted to with a profile of the
// profile file, made as the DVD builder makes it, so that both sides of a
// benchmark are asked for the same. Main thread.
namespace Bench {

struct ProfileTarget {
    // The profile's formats, 16:9: what the converter task names.
    std::shared_ptr<AV::VideoFormat> video;
    std::shared_ptr<AV::AudioFormat> audio;
    // The DVD stream the converter makes of them.
    AV::DvdFormat dvd;
};

// None, after saying why on the standard error, when the file has no such
// profile or it cannot be made into a DVD stream.
std::optional<ProfileTarget> WideProfileTarget(const std::string& profilesXml, const std::string& name);

}  // namespace Bench
