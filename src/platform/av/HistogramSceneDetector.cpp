// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/HistogramSceneDetector.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/av/Result.h"

namespace AV {
namespace {

constexpr int32_t kThumbnailWidth = 64;
constexpr int32_t kThumbnailHeight = 36;
constexpr double kBinWidth = 256.0 / ColourHistogram::kBins;
// Pictures are compared by the mean colours of blocks of this many pixels
// square: a cut changes whole regions, while noise and the small shifts of
// motion change single pixels, which the means partly average away.
constexpr int32_t kBlockSize = 4;
// A step that changes the block means by 20 levels more than the step before
// scores the threshold's 0.5: a cut that only turns the hue changes them by
// about 30, where the motion, noise and fades within one shot change them by
// at most about 13 more.
constexpr double kFullPictureScore = 40;

// Adds one pixel's level to a channel: all of it to the nearest bin at the
// ends, else shared between the two bins whose centres lie either side.
void AddLevel(std::array<double, ColourHistogram::kBins>& bins, uint8_t level) {
    const double position = (level + 0.5) / kBinWidth - 0.5;
    if (position <= 0) {
        bins.front() += 1;
        return;
    }
    if (position >= ColourHistogram::kBins - 1) {
        bins.back() += 1;
        return;
    }
    const auto lower = static_cast<int>(position);
    const double upperShare = position - lower;
    bins[lower] += 1 - upperShare;
    bins[lower + 1] += upperShare;
}

// The mean level of each colour channel of a BGRA picture's block whose top
// left pixel is at the column and row; blocks at the right and bottom edges
// may be smaller.
std::array<double, 3> BlockMean(const Frame& bgra, int32_t left, int32_t top) {
    const int32_t right = std::min(left + kBlockSize, bgra.Width());
    const int32_t bottom = std::min(top + kBlockSize, bgra.Height());
    std::array<double, 3> means{};
    for (int32_t row = top; row < bottom; ++row) {
        const uint8_t* pixel = bgra.PlaneData(0) + static_cast<ptrdiff_t>(row) * bgra.Stride(0) + left * 4;
        for (int32_t column = left; column < right; ++column, pixel += 4) {
            for (size_t channel = 0; channel < means.size(); ++channel) means[channel] += pixel[channel];
        }
    }
    const double count = static_cast<double>(right - left) * (bottom - top);
    for (double& mean : means) mean /= count;
    return means;
}

}  // namespace

std::optional<ColourHistogram> HistogramOf(const Frame& bgra) {
    const uint8_t* pixels = bgra.PlaneData(0);
    const int64_t count = static_cast<int64_t>(bgra.Width()) * bgra.Height();
    if (pixels == nullptr || count < 1) return std::nullopt;
    ColourHistogram histogram;
    for (int32_t row = 0; row < bgra.Height(); ++row) {
        const uint8_t* pixel = pixels + static_cast<ptrdiff_t>(row) * bgra.Stride(0);
        for (int32_t column = 0; column < bgra.Width(); ++column, pixel += 4) {
            // Channels in R, G, B order from the B, G, R bytes.
            for (int channel = 0; channel < 3; ++channel)
                AddLevel(histogram.channels[channel], pixel[2 - channel]);
        }
    }
    for (auto& channel : histogram.channels) {
        for (double& bin : channel) bin /= static_cast<double>(count);
    }
    return histogram;
}

double HistogramDistance(const ColourHistogram& a, const ColourHistogram& b) {
    double sum = 0;
    for (size_t channel = 0; channel < a.channels.size(); ++channel) {
        for (int bin = 0; bin < ColourHistogram::kBins; ++bin) {
            sum += std::abs(a.channels[channel][bin] - b.channels[channel][bin]);
        }
    }
    return sum / 2 / static_cast<double>(a.channels.size());
}

double MeanBlockDifference(const Frame& a, const Frame& b) {
    if (a.Width() < 1 || a.Height() < 1 || a.Width() != b.Width() || a.Height() != b.Height()) return 0;
    double sum = 0;
    int64_t blocks = 0;
    for (int32_t top = 0; top < a.Height(); top += kBlockSize) {
        for (int32_t left = 0; left < a.Width(); left += kBlockSize, ++blocks) {
            const std::array<double, 3> first = BlockMean(a, left, top);
            const std::array<double, 3> second = BlockMean(b, left, top);
            for (size_t channel = 0; channel < first.size(); ++channel)
                sum += std::abs(first[channel] - second[channel]);
        }
    }
    return sum / static_cast<double>(blocks * 3);
}

HistogramSceneDetector::HistogramSceneDetector() {
    VideoFormat thumbnail;
    thumbnail.Width = kThumbnailWidth;
    thumbnail.Height = kThumbnailHeight;
    thumbnail.ColorSpace = ColorSpaceBGRA;
    fThumbnail.SetTargetFormat(thumbnail);
}

int32_t HistogramSceneDetector::Initialize(std::shared_ptr<const AudioFormat>,
                                           std::shared_ptr<const VideoFormat>) {
    // The comparison needs neither format: every frame is scaled to the thumbnail.
    fPrevious.reset();
    fPreviousDifference.reset();
    fLastScore = 0;
    return S_OK;
}

int32_t HistogramSceneDetector::SetThreshold(float threshold) {
    fThreshold = threshold;
    return S_OK;
}

int32_t HistogramSceneDetector::SetOption(int32_t option) {
    return option == kOption ? S_OK : E_INVALIDARG;
}

int32_t HistogramSceneDetector::SetParameter(int32_t parameter, const std::string&) {
    return parameter == kParameter ? S_OK : E_INVALIDARG;
}

// As ffmpeg's scene score: a step is scored by how much it changed the
// picture beyond the step before, and never above its own change, so that
// a picture that stops changing does not score either. The first step has
// no step before it and is scored by its colours alone.
double HistogramSceneDetector::PictureScore(const Frame& thumbnail) {
    const double difference = MeanBlockDifference(*fPrevious->thumbnail, thumbnail);
    const std::optional<double> before = std::exchange(fPreviousDifference, difference);
    if (!before) return 0;
    return std::min(1.0, std::min(difference, std::abs(difference - *before)) / kFullPictureScore);
}

int32_t HistogramSceneDetector::Analyze(const Frame& frame, double milliseconds) {
    std::shared_ptr<Frame> thumbnail = fThumbnail.Transform(frame);
    std::optional<ColourHistogram> histogram = thumbnail ? HistogramOf(*thumbnail) : std::nullopt;
    if (!histogram) return E_FAIL;
    const bool first = !fPrevious.has_value();
    fLastScore =
        first ? 0 : std::max(HistogramDistance(fPrevious->histogram, *histogram), PictureScore(*thumbnail));
    fPrevious = Analysed{std::move(thumbnail), *histogram};
    if (!first && fLastScore >= fThreshold) ReportDetectTime(milliseconds);
    return S_OK;
}

}  // namespace AV
