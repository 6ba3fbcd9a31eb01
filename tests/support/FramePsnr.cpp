// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FramePsnr.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "support/Program.h"

namespace TestSupport {
namespace {

// Measures how far an encoded stream strays from its source in two steps: ffmpeg's psnr filter
// yields one mean squared error a picture, and any range of these is then turned into decibels.
// Keeping errors rather than decibels between the steps lets one ffmpeg run serve many ranges. The
// peak is the largest 8-bit sample.
constexpr double kPeak = 255.0;

}  // namespace

std::vector<double> FrameMeanSquares(const std::string& output, const std::string& source, int32_t width,
                                     int32_t height) {
    // Each picture's time becomes its number, so the filter pairs them in
    // order; its statistics, a line a picture, go to the standard output.
    const std::string graph = "[0:v]settb=AVTB,setpts=N,setsar=1[out];[1:v]scale=" + std::to_string(width) +
                              ":" + std::to_string(height) +
                              ",settb=AVTB,setpts=N,setsar=1[ref];[out][ref]psnr=stats_file=-";
    const ProgramOutput run =
        RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-loglevel", "error", "-i", output,
                    "-i", source, "-lavfi", graph, "-an", "-f", "null", "-"});
    std::vector<double> errors;
    if (run.exitCode != 0) return errors;
    const std::string label = "mse_avg:";
    const std::string& text = run.standardOutput;
    // Stepping past the label puts the position on the number and keeps the next search from
    // finding the same label again. One unreadable number discards the whole list, so a partial
    // result is never returned.
    for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at)) {
        at += label.size();
        double error = 0;
        if (std::from_chars(text.data() + at, text.data() + text.size(), error).ec != std::errc()) return {};
        errors.push_back(error);
    }
    return errors;
}

double PsnrOf(const std::vector<double>& meanSquares, size_t first, size_t end) {
    // An end beyond the list is cut to its size, and an empty range gives 0 before the division
    // below.
    end = std::min(end, meanSquares.size());
    if (first >= end) return 0;
    double sum = 0;
    for (size_t at = first; at < end; ++at) sum += meanSquares[at];
    const double mean = sum / static_cast<double>(end - first);
    // Errors 1 and 3 have the mean 2, giving about 45.1 dB. The floor keeps identical pictures
    // finite, at about 148 dB.
    return 10.0 * std::log10(kPeak * kPeak / std::max(mean, 1e-10));
}

}  // namespace TestSupport
