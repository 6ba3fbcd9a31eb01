// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
// Where the audio lies along the clip: repetition boundaries, and the snap
// of a dragged edge to them.
#include <cstdlib>

#include "platform/av/DecodedAudio.h"
#include "timeline/AudioSelection.h"
#include "timeline/LineContainer.h"
#include "timeline/Marker.h"

namespace {

// The boundary at or before position of the repetitions of n samples that
// begin at origin.
int64_t BoundaryAtOrBefore(int64_t origin, int64_t position, int64_t n) {
    return position - AV::WrapFrame(position - origin, n);
}

// Where a dragged edge at position lands among the repetitions of n samples
// that begin at origin: on a boundary less than reach away, the one towards
// origin first; otherwise nowhere, with the whole repetitions from origin to
// the edge counted towards zero.
struct EdgeSnap {
    bool snapped = false;
    int64_t target = 0;
    int64_t repetitions = 0;
};

EdgeSnap SnapEdge(int64_t origin, int64_t position, int64_t n, int64_t reach) {
    const int64_t distance = position - origin;
    int64_t q = distance / n;
    const int64_t r = distance % n;
    if (std::abs(r) < reach) return {true, origin + q * n, q};
    if (n - std::abs(r) < reach) {
        q += r < 0 ? -1 : 1;
        return {true, origin + q * n, q};
    }
    return {false, origin, q};
}

}  // namespace

void TORBAudioSelection2::SetParamForOpenCloseFile() {
    if (fOpened) {
        fProgress = -1;
        fOpenType = fSavedOpenType;
        PlaceEndOnBoundary();
        fChannel = 1;
        GetAudioBitmap();
    }
    SetEnvelopeRect(0);
    fBusy = false;
}

void TORBAudioSelection2::PlaceEndOnBoundary() {
    const int64_t n = SamplesCount();
    if (n <= 0) return;
    const int64_t end = fSelectionStartSample + fSampleLength;
    const int64_t before = BoundaryAtOrBefore(fAudioOrigin, end, n);
    fLastBoundary = before;
    // Without frames there is no frame's worth of samples to snap within.
    const int64_t frames = EndPos() - StartPos();
    if (frames <= 0) return;
    const int64_t perFrame = fSampleLength / frames;
    if (end - before <= perFrame) {
        fSampleLength = before - fSelectionStartSample;
    } else if (before + n - end <= perFrame) {
        fLastBoundary = before + n;
        fSampleLength = fLastBoundary - fSelectionStartSample;
    }
}

void TORBAudioSelection2::SetViewRect(int64_t start, int64_t end, bool updatePixels) {
    const int64_t oldStart = StartPos();
    const int64_t oldEnd = EndPos();
    TORBSelection2::SetViewRect(start, end, updatePixels);
    const bool startChanged = StartPos() != oldStart;
    const bool lengthChanged = EndPos() - StartPos() != oldEnd - oldStart;
    // An end moved without landing on a boundary leaves it.
    if (lengthChanged && EndPos() != oldEnd) fEndSnapped = false;
    constexpr int kMoved = -1;
    constexpr int kStartSnapped = 1;
    constexpr int kEndSnapped = 2;
    int snap = 0;
    if (lengthChanged && (fOpened || fBusy) && MouseAction != 0) {
        if (startChanged && SnapStart()) snap = kStartSnapped;
        if (EndPos() != oldEnd && fOpened && SnapEnd()) snap = kEndSnapped;
    } else if (startChanged) {
        // The audio moves with the clip.
        const int64_t shift = FrameToSample(StartPos()) - fSelectionStartSample;
        fAudioOrigin += shift;
        fLastBoundary += shift;
        fSelectionStartSample += shift;
        snap = kMoved;
    }
    if (lengthChanged || snap != 0) {
        fSampleLength = (fEndSnapped ? fLastBoundary : FrameToSample(EndPos())) - fSelectionStartSample;
        if (snap == 0) snap = kMoved;
    }
    if (snap < kStartSnapped && !(fOpened && StartPos() == EndPos())) {
        const int64_t n = SamplesCount();
        if (snap == kMoved && fOpened && n > 0)
            fLastBoundary = BoundaryAtOrBefore(fAudioOrigin, fSelectionStartSample + fSampleLength, n);
        return;
    }
    ShowSnap(startChanged);
}

bool TORBAudioSelection2::SnapStart() {
    const int64_t sample = FrameToSample(StartPos());
    fSelectionStartSample = sample;
    const int64_t n = SamplesCount();
    if (!fOpened || n <= 0) return false;
    const EdgeSnap at = SnapEdge(fAudioOrigin, sample, n, fChamferSamples);
    if (!at.snapped) {
        fAudioOrigin += at.repetitions * n;
        return false;
    }
    const int64_t frame = SampleToFrame(at.target);
    if (EndPos() - frame < GetFadeIn() + GetFadeOut()) return false;
    fAudioOrigin = at.target;
    fSelectionStartSample = at.target;
    TORBSelection2::SetViewRect(frame, EndPos(), false);
    return true;
}

bool TORBAudioSelection2::SnapEnd() {
    const int64_t n = SamplesCount();
    if (n <= 0) return false;
    const EdgeSnap at = SnapEdge(fLastBoundary, FrameToSample(EndPos()), n, fChamferSamples);
    if (!at.snapped) {
        fLastBoundary += at.repetitions * n;
        return false;
    }
    const int64_t frame = SampleToFrame(at.target);
    if (frame - StartPos() < GetFadeIn() + GetFadeOut()) return false;
    fEndSnapped = true;
    fLastBoundary = at.target;
    TORBSelection2::SetViewRect(StartPos(), frame, false);
    return true;
}

void TORBAudioSelection2::ShowSnap(bool startMoved) {
    const auto startPixel = static_cast<int32_t>(Ask(ipPosToPixel, StartPos()));
    auto endPixel = static_cast<int32_t>(Ask(ipPosToPixel, EndPos()));
    // The clip keeps at least one pixel.
    if (endPixel <= startPixel + 1) {
        endPixel = startPixel + 1;
        TORBSelection2::SetViewRect(StartPos(), Ask(ipPixelToPos, endPixel), false);
        fSampleLength = FrameToSample(EndPos()) - fSelectionStartSample;
    }
    Platform::RECT rect = DrawRect();
    rect.left = startPixel;
    rect.right = endPixel;
    SetDrawRect(rect, false);
    auto* container = dynamic_cast<TORBLineContainer2*>(Parent());
    if (container == nullptr) return;
    container->EditMarks()->Clear();
    container->EditMarks()->Add(startMoved ? startPixel : endPixel);
}
