// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What outside tools make of an encoded stream: its pictures' size as
// ffprobe reads it, and its likeness to the source by ffmpeg's psnr filter.
// Both sides of a benchmark are measured here alike. Main thread.
namespace Bench {

// The input naming the files read one after the other ("concat:a|b"), the
// file itself when there is one.
std::string JoinedInput(const std::vector<std::string>& files);

struct VideoStream {
    int64_t frames = 0;
    int64_t bytes = 0;
};

// The packets of the input's first video stream, one a frame; no frames
// when ffprobe cannot read it.
VideoStream ReadVideoStream(const std::string& input);

// Bits per second of the stream's pictures at the frame rate; 0 without frames.
double AverageBitrate(const VideoStream& stream, double frameRate);

// The average PSNR in dB over all planes of the output's pictures against
// the source's scaled to width × height, paired in order from each one's
// first (check that their frame counts match); none when ffmpeg fails.
std::optional<double> AveragePsnr(const std::string& output, const std::string& source, int32_t width,
                                  int32_t height);

// The PSNR with two decimals, "failed" for none.
std::string DecibelText(const std::optional<double>& psnr);

}  // namespace Bench
