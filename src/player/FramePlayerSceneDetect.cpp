// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/FramePlayerSceneDetect.h"

#include <QMetaObject>

#include "player/FramePlayer.h"

// Until the detector exists a search finds nothing and ends at once.
TFramePlayerSceneDetect::TFramePlayerSceneDetect(TFramePlayer* frame, double, uint64_t generation)
    : fFrame(frame), fGeneration(generation) {}

TFramePlayerSceneDetect::~TFramePlayerSceneDetect() = default;

void TFramePlayerSceneDetect::Resume() {
    TFramePlayer* frame = fFrame;
    const uint64_t generation = fGeneration;
    QMetaObject::invokeMethod(
        frame, [frame, generation] { frame->SceneSearchDone(generation, -1); }, Qt::QueuedConnection);
}

void TFramePlayerSceneDetect::Terminate() {}

bool TFramePlayerSceneDetect::Finished() const {
    return true;
}

double TFramePlayerSceneDetect::ResultTime() const {
    return -1;
}
