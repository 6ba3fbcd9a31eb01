// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "StreamMeasures.h"

#include <charconv>
#include <cstdio>

#include "support/Program.h"

namespace Bench {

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
        if (error != std::errc()) break;
        ++stream.frames;
        stream.bytes += size;
        at = next;
    }
    return stream;
}

double AverageBitrate(const VideoStream& stream, double frameRate) {
    if (stream.frames == 0) return 0;
    return static_cast<double>(stream.bytes) * 8 * frameRate / static_cast<double>(stream.frames);
}

std::optional<double> AveragePsnr(const std::string& output, const std::string& source, int32_t width,
                                  int32_t height) {
    // Each picture's time becomes its number, so the filter pairs them in order.
    const std::string graph = "[0:v]settb=AVTB,setpts=N,setsar=1[out];[1:v]scale=" + std::to_string(width) +
                              ":" + std::to_string(height) +
                              ",settb=AVTB,setpts=N,setsar=1[ref];[out][ref]psnr";
    const TestSupport::ProgramOutput run =
        TestSupport::RunProgram({"ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-loglevel", "info", "-i",
                                 output, "-i", source, "-lavfi", graph, "-an", "-f", "null", "-"},
                                TestSupport::ErrorOutput::Captured);
    const std::string label = "average:";
    const size_t at = run.standardOutput.rfind(label);
    if (run.exitCode != 0 || at == std::string::npos) return std::nullopt;
    const char* first = run.standardOutput.data() + at + label.size();
    double average = 0;
    if (std::from_chars(first, run.standardOutput.data() + run.standardOutput.size(), average).ec !=
        std::errc())
        return std::nullopt;
    return average;
}

std::string DecibelText(const std::optional<double>& psnr) {
    if (!psnr) return "failed";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *psnr);
    return text;
}

}  // namespace Bench
