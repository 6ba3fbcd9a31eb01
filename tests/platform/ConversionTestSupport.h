// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/av/Converter.h"

extern "C" {
#include <libavutil/rational.h>
}

// Shared by the tests of the converter and of the disc it feeds.
namespace ConversionTest {

// A task text of tests/platform/data/tasks/ with "{clip:NAME}" replaced by
// the test clip's path and "{output}" by the output folder.
std::string TaskText(const std::string& file, const std::string& outputFolder);

// What a converter reports, gathered from its threads.
class Events {
public:
    explicit Events(AV::Converter& converter);

    // Waits for onStop; false when it has not come after many minutes.
    bool WaitForStop() const;
    // Waits until the progress has risen above 0; false when the conversion stopped first.
    bool WaitForProgress() const;

    // "process", "error", "stop" in the order they came.
    std::vector<std::string> Sequence() const;
    std::vector<int32_t> Progress() const;
    int32_t ErrorCode() const;
    size_t Count() const;

private:
    void Add(const std::string& event);

    mutable std::mutex fMutex;
    mutable std::condition_variable fChanged;
    std::vector<std::string> fSequence;
    std::vector<int32_t> fProgress;
    int32_t fError = 0;
};

// What libavformat finds in a DVD program stream.
struct StreamFacts {
    std::string videoCodec;
    int width = 0;
    int height = 0;
    // Display aspect and frame rate, reduced.
    AVRational aspect{0, 1};
    AVRational frameRate{0, 1};
    std::string audioCodec;
    int sampleRate = 0;
    int channels = 0;
    // The pictures that start groups, counted from 0, and the longest group.
    std::vector<int> groupStarts;
    int longestGroup = 0;
    // The most bits of all packets whose decoding time lies in one second.
    int64_t peakBitsPerSecond = 0;
    double seconds = 0;
};

StreamFacts Probe(const std::string& path);

// When the sound of the stream first grows loud (a sample beyond half of
// full scale), in seconds after its first picture is shown; NaN when it never does.
double LoudSoundAfterFirstPicture(const std::string& path);

// Converts the task to its end; the events it raised other than progress.
std::vector<std::string> Convert(AV::Converter& converter, const std::string& task);

}  // namespace ConversionTest
