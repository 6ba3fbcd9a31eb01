// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/ffmpeg/FFmpegAudioEditor.h"

#include <QCoreApplication>
#include <exception>

#include "platform/av/ffmpeg/AudioDecoding.h"

namespace AV::FFmpeg {

// Decodes an audio file on a worker thread and reports progress and the end on the application's
// thread. Decode runs on the worker and posts Progress and Finish to fMailbox, which is moved to
// that thread when an application exists. Each operation has its own number, and a posted call
// whose number is no longer fOperation is ignored, so an abandoned decode leaves no result.
// Abandon joins the old worker before open starts another.
FFmpegAudioEditor::FFmpegAudioEditor() : fMailbox(std::make_unique<QObject>()) {
    if (QCoreApplication* application = QCoreApplication::instance())
        fMailbox->moveToThread(application->thread());
}

FFmpegAudioEditor::~FFmpegAudioEditor() {
    Abandon();
}

void FFmpegAudioEditor::open(const std::filesystem::path& path, int32_t rate, int32_t bits, int32_t channels,
                             int32_t mask) {
    Abandon();
    const PcmFormat output{rate, bits, channels, LayoutMask(channels, static_cast<uint32_t>(mask))};
    Hold({nullptr, output, {}});
    // Cleared only after Abandon has joined the old worker, which could otherwise miss its signal
    // to stop.
    fTerminate = false;
    const uint64_t operation = ++fLastOperation;
    fOperation = operation;
    fWorker =
        std::thread([this, operation, file = path.string(), output] { Decode(operation, file, output); });
}

std::shared_ptr<AudioEditor> FFmpegAudioEditor::createCopy() {
    auto copy = std::make_shared<FFmpegAudioEditor>();
    ShareWith(*copy);
    return copy;
}

void FFmpegAudioEditor::close() {
    Abandon();
    DropSamples();
}

void FFmpegAudioEditor::stop() {
    const bool running = Abandon();
    DropSamples();
    if (running) Notify(AudioEditorEvent::EndOperation, 0);
}

// The flag goes up before the join, or the join would wait for the whole decode. A decode whose
// Finish is still queued counts as running, so stop still reports its end.
bool FFmpegAudioEditor::Abandon() {
    fTerminate = true;
    if (fWorker.joinable()) fWorker.join();
    const bool running = fOperation != 0;
    fOperation = 0;
    return running;
}

void FFmpegAudioEditor::Decode(uint64_t operation, const std::string& path, const PcmFormat& output) {
    int32_t sent = -1;
    const auto report = [&](int32_t percent) {
        // Percentages 0, 0, 5, 5 are posted as 0 and 5.
        if (percent <= sent) return;
        sent = percent;
        QMetaObject::invokeMethod(
            fMailbox.get(), [this, operation, percent] { Progress(operation, percent); },
            Qt::QueuedConnection);
    };
    report(0);
    Held audio{nullptr, output, {}};
    if (IsReadable(output) && output.sampleRate <= kMaxRate) {
        try {
            audio.samples =
                DecodeAudioFile(path, output.sampleRate, output.bitsPerSample, fTerminate, report);
        } catch (const std::exception&) {
            // Out of memory: as a file that cannot be read.
        }
        if (fTerminate) return;
        if (audio.samples) audio.remix = RemixWeights(audio.samples->Format(), output);
    }
    report(100);
    QMetaObject::invokeMethod(
        fMailbox.get(), [this, operation, audio] { Finish(operation, audio); }, Qt::QueuedConnection);
}

void FFmpegAudioEditor::Progress(uint64_t operation, int32_t percent) {
    if (operation == fOperation) Notify(AudioEditorEvent::BlockOperation, percent);
}

void FFmpegAudioEditor::Finish(uint64_t operation, const Held& audio) {
    if (operation != fOperation) return;
    // Finish is posted as the worker's last act, so the join is short. The operation and the
    // result are settled before Notify, so a listener may open again from there.
    fWorker.join();
    fOperation = 0;
    Hold(audio);
    Notify(AudioEditorEvent::EndOperation, 0);
}

}  // namespace AV::FFmpeg
