// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

// The steps a run's groups of pictures are encoded at, from the encoder's
// own choice to the coarsest: first a coarser quantiser scale, then pictures
// softened more and more as well. A group that runs a player's buffer dry,
// or takes the run beyond its average at the coarsest quantiser, is encoded
// again one step coarser than it was; one encoded again at a lower average
// rate keeps its step. The groups after it stay there while they hold and
// ease off one step after every two. The encoder holds a group's last
// pictures until it has had the first of the next, so the step of every
// group it has had is kept until the group is measured. Owned by its run's
// encoder.
namespace AV::FFmpeg {

struct EncodingStep {
    // The quantiser scale that reaches 88 instead of 62.
    bool nonLinear = false;
    // How much the pictures are shrunk and grown back; 1: not at all.
    int32_t softening = 1;
};

class EncodingLadder {
public:
    // The step of the groups fed from now on.
    const EncodingStep& Current() const { return kSteps[fStep]; }
    size_t CurrentIndex() const { return fStep; }
    // A group is fed from now on; eases off one step when enough groups
    // held at the current one.
    void StartGroup();
    // The oldest group fed kept the buffer and the average.
    void Held();
    // The oldest group fed did not: it and every group fed after it are fed
    // again one step coarser than it was. False when it was at the coarsest.
    bool Failed();
    // The oldest group fed and every group fed after it are fed again at its
    // step, at a lower average rate.
    void Again();
    // The footage changed to far less complex pictures: the groups not yet
    // fed start again at the encoder's own choice.
    void EaseFully();
    // Whether the oldest group fed has a coarser step left.
    bool CanCoarsen() const;
    // The step of the oldest group fed, or the current one when none is.
    const EncodingStep& Oldest() const { return kSteps[OldestIndex()]; }
    size_t OldestIndex() const;

private:
    static constexpr std::array<EncodingStep, 6> kSteps = {
        {{false, 1}, {true, 1}, {true, 2}, {true, 4}, {true, 8}, {true, 16}}};
    // Groups that hold in a row before the next is encoded one step less coarse.
    static constexpr int32_t kHeldBeforeEasing = 2;

    size_t fStep = 0;
    // Groups that held at the current step in a row.
    int32_t fHeld = 0;
    // The steps of the groups fed and not yet measured, oldest first.
    std::deque<size_t> fFed;
};

}  // namespace AV::FFmpeg
