// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeSceneDetector.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <thread>

#include "platform/av/Result.h"

namespace TestSupport {

// Replays a list of cut times as if a scene detector had found them, and logs what it was asked.
// Script and logs sit in one FakeScenes behind its mutex, while each detector keeps its own
// position in the list. Analyze moves that position forward and Initialize sets it back. The cuts
// are sorted here because that walk relies on ascending times.
void FakeScenes::SetCuts(std::vector<double> cuts) {
    std::sort(cuts.begin(), cuts.end());
    const std::lock_guard lock(fMutex);
    fCuts = std::move(cuts);
}

void FakeScenes::SetDelay(std::chrono::milliseconds delay) {
    const std::lock_guard lock(fMutex);
    fDelay = delay;
}

void FakeScenes::SetFailFrom(double time) {
    const std::lock_guard lock(fMutex);
    fFailFrom = time;
}

std::vector<std::string> FakeScenes::Calls() const {
    const std::lock_guard lock(fMutex);
    return fCalls;
}

std::vector<double> FakeScenes::Analysed() const {
    const std::lock_guard lock(fMutex);
    return fAnalysed;
}

int32_t FakeScenes::Made() const {
    const std::lock_guard lock(fMutex);
    return fMade;
}

void FakeScenes::Record(std::string call) {
    const std::lock_guard lock(fMutex);
    fCalls.push_back(std::move(call));
}

FakeSceneDetector::FakeSceneDetector(std::shared_ptr<FakeScenes> scenes) : fScenes(std::move(scenes)) {
    const std::lock_guard lock(fScenes->fMutex);
    ++fScenes->fMade;
}

int32_t FakeSceneDetector::Initialize(std::shared_ptr<const AV::AudioFormat> audio,
                                      std::shared_ptr<const AV::VideoFormat> video) {
    // Cuts are reported from the first again. SetCuts does not reset this index, so a list swapped
    // in later is read from the old position.
    fReported = 0;
    fScenes->Record(std::string("initialize") + (video ? " video" : "") + (audio ? " audio" : ""));
    return AV::S_OK;
}

int32_t FakeSceneDetector::SetThreshold(float threshold) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), threshold);
    fScenes->Record("threshold " + std::string(text.data(), written.ptr));
    return AV::S_OK;
}

int32_t FakeSceneDetector::SetOption(int32_t option) {
    fScenes->Record("option " + std::to_string(option));
    return AV::S_OK;
}

int32_t FakeSceneDetector::SetParameter(int32_t parameter, const std::string& value) {
    fScenes->Record("parameter " + std::to_string(parameter) + " '" + value + "'");
    return AV::S_OK;
}

int32_t FakeSceneDetector::Analyze(const AV::Frame&, double milliseconds) {
    std::chrono::milliseconds delay{0};
    bool fails = false;
    bool cut = false;
    {
        const std::lock_guard lock(fScenes->fMutex);
        fScenes->fAnalysed.push_back(milliseconds);
        delay = fScenes->fDelay;
        // A failing frame is still listed as analysed but leaves fReported alone, so its cut is
        // not used up.
        fails = fScenes->fFailFrom >= 0 && milliseconds >= fScenes->fFailFrom;
        // With cuts at 1000, 1010 and 5000, a frame at 1040 reports once, at 1040, and moves
        // fReported from 0 to 2.
        if (!fails && fReported < fScenes->fCuts.size() && milliseconds >= fScenes->fCuts[fReported]) {
            cut = true;
            // One report however many cuts the frame passed.
            while (fReported < fScenes->fCuts.size() && milliseconds >= fScenes->fCuts[fReported])
                ++fReported;
        }
    }
    // The lock is released by now, so the delay holds up neither the test nor other detectors, and
    // code run by the report may call FakeScenes without deadlock.
    std::this_thread::sleep_for(delay);
    if (fails) return AV::E_FAIL;
    if (cut) ReportDetectTime(milliseconds);
    return AV::S_OK;
}

}  // namespace TestSupport
