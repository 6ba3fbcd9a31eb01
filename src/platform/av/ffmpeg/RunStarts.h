// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace AV::FFmpeg {

// A frame where a run of a title's pictures may start, and how many frames
// before it the run's decoding starts: 0 at a key frame of the source.
struct RunStart {
    int64_t first = 0;
    int64_t preroll = 0;
};

// The decoding threads of each of `runs` runs encoded side by side on
// `workers` cores: the cores shared among the runs, at least one each.
int32_t DecoderThreadsPerRun(int32_t workers, int32_t runs);
// How many runs, each decoding on that many threads, keep `workers` cores busy.
size_t RunsFillingCores(int32_t workers, int32_t decoderThreads);

// The first frames of at most `runs` runs over `frames` pictures: frame 0
// and a choice of the starts offered, no two within `shortest` frames of
// each other or of the end. The runs are encoded side by side on `workers`
// cores, each as fast as its decoding threads allow; the choice is the one
// that ends soonest when the cores are shared alike among the runs not yet
// done. A frame decoded before a run's first picture is work as well, so
// fewer runs starting at key frames can beat more that decode again what
// the run before has decoded.
std::vector<int64_t> ChooseRunStarts(std::vector<RunStart> offered, int64_t frames, int64_t runs,
                                     int32_t workers, int64_t shortest);

}  // namespace AV::FFmpeg
