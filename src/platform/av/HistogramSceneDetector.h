// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <optional>

#include "platform/av/FrameTransform.h"
#include "platform/av/SceneDetector.h"

namespace AV {

// Per colour channel, the share of a picture's pixels in each of eight bins
// of brightness. A pixel is shared between its two nearest bins by its
// distance to their centres, so that a small drift of brightness moves
// little weight.
struct ColourHistogram {
    static constexpr int kBins = 8;
    std::array<std::array<double, kBins>, 3> channels{};
};

// The histogram of a BGRA picture; empty for one without pixels.
std::optional<ColourHistogram> HistogramOf(const Frame& bgra);
// Half the L1 distance of the channels' histograms, averaged over red,
// green and blue: 0 for the same colours, 1 for colours that share no bin.
double HistogramDistance(const ColourHistogram& a, const ColourHistogram& b);

// The scene detector of the default backend: each frame becomes a 64 × 36
// thumbnail whose histogram is compared with the previous frame's; a
// distance at or above the threshold is a cut at the new frame's time.
class HistogramSceneDetector final : public SceneDetector {
public:
    static constexpr int32_t kOption = 104;
    static constexpr int32_t kParameter = 103;

    HistogramSceneDetector();

    int32_t Initialize(std::shared_ptr<const AudioFormat> audio,
                       std::shared_ptr<const VideoFormat> video) override;
    int32_t SetThreshold(float threshold) override;
    int32_t SetOption(int32_t option) override;
    int32_t SetParameter(int32_t parameter, const std::string& value) override;
    int32_t Analyze(const Frame& frame, double milliseconds) override;
    // The thumbnail's.
    VideoFormat AnalysisForm() const override { return fThumbnail.TargetFormat(); }

    // The distance of the last frame analysed from the one before; 0 for the first.
    double LastScore() const { return fLastScore; }

private:
    FrameTransform fThumbnail;
    float fThreshold = 0.5F;
    std::optional<ColourHistogram> fPrevious;
    double fLastScore = 0;
};

}  // namespace AV
