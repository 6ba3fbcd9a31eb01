// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunEncoder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/av/ffmpeg/Quantiser.h"

namespace AV::FFmpeg {
namespace {

// What a run may spend beyond its average rate: a small part of it, and a
// little more for the pictures that start it, which a short run cannot make
// up (a part of what the whole run takes, or the whole title for its first
// run, at most a quarter of a player's buffer), so that a title of runs side
// by side stays within 3 % of its average; and before its end a part of what
// the rest of the run takes, which the encoder's rate control makes up
// unless it is already at its coarsest quantiser.
constexpr double kAverageSlack = 0.01;
constexpr double kStartingShare = 0.015;
constexpr double kMostStartingBits = kDvdVbvBits / 4.0;
constexpr double kMadeUpShare = 0.1;
// A group beyond that is encoded again at a lower aim only where the aim
// falls by this part at least, and never below a part of the average.
constexpr double kLeastAimCut = 0.03;
constexpr double kLeastAverageShare = 0.25;
// A group whose P pictures were quantised, on average, within this part of
// the scale's coarsest step was quantised as coarsely as the encoder goes.
constexpr double kCoarsestShare = 0.9;
// A group held at a coarser step whose pictures are less complex than this
// part of the group's before at that step starts the next at the encoder's
// own choice again.
constexpr double kCalmerShare = 0.5;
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

RunEncoder::RunEncoder(const DvdFormat& format, int64_t first, int64_t end, int64_t titleEnd,
                       const std::set<int64_t>& groupStarts, PacketSpoolWriter& spool, bool oversized)
    : fFormat(format),
      fEnd(end),
      fTitleEnd(titleEnd),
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
        if (outcome == Outcome::Failed) return false;
        if (!(outcome == Outcome::AimTooHigh ? LowerAim() : Coarsen())) return false;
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
    const EncodedPicture picture = ReadEncodedPicture(packet);
    fWritten.push_back({int64_t{packet.size} * 8, packet.pts, fSpool.Position(),
                        StepOfLambda(picture.lambda, fNonLinearOpen), picture.type});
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
    // Every picture the encoder had must have come out of it in a group
    // that held; one left over would be encoded twice.
    if (fFed != 0 || !fWritten.empty()) return Outcome::Failed;
    return Restart() ? Outcome::Going : Outcome::Failed;
}

RunEncoder::Outcome RunEncoder::Measure() {
    while (fMeasured < fWritten.size()) {
        const Written& packet = fWritten[fMeasured];
        if (fTrial.Take(packet.bits) > 0) {
            fDryAt = static_cast<double>(std::max<int64_t>(0, packet.shown)) * FrameSeconds();
            fComplexity = Complexity(fMeasured + 1);
            return Outcome::RunsDry;
        }
        fTrial.Fill(FrameSeconds());
        ++fMeasured;
        if (static_cast<int64_t>(fMeasured) != GroupLength()) continue;
        fComplexity = Complexity(fMeasured);
        const Outcome judged = Judge();
        if (judged != Outcome::Going) return judged;
        Confirm();
    }
    return Outcome::Going;
}

RunEncoder::Outcome RunEncoder::Judge() const {
    // A group within its share of what the run may still spend already
    // helps to make up for the groups before it.
    if (!OverAverage() || !OverShare()) return Outcome::Going;
    // A coarser step only where the encoder's own quantiser can go no further.
    if (AtCoarsest()) return fLadder.CanCoarsen() ? Outcome::OverAverage : Outcome::Going;
    // Encoded again where the aim falls, or where libavcodec's own start
    // spent more than the aim on the group.
    const bool aimFalls = AverageToAimAt() <= fAim * (1.0 - kLeastAimCut);
    return aimFalls || fColdStart ? Outcome::AimTooHigh : Outcome::Going;
}

bool RunEncoder::OverAverage() const {
    const int64_t length = GroupLength();
    const double left = static_cast<double>(fEnd - fGroupFirst - length) * FrameSeconds();
    const double madeUp = static_cast<double>(fFormat.videoBitrate) * left * kMadeUpShare;
    return static_cast<double>(fConfirmedBits + GroupBits()) > Allowed(fGroupFirst + length) + madeUp;
}

bool RunEncoder::OverShare() const {
    const double seconds = static_cast<double>(GroupLength()) * FrameSeconds();
    return static_cast<double>(GroupBits()) > AverageToAimAt() * seconds;
}

bool RunEncoder::AtCoarsest() const {
    // The rate control sets the P pictures' quantiser; the others follow it.
    // A group without P pictures is judged by its others.
    const auto length = static_cast<size_t>(GroupLength());
    double steps = 0;
    double predicted = 0;
    size_t predictedCount = 0;
    for (size_t at = 0; at < length; ++at) {
        steps += fWritten[at].step;
        if (fWritten[at].type != AV_PICTURE_TYPE_P) continue;
        predicted += fWritten[at].step;
        ++predictedCount;
    }
    const double mean = predictedCount > 0 ? predicted / static_cast<double>(predictedCount)
                                           : steps / static_cast<double>(length);
    return mean >= kCoarsestShare * CoarsestStep(fNonLinearOpen);
}

double RunEncoder::Complexity(size_t pictures) const {
    // A picture's bits fall about as its quantiser step grows.
    double bits = 0;
    for (size_t at = 0; at < pictures; ++at)
        bits += static_cast<double>(fWritten[at].bits) * fWritten[at].step;
    return bits / static_cast<double>(pictures);
}

void RunEncoder::NoteHeldComplexity() {
    // Pictures far less complex than those before at the same step are
    // other footage: a step chosen for the footage before would smear them.
    const size_t step = fLadder.OldestIndex();
    if (step > 0 && step == fHeldStep && fComplexity < kCalmerShare * fHeldComplexity) fLadder.EaseFully();
    fHeldStep = step;
    fHeldComplexity = fComplexity;
}

int64_t RunEncoder::GroupBits() const {
    const auto end = fWritten.begin() + static_cast<std::ptrdiff_t>(GroupLength());
    return std::accumulate(fWritten.begin(), end, int64_t{0},
                           [](int64_t sum, const Written& packet) { return sum + packet.bits; });
}

double RunEncoder::Allowed(int64_t end) const {
    const auto rate = static_cast<double>(fFormat.videoBitrate);
    const double spent = static_cast<double>(end - fFirst) * FrameSeconds();
    return StartingBits() + rate * spent * (1.0 + kAverageSlack);
}

double RunEncoder::StartingBits() const {
    // The title's first run starts with a full buffer, which libavcodec's
    // rate control spends on the first pictures as it would in one run of
    // the whole title: a share of the title's bits, not of the run's.
    const int64_t pictures = fFirst == 0 ? fTitleEnd : fEnd - fFirst;
    const double seconds = static_cast<double>(pictures) * FrameSeconds();
    return std::min(kMostStartingBits, static_cast<double>(fFormat.videoBitrate) * seconds * kStartingShare);
}

double RunEncoder::AverageToAimAt() const {
    const auto rate = static_cast<double>(fFormat.videoBitrate);
    const double left = static_cast<double>(fEnd - fGroupFirst) * FrameSeconds();
    if (left <= 0) return rate;
    const double aim = (Allowed(fEnd) - static_cast<double>(fConfirmedBits)) / left;
    return std::clamp(aim, rate * kLeastAverageShare, rate);
}

void RunEncoder::Confirm() {
    const auto length = static_cast<size_t>(GroupLength());
    fGroupStart = fWritten[length - 1].end;
    fConfirmedBits += GroupBits();
    if (fLadder.Oldest().softening > 1) fEncoding.picturesSoftened += GroupLength();
    NoteHeldComplexity();
    fWritten.erase(fWritten.begin(), fWritten.begin() + static_cast<std::ptrdiff_t>(length));
    fMeasured -= length;
    fFed -= length;
    fGroupFirst += static_cast<int64_t>(length);
    fConfirmed = fTrial;
    fColdStart = false;
    fLadder.Held();
}

bool RunEncoder::Coarsen() {
    // A group over the average at the coarsest step is kept, so only one
    // that runs the buffer dry ends here.
    if (!fLadder.Failed()) {
        fTooBusyAt = fDryAt;
        return false;
    }
    return TakeBack() && Restart();
}

bool RunEncoder::LowerAim() {
    fLadder.Again();
    return TakeBack() && Restart();
}

bool RunEncoder::TakeBack() {
    fOversized = false;
    // The pictures the encoder has had come back from what it made of them.
    if (!fFlushed && !fEncoder.Finish([this](AVPacket& packet) { return Keep(packet); })) return false;
    std::deque<PacketPtr> packets;
    if (!fSpool.TakeBack(fGroupStart, packets) || packets.size() != fFed) return false;
    fReplays.emplace_front(std::move(packets));
    fEncoding.picturesEncodedAgain += static_cast<int64_t>(fFed);
    ++fEncoding.groupsEncodedAgain;
    return true;
}

bool RunEncoder::Restart() {
    fWritten.clear();
    fMeasured = 0;
    fFed = 0;
    fFlushed = false;
    fTrial = fConfirmed;
    const EncodingStep& step = fLadder.Current();
    const double aim = AverageToAimAt();
    PictureControl control;
    control.bufferLevel = static_cast<int64_t>(fConfirmed.Level());
    control.averageRate = std::llround(aim);
    control.nonLinear = step.nonLinear;
    control.coarsest = step.softening > 1;
    control.oversized = fOversized;
    if (fAim > 0) {
        control.startStep = StartingStep(aim);
        ++fEncoding.reopenings;
    }
    fColdStart = control.startStep == 0;
    fNonLinearOpen = control.nonLinear;
    fAim = aim;
    return fEncoder.Open(fGroupFirst, control);
}

int32_t RunEncoder::StartingStep(double aim) const {
    // The step at which pictures as complex as the last ones take the aim.
    if (fComplexity <= 0 || aim <= 0) return 0;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(fComplexity / (aim * FrameSeconds()))));
}

int64_t RunEncoder::GroupLength() const {
    const auto next = fGroupStarts.upper_bound(fGroupFirst);
    return (next == fGroupStarts.end() ? fEnd : std::min(*next, fEnd)) - fGroupFirst;
}

double RunEncoder::FrameSeconds() const {
    return static_cast<double>(fFormat.FrameRateDenominator()) / fFormat.FrameRateNumerator();
}

}  // namespace AV::FFmpeg
