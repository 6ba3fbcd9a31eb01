// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunEncoder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace AV::FFmpeg {
namespace {

// What a run may spend beyond its average rate: a small part of it, and a
// little more for the pictures that start it, which a short run cannot make
// up (a part of what the whole run takes, at most a quarter of a player's
// buffer), so that a title of runs side by side stays within 3 % of its
// average; and before its end a part of what the rest of the run takes,
// which the encoder's rate control makes up unless it is already at its
// coarsest quantiser.
constexpr double kAverageSlack = 0.01;
constexpr double kStartingShare = 0.015;
constexpr double kMostStartingBits = kDvdVbvBits / 4.0;
constexpr double kMadeUpShare = 0.1;
// An encoder opened again where the run has spent more than that aims lower,
// to make up the excess within this many seconds, but at no less than a
// part of the average.
constexpr double kMakeUpSeconds = 10.0;
constexpr double kLeastAverageShare = 0.25;
// Picture buffers kept for the pictures to come: as many as the encoder
// may still hold and one more.
constexpr size_t kMostSpare = 4;

PlayerBuffer RunStartBuffer(const DvdFormat& format, int64_t first) {
    const auto rate = static_cast<double>(format.videoMaxBitrate);
    const double size = kDvdVbvBits;
    const double frame = static_cast<double>(format.FrameRateDenominator()) / format.FrameRateNumerator();
    // The run before may leave the buffer empty; one picture's inflow follows.
    return PlayerBuffer(rate, size, first == 0 ? size : rate * frame);
}

}  // namespace

RunEncoder::RunEncoder(const DvdFormat& format, int64_t first, int64_t end,
                       const std::set<int64_t>& groupStarts, PacketSpoolWriter& spool, bool oversized)
    : fFormat(format),
      fEnd(end),
      fGroupStarts(groupStarts),
      fSpool(spool),
      fOversized(oversized),
      fEncoder(format),
      fFirst(first),
      fGroupFirst(first),
      fConfirmed(RunStartBuffer(format, first)),
      fTrial(fConfirmed) {}

bool RunEncoder::Open() {
    return Restart();
}

bool RunEncoder::Encode(const Frame& picture) {
    FramePtr kept = Spare();
    if (!kept || !fEncoder.ToPicture(picture, *kept)) return false;
    fWaiting.push_back(std::move(kept));
    return Pump();
}

bool RunEncoder::Finish() {
    fEnded = true;
    return Pump();
}

bool RunEncoder::Pump() {
    for (;;) {
        const Outcome outcome = Feed();
        if (outcome == Outcome::Going) return true;
        if (outcome == Outcome::Failed || !Coarsen()) return false;
    }
}

RunEncoder::Outcome RunEncoder::Feed() {
    for (;;) {
        while (!fReplays.empty() && fReplays.front().Left() == 0) fReplays.pop_front();
        if (fReplays.empty() && fWaiting.empty()) break;
        const int64_t frame = fGroupFirst + static_cast<int64_t>(fFed);
        const bool startsGroup = fGroupStarts.count(frame) > 0;
        if (startsGroup) {
            fLadder.StartGroup();
            // Easing within a scale changes only how soft the pictures are.
            if (fNonLinearOpen && !fLadder.Current().nonLinear) {
                const Outcome reopened = Reopen();
                if (reopened != Outcome::Going) return reopened;
            }
        }
        Source source = NextPicture();
        if (!source.picture || !fEncoder.EncodePicture(*source.picture, startsGroup,
                                                       [this](AVPacket& packet) { return Keep(packet); }))
            return Outcome::Failed;
        if (source.ours) Recycle(std::move(source.picture));
        ++fFed;
        const Outcome outcome = Measure();
        if (outcome != Outcome::Going) return outcome;
    }
    if (!fEnded || fFlushed) return Outcome::Going;
    return Flush();
}

RunEncoder::Source RunEncoder::NextPicture() {
    Source source;
    if (!fReplays.empty()) {
        // The decoder's own picture, which goes back to it.
        source.picture = fReplays.front().Next();
    } else {
        source.picture = std::move(fWaiting.front());
        source.ours = true;
        fWaiting.pop_front();
    }
    const int32_t softening = fLadder.Current().softening;
    if (!source.picture || softening <= 1) return source;
    FramePtr softened = Spare();
    if (!softened || !fSoftener.Soften(*source.picture, softening, *softened)) return {};
    if (source.ours) Recycle(std::move(source.picture));
    return {std::move(softened), true};
}

FramePtr RunEncoder::Spare() {
    // The buffer of a picture the encoder has let go of is written over.
    const auto free = std::find_if(fSpare.begin(), fSpare.end(), [](const FramePtr& spare) {
        return av_frame_is_writable(spare.get()) != 0;
    });
    if (free == fSpare.end()) return FramePtr(av_frame_alloc());
    FramePtr spare = std::move(*free);
    fSpare.erase(free);
    return spare;
}

void RunEncoder::Recycle(FramePtr picture) {
    if (fSpare.size() < kMostSpare) fSpare.push_back(std::move(picture));
}

bool RunEncoder::Keep(AVPacket& packet) {
    if (!fSpool.Write(packet)) return false;
    fWritten.push_back({int64_t{packet.size} * 8, packet.dts, fSpool.Position()});
    return true;
}

RunEncoder::Outcome RunEncoder::Flush() {
    fFlushed = true;
    if (!fEncoder.Finish([this](AVPacket& packet) { return Keep(packet); })) return Outcome::Failed;
    return Measure();
}

RunEncoder::Outcome RunEncoder::Reopen() {
    const Outcome flushed = Flush();
    if (flushed != Outcome::Going) return flushed;
    // Every group the encoder had came out of it and held.
    return Restart() ? Outcome::Going : Outcome::Failed;
}

RunEncoder::Outcome RunEncoder::Measure() {
    while (fMeasured < fWritten.size()) {
        const Written& packet = fWritten[fMeasured];
        if (fTrial.Take(packet.bits) > 0) {
            fDryAt = static_cast<double>(std::max<int64_t>(0, packet.decodeTime)) * FrameSeconds();
            return Outcome::RunsDry;
        }
        fTrial.Fill(FrameSeconds());
        ++fMeasured;
        if (static_cast<int64_t>(fMeasured) != GroupLength()) continue;
        if (fLadder.CanCoarsen() && OverAverage()) return Outcome::OverAverage;
        Confirm();
    }
    return Outcome::Going;
}

bool RunEncoder::OverAverage() const {
    const int64_t length = GroupLength();
    const double left = static_cast<double>(fEnd - fGroupFirst - length) * FrameSeconds();
    const double madeUp = static_cast<double>(fFormat.videoBitrate) * left * kMadeUpShare;
    return static_cast<double>(fConfirmedBits + GroupBits()) > Allowed(fGroupFirst + length) + madeUp;
}

int64_t RunEncoder::GroupBits() const {
    const auto end = fWritten.begin() + static_cast<std::ptrdiff_t>(GroupLength());
    return std::accumulate(fWritten.begin(), end, int64_t{0},
                           [](int64_t sum, const Written& packet) { return sum + packet.bits; });
}

double RunEncoder::Allowed(int64_t end) const {
    const auto rate = static_cast<double>(fFormat.videoBitrate);
    const double run = static_cast<double>(fEnd - fFirst) * FrameSeconds();
    const double spent = static_cast<double>(end - fFirst) * FrameSeconds();
    return std::min(kMostStartingBits, rate * run * kStartingShare) + rate * spent * (1.0 + kAverageSlack);
}

double RunEncoder::AverageToAimAt() const {
    const auto rate = static_cast<double>(fFormat.videoBitrate);
    const double excess = static_cast<double>(fConfirmedBits) - Allowed(fGroupFirst);
    const double left = static_cast<double>(fEnd - fGroupFirst) * FrameSeconds();
    if (excess <= 0 || left <= 0) return rate;
    return std::max(rate * kLeastAverageShare, rate - excess / std::min(left, kMakeUpSeconds));
}

void RunEncoder::Confirm() {
    const auto length = static_cast<size_t>(GroupLength());
    fGroupStart = fWritten[length - 1].end;
    fConfirmedBits += GroupBits();
    fWritten.erase(fWritten.begin(), fWritten.begin() + static_cast<std::ptrdiff_t>(length));
    fMeasured -= length;
    fFed -= length;
    fGroupFirst += static_cast<int64_t>(length);
    fConfirmed = fTrial;
    fLadder.Held();
}

bool RunEncoder::Coarsen() {
    // A group over the average at the coarsest step is kept, so only one
    // that runs the buffer dry ends here.
    if (!fLadder.Failed()) {
        fTooBusyAt = fDryAt;
        return false;
    }
    fOversized = false;
    // The pictures the encoder has had come back from what it made of them.
    if (!fFlushed && !fEncoder.Finish([this](AVPacket& packet) { return Keep(packet); })) return false;
    std::deque<PacketPtr> packets;
    if (!fSpool.TakeBack(fGroupStart, packets) || packets.size() != fFed) return false;
    fReplays.emplace_front(std::move(packets));
    fEncoding.picturesEncodedAgain += static_cast<int64_t>(fFed);
    ++fEncoding.groupsEncodedAgain;
    return Restart();
}

bool RunEncoder::Restart() {
    fWritten.clear();
    fMeasured = 0;
    fFed = 0;
    fFlushed = false;
    fTrial = fConfirmed;
    PictureControl control;
    control.bufferLevel = static_cast<int64_t>(fConfirmed.Level());
    control.averageRate = std::llround(AverageToAimAt());
    control.nonLinear = fLadder.Current().nonLinear;
    control.oversized = fOversized;
    fNonLinearOpen = control.nonLinear;
    return fEncoder.Open(fGroupFirst, control);
}

int64_t RunEncoder::GroupLength() const {
    const auto next = fGroupStarts.upper_bound(fGroupFirst);
    return (next == fGroupStarts.end() ? fEnd : std::min(*next, fEnd)) - fGroupFirst;
}

double RunEncoder::FrameSeconds() const {
    return static_cast<double>(fFormat.FrameRateDenominator()) / fFormat.FrameRateNumerator();
}

}  // namespace AV::FFmpeg
