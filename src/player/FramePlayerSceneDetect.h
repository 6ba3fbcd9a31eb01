// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/av/Frame.h"
#include "platform/av/MediaFormat.h"

class TFramePlayer;

namespace AV {
class SceneDetector;
}

// The scene search of one press of Next Scene: a thread that feeds the
// frames after the player's position to a scene detector until it reports a
// cut, the material ends or the search is cancelled, and a second one that
// turns the frames shown meanwhile into RGB for the image view. Owned by its
// frame, which destroys it only after the threads ended or were asked to end.
class TFramePlayerSceneDetect {
public:
    // Suspended until Resume; generation is the frame's number for this search.
    TFramePlayerSceneDetect(TFramePlayer* frame, double threshold, uint64_t generation);
    ~TFramePlayerSceneDetect();  // Terminate, then join
    TFramePlayerSceneDetect(const TFramePlayerSceneDetect&) = delete;
    TFramePlayerSceneDetect& operator=(const TFramePlayerSceneDetect&) = delete;
    void Resume();
    // Any thread: both threads stop at their next step, and the pictures
    // not yet converted are dropped.
    void Terminate();
    bool Finished() const;  // the thread function has returned
    double ResultTime() const;

private:
    void Execute();
    void Scan();
    // Initialises the detector with the source's formats and moves the source
    // to the player's position; false without a source to scan.
    bool BeginScan(AV::SceneDetector& detector, double& endTime);
    // The frame at the time in the form, unless the player was moved (the
    // scan is then done); next: the time of the frame after it.
    std::shared_ptr<const AV::Frame> ReadPicture(const AV::VideoFormat& form, double time, double& next);
    void DetectTime(double time);
    // Hands the picture of the frame at the time to the converting thread,
    // waiting while it has a few to do; nothing once the search was cancelled.
    void ShowFrame(double time);
    // The next picture to convert, waiting for one; null once the scan ended
    // and all are done, or at once when the search was cancelled.
    std::shared_ptr<const AV::Frame> NextShown();
    // The converting thread: queues each shown picture, in RGB, to the
    // frame's image view until the scan ended.
    void ConvertShown();

    TFramePlayer* fFrame;
    double fThreshold;
    uint64_t fGeneration;
    // Where the scan stands: the start of the next frame to analyse, or the cut.
    std::atomic<double> fResultTime{-1};
    // The player's position, which stays while nobody else moves it.
    double fPlayerTime = 0;
    bool fDone = false;
    std::atomic<bool> fTerminated{false};
    std::atomic<bool> fFinished{false};
    std::thread fThread;
    // Shown pictures on their way to the converting thread, which ends once
    // the scan ended and they are all done.
    std::mutex fShownMutex;
    std::condition_variable fShownChanged;
    std::deque<std::shared_ptr<const AV::Frame>> fShown;
    bool fScanEnded = false;
};
