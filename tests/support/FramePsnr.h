// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How like its source an encoded stream is, by ffmpeg's psnr filter: the
// pictures of both paired in order from each one's first, the source's
// scaled to the stream's size. Tests and benchmarks measure alike here.
namespace TestSupport {

// Each picture's mean squared error over its planes; empty when ffmpeg
// fails. Check that the frame counts match.
std::vector<double> FrameMeanSquares(const std::string& output, const std::string& source, int32_t width,
                                     int32_t height);

// The PSNR in dB of 8-bit pictures [first, end) of the errors, from their
// mean error, as the filter gives its average.
double PsnrOf(const std::vector<double>& meanSquares, size_t first, size_t end);

}  // namespace TestSupport
