// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>

class TFramePlayer;

// The scene search of one press of Next Scene: a thread that feeds the
// frames after the player's position to a scene detector until it reports a
// cut, the material ends or the search is cancelled. Owned by its frame,
// which destroys it only after the thread ended or was asked to end.
class TFramePlayerSceneDetect {
public:
    // Suspended until Resume; generation is the frame's number for this search.
    TFramePlayerSceneDetect(TFramePlayer* frame, double threshold, uint64_t generation);
    ~TFramePlayerSceneDetect();  // Terminate, then join
    void Resume();
    void Terminate();       // the scan stops at its next loop test
    bool Finished() const;  // the thread function has returned
    double ResultTime() const;

private:
    TFramePlayer* fFrame;
    uint64_t fGeneration;
};
