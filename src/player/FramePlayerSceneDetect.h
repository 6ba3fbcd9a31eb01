// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/av/Frame.h"

class TFramePlayer;

namespace AV {
class SceneDetector;
}

// The scene search of one press of Next Scene: a thread that feeds the
// frames after the player's position to a scene detector until it reports a
// cut, the material ends or the search is cancelled. Owned by its frame,
// which destroys it only after the thread ended or was asked to end.
class TFramePlayerSceneDetect {
public:
    // Suspended until Resume; generation is the frame's number for this search.
    TFramePlayerSceneDetect(TFramePlayer* frame, double threshold, uint64_t generation);
    ~TFramePlayerSceneDetect();  // Terminate, then join
    TFramePlayerSceneDetect(const TFramePlayerSceneDetect&) = delete;
    TFramePlayerSceneDetect& operator=(const TFramePlayerSceneDetect&) = delete;
    void Resume();
    void Terminate();       // the scan stops at its next loop test
    bool Finished() const;  // the thread function has returned
    double ResultTime() const;

private:
    void Execute();
    void Scan();
    // Initialises the detector with the source's formats and moves the source
    // to the player's position; false without a source to scan.
    bool BeginScan(AV::SceneDetector& detector, double& endTime);
    // Reads the frame at the result time into fPicture, unless the player
    // was moved; next: the time of the frame after it.
    void ReadPicture(double& next);
    void DetectTime(double time);
    // Queues the picture to the frame's image view.
    void ShowFrame();

    TFramePlayer* fFrame;
    double fThreshold;
    uint64_t fGeneration;
    std::shared_ptr<const AV::Frame> fPicture;
    // Where the scan stands: the start of the next frame to analyse, or the cut.
    std::atomic<double> fResultTime{-1};
    // The player's position, which stays while nobody else moves it.
    double fPlayerTime = 0;
    bool fDone = false;
    std::atomic<bool> fTerminated{false};
    std::atomic<bool> fFinished{false};
    std::thread fThread;
};
