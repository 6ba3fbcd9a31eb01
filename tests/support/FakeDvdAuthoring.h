// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/av/DvdMenuBuilder.h"
#include "platform/av/TitlesetFinalizer.h"

// Stand-ins for the menu builder and the title-set finaliser. They author
// nothing: they record what they are given and answer as the test scripted.
// Their build and rebuild run on the caller's thread (a builder's worker);
// the test reads what they recorded once that call has returned.
namespace TestSupport {

// One question the fake menu build asks, and what it got back.
struct MenuRequest {
    enum Kind { Image, Audio, VideoInfo, Progress };
    Kind kind = Image;
    int32_t page = 0;
    // The entry for pictures and video information.
    int32_t entry = 0;
    // The frame for pictures, the milliseconds for sound, the percent for progress.
    double value = 0;
};

struct MenuReply {
    bool answered = false;
    bool cancel = false;
    std::shared_ptr<AV::Frame> image;
    std::shared_ptr<AV::AudioBuffer> audio;
    AV::MenuVideoInfo info;
};

class FakeDvdMenuBuilder : public AV::DvdMenuBuilder {
public:
    // Accepts the standard when standardAccepted; width and height then
    // become those of PAL (720 × 576) or NTSC (720 × 480).
    bool setStandard(const std::string& standard) override;
    std::string frameRateText() const override { return frameRate; }
    int32_t videoWidth() const override { return width; }
    int32_t videoHeight() const override { return height; }
    void setVideoWidth(int32_t value) override { width = value; }
    void setVideoHeight(int32_t value) override { height = value; }
    // Records the folder, set-up and pages, asks the scripted requests in
    // order and keeps the replies; with blockUntilCancel then asks for the
    // first picture again and again until the answer is cancel. Returns
    // buildResult, false after a cancel; errorText is its last error.
    bool build(const std::string& outputFolder, const AV::MenuSetup& setup,
               const std::vector<AV::MenuPage>& pages, AV::MenuRequests& requests) override;
    std::string lastErrorText() const override { return errorText; }

    bool standardAccepted = true;
    std::string frameRate = "25";
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::string> standards;
    std::vector<MenuRequest> script;
    bool blockUntilCancel = false;
    bool buildResult = true;
    std::string errorText;

    int32_t builds = 0;
    std::string folder;
    AV::MenuSetup setup;
    std::vector<AV::MenuPage> pages;
    std::vector<MenuReply> replies;
    // The scripted requests answered so far, for a test that acts meanwhile.
    std::atomic<size_t> scriptAnswered = 0;
    // Set while build runs.
    std::atomic<bool> building = false;
};

// Records its calls ("initialize /out", "rebuild /out", "suspend",
// "resume") and counts cancels, from any thread; reports the scripted
// progress in rebuild and answers the scripted results and error text;
// with exceptionText rebuild throws it, with blockUntilCancel it waits for
// a cancel.
class FakeTitlesetFinalizer : public AV::TitlesetFinalizer {
public:
    bool initialize(const std::string& outputFolder) override;
    bool rebuildIfos(const std::string& outputFolder) override;
    void cancel() override;
    void suspend() override { Record("suspend"); }
    void resume() override { Record("resume"); }
    std::string lastErrorText() const override { return errorText; }

    bool initializeResult = true;
    bool rebuildResult = true;
    std::string errorText;
    std::string exceptionText;
    std::vector<int32_t> progress;
    bool blockUntilCancel = false;
    std::atomic<bool> rebuilding = false;
    std::atomic<int32_t> cancels = 0;
    std::vector<std::string> Calls() const;

private:
    void Record(const std::string& call);

    mutable std::mutex fMutex;
    std::vector<std::string> fCalls;
    std::atomic<bool> fCancelled = false;
};

}  // namespace TestSupport
