// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunStarts.h"

#include <gtest/gtest.h>

namespace {

using AV::FFmpeg::ChooseRunStarts;
using AV::FFmpeg::RunStart;

struct StartsCase {
    const char* name;
    std::vector<RunStart> offered;
    int64_t frames;
    // At most one run per core.
    int64_t runs;
    std::vector<int64_t> firsts;
};

TEST(RunStarts, TheRunsEndAsSoonAsTheOffersAllow) {
    const std::vector<StartsCase> cases = {
        {"nothing offered: one run", {}, 200, 4, {0}},
        {"one run asked for", {{50, 0}, {100, 0}}, 200, 1, {0}},
        {"key frames near the even cuts beat group starts that decode from earlier",
         {{48, 0}, {56, 8}, {80, 0}, {102, 0}, {105, 25}, {150, 0}, {165, 15}},
         200,
         4,
         {0, 48, 102, 150}},
        // Key frames 10 s apart, 6.6 s before each 10 s cut: starting six runs
        // near the cuts decodes 6.6 s more in each; five runs at the key
        // frames end sooner.
        {"fewer runs beat six that each decode again what the one before decoded",
         {{90, 0},
          {340, 0},
          {255, 165},
          {590, 0},
          {510, 170},
          {840, 0},
          {750, 160},
          {1090, 0},
          {1005, 165},
          {1340, 0},
          {1260, 170}},
         1500,
         6,
         {0, 340, 590, 840, 1090}},
        {"a long decoding loses to a key frame a little off the cut",
         {{240, 0}, {250, 240}, {520, 0}, {500, 260}, {760, 0}, {750, 250}},
         1000,
         4,
         {0, 240, 520, 760}},
        // Key frames 249 frames apart, and at scene cuts: eight runs of 281
        // frames decode 574 frames twice.
        {"runs at key frames beat one per core that decode a quarter again",
         {{249, 0},
          {285, 36},
          {498, 0},
          {570, 72},
          {747, 0},
          {772, 0},
          {855, 83},
          {1021, 0},
          {1125, 104},
          {1270, 0},
          {1353, 0},
          {1410, 57},
          {1602, 0},
          {1695, 93},
          {1851, 0},
          {1980, 129},
          {2100, 0}},
         2250,
         8,
         {0, 249, 747, 1021, 1353, 1851}},
        {"no start within the shortest run of another or of the end",
         {{5, 0}, {100, 0}, {104, 0}, {196, 0}},
         200,
         4,
         {0, 100}},
        {"the same frame offered twice counts with its shorter decoding",
         {{100, 80}, {100, 0}, {90, 0}},
         200,
         2,
         {0, 100}},
    };
    for (const StartsCase& c : cases) {
        const auto workers = static_cast<int32_t>(c.runs);
        EXPECT_EQ(ChooseRunStarts(c.offered, c.frames, c.runs, workers, 10), c.firsts) << c.name;
    }
}

TEST(RunStarts, RunsFillTheCoresByTheirDecodingThreads) {
    struct FillCase {
        int32_t workers;
        int32_t decoderThreads;
        size_t runs;
    };
    // A run keeps about 1.1 cores busy on one decoding thread, 2.2 on two.
    for (const FillCase& c : std::vector<FillCase>{{8, 2, 4}, {8, 1, 8}, {2, 1, 2}, {1, 8, 1}, {0, 1, 1}}) {
        EXPECT_EQ(AV::FFmpeg::RunsFillingCores(c.workers, c.decoderThreads), c.runs)
            << c.workers << " cores, " << c.decoderThreads << " threads";
    }
}

}  // namespace
