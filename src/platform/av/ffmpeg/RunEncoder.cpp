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
                       const std::set<int64_t>& groupStarts, PacketSink sink, bool oversized)
    : fFormat(format),
      fEnd(end),
      fGroupStarts(groupStarts),
      fSink(std::move(sink)),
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
        FramePtr picture = NextPicture();
        if (!picture ||
            !fEncoder.EncodePicture(*picture, startsGroup, [this](AVPacket& packet) { return Keep(packet); }))
            return Outcome::Failed;
        Recycle(std::move(picture));
        ++fFed;
        const Outcome outcome = Measure();
        if (outcome != Outcome::Going) return outcome;
    }
    if (!fEnded || fFlushed) return Outcome::Going;
    return Flush();
}

FramePtr RunEncoder::NextPicture() {
    FramePtr picture;
    if (!fReplays.empty()) {
        picture = fReplays.front().Next();
    } else {
        picture = std::move(fWaiting.front());
        fWaiting.pop_front();
    }
    if (!picture || kSoftening[fStep] <= 1) return picture;
    FramePtr softened = Spare();
    if (!softened || !fSoftener.Soften(*picture, kSoftening[fStep], *softened)) return nullptr;
    Recycle(std::move(picture));
    return softened;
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
    PacketPtr kept(av_packet_alloc());
    if (!kept) return false;
    av_packet_move_ref(kept.get(), &packet);
    fPackets.push_back(std::move(kept));
    return true;
}

RunEncoder::Outcome RunEncoder::Flush() {
    fFlushed = true;
    if (!fEncoder.Finish([this](AVPacket& packet) { return Keep(packet); })) return Outcome::Failed;
    return Measure();
}

RunEncoder::Outcome RunEncoder::Measure() {
    while (fMeasured < fPackets.size()) {
        const AVPacket& packet = *fPackets[fMeasured];
        if (fTrial.Take(int64_t{packet.size} * 8) > 0) {
            fDryAt = static_cast<double>(std::max<int64_t>(0, packet.dts)) * FrameSeconds();
            return Outcome::RunsDry;
        }
        fTrial.Fill(FrameSeconds());
        ++fMeasured;
        if (static_cast<int64_t>(fMeasured) == GroupLength()) {
            const Outcome outcome = Confirm();
            if (outcome != Outcome::Going) return outcome;
        }
    }
    return Outcome::Going;
}

RunEncoder::Outcome RunEncoder::Confirm() {
    const int64_t length = GroupLength();
    for (int64_t at = 0; at < length; ++at) {
        if (!fSink(*fPackets.front())) return Outcome::Failed;
        fPackets.pop_front();
    }
    fMeasured -= static_cast<size_t>(length);
    fFed -= static_cast<size_t>(length);
    fGroupFirst += length;
    fConfirmed = fTrial;
    if (fStep > 0) ++fHeld;
    return Outcome::Going;
}

bool RunEncoder::Soften() {
    if (fStep + 1 >= kSoftening.size()) {
        fTooBusyAt = fDryAt;
        return false;
    }
    // The pictures the encoder has had come back from what it made of them.
    if (!fFlushed && !fEncoder.Finish([this](AVPacket& packet) { return Keep(packet); })) return false;
    if (fPackets.size() != fFed) return false;
    fReplays.emplace_front(std::move(fPackets));
    fEncoding.picturesEncodedAgain += static_cast<int64_t>(fFed);
    ++fEncoding.groupsEncodedAgain;
    ++fStep;
    fHeld = 0;
    return Restart();
}

bool RunEncoder::Restart() {
    fPackets.clear();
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
