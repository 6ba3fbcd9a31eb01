// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>

#include <QImage>

// What libavformat and libavcodec decode from a stream we wrote, so that
// tests judge it by an outside reader.
namespace TestSupport {

struct DecodedPicture {
    // As RGB; null when nothing could be decoded.
    QImage image;
    // Width over height as the picture is shown (its sample aspect applied).
    double displayAspect = 0;
};

// The first picture of the stream's best video stream (an MPEG file, a VOB).
DecodedPicture FirstPicture(const std::string& path);

}  // namespace TestSupport
