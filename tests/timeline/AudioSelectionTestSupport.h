// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/EventLog.h"
#include "support/FakeAudioEditor.h"
#include "support/FakeFileCache.h"
#include "timeline/AudioSelection.h"

namespace TestSupport {

// The audio timeline: 25 frames per second, two pixels per frame, the view
// from frame 0 to frame 200 (pixels 0 to 400). Its sounds run at 1000
// samples per second, so one frame is 40 samples.
constexpr int64_t kFramesPerSecond = 25;
constexpr int32_t kSoundRate = 1000;
constexpr int64_t kSamplesPerFrame = kSoundRate / kFramesPerSecond;
constexpr int64_t kAudioViewEnd = 200;

int64_t AudioTimeline(TORBTLIntParam code, int64_t value);
double AudioTimelineFloat(TORBTLIntParam code, double value);
// The audio timeline with its view scrolled to start at frame first (pixel
// 0), still kAudioViewEnd frames wide.
TORBTLGetParentParametr ScrolledAudioTimeline(int64_t first);

// A sound of the given length whose sample i of channel c (from 0) is
// (c + 1) * 1000 + i modulo 30000, 16 bits at kSoundRate.
FakeSound RampSound(int64_t samples, int32_t channels);

// How often the log holds exactly that line.
int CountLines(const EventLog& log, const std::string& line);

// The fake backend in place, with the sounds its editors serve.
struct AudioClips {
    AudioClips();
    // The same with a fake backend of the test's own making.
    explicit AudioClips(std::shared_ptr<FakeBackend> own);

    // An audio clip on the audio timeline over frames start to end, rows 0
    // to 40, in the sounds' format (16 bits, kSoundRate, two channels), with
    // every audio hook but the parsing ones unset.
    std::unique_ptr<TORBAudioSelection2> MakeClip(int64_t start, int64_t end);
    // Opens path and ends the decoding of the editor it made, so that the
    // clip is opened (or failed, for a path without a sound).
    void Open(TORBAudioSelection2& clip, const std::string& path);
    // The last editor the backend made, or null.
    FakeAudioEditor* LastEditor() const;

    EventLog log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>(log);
    ScopedBackend scope{backend};
};

}  // namespace TestSupport
