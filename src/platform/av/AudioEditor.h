// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/Types.h"

class QPainter;

namespace AV {

// What an audio editor tells the one who listens to it: the progress of its
// operation (value: percent) and its end. The position event is never sent
// by our editors but keeps its number.
namespace AudioEditorEvent {
constexpr int32_t BlockOperation = 1;
constexpr int32_t ChangePlayPosition = 2;
constexpr int32_t EndOperation = 3;
}  // namespace AudioEditorEvent

// The listener of an audio editor; Invoke answers S_OK for the three events
// and E_NOTIMPL for any other number. Called on the GUI thread.
class AudioEditorSink {
public:
    virtual ~AudioEditorSink() = default;
    virtual int32_t Invoke(int32_t dispId, int64_t value) = 0;
};

// An audio file decoded into memory in the background, read back as PCM at
// any sample position (positions wrap around the file, so a read never comes
// back short), and drawn as a waveform. Copies share the decoded samples and
// keep their own read position, colours and listeners. GUI thread only; the
// events arrive on it.
class AudioEditor {
public:
    virtual ~AudioEditor() = default;

    // Starts decoding the file's first audio track at rate samples per second
    // and bits per sample (8, 16, 24 or 32), keeping the file's channels.
    // Progress rises 0 … 100, then one end event follows, also for a file
    // that cannot be read (then with 0 samples). channels and mask give the
    // layout readAll remixes to.
    virtual void open(const std::filesystem::path& path, int32_t rate, int32_t bits, int32_t channels,
                      int32_t mask) = 0;
    // A second editor over the same samples.
    virtual std::shared_ptr<AudioEditor> createCopy() = 0;
    // Releases the samples; sends nothing.
    virtual void close() = 0;
    // Abandons the decoding, drops the samples and sends the end at once.
    virtual void stop() = 0;

    // Where the next read starts, modulo the samples count (negative
    // positions too); each read goes on from where the last one stopped.
    virtual void setReadPosition(int64_t position) = 0;
    // A byte array: the WAVE header (18 bytes, 40 above two channels), then
    // count sample frames of the open call's channels, interleaved.
    virtual std::unique_ptr<Platform::SafeArray> readAll(int64_t count) = 0;
    // The same for one channel of the file, from 1; a channel the file does
    // not have reads as silence, as everything does without samples.
    virtual std::unique_ptr<Platform::SafeArray> readChannel(int64_t count, int32_t channel) = 0;
    // Samples per channel; 0 until the decoding ended, and for a bad file.
    virtual int64_t samplesCount() const = 0;
    // The file's channels.
    virtual int32_t channels() const = 0;

    // Listeners; a cookie of 0 is never given.
    virtual uint32_t advise(std::shared_ptr<AudioEditorSink> sink) = 0;
    virtual void unadvise(uint32_t cookie) = 0;

    // The look of the waveform.
    virtual bool boundaryEnabled() const = 0;
    virtual void setBoundaryEnabled(bool enabled) = 0;
    virtual bool centerLineEnabled() const = 0;
    virtual void setCenterLineEnabled(bool enabled) = 0;
    virtual Platform::TColor colorDigitalWaveform() const = 0;
    virtual void setColorDigitalWaveform(Platform::TColor color) = 0;
    virtual Platform::TColor colorCenterLine() const = 0;
    virtual void setColorCenterLine(Platform::TColor color) = 0;
    virtual Platform::TColor colorBoundary() const = 0;
    virtual void setColorBoundary(Platform::TColor color) = 0;
    virtual Platform::TColor colorAnalogWaveform() const = 0;
    virtual void setColorAnalogWaveform(Platform::TColor color) = 0;

    // Paints samples first … first + count - 1 (wrapping) of channel (from 1)
    // into rect; opacity 0-255.
    virtual void draw(QPainter& painter, const Platform::RECT& rect, int64_t first, int64_t count,
                      int32_t channel, int32_t opacity) = 0;
    // The same as a picture of rect's size on a transparent ground.
    virtual QImage render(const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
                          int32_t opacity) = 0;
};

}  // namespace AV
