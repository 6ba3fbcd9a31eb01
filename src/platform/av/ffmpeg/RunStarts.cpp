// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunStarts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AV::FFmpeg {

namespace {

// Decoding a picture takes about half the time of converting it.
constexpr double kDecodeShare = 0.5;

// The runs planned up to a start: the most work of one run, then the sum of
// the squares of their work, so that of two plans with the same longest run
// the one with the more even runs wins.
struct Load {
    double most = std::numeric_limits<double>::infinity();
    double squares = 0;
    // The start of the run before, in the candidates.
    size_t before = 0;

    bool Reached() const { return std::isfinite(most); }
    bool operator<(const Load& other) const {
        return most != other.most ? most < other.most : squares < other.squares;
    }
    Load With(double work, size_t start) const {
        return {std::max(most, work), squares + work * work, start};
    }
};

double Work(const RunStart& start, int64_t end) {
    return static_cast<double>(end - start.first) + kDecodeShare * static_cast<double>(start.preroll);
}

// Frame 0 first, then each offered frame once with its least preroll.
std::vector<RunStart> Candidates(std::vector<RunStart> offered, int64_t frames, int64_t shortest) {
    std::erase_if(offered, [&](const RunStart& start) {
        return start.first < shortest || frames - start.first < shortest;
    });
    offered.push_back({0, 0});
    std::sort(offered.begin(), offered.end(), [](const RunStart& a, const RunStart& b) {
        return a.first != b.first ? a.first < b.first : a.preroll < b.preroll;
    });
    offered.erase(std::unique(offered.begin(), offered.end(),
                              [](const RunStart& a, const RunStart& b) { return a.first == b.first; }),
                  offered.end());
    return offered;
}

}  // namespace

std::vector<int64_t> ChooseRunStarts(std::vector<RunStart> offered, int64_t frames, int64_t runs,
                                     int64_t shortest) {
    const std::vector<RunStart> starts = Candidates(std::move(offered), frames, shortest);
    const size_t count = starts.size();
    // plans[r][j]: the best plan of r runs before the one starting at starts[j].
    std::vector<std::vector<Load>> plans(static_cast<size_t>(std::max<int64_t>(runs, 1)),
                                         std::vector<Load>(count));
    plans[0][0] = {0, 0, 0};
    for (size_t r = 1; r < plans.size(); ++r) {
        for (size_t j = 1; j < count; ++j) {
            for (size_t i = 0; i < j; ++i) {
                if (!plans[r - 1][i].Reached() || starts[j].first - starts[i].first < shortest) continue;
                const Load plan = plans[r - 1][i].With(Work(starts[i], starts[j].first), i);
                if (plan < plans[r][j]) plans[r][j] = plan;
            }
        }
    }
    // The last run ends the title.
    Load best;
    size_t runsBefore = 0;
    size_t last = 0;
    for (size_t r = 0; r < plans.size(); ++r) {
        for (size_t j = 0; j < count; ++j) {
            if (!plans[r][j].Reached()) continue;
            const Load plan = plans[r][j].With(Work(starts[j], frames), j);
            if (plan < best) {
                best = plan;
                runsBefore = r;
                last = j;
            }
        }
    }
    std::vector<int64_t> firsts(runsBefore + 1);
    size_t start = last;
    for (size_t r = runsBefore + 1; r-- > 0;) {
        firsts[r] = starts[start].first;
        start = plans[r][start].before;
    }
    return firsts;
}

}  // namespace AV::FFmpeg
