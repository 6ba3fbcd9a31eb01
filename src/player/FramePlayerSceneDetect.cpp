// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerSceneDetect.h"

#include <QMetaObject>
#include <mutex>

#include "platform/av/Backend.h"
#include "platform/av/Result.h"
#include "platform/av/SceneDetector.h"
#include "player/FramePlayer.h"

namespace {

constexpr int32_t kDetectorOption = 104;
constexpr int32_t kDetectorParameter = 103;
// Of the frames analysed, every fifth is shown, so the user sees the search move.
constexpr int64_t kShowEvery = 5;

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
    fTerminated = true;
}

bool TFramePlayerSceneDetect::Finished() const {
    return fFinished;
}

double TFramePlayerSceneDetect::ResultTime() const {
    return fResultTime;
}

void TFramePlayerSceneDetect::Execute() {
    Scan();
    fPicture.reset();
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
    int64_t count = 0;
    while (!fTerminated && !fDone && fResultTime < endTime) {
        double next = 0;
        ReadPicture(next);
        if (!fDone && fPicture != nullptr) {
            if (!AV::Succeeded(detector->Analyze(*fPicture, fResultTime))) {
                fDone = true;
            } else if (!fDone) {
                fResultTime = next;
                ++count;
            }
        } else {
            fDone = true;
        }
        if (!fTerminated && !fDone && count % kShowEvery == 0) ShowFrame();
        fPicture.reset();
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

void TFramePlayerSceneDetect::ReadPicture(double& next) {
    std::lock_guard lock(fFrame->fLock);
    const std::shared_ptr<AV::XmlVideoSource> source = fFrame->GetSource();
    if (source == nullptr || !fFrame->LockSource()) {
        fDone = true;
        return;
    }
    if (fFrame->GetCurrentTime() != fPlayerTime) {
        // Someone else moved the player.
        fDone = true;
    } else {
        // The player puts its source back at its own position whenever it
        // gets it back, so each read starts with a seek to where the scan stands.
        source->seek(fResultTime);
        fPicture = source->readVideo();
        next = source->videoCurrentTime();
    }
    fFrame->UnlockSource();
}

void TFramePlayerSceneDetect::DetectTime(double time) {
    fResultTime = time;
    fDone = true;
    ShowFrame();
}

void TFramePlayerSceneDetect::ShowFrame() {
    if (fPicture == nullptr) return;
    TFramePlayer* frame = fFrame;
    const uint64_t generation = fGeneration;
    QMetaObject::invokeMethod(
        frame, [frame, generation, picture = fPicture] { frame->ShowSceneSearchFrame(generation, picture); },
        Qt::QueuedConnection);
}
