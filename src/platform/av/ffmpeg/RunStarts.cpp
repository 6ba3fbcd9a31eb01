// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunStarts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace AV::FFmpeg {

namespace {

// Of converting a picture of a camera or x264 clip, decoding it takes about
// 70 %.
constexpr double kDecodeShare = 0.7;
// Decoding on more than one thread takes about 6 % more processor time.
constexpr double kThreadedDecoding = 0.06;

// The cores one run keeps busy with 1, 2, 3, 4 and 8 decoding threads, as
// measured converting 720p x264 alone: its reading thread waits for the
// slowest of its decoding threads, its own thread encodes beside them.
constexpr std::array<double, 5> kRunCores = {1.1, 2.2, 2.8, 3.5, 4.6};

double RunSpeed(int32_t decoderThreads) {
    if (decoderThreads <= 4) return kRunCores[static_cast<size_t>(std::max(decoderThreads, 1) - 1)];
    const double beyond = std::min(decoderThreads - 4, 4) / 4.0;
    return kRunCores[3] + beyond * (kRunCores[4] - kRunCores[3]);
}

// How much sooner a plan of fewer runs must end to be taken.
constexpr double kFewerRunsMargin = 0.06;

// Plans are searched with runs of at most a bound of work, raised by this
// factor from the even share up to the whole.
constexpr double kBoundStep = 1.02;

// A run's work in pictures converted: its own, and those decoded before it.
double Work(const RunStart& start, int64_t end) {
    return static_cast<double>(end - start.first) + kDecodeShare * static_cast<double>(start.preroll);
}

// When the last of the runs is done, the cores shared alike among those not
// yet done, each at most at its speed.
double SharedTime(std::vector<double> works, int32_t workers) {
    const int32_t decoderThreads = DecoderThreadsPerRun(workers, static_cast<int32_t>(works.size()));
    const double speed = RunSpeed(decoderThreads);
    const double cost = decoderThreads > 1 ? 1.0 + kDecodeShare * kThreadedDecoding : 1.0;
    std::sort(works.begin(), works.end());
    double time = 0;
    double done = 0;
    for (size_t run = 0; run < works.size(); ++run) {
        const auto left = static_cast<double>(works.size() - run);
        const double rate = std::min(speed, workers / left);
        time += cost * (works[run] - done) / rate;
        done = works[run];
    }
    return time;
}

// The runs planned up to a start, each of at most a given work: their total
// work, then the sum of its squares, so that of two plans with the same
// total the more even one wins.
struct Load {
    double total = std::numeric_limits<double>::infinity();
    double squares = 0;
    // The start of the run before, in the candidates.
    size_t before = 0;

    bool Reached() const { return std::isfinite(total); }
    bool operator<(const Load& other) const {
        return total != other.total ? total < other.total : squares < other.squares;
    }
    Load With(double work, size_t start) const { return {total + work, squares + work * work, start}; }
};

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

// Runs chosen from the candidates: their first frames and their work.
struct Runs {
    std::vector<int64_t> firsts;
    std::vector<double> works;
};

// Plans runs over the candidates, none of more work than a bound.
class BoundedPlans {
public:
    BoundedPlans(const std::vector<RunStart>& starts, int64_t frames, int64_t runs, int64_t shortest)
        : fStarts(starts),
          fFrames(frames),
          fShortest(shortest),
          fPlans(static_cast<size_t>(std::max<int64_t>(runs, 1)), std::vector<Load>(starts.size())) {}

    // For each count of runs, the plan of the least total work whose runs
    // keep to the bound (none where no plan does).
    std::vector<Runs> Plan(double most) {
        // fPlans[r][j]: the best plan of r runs before the one starting at fStarts[j].
        for (std::vector<Load>& plans : fPlans) std::fill(plans.begin(), plans.end(), Load{});
        fPlans[0][0] = {0, 0, 0};
        for (size_t r = 1; r < fPlans.size(); ++r) {
            for (size_t j = 1; j < fStarts.size(); ++j) {
                for (size_t i = 0; i < j; ++i) {
                    const double work = Work(fStarts[i], fStarts[j].first);
                    if (!fPlans[r - 1][i].Reached() || fStarts[j].first - fStarts[i].first < fShortest ||
                        work > most)
                        continue;
                    const Load plan = fPlans[r - 1][i].With(work, i);
                    if (plan < fPlans[r][j]) fPlans[r][j] = plan;
                }
            }
        }
        std::vector<Runs> plans;
        for (size_t r = 0; r < fPlans.size(); ++r) {
            // The last run ends the title.
            Load best;
            size_t last = 0;
            for (size_t j = 0; j < fStarts.size(); ++j) {
                const double work = Work(fStarts[j], fFrames);
                if (!fPlans[r][j].Reached() || work > most) continue;
                const Load plan = fPlans[r][j].With(work, j);
                if (plan < best) {
                    best = plan;
                    last = j;
                }
            }
            if (best.Reached()) plans.push_back(Trace(r, last));
        }
        return plans;
    }

private:
    // The runs of the plan whose last run, after runsBefore others, starts at fStarts[last].
    Runs Trace(size_t runsBefore, size_t last) const {
        Runs runs{std::vector<int64_t>(runsBefore + 1), std::vector<double>(runsBefore + 1)};
        size_t start = last;
        int64_t end = fFrames;
        for (size_t r = runsBefore + 1; r-- > 0;) {
            runs.firsts[r] = fStarts[start].first;
            runs.works[r] = Work(fStarts[start], end);
            end = fStarts[start].first;
            start = fPlans[r][start].before;
        }
        return runs;
    }

    const std::vector<RunStart>& fStarts;
    int64_t fFrames;
    int64_t fShortest;
    std::vector<std::vector<Load>> fPlans;
};

}  // namespace

int32_t DecoderThreadsPerRun(int32_t workers, int32_t runs) {
    runs = std::max(runs, 1);
    return std::max(1, (workers + runs - 1) / runs);
}

size_t RunsFillingCores(int32_t workers, int32_t decoderThreads) {
    return static_cast<size_t>(std::ceil(std::max(workers, 1) / RunSpeed(decoderThreads)));
}

std::vector<int64_t> ChooseRunStarts(std::vector<RunStart> offered, int64_t frames, int64_t runs,
                                     int32_t workers, int64_t shortest) {
    const std::vector<RunStart> starts = Candidates(std::move(offered), frames, shortest);
    BoundedPlans planner(starts, frames, runs, shortest);
    // The soonest plan of each count of runs.
    std::vector<std::pair<double, std::vector<int64_t>>> soonest(
        static_cast<size_t>(std::max<int64_t>(runs, 1)), {std::numeric_limits<double>::infinity(), {0}});
    // The longest run has at least the even share of the work, and at most
    // all of it. The bounds between grow by steps, so that many cores and
    // many key frames still plan in a moment.
    const double most = static_cast<double>(frames);
    for (double bound = most / static_cast<double>(std::max<int64_t>(runs, 1));; bound *= kBoundStep) {
        for (Runs& plan : planner.Plan(std::min(bound, most))) {
            const double time = SharedTime(plan.works, workers);
            auto& best = soonest[plan.firsts.size() - 1];
            if (time < best.first) best = {time, std::move(plan.firsts)};
        }
        if (bound >= most) break;
    }
    // Runs that decode on fewer threads keep the cores the busier, more so
    // than the model counts on light footage: fewer runs must win clearly.
    const double first = std::min_element(soonest.begin(), soonest.end())->first;
    for (auto plan = soonest.rbegin(); plan != soonest.rend(); ++plan)
        if (plan->first <= first * (1.0 + kFewerRunsMargin)) return plan->second;
    return {0};
}

}  // namespace AV::FFmpeg
