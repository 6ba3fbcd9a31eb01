// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/av/AudioEditor.h"
#include "platform/av/DecodedAudio.h"
#include "platform/av/qt/QtWaveform.h"

namespace AV {

// The part of an audio editor that works on samples already in memory:
// reading, listeners, the waveform's look and its drawing. Subclasses bring
// the samples (by decoding a file, or from a test's table) and the open,
// stop, close and copy operations. GUI thread only.
class MemoryAudioEditor : public AudioEditor {
public:
    void setReadPosition(int64_t position) override { fPosition = position; }
    // Null for a count below 0, a form the last open could not give (or no
    // open yet), or more than 2 GiB. Silence when there are no samples; a
    // channel the file does not have reads as silence.
    std::unique_ptr<Platform::SafeArray> readAll(int64_t count) override;
    std::unique_ptr<Platform::SafeArray> readChannel(int64_t count, int32_t channel) override;
    int64_t samplesCount() const override;
    int32_t channels() const override;

    uint32_t advise(std::shared_ptr<AudioEditorSink> sink) override;
    void unadvise(uint32_t cookie) override { fSinks.erase(cookie); }

    bool boundaryEnabled() const override { return fLook.boundaryEnabled; }
    void setBoundaryEnabled(bool enabled) override { fLook.boundaryEnabled = enabled; }
    bool centerLineEnabled() const override { return fLook.centerLineEnabled; }
    void setCenterLineEnabled(bool enabled) override { fLook.centerLineEnabled = enabled; }
    Platform::TColor colorDigitalWaveform() const override { return fLook.digitalWaveform; }
    void setColorDigitalWaveform(Platform::TColor color) override { fLook.digitalWaveform = color; }
    Platform::TColor colorCenterLine() const override { return fLook.centerLine; }
    void setColorCenterLine(Platform::TColor color) override { fLook.centerLine = color; }
    Platform::TColor colorBoundary() const override { return fLook.boundary; }
    void setColorBoundary(Platform::TColor color) override { fLook.boundary = color; }
    Platform::TColor colorAnalogWaveform() const override { return fLook.analogWaveform; }
    void setColorAnalogWaveform(Platform::TColor color) override { fLook.analogWaveform = color; }

    void draw(QPainter& painter, const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
              int32_t opacity) override;
    QImage render(const Platform::RECT& rect, int64_t first, int64_t count, int32_t channel,
                  int32_t opacity) override;

protected:
    // What an open gives: the samples (null: none), and the form readAll
    // gives them in with the weights that mix the file's channels into it
    // (DecodedAudio::Mix).
    struct Held {
        std::shared_ptr<const DecodedAudio> samples;
        PcmFormat output;
        std::vector<double> remix;
    };

    // A form reads can give: 8, 16, 24 or 32 bits, 1 to 8 channels, a mask
    // of 0 or one bit per channel.
    static bool IsReadable(const PcmFormat& form);

    // Reads start at the first sample again.
    void Hold(Held audio);
    // Reads give silence in the same form.
    void DropSamples() { fAudio.samples.reset(); }
    // A copy's start: the same samples and look, its own position, no listeners.
    void ShareWith(MemoryAudioEditor& copy) const;
    // Tells every listener in the order they came. A listener may call the
    // editor back, even destroy it: nothing of the editor is touched after
    // the first call.
    void Notify(int32_t event, int64_t value);

private:
    std::unique_ptr<Platform::SafeArray> Read(int64_t count, const PcmFormat& form,
                                              std::span<const double> weights);

    Held fAudio;
    int64_t fPosition = 0;
    QtGui::WaveformLook fLook;
    std::map<uint32_t, std::shared_ptr<AudioEditorSink>> fSinks;
    uint32_t fNextCookie = 1;
};

}  // namespace AV
