// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegConverter.h"

#include <algorithm>
#include <filesystem>

#include "platform/av/Result.h"
#include "platform/av/ffmpeg/FFmpegFileCache.h"

namespace AV::FFmpeg {
namespace {

// Runs one title task at a time on its own thread and reports through onProcess, onError and
// onStop. start checks the task and spawns the thread; stop, suspend and resume reach the
// conversion through fGate and fStopped. fControl puts these calls in order, while fTextMutex
// guards the results the thread leaves, so they can be read while another call holds fControl.
constexpr int32_t kDone = 1000000;
// Each run in flight needs about 27 MiB (a decoder's pictures, the scaler,
// the encoder) over a base of about 62 MiB, and a few MiB more while it
// encodes a group again: eight keep a conversion near 300 MB on a machine
// of any size.
constexpr int32_t kMostRunsInFlight = 8;

// With 12 cores the limit leaves 8: type 0 gives 1 worker, type 1 gives 4 and other types 8. On a
// single core, type 1 still gets 1.
int32_t WorkersFor(int32_t threadType) {
    const int32_t cores = std::min(AvailableCores(), kMostRunsInFlight);
    if (threadType == 0) return 1;
    if (threadType == 1) return std::max(1, cores / 2);
    return cores;
}

}  // namespace

FFmpegConverter::~FFmpegConverter() {
    stop();
}

void FFmpegConverter::setVideoFilesCache(std::shared_ptr<FileCache> files) {
    const std::lock_guard lock(fControl);
    fFiles = std::move(files);
}

// Takes effect at the next start, which hands the running thread its own copy.
void FFmpegConverter::setAuthorTitleSet(bool author) {
    const std::lock_guard lock(fControl);
    fAuthor = author;
}

std::string FFmpegConverter::lastErrorText() const {
    const std::lock_guard lock(fTextMutex);
    return fErrorText;
}

EncodedAgain FFmpegConverter::lastEncodedAgain() const {
    const std::lock_guard lock(fTextMutex);
    return fEncoding;
}

void FFmpegConverter::SetErrorText(std::string text) {
    const std::lock_guard lock(fTextMutex);
    fErrorText = std::move(text);
}

int32_t FFmpegConverter::start(const std::string& text) {
    const std::lock_guard lock(fControl);
    if (fStatus == 1) {
        SetErrorText("a conversion runs already");
        return E_FAIL;
    }
    std::string why;
    std::optional<TitleTask> task = ReadTitleTask(text, why);
    // Each check runs only while task is still set, so why keeps the reason of the first one that
    // failed.
    if (task && fAuthor && (!fAuthoring.canAuthorAs || !fAuthoring.author)) {
        why = "this converter cannot author title sets";
        task.reset();
    }
    if (task && fAuthor && std::filesystem::path(task->outputFolder).filename() != "VIDEO_TS") {
        why = "a title set is authored only into a folder named VIDEO_TS, not " + task->outputFolder;
        task.reset();
    }
    if (!task) {
        SetErrorText(why);
        return E_FAIL;
    }
    // The thread of the last conversion has raised its events and is ending.
    if (fThread.joinable()) fThread.join();
    SetErrorText({});
    if (!fFiles) fFiles = std::make_shared<FFmpegFileCache>();
    // A new gate for each run, as stop may have cancelled the last one.
    auto gate = std::make_shared<WorkGate>();
    fGate = gate;
    // Both flags are set before the thread exists, so it can't see an earlier stop, and its final
    // 0 can't be overwritten by this 1.
    fStopped = false;
    fStatus = 1;
    fThread = std::thread([this, gate, task = std::move(*task), files = fFiles, author = fAuthor]() mutable {
        RunPlan plan = fPlan;
        if (plan.workers == 0) plan.workers = WorkersFor(task.threadType);
        int32_t result = S_OK;
        std::string errorText;
        {
            // The block destroys the conversion and leaves the gate before the status says that
            // nothing runs.
            const WorkGate::Member member(*gate);
            TitleConversion conversion(std::move(task), files, author, fAuthoring, plan, fStreamTarget,
                                       *gate);
            int32_t shown = -1;
            result = conversion.Run([&](int32_t value) {
                // Passes on rising values only: 10, 12, 11, 12, 20 reaches the receiver as 10, 12,
                // 20.
                if (value <= shown || fStopped) return;
                shown = value;
                if (onProcess) onProcess(value);
            });
            errorText = conversion.ErrorText();
            const std::lock_guard textLock(fTextMutex);
            fEncoding = conversion.Encoding();
        }
        // Set ahead of the closing events, so a receiver that asks for the status in them gets 0.
        fStatus = 0;
        if (fStopped) return;
        if (result == S_OK) {
            if (onProcess) onProcess(kDone);
        } else {
            SetErrorText(errorText);
            if (onError) onError(result);
        }
        if (onStop) onStop();
    });
    return S_OK;
}

// Joins the thread that raises the events, so it must not be called from inside one. Once it
// returns, the stopped conversion raises no more.
void FFmpegConverter::stop() {
    const std::lock_guard lock(fControl);
    if (!fThread.joinable()) return;
    // Set before the gate is cancelled, so the run that this cuts short isn't reported as an
    // error.
    fStopped = true;
    fGate->Cancel();
    fThread.join();
}

void FFmpegConverter::suspend() {
    const std::lock_guard lock(fControl);
    if (fStatus == 1) fGate->Suspend();
}

void FFmpegConverter::resume() {
    const std::lock_guard lock(fControl);
    if (fGate) fGate->Resume();
}

}  // namespace AV::FFmpeg
