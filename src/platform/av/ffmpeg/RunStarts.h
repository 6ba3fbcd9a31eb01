// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <vector>

namespace AV::FFmpeg {

// A frame where a run of a title's pictures may start, and how many frames
// before it the run's decoding starts: 0 at a key frame of the source.
struct RunStart {
    int64_t first = 0;
    int64_t preroll = 0;
};

// The first frames of at most `runs` runs over `frames` pictures: frame 0
// and a choice of the starts offered, no two within `shortest` frames of
// each other or of the end, picked so that the run with the most work (its
// frames and the frames decoded before it) has the least. The runs are
// encoded side by side, so that run sets the time of the whole.
std::vector<int64_t> ChooseRunStarts(std::vector<RunStart> offered, int64_t frames, int64_t runs,
                                     int64_t shortest);

}  // namespace AV::FFmpeg
