// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/RunEncoder.h"

#include <algorithm>
#include <array>

namespace AV::FFmpeg {
namespace {

// How much the pictures are softened at each step, from not at all to the
// softest, whose pictures take a small part of what flows into a player's
// buffer meanwhile.
constexpr std::array<int32_t, 5> kSoftening = {1, 2, 4, 8, 16};
// Groups that hold in a row before the next is encoded one step less soft.
constexpr int32_t kHeldBeforeEasing = 2;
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
        if (outcome == Outcome::Failed || !Soften()) return false;
    }
}

RunEncoder::Outcome RunEncoder::Feed() {
    for (;;) {
        while (!fReplays.empty() && fReplays.front().Left() == 0) fReplays.pop_front();
        if (fReplays.empty() && fWaiting.empty()) break;
        const int64_t frame = fGroupFirst + static_cast<int64_t>(fFed);
        const bool startsGroup = fGroupStarts.count(frame) > 0;
        // The encoder goes on as it is; only its pictures are softened less.
        if (startsGroup && fStep > 0 && fHeld >= kHeldBeforeEasing) {
            --fStep;
            fHeld = 0;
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
    if (!source.picture || kSoftening[fStep] <= 1) return source;
    FramePtr softened = Spare();
    if (!softened || !fSoftener.Soften(*source.picture, kSoftening[fStep], *softened)) return {};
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

RunEncoder::Outcome RunEncoder::Measure() {
    while (fMeasured < fWritten.size()) {
        const Written& packet = fWritten[fMeasured];
        if (fTrial.Take(packet.bits) > 0) {
            fDryAt = static_cast<double>(std::max<int64_t>(0, packet.decodeTime)) * FrameSeconds();
            return Outcome::RunsDry;
        }
        fTrial.Fill(FrameSeconds());
        ++fMeasured;
        if (static_cast<int64_t>(fMeasured) == GroupLength()) Confirm();
    }
    return Outcome::Going;
}

void RunEncoder::Confirm() {
    const auto length = static_cast<size_t>(GroupLength());
    fGroupStart = fWritten[length - 1].end;
    fWritten.erase(fWritten.begin(), fWritten.begin() + static_cast<std::ptrdiff_t>(length));
    fMeasured -= length;
    fFed -= length;
    fGroupFirst += static_cast<int64_t>(length);
    fConfirmed = fTrial;
    if (fStep > 0) ++fHeld;
}

bool RunEncoder::Soften() {
    if (fStep + 1 >= kSoftening.size()) {
        fTooBusyAt = fDryAt;
        return false;
    }
    // The pictures the encoder has had come back from what it made of them.
    if (!fFlushed && !fEncoder.Finish([this](AVPacket& packet) { return Keep(packet); })) return false;
    std::deque<PacketPtr> packets;
    if (!fSpool.TakeBack(fGroupStart, packets) || packets.size() != fFed) return false;
    fReplays.emplace_front(std::move(packets));
    fEncoding.picturesEncodedAgain += static_cast<int64_t>(fFed);
    ++fEncoding.groupsEncodedAgain;
    ++fStep;
    fHeld = 0;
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
    control.oversized = fOversized && fStep == 0;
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
