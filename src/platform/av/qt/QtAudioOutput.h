// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QAudioDevice>
#include <QThread>

#include "platform/av/AudioOutput.h"
#include "platform/av/NullAudioOutput.h"
#include "platform/av/ffmpeg/PcmResampler.h"

// Sound on a device through Qt Multimedia. The device's sink lives on a
// thread of the output's own with an event loop, never on the GUI thread,
// and drains what write left in a buffer. Sound the device does not take as
// it comes is converted to the device's preferred form. When the device
// fails the output logs it once and goes on as the null output does: it
// takes sound at the real-time rate and plays it to nobody. Needs a
// QCoreApplication. Owned by the player and called on one thread at a time.
namespace AV {

class QtAudioOutput final : public AudioOutput {
public:
    // bufferMilliseconds: how much sound it holds ahead of the device.
    explicit QtAudioOutput(const QAudioDevice& device, double bufferMilliseconds = 200);
    ~QtAudioOutput() override;

    bool open(const AudioFormat& format) override;
    size_t write(const uint8_t* data, size_t size) override;
    int64_t playedFrames() const override;
    void suspend() override;
    void resume() override;
    void clear() override;
    void close() override;
    bool failed() const override;

    // The form the device plays, valid while open and not failed.
    const FFmpeg::PcmShape& DeviceShape() const { return fDeviceShape; }

private:
    class Sink;
    struct Buffer;

    // Runs work on the sink's thread and waits for it.
    void OnSinkThread(const std::function<void()>& work) const;
    // The device's form for the player's, and the converter between them
    // when they differ.
    void ChooseDeviceShape(const AudioFormat& format);
    size_t WriteToBuffer(const uint8_t* data, size_t size);

    QAudioDevice fDevice;
    double fBufferMilliseconds;
    QThread fThread;
    QObject* fThreadContext;
    std::unique_ptr<Sink> fSink;
    std::shared_ptr<Buffer> fBuffer;

    AudioFormat fFormat;
    FFmpeg::PcmShape fShape;
    FFmpeg::PcmShape fDeviceShape;
    std::optional<FFmpeg::PcmResampler> fResampler;
    // Takes the sound once the device failed.
    NullAudioOutput fNull;
};

}  // namespace AV
