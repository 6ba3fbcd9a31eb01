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

// The mean difference of two BGRA pictures of one size, per colour channel
// and block of a few pixels square, between the blocks' mean levels, in
// levels of 0 to 255.
double MeanBlockDifference(const Frame& a, const Frame& b);

// The scene detector of the default backend: each frame becomes a 64 × 36
// thumbnail compared with the previous frame's in two ways, and the larger
// score at or above the threshold is a cut at the new frame's time. The
// histogram distance sees a change of colours; the picture score sees a
// change of picture where the colours stay alike: how much more the means
// of the thumbnail's blocks changed than in the step before, so that the
// steady change of a pan, a zoom, noise or a fade scores little and a cut
// scores high.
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

    // The score of the last frame analysed against the one before; 0 for the first.
    double LastScore() const { return fLastScore; }

private:
    struct Analysed {
        std::shared_ptr<Frame> thumbnail;
        ColourHistogram histogram;
    };

    // The picture score of the step from the previous thumbnail to this one.
    double PictureScore(const Frame& thumbnail);

    FrameTransform fThumbnail;
    float fThreshold = 0.5F;
    std::optional<Analysed> fPrevious;
    // The mean difference of the step before; none until two steps were seen.
    std::optional<double> fPreviousDifference;
    double fLastScore = 0;
};

}  // namespace AV
