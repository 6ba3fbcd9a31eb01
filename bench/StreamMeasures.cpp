// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "StreamMeasures.h"

#include <charconv>
#include <cstdio>

#include "support/FramePsnr.h"
#include "support/Program.h"

namespace Bench {

// Runs outside programs on an encoded stream and turns their output into numbers and text.
// ReadVideoStream adds up the packets that AverageBitrate then works from, while AveragePsnr
// compares pictures on its own path and hands DecibelText its result. A failed tool shows as zero
// frames or an empty optional.
std::string JoinedInput(const std::vector<std::string>& files) {
    if (files.size() == 1) return files.front();
    std::string input = "concat:";
    for (const std::string& file : files) input += (input.back() == ':' ? "" : "|") + file;
    return input;
}

VideoStream ReadVideoStream(const std::string& input) {
    const TestSupport::ProgramOutput probed =
        TestSupport::RunProgram({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                 "packet=size", "-of", "csv=p=0", input});
    VideoStream stream;
    if (probed.exitCode != 0) return stream;
    const char* at = probed.standardOutput.data();
    const char* end = at + probed.standardOutput.size();
    // One size a line.
    for (int64_t size = 0; at < end; ++at) {
        const auto [next, error] = std::from_chars(at, end, size);
        // Text that is not a number ends the count, and what was added before it stays.
        if (error != std::errc()) break;
        ++stream.frames;
        stream.bytes += size;
        // Parsing stops at the line break, and the loop's ++at steps over it: "1200\n800\n" gives
        // 2 frames and 2000 bytes.
        at = next;
    }
    return stream;
}

double AverageBitrate(const VideoStream& stream, double frameRate) {
    if (stream.frames == 0) return 0;
    // 50 frames of 1,000,000 bytes in all at 25 fps last 2 s, which gives 4,000,000 bits per
    // second.
    return static_cast<double>(stream.bytes) * 8 * frameRate / static_cast<double>(stream.frames);
}

std::optional<double> AveragePsnr(const std::string& output, const std::string& source, int32_t width,
                                  int32_t height) {
    const std::vector<double> errors = TestSupport::FrameMeanSquares(output, source, width, height);
    if (errors.empty()) return std::nullopt;
    return TestSupport::PsnrOf(errors, 0, errors.size());
}

std::string DecibelText(const std::optional<double>& psnr) {
    if (!psnr) return "failed";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *psnr);
    return text;
}

}  // namespace Bench
