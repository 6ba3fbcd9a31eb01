// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/av/SceneDetector.h"

namespace TestSupport {

// What the fake scene detectors of a backend report, and what was asked of
// them. Shared by the detectors and the test; any thread.
class FakeScenes {
public:
    // Frame times at which a cut is reported: the first frame analysed at or
    // after each time reports it, with that frame's time.
    void SetCuts(std::vector<double> cuts);
    // How long each analysis takes.
    void SetDelay(std::chrono::milliseconds delay);
    // Analyses of frames at or after the time fail; negative: none fails.
    void SetFailFrom(double time);

    // The calls other than analyses ("initialize video audio", "threshold 0.5",
    // "option 104", "parameter 103 ''"), in order, over every detector.
    std::vector<std::string> Calls() const;
    // The times of the frames analysed, in order.
    std::vector<double> Analysed() const;
    int32_t Made() const;

private:
    friend class FakeSceneDetector;
    void Record(std::string call);

    mutable std::mutex fMutex;
    std::vector<double> fCuts;
    std::chrono::milliseconds fDelay{0};
    double fFailFrom = -1;
    std::vector<std::string> fCalls;
    std::vector<double> fAnalysed;
    int32_t fMade = 0;
};

// A scene detector that looks at no picture: it reports the cuts of its
// script and records every call there.
class FakeSceneDetector final : public AV::SceneDetector {
public:
    explicit FakeSceneDetector(std::shared_ptr<FakeScenes> scenes);

    int32_t Initialize(std::shared_ptr<const AV::AudioFormat> audio,
                       std::shared_ptr<const AV::VideoFormat> video) override;
    int32_t SetThreshold(float threshold) override;
    int32_t SetOption(int32_t option) override;
    int32_t SetParameter(int32_t parameter, const std::string& value) override;
    int32_t Analyze(const AV::Frame& frame, double milliseconds) override;

private:
    std::shared_ptr<FakeScenes> fScenes;
    // The cuts reported so far.
    size_t fReported = 0;
};

}  // namespace TestSupport
