// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/av/Converter.h"
#include "platform/av/TitlesetAuthoring.h"
#include "platform/av/WorkGate.h"
#include "platform/av/ffmpeg/TitleConversion.h"

// The converter over FFmpeg: each accepted task runs as a TitleConversion
// on a thread of the converter's, which raises the events; title sets are
// authored with the authoring it is given. Owned by its user; start, stop,
// suspend and resume are taken one at a time.
namespace AV::FFmpeg {

class FFmpegConverter final : public Converter {
public:
    // A plan without workers takes as many as each task's thread type asks of the cores.
    explicit FFmpegConverter(TitlesetAuthoring authoring, RunPlan plan = {}, StreamTarget streamTarget = {})
        : fAuthoring(std::move(authoring)), fPlan(plan), fStreamTarget(std::move(streamTarget)) {}
    // Stops a conversion that still runs.
    ~FFmpegConverter() override;

    void setVideoFilesCache(std::shared_ptr<FileCache> files) override;
    void setAuthorTitleSet(bool author) override;
    int32_t status() const override { return fStatus; }
    int32_t start(const std::string& task) override;
    void stop() override;
    void suspend() override;
    void resume() override;
    std::string lastErrorText() const override;
    EncodedAgain lastEncodedAgain() const override;

private:
    void SetErrorText(std::string text);

    // Taken by start, stop, suspend and resume, never by the conversion's thread.
    std::mutex fControl;
    const TitlesetAuthoring fAuthoring;
    const RunPlan fPlan;
    const StreamTarget fStreamTarget;
    std::shared_ptr<FileCache> fFiles;
    bool fAuthor = false;
    std::shared_ptr<WorkGate> fGate;
    std::thread fThread;
    std::atomic<int32_t> fStatus{0};
    std::atomic<bool> fStopped{false};

    mutable std::mutex fTextMutex;
    std::string fErrorText;
    EncodedAgain fEncoding;
};

}  // namespace AV::FFmpeg
