// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/av/MemoryAudioEditor.h"

// The audio editor over FFmpeg. Made and used on the GUI thread: open
// decodes on a worker thread of the editor's own, which stop, close, the next
// open and the destructor join; the worker posts its progress and its end to
// the GUI thread, where they are dropped when their operation is over first.
namespace AV::FFmpeg {

class FFmpegAudioEditor final : public MemoryAudioEditor {
public:
    // The highest rate open takes.
    static constexpr int32_t kMaxRate = 384000;

    FFmpegAudioEditor();
    ~FFmpegAudioEditor() override;
    FFmpegAudioEditor(const FFmpegAudioEditor&) = delete;
    FFmpegAudioEditor& operator=(const FFmpegAudioEditor&) = delete;

    void open(const std::filesystem::path& path, int32_t rate, int32_t bits, int32_t channels,
              int32_t mask) override;
    // Shares what the editor holds now: nothing while it is still decoding.
    std::shared_ptr<AudioEditor> createCopy() override;
    void close() override;
    void stop() override;

private:
    // Ends the operation without a word; true when one was running.
    bool Abandon();
    // On the worker.
    void Decode(uint64_t operation, const std::string& path, const PcmFormat& output);
    // On the GUI thread.
    void Progress(uint64_t operation, int32_t percent);
    void Finish(uint64_t operation, const Held& audio);

    // Lives on the GUI thread and takes the worker's posts; what it still
    // holds when it is destroyed is dropped.
    std::unique_ptr<QObject> fMailbox;
    std::thread fWorker;
    std::atomic<bool> fTerminate = false;
    // The operation whose posts are taken; 0 when none runs.
    uint64_t fOperation = 0;
    uint64_t fLastOperation = 0;
};

}  // namespace AV::FFmpeg
