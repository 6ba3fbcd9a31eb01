// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerSceneDetect.h"

#include <QMetaObject>
#include <mutex>

#include "platform/av/Backend.h"
#include "platform/av/FrameTransform.h"
#include "platform/av/Result.h"
#include "platform/av/SceneDetector.h"
#include "player/FramePlayer.h"

namespace {

constexpr int32_t kDetectorOption = 104;
constexpr int32_t kDetectorParameter = 103;
// Of the frames analysed, every fifth is shown, so the user sees the search move.
constexpr int64_t kShowEvery = 5;

// Shown pictures leave the scan as decoded, at the destination's size: their
// conversion to RGB runs beside the scan, not in it.
AV::VideoFormat ShownForm() {
    AV::VideoFormat form;
    form.ColorSpace = AV::ColorSpaceI420;
    return form;
}
// Shown pictures waiting for their conversion, at most; the scan waits for room.
constexpr size_t kShownWaiting = 4;

}  // namespace

TFramePlayerSceneDetect::TFramePlayerSceneDetect(TFramePlayer* frame, double threshold, uint64_t generation)
    : fFrame(frame), fThreshold(threshold), fGeneration(generation) {}

TFramePlayerSceneDetect::~TFramePlayerSceneDetect() {
    Terminate();
    if (fThread.joinable()) fThread.join();
}

void TFramePlayerSceneDetect::Resume() {
    if (!fThread.joinable()) fThread = std::thread([this] { Execute(); });
}

void TFramePlayerSceneDetect::Terminate() {
    {
        const std::lock_guard lock(fShownMutex);
        fTerminated = true;
        // Pictures still waiting are dropped: the frame would drop them anyway.
        fShown.clear();
    }
    fShownChanged.notify_all();
}

bool TFramePlayerSceneDetect::Finished() const {
    return fFinished;
}

double TFramePlayerSceneDetect::ResultTime() const {
    return fResultTime;
}

void TFramePlayerSceneDetect::Execute() {
    std::thread converter([this] { ConvertShown(); });
    Scan();
    {
        const std::lock_guard lock(fShownMutex);
        fScanEnded = true;
    }
    fShownChanged.notify_all();
    // Every picture shown reaches the frame before the result does.
    converter.join();
    // A cancelled search's result is dropped; the frame drops it too when
    // the search was cancelled after this test.
    if (!fTerminated) {
        TFramePlayer* frame = fFrame;
        const uint64_t generation = fGeneration;
        const double result = fResultTime;
        QMetaObject::invokeMethod(
            frame, [frame, generation, result] { frame->SceneSearchDone(generation, result); },
            Qt::QueuedConnection);
    }
    fFinished = true;
}

void TFramePlayerSceneDetect::Scan() {
    if (fFrame == nullptr) return;
    const std::shared_ptr<AV::Backend> backend = AV::CurrentBackend();
    const std::shared_ptr<AV::SceneDetector> detector = backend ? backend->CreateSceneDetector() : nullptr;
    if (detector == nullptr) return;
    detector->SetDetectTimeCallback([this](double time, int32_t) { DetectTime(time); });
    double endTime = 0;
    if (!BeginScan(*detector, endTime)) return;
    detector->SetThreshold(static_cast<float>(fThreshold));
    detector->SetOption(kDetectorOption);
    detector->SetParameter(kDetectorParameter, "");
    // Frames are read the way the detector compares them, never converted
    // to the display's form first.
    const AV::VideoFormat analysed = detector->AnalysisForm();
    int64_t count = 0;
    while (!fTerminated && !fDone && fResultTime < endTime) {
        const double time = fResultTime;
        double next = 0;
        const std::shared_ptr<const AV::Frame> picture = ReadPicture(analysed, time, next);
        if (fTerminated) return;
        if (!fDone && picture != nullptr) {
            if (!AV::Succeeded(detector->Analyze(*picture, time))) {
                fDone = true;
            } else if (!fDone) {
                fResultTime = next;
                ++count;
            }
        } else {
            fDone = true;
        }
        if (!fDone && count % kShowEvery == 0) ShowFrame(time);
    }
}

bool TFramePlayerSceneDetect::BeginScan(AV::SceneDetector& detector, double& endTime) {
    std::lock_guard lock(fFrame->fLock);
    const std::shared_ptr<AV::XmlVideoSource> source = fFrame->GetSource();
    if (source == nullptr || !fFrame->LockSource()) return false;
    detector.Initialize(source->audioFormat(), source->videoFormat());
    const double end = fFrame->GetPlaybackEnd();
    endTime = end != -1 ? end : source->videoDuration();
    fPlayerTime = fFrame->GetCurrentTime();
    source->seek(fPlayerTime);
    // The scan starts at the frame holding the position, also when the
    // position lies between two frames' starts.
    fResultTime = source->videoCurrentTime();
    fFrame->UnlockSource();
    return true;
}

std::shared_ptr<const AV::Frame> TFramePlayerSceneDetect::ReadPicture(const AV::VideoFormat& form,
                                                                      double time, double& next) {
    std::lock_guard lock(fFrame->fLock);
    const std::shared_ptr<AV::XmlVideoSource> source = fFrame->GetSource();
    if (source == nullptr || !fFrame->LockSource()) {
        fDone = true;
        return nullptr;
    }
    std::shared_ptr<const AV::Frame> picture;
    if (fFrame->GetCurrentTime() != fPlayerTime) {
        // Someone else moved the player.
        fDone = true;
    } else {
        // The player puts its source back at its own position whenever it
        // gets it back, so each read starts with a seek to where the scan stands.
        source->seek(time);
        picture = source->readVideoAs(form);
        next = source->videoCurrentTime();
    }
    fFrame->UnlockSource();
    return picture;
}

void TFramePlayerSceneDetect::DetectTime(double time) {
    fResultTime = time;
    fDone = true;
    ShowFrame(time);
}

void TFramePlayerSceneDetect::ShowFrame(double time) {
    if (fTerminated) return;
    double next = 0;
    std::shared_ptr<const AV::Frame> picture = ReadPicture(ShownForm(), time, next);
    if (picture == nullptr) return;
    std::unique_lock lock(fShownMutex);
    fShownChanged.wait(lock, [this] { return fShown.size() < kShownWaiting || fTerminated; });
    if (fTerminated) return;
    fShown.push_back(std::move(picture));
    lock.unlock();
    fShownChanged.notify_all();
}

std::shared_ptr<const AV::Frame> TFramePlayerSceneDetect::NextShown() {
    std::unique_lock lock(fShownMutex);
    fShownChanged.wait(lock, [this] { return !fShown.empty() || fScanEnded || fTerminated; });
    if (fShown.empty() || fTerminated) return nullptr;
    std::shared_ptr<const AV::Frame> picture = std::move(fShown.front());
    fShown.pop_front();
    lock.unlock();
    fShownChanged.notify_all();
    return picture;
}

void TFramePlayerSceneDetect::ConvertShown() {
    AV::VideoFormat rgb;
    rgb.ColorSpace = AV::ColorSpaceBGRA;
    AV::FrameTransform toRgb;
    toRgb.SetTargetFormat(rgb);
    while (const std::shared_ptr<const AV::Frame> picture = NextShown()) {
        std::shared_ptr<const AV::Frame> shown = toRgb.Transform(*picture);
        if (shown == nullptr || fTerminated) continue;
        TFramePlayer* frame = fFrame;
        const uint64_t generation = fGeneration;
        QMetaObject::invokeMethod(
            frame,
            [frame, generation, shown = std::move(shown)] { frame->ShowSceneSearchFrame(generation, shown); },
            Qt::QueuedConnection);
    }
}
